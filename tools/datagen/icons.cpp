// The desktop icons: the game's emblem as PNG files in the hicolor theme's sizes.
#include "icons.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/emblem.h"

// The extern declaration in the header gives this const array external linkage. The count there
// must change along with the list, as missing entries would become size 0.
const int ICON_SIZES[ICON_SIZE_COUNT] = {16, 22, 24, 32, 48, 64, 128, 256};

int write_icons(const char* out, const char* name) {
    int failed = 0;
    for (int size : ICON_SIZES) {
        std::string dir = std::string(out) + "/hicolor/" + std::to_string(size) + "x" +
                          std::to_string(size) + "/apps";
        std::error_code ec;
        // The error_code form does not throw; a directory that could not be made shows up as a
        // failed save below.
        std::filesystem::create_directories(dir, ec);
        std::vector<uint32_t> pixels(size_t(size) * size);
        draw_emblem(pixels.data(), size);
        // The surface borrows the pixel buffer, so the vector must outlive it.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32,
                                                            size * 4, SDL_PIXELFORMAT_ARGB8888);
        std::string path = dir + "/" + name + ".png";
        if (!s || IMG_SavePNG(s, path.c_str()) != 0) {
            std::fprintf(stderr, "stellgard-datagen: cannot write %s: %s\n", path.c_str(),
                         SDL_GetError());
            failed++;
        }
        if (s) SDL_FreeSurface(s);
    }
    return failed;
}

// The desktop icons: the game's emblem as PNG files in the hicolor theme's sizes.
#include "icons.h"

#include <cstdio>
#include <string>
#include <vector>

#include "picture/emblem.h"

// A list shorter than ICON_SIZE_COUNT still compiles and leaves zeros, which give pictures without
// pixels that count as failures.
const int ICON_SIZES[ICON_SIZE_COUNT] = {16, 22, 24, 32, 48, 64, 128, 256};

// A failed size is counted and the loop goes on, so the other sizes are still written; main turns
// a nonzero count into exit code 1.
int write_icons(const char* out, const char* name) {
    int failed = 0;
    for (int size : ICON_SIZES) {
        std::string path = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                           "/apps/" + name + ".png";
        std::vector<uint32_t> pixels(size_t(size) * size);
        draw_emblem(pixels.data(), size);
        Bytes png = png_bytes(pixels.data(), size, size);
        if (png.empty()) {
            std::fprintf(stderr, "stellgard-datagen: cannot encode %s/%s\n", out, path.c_str());
            failed++;
        } else if (!write_pack_file(out, path, png)) {
            failed++;
        }
    }
    return failed;
}

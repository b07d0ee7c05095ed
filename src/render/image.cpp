// PNG, JPG and TGA images through SDL2_image, and reading image files.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/path_resolve.h"
#include "render/image.h"

namespace {
constexpr long MAX_FILE_BYTES = 64L << 20;

bool image_started = false;

void start_sdl_image() {
    if (image_started) return;
    image_started = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}
}  // namespace

bool decode_sdl_image(const uint8_t* data, size_t size, Image* out) {
    *out = Image{};
    if (!data || size == 0 || size > (size_t)MAX_FILE_BYTES) return false;
    start_sdl_image();
    SDL_RWops* rw = SDL_RWFromConstMem(data, (int)size);
    if (!rw) return false;
    // Only the formats textures come in; SDL2_image's other readers are never reached.
    SDL_Surface* s = nullptr;
    if (IMG_isPNG(rw)) s = IMG_LoadPNG_RW(rw);
    else if (IMG_isJPG(rw)) s = IMG_LoadJPG_RW(rw);
    else s = IMG_LoadTGA_RW(rw);
    SDL_RWclose(rw);
    if (!s) return false;
    bool ok = false;
    if (s->w > 0 && s->h > 0 && s->w <= MAX_IMAGE_SIDE && s->h <= MAX_IMAGE_SIDE) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            uint8_t* dst = static_cast<uint8_t*>(std::malloc((size_t)rgba->w * rgba->h * 4));
            if (dst) {
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; y++)
                    std::memcpy(dst + (size_t)y * rgba->w * 4,
                                static_cast<uint8_t*>(rgba->pixels) + (size_t)y * rgba->pitch,
                                (size_t)rgba->w * 4);
                SDL_UnlockSurface(rgba);
                out->width = rgba->w;
                out->height = rgba->h;
                out->level_count = 1;
                out->levels[0] = dst;
                ok = true;
            }
            SDL_FreeSurface(rgba);
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

bool decode_image(const uint8_t* data, size_t size, int max_levels, Image* out) {
    if (data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return decode_dds(data, size, max_levels, out);
    if (data && size >= 2 && data[0] == 'B' && data[1] == 'M') return decode_bmp(data, size, out);
    return decode_sdl_image(data, size, out);
}

bool decode_image_file(const char* path, int max_levels, Image* out) {
    *out = Image{};
    if (!path || !path[0]) return false;
    FILE* f = nullptr;
    if (path[0] == '/') f = std::fopen(path, "rb");
    else f = open_game_file(path, "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bool ok = false;
    if (size > 0 && size <= MAX_FILE_BYTES) {
        uint8_t* buf = static_cast<uint8_t*>(std::malloc((size_t)size));
        if (buf && std::fread(buf, 1, (size_t)size, f) == (size_t)size)
            ok = decode_image(buf, (size_t)size, max_levels, out);
        std::free(buf);
    }
    std::fclose(f);
    return ok;
}

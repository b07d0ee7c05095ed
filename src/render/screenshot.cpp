// Screenshots: what the window shows, at its size, as PNG files.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/file_write.h"
#include "render/gfx.h"

namespace {
// The pixels and the encoded file, grown when a screenshot of a larger window is taken (a
// key press, not a frame's work) and kept for the next.
std::vector<uint32_t> shot_pixels;
std::vector<uint8_t> shot_png;
}

bool save_screenshot(const char* path) {
    if (!path) return false;
    int w = 0, h = 0;
    gfx_screen_size(&w, &h);
    if (w <= 0 || h <= 0) return false;
    shot_pixels.resize(size_t(w) * size_t(h));
    if (!gfx_read_screen(shot_pixels.data(), w, h)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(shot_pixels.data(), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // The picture itself is opaque; keep its alpha out of the file.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return false;
    // Encoded in memory (RGB even stored without compression fits, with room for the PNG's
    // own bytes), then written whole under a temporary name and renamed: a full disk leaves
    // no cut or empty file behind and uses up no number.
    shot_png.resize(size_t(w) * size_t(h) * 3 + size_t(h) * 8 + (64 << 10));
    SDL_RWops* rw = SDL_RWFromMem(shot_png.data(), int(shot_png.size()));
    bool ok = rw && IMG_SavePNG_RW(rgb, rw, 0) == 0;
    Sint64 size = rw ? SDL_RWtell(rw) : -1;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(rgb);
    return ok && size > 0 && write_whole_file(path, shot_png.data(), (size_t)size);
}

bool save_numbered_screenshot(const char* folder, int* number) {
    char path[512], reason[128];
    return take_numbered_screenshot(folder, number, path, sizeof path, reason, sizeof reason);
}

bool take_numbered_screenshot(const char* folder, int* number, char* path, size_t path_size,
                              char* reason, size_t reason_size) {
    path[0] = reason[0] = 0;
    if (!folder || !folder[0]) {
        std::snprintf(reason, reason_size, "no folder for screenshots");
        return false;
    }
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(folder) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::snprintf(path, path_size, "%s", dir.string().c_str());
        std::snprintf(reason, reason_size, "%s", ec.message().c_str());
        return false;
    }
    for (int n = 0; n < 10000; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "shot%04d.png", n);
        std::filesystem::path p = dir / name;
        if (std::filesystem::exists(p, ec)) continue;
        std::snprintf(path, path_size, "%s", p.string().c_str());
        SDL_ClearError();
        errno = 0;
        if (!save_screenshot(path)) {
            // A failed write (full disk, read-only folder) leaves errno; else SDL tells.
            const char* why = errno ? std::strerror(errno) : SDL_GetError();
            std::snprintf(reason, reason_size, "%s", why && *why ? why : "no picture to save");
            return false;
        }
        if (number) *number = n;
        return true;
    }
    std::snprintf(path, path_size, "%s", dir.string().c_str());
    std::snprintf(reason, reason_size, "10000 screenshots already there");
    return false;
}

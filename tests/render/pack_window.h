#pragma once
// The fixture of the render tests that draw the default data pack: a hidden 640 x 480 GL
// window with the graphics device on it, the data pack's folder as the working folder (its
// files are named from there) and the start-up meshes loaded. Opened once a suite.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/window.h"
#include "render/device.h"
#include "render/gfx.h"

struct PackWindow {
    SDL_Window* window = nullptr;
    char old_dir[4096] = {};
};

// False when there is no data pack or no OpenGL display (the suite's tests then skip).
inline bool open_pack_window(PackWindow& w, const char* title) {
    std::string pack = std::string(STELLGARD_BINARY_DIR) + "/game";
    if (!std::filesystem::exists(pack + "/data/model/up0.x")) return false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    gfx_set_window_attributes();
    w.window = SDL_CreateWindow(title, 0, 0, 640, 480, gfx_window_flags() | SDL_WINDOW_HIDDEN);
    if (!w.window || !getcwd(w.old_dir, sizeof w.old_dir) || chdir(pack.c_str()) != 0) return false;
    if (!create_device(w.window) || gfx_is_null()) return false;
    load_startup_meshes();
    platform_state.message_boxes = 0;
    return true;
}

// The device, the window and the working folder back as they were (the suite releases what
// it loaded besides the start-up meshes first).
inline void close_pack_window(PackWindow& w) {
    if (w.window) {
        release_device();
        SDL_DestroyWindow(w.window);
    }
    w.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (w.old_dir[0] && chdir(w.old_dir) != 0) std::perror("chdir");
}

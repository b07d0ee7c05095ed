#include "platform/pointer.h"

#include <SDL.h>

#include <cstdint>

#include "core/constants.h"
#include "platform/window.h"

namespace {
// The picture rectangle inside the window, in window coordinates.
Viewport window_viewport() { return window_picture_viewport(); }
}  // namespace

// Without a window the pointer rests where tests put it (the centre at start).
void pointer_position(int* x, int* y) {
    if (!plat.window) {
        *x = plat.input_pointer_x;
        *y = plat.input_pointer_y;
        return;
    }
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    Viewport v = window_viewport();
    if (v.w <= 0 || v.h <= 0) {
        *x = wx;
        *y = wy;
        return;
    }
    // Floor division so that points left of or above the picture stay negative.
    int64_t px = int64_t(wx - v.x) * SCREEN_W, py = int64_t(wy - v.y) * SCREEN_H;
    *x = int(px >= 0 ? px / v.w : -((-px + v.w - 1) / v.w));
    *y = int(py >= 0 ? py / v.h : -((-py + v.h - 1) / v.h));
}

void pointer_set(int x, int y) {
    if (!plat.window) {
        plat.input_pointer_x = x;
        plat.input_pointer_y = y;
        return;
    }
    Viewport v = window_viewport();
    // Rounded up, so that reading the pointer back gives the same picture point.
    auto to_window = [](int p, int origin, int size, int full) {
        int64_t n = int64_t(p) * size;
        return origin + int(n >= 0 ? (n + full - 1) / full : n / full);
    };
    int wx = to_window(x, v.x, v.w, SCREEN_W);
    int wy = to_window(y, v.y, v.h, SCREEN_H);
    SDL_WarpMouseInWindow(plat.window, wx, wy);
}


#include "platform/pointer.h"

#include <SDL.h>

#include <cstdint>

#include "core/constants.h"
#include "platform/window.h"

namespace {
// The picture rectangle inside the window, in window coordinates.
Viewport window_viewport() { return window_picture_viewport(); }

// Window coordinate w on an axis where the picture starts at `origin` and is `size` long ->
// buffer pixel of `full` a side; floor division, so that points left of or above the picture
// stay negative.
int to_buffer(int w, int origin, int size, int full) {
    int64_t p = int64_t(w - origin) * full;
    return int(p >= 0 ? p / size : -((-p + size - 1) / size));
}
}  // namespace

// Without a window the pointer rests where tests put it (the centre at start).
void pointer_position(int* x, int* y) {
    if (platform_state.relative_mouse) {  // held by the system: it rests at the centre
        *x = SCREEN_W / 2;
        *y = SCREEN_H / 2;
        return;
    }
    if (!platform_state.window) {
        *x = platform_state.input_pointer_x;
        *y = platform_state.input_pointer_y;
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
    *x = to_buffer(wx, v.x, v.w, SCREEN_W);
    *y = to_buffer(wy, v.y, v.h, SCREEN_H);
}

PointerReach pointer_reach() {
    PointerReach r{0, 0, SCREEN_W - 1, SCREEN_H - 1};
    if (!platform_state.window || platform_state.render_scale == 0) return r;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(platform_state.window, &ww, &wh);
    Viewport v = window_viewport();
    if (v.w <= 0 || v.h <= 0 || ww <= 0 || wh <= 0) return r;
    return PointerReach{to_buffer(0, v.x, v.w, SCREEN_W), to_buffer(0, v.y, v.h, SCREEN_H),
                        to_buffer(ww - 1, v.x, v.w, SCREEN_W), to_buffer(wh - 1, v.y, v.h, SCREEN_H)};
}

void pointer_set(int x, int y) {
    if (platform_state.relative_mouse) return;
    if (!platform_state.window) {
        platform_state.input_pointer_x = x;
        platform_state.input_pointer_y = y;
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
    SDL_WarpMouseInWindow(platform_state.window, wx, wy);
}


void set_relative_mouse(int on) {
    on = on != 0 && platform_state.window != nullptr;
    if (on == platform_state.relative_mouse) return;
    platform_state.motion_x = platform_state.motion_y = 0;
    // The mouse's own counts: no acceleration curve of the system and no scaling by the
    // window's size or the desktop's DPI. SDL reads raw motion (XInput2 on X11) where the
    // system has it, and warps the pointer back to the centre only where it cannot hold it.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on) {
        SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    platform_state.relative_mouse = on;
    if (!on) pointer_set(SCREEN_W / 2, SCREEN_H / 2);
}

namespace {
// At most what a frame's command holds (127 counts); the rest waits for the next frame.
int take_counts(int* motion) {
    int n = *motion > LOOK_COUNTS_PER_FRAME ? LOOK_COUNTS_PER_FRAME
            : *motion < -LOOK_COUNTS_PER_FRAME ? -LOOK_COUNTS_PER_FRAME : *motion;
    *motion -= n;
    return n;
}
}  // namespace

// One unit of the mouse's motion is one look count, whatever the window's size: the turn a
// hand's move gives is the same in a 640 x 480 window, a larger one and full screen.
void take_look_counts(int* dx, int* dy) {
    *dx = *dy = 0;
    if (!platform_state.relative_mouse) return;
    *dx = take_counts(&platform_state.motion_x);
    *dy = take_counts(&platform_state.motion_y);
}

void peek_look_counts(int* dx, int* dy) {
    *dx = *dy = 0;
    if (!platform_state.relative_mouse) return;
    int x = platform_state.motion_x, y = platform_state.motion_y;
    *dx = take_counts(&x);
    *dy = take_counts(&y);
}

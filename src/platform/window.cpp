/*
 * Keeps one SDL window and its input in the shared platform_state. Video must be up before a
 * window can open, and create_window sees to that itself. poll_event takes events off SDL's queue
 * one at a time and latches presses, wheel turns and mouse motion; read_key_state merges the
 * latched presses with SDL's live state into virtual-key codes and then clears them. The scale
 * functions choose a client size that suits the desktop, and the viewport functions place the 4:3
 * picture inside whatever area the window has.
 */
#include "platform/window.h"

#include "platform/gamepad.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/constants.h"
#include "picture/emblem.h"

PlatformGlobals platform_state;

namespace {

// Pairs a physical key position with the virtual-key code it yields. Two positions may share a
// code, as Return and keypad Enter share 0x0D.
struct KeyMap {
    SDL_Scancode scancode;
    uint8_t vk;
};

// Keys mapped by position. Letters are handled separately (by the layout's letter).
const KeyMap KEY_MAP[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D}, {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_PAUSE, 0x13}, {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21}, {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23}, {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25}, {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27}, {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_0, 0x30}, {SDL_SCANCODE_1, 0x31}, {SDL_SCANCODE_2, 0x32},
    {SDL_SCANCODE_3, 0x33}, {SDL_SCANCODE_4, 0x34}, {SDL_SCANCODE_5, 0x35},
    {SDL_SCANCODE_6, 0x36}, {SDL_SCANCODE_7, 0x37}, {SDL_SCANCODE_8, 0x38},
    {SDL_SCANCODE_9, 0x39},
    {SDL_SCANCODE_LGUI, 0x5B}, {SDL_SCANCODE_RGUI, 0x5C}, {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_1, 0x61}, {SDL_SCANCODE_KP_2, 0x62},
    {SDL_SCANCODE_KP_3, 0x63}, {SDL_SCANCODE_KP_4, 0x64}, {SDL_SCANCODE_KP_5, 0x65},
    {SDL_SCANCODE_KP_6, 0x66}, {SDL_SCANCODE_KP_7, 0x67}, {SDL_SCANCODE_KP_8, 0x68},
    {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D}, {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_F1, 0x70}, {SDL_SCANCODE_F2, 0x71}, {SDL_SCANCODE_F3, 0x72},
    {SDL_SCANCODE_F4, 0x73}, {SDL_SCANCODE_F5, 0x74}, {SDL_SCANCODE_F6, 0x75},
    {SDL_SCANCODE_F7, 0x76}, {SDL_SCANCODE_F8, 0x77}, {SDL_SCANCODE_F9, 0x78},
    {SDL_SCANCODE_F10, 0x79}, {SDL_SCANCODE_F11, 0x7A}, {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_F13, 0x7C}, {SDL_SCANCODE_F14, 0x7D}, {SDL_SCANCODE_F15, 0x7E},
    {SDL_SCANCODE_F16, 0x7F}, {SDL_SCANCODE_F17, 0x80}, {SDL_SCANCODE_F18, 0x81},
    {SDL_SCANCODE_F19, 0x82}, {SDL_SCANCODE_F20, 0x83}, {SDL_SCANCODE_F21, 0x84},
    {SDL_SCANCODE_F22, 0x85}, {SDL_SCANCODE_F23, 0x86}, {SDL_SCANCODE_F24, 0x87},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_LSHIFT, 0xA0}, {SDL_SCANCODE_RSHIFT, 0xA1},
    {SDL_SCANCODE_LCTRL, 0xA2}, {SDL_SCANCODE_RCTRL, 0xA3},
    {SDL_SCANCODE_LALT, 0xA4}, {SDL_SCANCODE_RALT, 0xA5},
    {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC}, {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE}, {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0}, {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC}, {SDL_SCANCODE_NONUSHASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// Indexed by scancode. Static storage starts at zero, so a key missing from KEY_MAP reads as 0,
// which means it has no code.
uint8_t position_vk[SDL_NUM_SCANCODES];
bool position_vk_built = false;

// The letter loop relies on SDL numbering A to Z without gaps: the scancode for C is
// SDL_SCANCODE_A + 2 and gets 0x43.
void build_position_table() {
    for (const KeyMap& k : KEY_MAP) position_vk[k.scancode] = k.vk;
    for (int i = 0; i < 26; ++i) position_vk[SDL_SCANCODE_A + i] = uint8_t(0x41 + i);
    position_vk_built = true;
}

// The mask keeps the write inside the 256 bytes whatever code is passed.
void set_down(uint8_t out[256], int vk) { out[vk & 255] = 0x80; }

}  // namespace

// A variable that is set but empty counts as no display.
int display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

void limit_software_raster_threads() {
    // Mesa's software rasteriser starts one thread per core by default; for a 640 x 480
    // picture more than a few only add waiting and, on a small machine, take more than a core
    // of CPU. The variable is read when the driver loads, and only by that driver, so it is set
    // here, before any window or context exists. A value from the player's environment stays.
    const char* given = std::getenv("LP_NUM_THREADS");
    // An empty value counts as not given, which is why setenv below is told to overwrite.
    if (given && *given) return;
    int cores = SDL_GetCPUCount();
    char value[8];
    // Clamps to 1..4: 16 cores give "4", 2 cores give "2".
    std::snprintf(value, sizeof value, "%d", cores < 1 ? 1 : cores > 4 ? 4 : cores);
    setenv("LP_NUM_THREADS", value, 1);
}

int init_video() {
    // Later calls stop here, so SDL's counted subsystem start happens once.
    if (platform_state.video_up) return 1;
    limit_software_raster_threads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    platform_state.video_up = 1;
    return 1;
}

namespace {
// The emblem the desktop icons show, drawn at the window icon's size.
uint32_t icon_pixels[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE];

void set_window_icon(SDL_Window* window) {
    draw_emblem(icon_pixels, WINDOW_ICON_SIZE);
    // The surface borrows icon_pixels without copying it, with a row length in bytes of four per
    // pixel. Freeing the surface therefore leaves the array alone.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        icon_pixels, WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32, WINDOW_ICON_SIZE * 4,
        SDL_PIXELFORMAT_ARGB8888);
    // Without a surface the window just keeps its default icon; opening it does not fail.
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

// Compares the client area alone, without the window's frame. On a usable desktop of 1920 x 1040 a
// scale of 3 needs 1920 x 1440, which is too high, so it drops to 2 (1280 x 960). Scale 1 is the
// floor even when the desktop is smaller.
int scale_fitting_desktop(int scale) {
    SDL_Rect usable{0, 0, 0, 0};
    if (scale < 1) scale = 1;
    // With no desktop size to compare against, the requested scale stands, raised to at least 1.
    if (!platform_state.video_up || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0) return scale;
    while (scale > 1 && (SCREEN_W * scale > usable.w || SCREEN_H * scale > usable.h)) --scale;
    return scale;
}

int largest_scale_fitting(int usable_w, int usable_h, int frame_w, int frame_h) {
    // Starts from the largest scale and steps down. With 1920 x 1040 usable and a frame of 8 x 40,
    // scale 3 needs 1928 x 1480 and fails, while scale 2 needs 1288 x 1000 and is returned.
    int scale = 8;
    while (scale > 1 && (SCREEN_W * scale + frame_w > usable_w || SCREEN_H * scale + frame_h > usable_h))
        --scale;
    return scale;
}

int scale_fitting_desktop_with_frame() {
    SDL_Rect usable{0, 0, 0, 0};
    if (!platform_state.window) return 1;
    // A negative index means SDL could not tell the display; the first one is used then.
    int index = SDL_GetWindowDisplayIndex(platform_state.window);
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0 || usable.w <= 0) return 1;
    // The window manager tells the frame once it has put the window up; wait a little for it.
    int top = 0, left = 0, bottom = 0, right = 0;
    // Waits at most 20 times 10 ms. Pumping lets SDL take in the window manager's messages but
    // leaves the events queued for poll_event. Four zero borders count as no answer yet.
    for (int tries = 0; tries < 20; ++tries) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(platform_state.window, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0)
            break;
        top = left = bottom = right = 0;
        SDL_Delay(10);
    }
    int frame_w = left + right, frame_h = top + bottom;
    // Without a window manager the frame stays zero and the client may use the whole usable area.
    if (frame_w + frame_h == 0 && window_manager_present()) frame_w = 8, frame_h = 40;
    return largest_scale_fitting(usable.w, usable.h, frame_w, frame_h);
}

namespace {

// Full screen at the desktop's size. Without a window manager nobody acts on the full-screen
// request (the window would keep its size and show a corner of the picture), so the window
// is made borderless and laid over the whole display instead.
int by_hand = 0;  // full screen was made by hand

void enter_full_screen() {
    // The size has to be saved before anything changes it, since leave_full_screen restores from
    // these fields.
    SDL_GetWindowSize(platform_state.window, &platform_state.window_w, &platform_state.window_h);
    // Remembered so that leave_full_screen undoes the same method that was used to enter.
    by_hand = !window_manager_present();
    if (!by_hand) {
        SDL_SetWindowFullscreen(platform_state.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // The full display bounds are wanted here, not the usable ones, so that the picture also
    // covers the space kept for panels.
    SDL_Rect display{0, 0, 0, 0};
    int index = SDL_GetWindowDisplayIndex(platform_state.window);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
    SDL_SetWindowBordered(platform_state.window, SDL_FALSE);
    SDL_SetWindowPosition(platform_state.window, display.x, display.y);
    SDL_SetWindowSize(platform_state.window, display.w, display.h);
}

void leave_full_screen() {
    if (by_hand) SDL_SetWindowBordered(platform_state.window, SDL_TRUE);
    else SDL_SetWindowFullscreen(platform_state.window, 0);
    by_hand = 0;
    // Falls back to the size the current scale gives if no saved size is there.
    int w = platform_state.window_w > 0 ? platform_state.window_w : SCREEN_W * platform_state.scale;
    int h = platform_state.window_h > 0 ? platform_state.window_h : SCREEN_H * platform_state.scale;
    SDL_SetWindowSize(platform_state.window, w, h);
    SDL_SetWindowPosition(platform_state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

int create_window(int full_screen, int scale, uint32_t extra_flags) {
    if (!init_video()) return 0;
    // Lowered before the window is made, so the stored scale and window size match what is
    // requested from SDL.
    scale = scale_fitting_desktop(scale);
    // Cleared first, because set_full_screen(1) below does nothing when the flag already says full
    // screen.
    platform_state.full_screen = 0;
    platform_state.scale = scale;
    platform_state.window_w = SCREEN_W * scale;
    platform_state.window_h = SCREEN_H * scale;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extra_flags;
    platform_state.window = SDL_CreateWindow("Stellgard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   SCREEN_W * scale, SCREEN_H * scale, flags);
    // The video subsystem stays up after a failure, so another attempt need not start it again.
    if (!platform_state.window) return 0;
    set_window_icon(platform_state.window);
    SDL_SetWindowMinimumSize(platform_state.window, SCREEN_W / 2, SCREEN_H / 2);
    // Has to follow the window's creation: set_full_screen ignores calls without a window, and
    // window_manager_present examines the open one.
    if (full_screen) set_full_screen(1);
    // Keys are read as a state array; no text input (and no input-method window) is wanted.
    SDL_StopTextInput();
    SDL_RaiseWindow(platform_state.window);
    // Gives the focus flag a starting value; from here on poll_event updates it from the focus
    // events.
    platform_state.focused = (SDL_GetWindowFlags(platform_state.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return 1;
}

void set_full_screen(int on) {
    // Reduces any non-zero value to 1 so that the comparison with the stored flag works.
    on = on != 0;
    // Dropping a repeated request also protects the saved window size: entering twice would
    // overwrite it with the full-screen size.
    if (!platform_state.window || on == platform_state.full_screen) return;
    if (on) enter_full_screen();
    else leave_full_screen();
    platform_state.full_screen = on;
}

void set_window_scale(int scale) {
    if (!platform_state.window) return;
    // Comes first because leaving full screen restores the old size, which the lines below then
    // replace.
    set_full_screen(0);
    platform_state.scale = scale_fitting_desktop(scale);
    platform_state.window_w = SCREEN_W * platform_state.scale;
    platform_state.window_h = SCREEN_H * platform_state.scale;
    SDL_SetWindowSize(platform_state.window, platform_state.window_w, platform_state.window_h);
    SDL_SetWindowPosition(platform_state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The video subsystem is left running, so create_window can open a new window later. With the
// pointer null, read_key_state and the viewport functions take their windowless paths.
void destroy_window() {
    if (platform_state.window) SDL_DestroyWindow(platform_state.window);
    platform_state.window = nullptr;
    platform_state.focused = 0;
}

int poll_event() {
    if (!platform_state.video_up) return EVENT_NONE;
    SDL_Event e;
    // An event of a type ignored below still returns EVENT_HANDLED, so a caller can loop until
    // EVENT_NONE to empty the queue.
    if (!SDL_PollEvent(&e)) return EVENT_NONE;
    switch (e.type) {
    case SDL_QUIT:
        return EVENT_QUIT;
    case SDL_KEYDOWN:
        // Alt+Enter and F11 switch between the window and full screen; the game never sees them.
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                              ((e.key.keysym.mod & KMOD_ALT) &&
                               (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)))) {
            set_full_screen(!platform_state.full_screen);
            break;
        }
        // Latched here because the key may be up again before read_key_state looks. Keys without a
        // code give 0 and are left out.
        if (uint8_t vk = vk_of_scancode(e.key.keysym.scancode)) platform_state.pressed_since_read[vk] = 1;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) platform_state.pressed_since_read[VK_LBUTTON] = 1;
        if (e.button.button == SDL_BUTTON_RIGHT) platform_state.pressed_since_read[VK_RBUTTON] = 1;
        break;
    case SDL_MOUSEMOTION:
        // Motion is summed, since several events can arrive between two reads. Outside relative
        // mode it is ignored, so nothing piles up before that mode starts.
        if (platform_state.relative_mouse) {
            platform_state.motion_x += e.motion.xrel;
            platform_state.motion_y += e.motion.yrel;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepad_event(e);
        break;
    case SDL_MOUSEWHEEL:
        // A flipped wheel (natural scrolling) reports the opposite sign; negating it keeps +
        // meaning turned away from the player.
        platform_state.wheel_notches += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) platform_state.focused = 1;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) platform_state.focused = 0;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return EVENT_QUIT;
        break;
    default:
        break;
    }
    return EVENT_HANDLED;
}

int window_has_focus() {
    if (!platform_state.window) return 1;  // headless: there is nothing to lose the focus to
    return platform_state.focused;
}

void wait_for_event(int ms) {
    // Passing null makes SDL leave the event in its queue for poll_event. Without video the call
    // returns at once, without sleeping.
    if (platform_state.video_up) SDL_WaitEventTimeout(nullptr, ms);
}

uint8_t vk_of_scancode(int scancode) {
    // Guards the table lookups below; scancode 0 is SDL's unknown key.
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    if (!position_vk_built) build_position_table();
    if (platform_state.video_up && !platform_state.keys_by_position) {
        // Follows the printed letter: on a French layout the key in the Q position carries A, so
        // it returns 0x41 and not 0x51. A key that gives none of a to z, as on a Cyrillic layout,
        // falls through to the code of its position.
        SDL_Keycode key = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
        if (key >= SDLK_a && key <= SDLK_z) return uint8_t(0x41 + (key - SDLK_a));
        // A letter key that the layout fills with something else keeps no letter meaning.
        if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
            return position_vk[scancode];
    }
    return position_vk[scancode];
}

void read_key_state(uint8_t out[256]) {
    // Without a window the snapshot is the input_keys array as it stands, and the latched presses
    // are left untouched.
    if (!platform_state.window) {
        std::memcpy(out, platform_state.input_keys, 256);
        return;
    }
    std::memset(out, 0, 256);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // Starts at 1 because scancode 0 stands for no key.
    for (int sc = 1; sc < count; ++sc) {
        if (!state[sc]) continue;
        uint8_t vk = vk_of_scancode(sc);
        if (vk) set_down(out, vk);
    }
    // Merged before the steps below, so a quick tap counts there too: a left Ctrl pressed and
    // released between two reads sets 0xA2 here and then 0x11.
    for (int vk = 0; vk < 256; ++vk)
        if (platform_state.pressed_since_read[vk]) set_down(out, vk);
    // Cleared once merged; otherwise a single tap would read as held in later snapshots.
    std::memset(platform_state.pressed_since_read, 0, sizeof platform_state.pressed_since_read);
    // Return with Alt held is the full-screen switch, not the game's Return.
    if (state[SDL_SCANCODE_LALT] || state[SDL_SCANCODE_RALT]) out[VK_RETURN] = 0;
    // The side-neutral codes follow either side.
    if (out[0xA0] | out[0xA1]) set_down(out, 0x10);
    if (out[0xA2] | out[0xA3]) set_down(out, 0x11);
    if (out[0xA4] | out[0xA5]) set_down(out, 0x12);
    // The live button state adds to the clicks latched by poll_event, so a held button stays down
    // in snapshot after snapshot.
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK) set_down(out, VK_LBUTTON);
    if (buttons & SDL_BUTTON_RMASK) set_down(out, VK_RBUTTON);
    if (buttons & SDL_BUTTON_MMASK) set_down(out, 0x04);
    if (buttons & SDL_BUTTON_X1MASK) set_down(out, 0x05);
    if (buttons & SDL_BUTTON_X2MASK) set_down(out, 0x06);
}

int take_wheel_notches() {
    int n = platform_state.wheel_notches;
    platform_state.wheel_notches = 0;
    return n;
}

Viewport picture_viewport(int area_w, int area_h, int whole_multiples) {
    Viewport v{0, 0, area_w, area_h};
    // An empty area, such as that of a minimised window, gives an empty picture and keeps zero out
    // of the later divisions.
    if (area_w <= 0 || area_h <= 0) return Viewport{0, 0, 0, 0};
    if (whole_multiples) {
        // Integer division gives the whole multiples that fit along each side, and the smaller one
        // decides. An area of 1920 x 1080 gives 3 and 2, so the picture is 1280 x 960 at (320,
        // 60).
        int k = area_w / SCREEN_W < area_h / SCREEN_H ? area_w / SCREEN_W : area_h / SCREEN_H;
        // In an area below 640 x 480 the picture overhangs evenly: 600 x 400 gives the offsets -20
        // and -40.
        if (k < 1) k = 1;
        v.w = SCREEN_W * k;
        v.h = SCREEN_H * k;
        v.x = (area_w - v.w) / 2;
        v.y = (area_h - v.h) / 2;
        return v;
    }
    // Widest picture that fits: compare area_w / area_h with 640 / 480 without division.
    if (int64_t(area_w) * SCREEN_H > int64_t(area_h) * SCREEN_W) {
        // The area is too wide, so the height decides: 1920 x 1080 gives a width of 1440 and bars
        // of 240 at the left and right. The 64-bit products cannot overflow for int sizes.
        v.w = int(int64_t(area_h) * SCREEN_W / SCREEN_H);
        v.x = (area_w - v.w) / 2;
    } else {
        // The width decides here: 800 x 1000 gives a height of 600 with 200 above and below.
        v.h = int(int64_t(area_w) * SCREEN_H / SCREEN_W);
        v.y = (area_h - v.h) / 2;
    }
    return v;
}

Viewport window_picture_viewport() {
    int ww = SCREEN_W, wh = SCREEN_H;
    // Without a window, picture and window coordinates are the same.
    if (!platform_state.window) return Viewport{0, 0, ww, wh};
    SDL_GetWindowSize(platform_state.window, &ww, &wh);
    int pw = ww, ph = wh;
    SDL_GetWindowSizeInPixels(platform_state.window, &pw, &ph);
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0) return Viewport{0, 0, 0, 0};
    // The whole-multiple rule is dropped when render_scale is set, since it concerns the original
    // picture alone.
    Viewport p = picture_viewport(pw, ph, platform_state.render_scale ? 0 : platform_state.integer_scale);
    // Scales pixels back to window units, multiplying before dividing to keep precision. A 960 x
    // 540 window with 1920 x 1080 pixels has its picture 1440 wide at x 240, which becomes 720
    // wide at x 120.
    return Viewport{int(int64_t(p.x) * ww / pw), int(int64_t(p.y) * wh / ph),
                    int(int64_t(p.w) * ww / pw), int(int64_t(p.h) * wh / ph)};
}

void show_pointer(int show) {
    // The wish is recorded even when there is no video subsystem to apply it.
    platform_state.cursor_hidden = !show;
    if (platform_state.video_up) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

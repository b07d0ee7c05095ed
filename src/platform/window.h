#pragma once
// The game window, its event loop and the key-state arrays in Windows virtual-key numbering.
// (The pointer in 640 x 480 picture pixels is in pointer.h.)
#include <cstdint>

#include "core/constants.h"

struct SDL_Window;

struct PlatformGlobals {
    SDL_Window* window;      // null when running headless or before the window exists
    int video_up;            // SDL's video subsystem is initialised
    int message_boxes;       // 1 = show modal message boxes (off in headless runs and tests)
    int full_screen;
    int scale;               // window client = 640 x 480 times scale
    int focused;             // the window has input focus
    int cursor_hidden;
    int integer_scale;       // 1 = the picture at whole multiples of 640 x 480 only, sharp
    // 0 = the original 640 x 480 picture scaled to the window; 25..100 = the picture drawn at
    // this percent of the window's pixels, its 640 x 480 layout in the largest 4:3 area
    // (render/picture_target.h; integer_scale applies to the original picture only).
    int render_scale;
    int window_w, window_h;  // window size to come back to from full screen
    // Relative mouse while playing: the pointer hidden and held in the window, its motion
    // summed and given out as look counts (pointer.h).
    int relative_mouse;
    int motion_x, motion_y;  // mouse motion since the counts were last taken
    int keys_by_position;    // 1 = letter keys by their place on the keyboard, not their letter
    // Key state used when there is no window (tests, headless): bit 7 = down.
    uint8_t input_keys[256];
    int input_pointer_x = SCREEN_W / 2;   // pointer when there is no window
    int input_pointer_y = SCREEN_H / 2;
    char last_message[1600];  // "caption: text" of the last message box, for tests
    // Keys and buttons pressed since the last read: a tap shorter than a frame still shows
    // as down in one snapshot.
    uint8_t pressed_since_read[256];
    // Wheel notches since the last read, + = turned away from the player (tests set it too).
    int wheel_notches;
};
extern PlatformGlobals platform_state;

// Windows virtual-key codes the game uses by name.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_HOME = 0x24;
constexpr int VK_F12 = 0x7B;

// 1 when a display is reachable (X11 or Wayland), judged from the environment.
int display_available();
// Caps the software GL rasteriser's threads at 4 (fewer on fewer cores) unless LP_NUM_THREADS
// is set already; init_video calls it first.
void limit_software_raster_threads();
// Initialises SDL's video subsystem; 1 on success.
int init_video();
// Opens the resizable window titled "Stellgard": client 640 x 480 x scale (the scale
// lowered until the window fits the desktop), or full screen at the desktop's size (the
// picture scaled with its aspect kept). extra_flags are added to the SDL window flags (the
// graphics layer's). Returns 1 on success.
int create_window(int full_screen, int scale, uint32_t extra_flags);
void destroy_window();
// Largest scale, at most `scale`, whose window fits the usable desktop (at least 1).
int scale_fitting_desktop(int scale);
// Largest whole scale (1 to 8) whose client of 640 x 480 times it plus the window's frame
// (frame_w and frame_h: both sides together) fits a usable desktop of usable_w x usable_h.
int largest_scale_fitting(int usable_w, int usable_h, int frame_w, int frame_h);
// That scale for the open window on its desktop, with the frame the window manager gave it
// (or, while it has told none, a frame of 8 x 40 pixels when a window manager is there).
int scale_fitting_desktop_with_frame();
// Switches between the window and full screen at the desktop's size; works with or without
// a window manager. Alt+Enter and F11 call it.
void set_full_screen(int on);
// Gives the window client 640 x 480 x scale (clamped to the desktop); leaves full screen.
void set_window_scale(int scale);
// 1 when a window manager (or a Wayland compositor) looks after the window.
int window_manager_present();

// What poll_event found.
enum PolledEvent { EVENT_NONE = 0, EVENT_HANDLED = 1, EVENT_QUIT = 2 };
// Handles one waiting event: EVENT_NONE when none is waiting, EVENT_QUIT when it asks the game
// to end (the window closed), EVENT_HANDLED for any other.
int poll_event();
int window_has_focus();
// Sleeps until an event arrives or ms milliseconds have passed (the event stays waiting).
void wait_for_event(int ms);

// Virtual-key code of an SDL scancode, 0 when the key has none. Letter keys are mapped by
// the letter the keyboard layout puts on them (by position when platform_state.keys_by_position is
// set), everything else by position.
uint8_t vk_of_scancode(int scancode);
// Fills 256 bytes with the current key and mouse-button state (bit 7 = down); a key pressed
// and released again since the last call reads as down.
void read_key_state(uint8_t out[256]);
// The wheel notches gathered since the last call (0 after it).
int take_wheel_notches();

void show_pointer(int show);


// Where the 640 x 480 picture lies in an area of w x h pixels: the largest rectangle with the
// picture's aspect, centred; with whole_multiples, the largest whole multiple of 640 x 480
// that fits (1 when even that does not fit).
struct Viewport {
    int x, y, w, h;
};
Viewport picture_viewport(int area_w, int area_h, int whole_multiples = 0);
// The picture in window coordinates, as gfx_present shows it (computed in the drawable's
// pixels, which are finer than window coordinates on high-density screens).
Viewport window_picture_viewport();

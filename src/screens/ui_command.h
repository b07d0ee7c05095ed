#pragma once
// The interface's part of a frame's command: what the screens (the menu, the options screen,
// the briefing, the result) and the frame loop act on. app/controls builds it from the input.
#include <cstdint>

// Interface requests of one frame.
enum UiAction : uint32_t {
    UI_CLICK = 1u << 0,           // left button released: leaves the opening, briefing, result
    UI_BUTTON_DOWN = 1u << 1,     // left button held (menu buttons, scroll bar)
    UI_BUTTON_PRESSED = 1u << 2,  // left button went down this frame (scroll bar grab)
    UI_CONFIRM = 1u << 3,         // Return pressed: leaves the opening
    UI_BACK = 1u << 4,            // Escape: back to the mission list; on the list, quit
    UI_RESTART = 1u << 5,         // F12 while playing: the mission starts again
    UI_HUD_MODE = 1u << 6,        // F2 while playing: next HUD layout
    UI_SCREENSHOT = 1u << 7,      // Print Screen: a numbered screenshot of the next drawn frame
};
constexpr uint32_t UI_ALL = (1u << 8) - 1;

struct UiCommand {
    uint32_t actions;          // UiAction bits
    int pointer_x, pointer_y;  // 640 x 480 picture pixels
    // On the mission list: rows to scroll, - = up (3 a wheel notch, 1 an arrow key, 8 a
    // Page Up / Page Down).
    int scroll_rows;
};

// This frame's interface command as the screens draw it (the pointer, the held button). The
// frame loop sets it with the frame's command, before the screens' input and the drawing.
extern UiCommand screen_ui;

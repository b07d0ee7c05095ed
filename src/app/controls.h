#pragma once
// Controls: the input record and the key bindings in `config` become one frame command, the
// player's (core/command.h) and the interface's. The game states, the menu and the HUD read
// the command, never the keys.
#include <cstdint>

#include "core/command.h"
#include "platform/input.h"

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

struct FrameCommand {
    PlayerCommand player;
    UiCommand ui;
};

// The frame command for the input in the current game state. While playing, the controls
// bits say which keys are held or were pressed (fire while held: the world lets a
// semi-automatic fire once per press, latch_trigger in actors/actors.h) and the look counts are the pointer's distance from the picture centre, clamped to 127. A restart drops
// what the restart wipes anyway (the controls, the scope and view toggles, the look).
FrameCommand build_frame_command(const InputFrame& in);

// This frame's input record and command (the menu and the HUD drawing read the command).
extern InputFrame frame_input;
extern FrameCommand frame_command;

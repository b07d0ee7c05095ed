#pragma once
// Controls: the input record and the key bindings in `config` become one frame command, the
// player's (core/command.h) and the interface's. The game states, the menu and the HUD read
// the command, never the keys.
#include <cstdint>

#include "core/command.h"
#include "platform/input.h"
#include "screens/ui_command.h"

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

#pragma once
// The player's settings changed while the game runs: applied to the running game at once
// (full screen, window scale, sharp pixels, vsync, sound, volume, own body ...) and saved to
// the options screen's config.dat.
#include "platform/input.h"
#include "screens/ui_command.h"

// Applies a new value of a config.dat byte to the running game and saves it.
void set_option(int field, int value);
// One frame of the options screen with the change it made applied. Returns 1 when it used
// the frame's Escape, which then does not quit the game.
int options_screen_frame(const UiCommand& ui, const InputFrame& in);

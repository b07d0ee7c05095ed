#pragma once
// The autoplayer: a computer player that plays a mission through the player's own command,
// as a person at the keyboard would. It reads the world and never writes it: each frame it
// looks from the player's eye (within the view's field of view, through the map's line of
// sight test), listens to the noises the AI hears, remembers what it saw, and answers with
// the controls bits, the look counts at the configured mouse sensitivity and the scope key.
// It uses no debug key and never restarts a mission.
#include "core/command.h"

// Forgets everything: the next command starts on the mission in the world as it is now.
void autoplay_reset();
// The command for the coming frame of the mission being played.
PlayerCommand autoplay_command();

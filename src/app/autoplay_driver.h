#pragma once
// The autoplayer at the controls (--autoplay): while it drives, it makes the player's command
// of every Playing frame; on the other screens it does what a player would to get a mission
// going (clicks the briefing away; in the attract mode picks the next mission of the list).
// Any key or click of the player's own gives the controls back for the rest of the run.
#include "app/controls.h"
#include "platform/input.h"

// attract: no mission was named; each mission of the list is played in turn after the opening.
// stop_at_result: the run ends once the mission is decided (headless).
void autoplay_driver_begin(bool attract, bool stop_at_result);
bool autoplay_driving();
// Replaces the frame's command while the autoplayer drives.
void autoplay_drive(FrameCommand* command, const InputFrame& input);

#pragma once
// The heads-up display and the 2-D pass of every screen, the captions over them, and the
// mission message.
#include <cstdint>

#include "core/captions.h"
#include "render/world.h"

void draw_captions();
// The mission message now shown, centred near the bottom of the picture.
void draw_mission_message();

// The 2-D pass of the current game state (menu, briefing, in-game HUD, result, opening).
void draw_screen_pass();
// What draw_frame draws in the current game state: its scene of the world, the sky of the
// mission about to start or played, and draw_screen_pass over it.
FrameView screen_frame_view();

// Opacity of a caption of the given age: fades in over 32 frames, holds, fades out from 96.
uint8_t caption_alpha(int age);

// The five statistics lines of the result screen.
void format_result_lines(char lines[5][64]);
// HUD colour and word for the player's hit points.
uint32_t health_colour(int hit_points);
const char* health_word(int hit_points);

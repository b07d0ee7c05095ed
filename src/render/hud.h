#pragma once
// Captions, the heads-up display and the 2-D pass of every screen.
#include <cstdint>

constexpr int MAX_CAPTIONS = 5;
constexpr int CAPTION_TEXT_MAX = 64;

struct Caption {
    float x, y;
    float glyph_w, glyph_h;
    char text[CAPTION_TEXT_MAX];
    uint8_t red, green, blue;
    int16_t age;        // -1 = slot free
};

struct HudGlobals {
    Caption captions[MAX_CAPTIONS];
};
extern HudGlobals hud;

void show_caption(float x, float y, float glyph_w, float glyph_h, const char* text, uint8_t red,
                  uint8_t green, uint8_t blue);
void age_captions();
void clear_captions();
void draw_captions();

// The 2-D pass of the current game state (menu, briefing, in-game HUD, result, opening).
void draw_screen_pass();

// Opacity of a caption of the given age: fades in over 32 frames, holds, fades out from 96.
uint8_t caption_alpha(int age);

// The five statistics lines of the result screen.
void format_result_lines(char lines[5][64]);
// HUD colour and word for the player's hit points.
uint32_t health_colour(int hit_points);
const char* health_word(int hit_points);

#pragma once
// Captions: the short texts a mission puts over the picture ("objective complete"), in a
// pool of five. They are world state (the world ages them every frame and the state dumps
// hold them); the front end only draws them.
#include <cstdint>

constexpr int MAX_CAPTIONS = 5;
constexpr int CAPTION_TEXT_MAX = 64;

struct Caption {
    float x, y;
    float glyph_w, glyph_h;
    char text[CAPTION_TEXT_MAX];
    uint8_t red, green, blue;
    int16_t age = -1;   // -1 = slot free
};

// Across missions: a mission start keeps the captions; the front end clears them on every
// return to the list. A new struct (the program's start, world_reset(WORLD_RUN)) has every
// slot free.
struct HudGlobals {
    Caption captions[MAX_CAPTIONS];
};
extern HudGlobals hud;

// Takes the first free slot at age 0; with all five in use the caption is dropped.
void show_caption(float x, float y, float glyph_w, float glyph_h, const char* text, uint8_t red,
                  uint8_t green, uint8_t blue);
// One frame older; a caption is gone at age 127.
void age_captions();
void clear_captions();

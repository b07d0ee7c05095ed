/*
 * Keeps the texts in a fixed pool where age alone tells a free slot from a taken one.
 */
#include "core/captions.h"

#include <cstring>

HudGlobals hud;

void show_caption(float x, float y, float glyph_w, float glyph_h, const char* text, uint8_t red,
                  uint8_t green, uint8_t blue) {
    for (Caption& c : hud.captions) {
        if (c.age != -1) continue;
        c.x = x;
        c.y = y;
        c.glyph_w = glyph_w;
        c.glyph_h = glyph_h;
        std::strncpy(c.text, text, CAPTION_TEXT_MAX - 1);
        // strncpy adds no terminator once the text reaches 63 characters.
        c.text[CAPTION_TEXT_MAX - 1] = 0;
        c.red = red;
        c.green = green;
        c.blue = blue;
        c.age = 0;
        return;
    }
}

void age_captions() {
    for (Caption& c : hud.captions) {
        if (c.age == -1) continue;
        c.age += 1;
        if (c.age >= 127) c.age = -1;
    }
}

// Needed before the first show_caption, since the zero-initialised pool has age 0 everywhere,
// which counts as taken.
void clear_captions() {
    for (Caption& c : hud.captions) c.age = -1;
}

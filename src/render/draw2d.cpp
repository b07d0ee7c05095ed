#include "render/draw2d.h"

#include <cstring>

#include "render/device.h"
#include "render/gfx.h"

namespace {
// Glyphs gathered between glyph_batch_begin and glyph_batch_end: each quad as the two
// triangles its fan would make, in the same order, so one draw paints what the separate draws
// painted.
constexpr int BATCH_QUADS = 64;
struct GlyphBatch {
    bool open;
    int quads;
    ScreenVertex vertices[BATCH_QUADS * 6];
};
GlyphBatch batch;

void flush_batch() {
    if (batch.quads > 0) gfx_draw_screen(Primitive::TriangleList, batch.vertices, batch.quads * 2);
    batch.quads = 0;
}

// With the alpha test on, a colour of alpha 0 or 1 (times a texel's alpha, at most 1) fails it
// in every fragment: nothing is drawn, colour or depth, so the draw is left out. The full
// picture's brightness veil at brightness 0 is such a rectangle.
bool draws_nothing(uint32_t argb) { return gfx.alpha_test && (argb >> 24) <= 1; }

// A rectangle as the fan (x2, y1), (x2, y2), (x1, y2), (x1, y1).
void draw_quad(float x1, float y1, float x2, float y2, uint32_t argb, float u_lo, float v_lo,
               float u_hi, float v_hi) {
    ScreenVertex v[4] = {
        {x2, y1, 0.0f, 1.0f, argb, u_hi, v_lo},
        {x2, y2, 0.0f, 1.0f, argb, u_hi, v_hi},
        {x1, y2, 0.0f, 1.0f, argb, u_lo, v_hi},
        {x1, y1, 0.0f, 1.0f, argb, u_lo, v_lo},
    };
    if (draws_nothing(argb)) return;
    if (!batch.open) {
        gfx_draw_screen(Primitive::TriangleFan, v, 2);
        return;
    }
    if (batch.quads == BATCH_QUADS) flush_batch();
    ScreenVertex* t = &batch.vertices[batch.quads++ * 6];
    t[0] = v[0];
    t[1] = v[1];
    t[2] = v[2];
    t[3] = v[0];
    t[4] = v[2];
    t[5] = v[3];
}

// Widened before shifting, since a promoted int would overflow at an alpha of 128 or more. Alpha
// 128 with pure red gives 0x80FF0000.
uint32_t argb_of(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t)a << 24 | (uint32_t)r << 16 | (uint32_t)g << 8 | b;
}
}  // namespace

void fill_rect(float x1, float y1, float x2, float y2, uint8_t red, uint8_t green, uint8_t blue,
               uint8_t alpha) {
    gfx_set_texture(-1);
    draw_quad(x1, y1, x2, y2, argb_of(alpha, red, green, blue), 0, 0, 1, 1);
}

void draw_line(float x1, float y1, float x2, float y2, uint32_t argb) {
    gfx_set_texture(-1);
    if (draws_nothing(argb)) return;
    ScreenVertex v[2] = {
        {x1, y1, 0.0f, 1.0f, argb, 0, 0},
        {x2, y2, 0.0f, 1.0f, argb, 0, 0},
    };
    gfx_draw_screen(Primitive::LineStrip, v, 1);
}

void draw_textured_rect(float x1, float y1, float x2, float y2, uint8_t alpha, int texture_slot) {
    gfx_set_texture(texture_slot);
    draw_quad(x1, y1, x2, y2, argb_of(alpha, 255, 255, 255), 0, 0, 1, 1);
}

void glyph_batch_begin() {
    // Draws what an earlier open batch still holds instead of losing it. Batches do not nest: a
    // text call inside one closes it.
    flush_batch();
    batch.open = true;
}

void glyph_batch_end() {
    flush_batch();
    batch.open = false;
}

void draw_glyph(uint8_t code, float x, float y, float width, float height, uint32_t argb) {
    // Code 65 is column 1, row 4, so u runs from 0.0630 to 0.1245 and v from 0.2505 to 0.3120. The
    // 0.0005 inset keeps samples off the neighbouring cells.
    int col = code % 16, row = code / 16;
    float u_lo = col / 16.0f + 0.0005f, u_hi = (col + 1) / 16.0f - 0.0005f;
    float v_lo = row / 16.0f + 0.0005f, v_hi = (row + 1) / 16.0f - 0.0005f;
    draw_quad(x, y, x + width, y + height, argb, u_lo, v_lo, u_hi, v_hi);
}

void draw_text_left(const char* text, int texture_slot, float x, float y, float glyph_w,
                    float glyph_h, uint32_t argb) {
    // Set before the null check, so the texture changes even when there is no text.
    gfx_set_texture(texture_slot);
    if (!text) return;
    glyph_batch_begin();
    for (int i = 0; text[i]; i++)
        draw_glyph((uint8_t)text[i], x + i * glyph_w, y, glyph_w, glyph_h, argb);
    glyph_batch_end();
}

void draw_text_right(const char* text, int texture_slot, float x, float y, float glyph_w,
                     float glyph_h, uint32_t argb) {
    int len = text ? (int)std::strlen(text) : 0;
    draw_text_left(text, texture_slot, x - len * glyph_w, y, glyph_w, glyph_h, argb);
}

void draw_text_centered(const char* text, int texture_slot, float x_left, float x_right, float y,
                        float glyph_w, float glyph_h, uint32_t argb) {
    int len = text ? (int)std::strlen(text) : 0;
    // Five glyphs 10 wide between 0 and 640 start at 320 - 25 = 295.
    float x = (x_left + x_right) / 2 - len * glyph_w / 2;
    draw_text_left(text, texture_slot, x, y, glyph_w, glyph_h, argb);
}

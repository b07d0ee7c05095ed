#pragma once
// Immediate-mode 2-D helpers on the 640 x 480 buffer: filled and textured rectangles, lines,
// glyphs of the bitmap-font atlas (16 x 16 cells, texture slot 30) and system-font text.
// Each call is its own draw from a small stack array, except glyphs gathered in a batch (text
// strings always are). Fog must be off (the frame does it).
#include <cstdint>


// Untextured rectangle from (x1, y1) to (x2, y2).
void fill_rect(float x1, float y1, float x2, float y2, uint8_t red, uint8_t green, uint8_t blue,
               uint8_t alpha);
// One line segment, untextured.
void draw_line(float x1, float y1, float x2, float y2, uint32_t argb);
// The whole texture of the slot stretched over the rectangle, white with the given alpha.
void draw_textured_rect(float x1, float y1, float x2, float y2, uint8_t alpha, int texture_slot);
// Between these two, glyphs are gathered and drawn together (at the end, or every 64): the
// same picture with one draw instead of one per glyph. Nothing else may be drawn in between.
void glyph_batch_begin();
void glyph_batch_end();
// One atlas cell over (x, y) .. (x + width, y + height); uses the texture set last.
void draw_glyph(uint8_t code, float x, float y, float width, float height, uint32_t argb);
// Bitmap-font text, one glyph per byte, advance = glyph width.
void draw_text_left(const char* text, int texture_slot, float x, float y, float glyph_w,
                    float glyph_h, uint32_t argb);
// Ends at x.
void draw_text_right(const char* text, int texture_slot, float x, float y, float glyph_w,
                     float glyph_h, uint32_t argb);
// Centred between x_left and x_right.
void draw_text_centered(const char* text, int texture_slot, float x_left, float x_right, float y,
                        float glyph_w, float glyph_h, uint32_t argb);
// System-font text (Shift-JIS bytes) into (x, y) .. (640, 480), left and top aligned, line
// breaks honoured, no wrapping.
void draw_font_text(const char* text, float x, float y, uint32_t argb, int font_slot);
// Centred horizontally between left and right, from top down.
void draw_font_text_centered(const char* text, float left, float right, float top, uint32_t argb,
                             int font_slot);

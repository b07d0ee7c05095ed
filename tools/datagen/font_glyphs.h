#pragma once
// The hand-made bitmap font the glyph atlas is drawn from.
struct GlyphBitmap {
    char code;
    const char* rows[8];   // 5 characters each, '#' = ink
};
extern const GlyphBitmap FONT_GLYPHS[];
extern const int FONT_GLYPH_COUNT;
constexpr int GLYPH_COLS = 5, GLYPH_ROWS = 8;

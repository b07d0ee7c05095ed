// The bitmap-font atlas char.dds: 16 x 16 cells of 32 x 32 pixels, white ink with alpha.
// Character code c sits in column c % 16, row c / 16. Printable ASCII comes from the game's
// own 5 x 8 font, enlarged with rounded diagonals; codes 0xB0 to 0xD2 hold the HUD's frame
// pieces and icons.
#include <cmath>

#include "font_glyphs.h"
#include "image.h"

namespace {

constexpr int CELL = 32;

bool ink(const GlyphBitmap& g, int col, int row) {
    if (col < 0 || row < 0 || col >= GLYPH_COLS || row >= GLYPH_ROWS) return false;
    return g.rows[row][col] == '#';
}

// Ink at a point of the glyph grid, with the corners between diagonal neighbours filled
// so slanted strokes stay as thick as straight ones.
bool ink_at(const GlyphBitmap& g, float gx, float gy) {
    int cx = int(std::floor(gx)), cy = int(std::floor(gy));
    if (ink(g, cx, cy)) return true;
    float fx = gx - cx, fy = gy - cy;
    bool l = ink(g, cx - 1, cy), r = ink(g, cx + 1, cy), u = ink(g, cx, cy - 1), d = ink(g, cx, cy + 1);
    if (l && u && !r && !d && fx + fy < 1.0f) return true;
    if (u && r && !l && !d && (1 - fx) + fy < 1.0f) return true;
    if (l && d && !u && !r && fx + (1 - fy) < 1.0f) return true;
    if (d && r && !u && !l && (1 - fx) + (1 - fy) < 1.0f) return true;
    return false;
}

void draw_glyph(DataImage& img, int code, const GlyphBitmap& g) {
    int x0 = (code % 16) * CELL, y0 = (code / 16) * CELL;
    const float sx = CELL / 6.0f, ox = sx * 0.5f;     // five columns and one of spacing
    const float sy = (CELL - 2) / 8.0f, oy = 1.0f;    // eight rows, a pixel free above
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            int hits = 0;
            for (int s = 0; s < 16; ++s) {
                float px = x + ((s % 4) + 0.5f) / 4.0f, py = y + ((s / 4) + 0.5f) / 4.0f;
                if (ink_at(g, (px - ox) / sx, (py - oy) / sy)) ++hits;
            }
            if (hits) img.at(x0 + x, y0 + y) = rgb(255, 255, 255, clamp255(hits * 255.0f / 16.0f));
        }
}

// --- HUD pieces ---------------------------------------------------------------------------------

constexpr Rgba EDGE = rgb(170, 215, 255, 255);
constexpr Rgba EDGE_DIM = rgb(90, 130, 175, 255);
constexpr Rgba INSIDE = rgb(8, 22, 40, 170);

void cell_fill(DataImage& img, int code, int x0, int y0, int x1, int y1, Rgba c) {
    int cx = (code % 16) * CELL, cy = (code / 16) * CELL;
    fill(img, cx + x0, cy + y0, cx + x1, cy + y1, c);
}

// One piece of a panel: which borders it has and where the panel's inside ends.
// top/bottom: border rows; left/right: border columns (-1 = none).
void panel_piece(DataImage& img, int code, int top, int bottom, bool left, bool right, bool divider = false) {
    int y0 = top >= 0 ? top : 0, y1 = bottom >= 0 ? bottom + 3 : CELL;
    int x0 = left ? 4 : 0, x1 = right ? 28 : CELL;
    cell_fill(img, code, x0, y0, x1, y1, INSIDE);
    if (top >= 0) cell_fill(img, code, x0, top, x1, top + 3, EDGE);
    if (bottom >= 0) cell_fill(img, code, x0, bottom, x1, bottom + 3, EDGE);
    if (left) cell_fill(img, code, 4, y0, 7, y1, EDGE);
    if (right) cell_fill(img, code, 25, y0, 28, y1, EDGE);
    if (divider) cell_fill(img, code, 15, y0, 17, y1, EDGE_DIM);
    // chamfered corners
    int cx = (code % 16) * CELL, cy = (code / 16) * CELL;
    auto chamfer = [&](int ox, int oy, int dx, int dy) {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5 - i; ++j) img.at(cx + ox + dx * i, cy + oy + dy * j) = rgb(0, 0, 0, 0);
        for (int i = 0; i < 6; ++i) {
            int px = cx + ox + dx * i, py = cy + oy + dy * (5 - i);
            for (int t = 0; t < 3; ++t) if (img.inside(px, py + dy * t)) img.at(px, py + dy * t) = EDGE;
        }
    };
    if (top >= 0 && left) chamfer(4, top, 1, 1);
    if (top >= 0 && right) chamfer(27, top, -1, 1);
    if (bottom >= 0 && left) chamfer(4, bottom + 2, 1, -1);
    if (bottom >= 0 && right) chamfer(27, bottom + 2, -1, -1);
}

void icon_magazine(DataImage& img, int code) {
    int cx = (code % 16) * CELL, cy = (code / 16) * CELL;
    // a curved box magazine with its top round showing
    for (int i = 0; i < 5; ++i) {
        float x = cx + 11 + i * 1.6f, y = cy + 6 + i * 4.4f;
        fill_blend(img, int(x), int(y), int(x) + 11, int(y) + 5, rgb(255, 255, 255), 1.0f);
    }
    fill(img, cx + 12, cy + 3, cx + 20, cy + 7, rgb(255, 210, 120, 255));
    for (int i = 0; i < 4; ++i) fill(img, cx + 13 + int(i * 1.6f), cy + 10 + i * 4 + 1, cx + 20 + int(i * 1.6f), cy + 11 + i * 4 + 1, rgb(120, 120, 120, 255));
}

void icon_rounds(DataImage& img, int code) {
    int cx = (code % 16) * CELL, cy = (code / 16) * CELL;
    // three cartridges standing side by side
    for (int i = 0; i < 3; ++i) {
        int x = cx + 6 + i * 8;
        fill(img, x, cy + 12, x + 6, cy + 28, rgb(255, 215, 120, 255));
        fill(img, x + 1, cy + 7, x + 5, cy + 12, rgb(255, 255, 255, 255));
        fill(img, x + 2, cy + 5, x + 4, cy + 7, rgb(255, 255, 255, 255));
        fill(img, x, cy + 26, x + 6, cy + 28, rgb(200, 160, 80, 255));
    }
}

void icon_bracket(DataImage& img, int code, bool left) {
    int cx = (code % 16) * CELL, cy = (code / 16) * CELL;
    int x = left ? 1 : 26;
    fill(img, cx + x, cy + 6, cx + x + 3, cy + 26, rgb(255, 255, 255, 255));
    fill(img, cx + (left ? 1 : 22), cy + 6, cx + (left ? 8 : 29), cy + 9, rgb(255, 255, 255, 255));
    fill(img, cx + (left ? 1 : 22), cy + 23, cx + (left ? 8 : 29), cy + 26, rgb(255, 255, 255, 255));
}

void icon_grenade(DataImage& img, int code) {
    int cx = (code % 16) * CELL, cy = (code / 16) * CELL;
    ellipse(img, cx + 16, cy + 19, 8, 10, rgb(255, 255, 255, 255));
    fill(img, cx + 13, cy + 5, cx + 19, cy + 10, rgb(255, 255, 255, 255));
    line(img, cx + 19, cy + 7, cx + 26, cy + 14, 2.5f, rgb(255, 255, 255, 255));
}

void icon_cross(DataImage& img, int code) {
    cell_fill(img, code, 12, 5, 20, 27, rgb(255, 255, 255, 255));
    cell_fill(img, code, 5, 12, 27, 20, rgb(255, 255, 255, 255));
}

}  // namespace

void write_font_atlas(const char* out) {
    DataImage img(16 * CELL, 16 * CELL, rgb(255, 255, 255, 0));
    for (int i = 0; i < FONT_GLYPH_COUNT; ++i) draw_glyph(img, (unsigned char)FONT_GLYPHS[i].code, FONT_GLYPHS[i]);

    // Right panel (weapon): three rows, B0-B2 top, C0-C2 middle, D0-D2 bottom.
    panel_piece(img, 0xB0, 4, -1, true, false);
    panel_piece(img, 0xB1, 4, -1, false, false);
    panel_piece(img, 0xB2, 4, -1, false, true);
    panel_piece(img, 0xC0, -1, -1, true, false);
    panel_piece(img, 0xC1, -1, -1, false, false);
    panel_piece(img, 0xC2, -1, -1, false, true);
    panel_piece(img, 0xD0, -1, 25, true, false);
    panel_piece(img, 0xD1, -1, 25, false, false);
    panel_piece(img, 0xD2, -1, 25, false, true);
    // Left panels (ammunition, state): two rows each; the lower row closes halfway down.
    panel_piece(img, 0xB3, 4, -1, true, false);
    panel_piece(img, 0xB4, 4, -1, false, false);
    panel_piece(img, 0xB5, 4, -1, false, true);
    panel_piece(img, 0xC3, -1, 13, true, false);
    panel_piece(img, 0xC4, -1, 13, false, false);
    panel_piece(img, 0xC5, -1, 13, false, true);
    panel_piece(img, 0xB6, 4, -1, false, false, true);   // divider between label and value
    panel_piece(img, 0xC6, -1, 13, false, false, true);
    panel_piece(img, 0xB7, 4, -1, false, false);
    panel_piece(img, 0xC7, -1, 13, false, false);
    panel_piece(img, 0xB8, 4, -1, false, false);
    panel_piece(img, 0xC8, -1, 13, false, false);
    panel_piece(img, 0xB9, 4, -1, false, true);
    panel_piece(img, 0xC9, -1, 13, false, true);
    // Icons.
    icon_rounds(img, 0xBA);      // spare rounds
    icon_magazine(img, 0xBB);    // magazine
    icon_grenade(img, 0xBC);
    icon_bracket(img, 0xBD, true);
    icon_bracket(img, 0xBE, false);
    icon_cross(img, 0xBF);
    write_dds(out, "data/char.dds", img);
}

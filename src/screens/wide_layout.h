#pragma once
#include <cstdint>

// Where the 2-D pieces laid out on the 640 x 480 picture stand on a picture wider than 4:3.
// The layout is drawn in the picture's centred 4:3 area; a wider picture reaches beyond it,
// to layout x `left` (below 0) at its left edge and `right` (above 640) at its right edge,
// and a taller one to layout y `top` (below 0) and `bottom` (above 480).
// Each piece keeps its corner: what touches the left of 640 x 480 moves with the left edge,
// what touches the right with the right edge, the top and the bottom likewise on a taller
// picture, what is centred stays centred (the crosshair, the screens and their texts), and
// what covers the whole picture (fades, flashes, overlays, the pointer's lines) covers all
// of it. At 4:3 nothing moves, to the bit.
struct WideSides {
    float left, right;  // layout x of the picture's left and right edges (0 and 640 at 4:3)
    float top = 0.0f, bottom = 480.0f;  // layout y of its top and bottom edges (0 and 480 at 4:3)
};
extern WideSides wide_sides;

// The sides of this frame's picture (set before the 2-D pass).
void set_wide_sides(float left, float right, float top = 0.0f, float bottom = 480.0f);

// Layout x of a piece placed x units from the 640 x 480 picture's left or right edge.
inline float from_left(float x) { return x + wide_sides.left; }
inline float from_right(float x) { return x + (wide_sides.right - 640.0f); }
// Layout y of a piece placed y units from the 640 x 480 picture's top or bottom edge.
inline float from_top(float y) { return y + wide_sides.top; }
inline float from_bottom(float y) { return y + (wide_sides.bottom - 480.0f); }
inline float edge_left() { return wide_sides.left; }
inline float edge_right() { return wide_sides.right; }
inline float edge_top() { return wide_sides.top; }
inline float edge_bottom() { return wide_sides.bottom; }
inline bool picture_is_wide() { return wide_sides.left < 0.0f || wide_sides.right > 640.0f; }
inline bool picture_is_tall() { return wide_sides.top < 0.0f || wide_sides.bottom > 480.0f; }
// Covers the whole picture, whatever its shape.
void fill_picture(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Layout x and y where a caption starts: one that starts at the left edge (as the
// screenshot's note does) moves with it, and with the top edge when it starts at the top;
// the others stay where the 640 x 480 layout has them.
float caption_x(float x);
float caption_y(float x, float y);

/*
 * Holds how far the layout reaches on the current picture and places full-picture fills and edge
 * captions by the sides last set.
 */
#include "screens/wide_layout.h"

#include "render/draw2d.h"

WideSides wide_sides{0.0f, 640.0f};

void set_wide_sides(float left, float right, float top, float bottom) {
    // Sides only move outward: a left of 20 becomes 0.
    wide_sides.left = left < 0.0f ? left : 0.0f;
    wide_sides.right = right > 640.0f ? right : 640.0f;
    wide_sides.top = top < 0.0f ? top : 0.0f;
    wide_sides.bottom = bottom > 480.0f ? bottom : 480.0f;
}

void fill_picture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    fill_rect(edge_left(), edge_top(), edge_right(), edge_bottom(), r, g, b, a);
}

namespace {
constexpr float EDGE_ROOM = 16.0f;  // a caption starting this near an edge is at that edge
}

float caption_x(float x) { return x < EDGE_ROOM ? from_left(x) : x; }

// Both must be near: x 100, y 5 keeps its y.
float caption_y(float x, float y) { return x < EDGE_ROOM && y < EDGE_ROOM ? from_top(y) : y; }

#include "screens/wide_layout.h"

WideSides wide_sides{0.0f, 640.0f};

void set_wide_sides(float left, float right) {
    wide_sides.left = left < 0.0f ? left : 0.0f;
    wide_sides.right = right > 640.0f ? right : 640.0f;
}

float caption_x(float x) {
    constexpr float LEFT_EDGE_ROOM = 16.0f;
    return x < LEFT_EDGE_ROOM ? from_left(x) : x;
}

#pragma once
// The picture's target: the size of the offscreen buffer the game draws into, where the
// 640 x 480 layout of the 2-D layer lies in it and where the 3-D view is drawn.
//
// Render scale 0 (the original): the target is 640 x 480, the layout and the view cover it
// at scale 1, and everything is drawn exactly as the original draws it; gfx_present then
// scales the picture into the window.
// Render scale 25..100 (percent of the window's pixels): the target has the window's shape.
// The 2-D layer keeps its 640 x 480 layout, drawn at the target's size in the largest 4:3
// area of it, centred: layout (x, y) lands on target pixel (origin_x + x scale,
// origin_y + y scale), one uniform scale (area.h / 480). The 3-D view is drawn in `view` (the
// whole target) with the projection's aspect view.w / view.h.
// Rectangles are in target pixels, origin top left.
#include <cstdint>

#include "platform/window.h"

struct PictureTarget {
    int width, height;         // the offscreen buffer
    Viewport area;             // the 4:3 area that holds the 640 x 480 layout
    Viewport view;             // where the 3-D view is drawn (the whole target)
    float scale;               // target pixels per layout unit: area.h / 480
    float origin_x, origin_y;  // target pixel of the layout's (0, 0): area.x, area.y
    // The layout's x at the target's left and right edges (0 and 640 when the target is 4:3):
    // what lies beyond 0..640 is visible only on screens wider than 4:3.
    float layout_left, layout_right;
    // The layout's y at the target's top and bottom edges (0 and 480 unless the target is
    // taller than 4:3).
    float layout_top, layout_bottom;
    bool original;             // render scale 0: the original 640 x 480 picture
};

// The target of the frame being drawn (set by gfx_begin_frame; the original 640 x 480 until
// the first frame and on the null back end).
extern PictureTarget picture_target;

// The target for a window whose drawable is drawable_w x drawable_h pixels at the given
// render scale percent (0 = original; 25..100, other values clamped into it). The target is
// at least 1 x 1.
PictureTarget picture_target_for(int drawable_w, int drawable_h, int render_scale_percent);

// Render scale percent from config.dat's render_scale byte: 0 = the original 640 x 480,
// 100 = the window's own pixels (native), 25..99 = that percent of them; 1..24 count as 25
// and 101..255 as 100.
int render_scale_percent(uint8_t config_byte);

// The options screen's steps: 0 (original), 25, 50, 75, 100 (native); a percent between them
// steps to the next of them in that direction.
int render_scale_step(uint8_t config_byte, int direction);
// "< ORIGINAL >", "< 50% >", "< NATIVE >".
void render_scale_text(uint8_t config_byte, char* out, int size);

// Layout (x, y) -> target pixel.
inline float layout_to_target_x(const PictureTarget& t, float x) { return t.origin_x + x * t.scale; }
inline float layout_to_target_y(const PictureTarget& t, float y) { return t.origin_y + y * t.scale; }
// Target pixel -> layout.
inline float target_to_layout_x(const PictureTarget& t, float x) { return (x - t.origin_x) / t.scale; }
inline float target_to_layout_y(const PictureTarget& t, float y) { return (y - t.origin_y) / t.scale; }

// The projection's aspect for the 3-D view: 4:3 as the original (1.3333334) when the view is
// 4:3, else view.w / view.h.
float picture_view_aspect(const PictureTarget& t);

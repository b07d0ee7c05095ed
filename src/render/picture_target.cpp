/*
 * Turns the window's size and a one-byte setting into the geometry of the picture to draw. Percent
 * 0, like a drawable with no pixels, yields the fixed original target; other percents yield one
 * scaled from the window. The options screen's step and text start from the same clamped percent,
 * so both agree on odd bytes.
 */
#include "render/picture_target.h"

#include <cstdio>

#include "core/constants.h"

namespace {
PictureTarget original_target() {
    PictureTarget t{};
    t.width = SCREEN_W;
    t.height = SCREEN_H;
    t.area = Viewport{0, 0, SCREEN_W, SCREEN_H};
    t.view = t.area;
    t.scale = 1.0f;
    t.layout_left = 0.0f;
    t.layout_right = float(SCREEN_W);
    t.layout_top = 0.0f;
    t.layout_bottom = float(SCREEN_H);
    t.original = true;
    return t;
}
}  // namespace

PictureTarget picture_target = original_target();

int render_scale_percent(uint8_t config_byte) {
    if (config_byte == 0) return 0;
    if (config_byte < 25) return 25;
    return config_byte > 100 ? 100 : config_byte;
}

PictureTarget picture_target_for(int drawable_w, int drawable_h, int percent) {
    if (percent <= 0 || drawable_w <= 0 || drawable_h <= 0) return original_target();
    if (percent < 25) percent = 25;
    if (percent > 100) percent = 100;
    PictureTarget t{};
    // Widened to 64 bits so the product cannot overflow; the + 50 rounds to nearest: 1366 at 75%
    // is 1024.5 and gives 1025.
    t.width = int((int64_t(drawable_w) * percent + 50) / 100);
    t.height = int((int64_t(drawable_h) * percent + 50) / 100);
    if (t.width < 1) t.width = 1;
    if (t.height < 1) t.height = 1;
    t.area = picture_viewport(t.width, t.height);
    // Keeps area.h at least 1, so scale is above zero for the divisions below.
    if (t.area.w < 1 || t.area.h < 1) t.area = Viewport{0, 0, t.width, t.height};
    // The 3-D view fills the whole target: a wider one sees more at the sides, a taller one
    // more above and below (render/field_of_view.h).
    t.view = Viewport{0, 0, t.width, t.height};
    t.scale = float(t.area.h) / float(SCREEN_H);
    t.origin_x = float(t.area.x);
    t.origin_y = float(t.area.y);
    // These calls read origin and scale, so both must be set first. With area 1440 x 1080 at x 240
    // in a 1920-wide target, scale is 2.25 and left is -106.7.
    t.layout_left = target_to_layout_x(t, 0.0f);
    t.layout_right = target_to_layout_x(t, float(t.width));
    t.layout_top = target_to_layout_y(t, 0.0f);
    t.layout_bottom = target_to_layout_y(t, float(t.height));
    t.original = false;
    return t;
}

int render_scale_step(uint8_t config_byte, int direction) {
    const int p = render_scale_percent(config_byte);
    // From 60, up gives (2 + 1) * 25 = 75 and down gives 59 / 25 * 25 = 50; the - 1 makes an exact
    // 50 drop to 25.
    if (direction > 0) return p == 0 ? 25 : (p / 25 + 1) * 25 > 100 ? 100 : (p / 25 + 1) * 25;
    return p <= 25 ? 0 : (p - 1) / 25 * 25;
}

void render_scale_text(uint8_t config_byte, char* out, int size) {
    const int p = render_scale_percent(config_byte);
    if (p == 0) std::snprintf(out, size_t(size), "< ORIGINAL >");
    else if (p == 100) std::snprintf(out, size_t(size), "< NATIVE >");
    else std::snprintf(out, size_t(size), "< %d%% >", p);
}

float picture_view_aspect(const PictureTarget& t) {
    const Viewport& v = t.view;
    const Viewport& a = t.area;
    if (t.original || (v.x == a.x && v.y == a.y && v.w == a.w && v.h == a.h) || v.h <= 0)
        return 1.3333334f;
    return float(v.w) / float(v.h);
}

// The 3-D view on a picture wider than 4:3 (1920 x 1080 at the window's own pixels) and the
// field-of-view setting, through the real OpenGL path: marker blocks at the edges of the
// original 4:3 view show where the wider view puts them. No textures are loaded: the blocks
// draw in their shading alone, light against the clear colour.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/config.h"
#include "mission/world.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/visibility.h"
#include "render/world.h"
#include "screens/hud.h"
#include "wide_window.h"
#include "world_scene.h"

namespace {

using wide::MIDDLE_X;
using wide::Picture;
using wide::SCALE;
constexpr int WIDE_W = wide::W, WIDE_H = wide::H;

bool lit(const Picture& p, int x, int y) { return (p.rgb(x, y) >> 8 & 255) > 60; }  // clear: 15

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool found() const { return x1 >= 0; }
};
// Bounding box of the lit pixels in columns x0..x1.
Box lit_box(const Picture& p, int x0, int x1) {
    Box b;
    for (int y = 0; y < p.h; ++y)
        for (int x = std::max(0, x0); x <= std::min(p.w - 1, x1); ++x)
            if (lit(p, x, y)) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}

class WideView : public wide::WindowTest {
protected:
    void SetUp() override {
        open_device();
        if (IsSkipped() || HasFatalFailure()) return;
        scene::clear_world_faded_in();
        // Three markers 20 units ahead, 2 units tall: one at 0.8 of the way from the middle
        // to the right edge of the original view, one each at 1.2 to the right and left
        // (outside it).
        const Block b[3] = {
            scene::box(131, 5, 195, 141, 25, 205, 2),
            scene::box(199, 5, 195, 209, 25, 205, 2),
            scene::box(-209, 5, 195, -199, 25, 205, 2),
        };
        scene::load_blocks(b, 3);
        mission_state.camera = Camera{0, 1.5f, 0, 0, 0, 0};
    }
    void TearDown() override {
        scene::load_blocks(nullptr, 0);
        platform_state.render_scale = 0;
        config = Config{};
        set_world_culling(true);
        release_device();
    }
    static Picture shoot(int render_scale) {
        platform_state.render_scale = render_scale;
        compute_particle_order();  // the particles' draw order, as the frame's step leaves it
        draw_frame(screen_frame_view());
        return wide::read_picture();
    }
};

TEST_F(WideView, WiderPictureShowsMoreAtTheSidesAndTheSameHeight) {
    Picture small = shoot(0);
    ASSERT_EQ(small.w, 640);
    Box marker = lit_box(small, 0, 639);
    ASSERT_TRUE(marker.found());
    EXPECT_GT(marker.x0, 320 + 200);  // the one inside the original view, and nothing else
    EXPECT_LT(marker.x1, 639);

    Picture wide = shoot(100);
    ASSERT_EQ(wide.w, WIDE_W);
    ASSERT_EQ(wide.h, WIDE_H);
    // The 4:3 middle holds the original's picture, at the same height.
    Box middle = lit_box(wide, int(MIDDLE_X), int(MIDDLE_X + 640 * SCALE) - 1);
    ASSERT_TRUE(middle.found());
    EXPECT_NEAR(middle.x0, MIDDLE_X + marker.x0 * SCALE, 3);
    EXPECT_NEAR(middle.x1 + 1, MIDDLE_X + (marker.x1 + 1) * SCALE, 3);
    EXPECT_NEAR(middle.y0, marker.y0 * SCALE, 3);
    EXPECT_NEAR(middle.y1 + 1, (marker.y1 + 1) * SCALE, 3);
    // The two beyond it show at the sides, as tall as the one inside and at its height.
    Box right = lit_box(wide, int(MIDDLE_X + 640 * SCALE), WIDE_W - 1);
    Box left = lit_box(wide, 0, int(MIDDLE_X) - 1);
    for (const Box& side : {right, left}) {
        ASSERT_TRUE(side.found());
        EXPECT_NEAR(side.y0, middle.y0, 2);
        EXPECT_NEAR(side.y1, middle.y1, 2);
        EXPECT_LT(side.x1 - side.x0, 3 * (middle.x1 - middle.x0));
    }
    EXPECT_NEAR((right.x0 + right.x1) / 2 - WIDE_W / 2, WIDE_W / 2 - (left.x0 + left.x1) / 2, 3);

    // Culling takes the wider view: leaving nothing out gives the same picture.
    set_world_culling(false);
    Picture everything = shoot(100);
    int differ = 0;
    for (size_t i = 0; i < wide.argb.size(); ++i) differ += wide.argb[i] != everything.argb[i];
    EXPECT_EQ(differ, 0);
}

// The setting is the angle across a 4:3 picture: at 110 degrees the markers outside the
// original's view come in, at 60 the one inside it goes out.
TEST_F(WideView, TheFieldOfViewSettingWidensAndNarrowsTheView) {
    const struct {
        int setting;
        bool inner, outer;  // the marker at 0.8 of the original's half view, those at 1.2
    } cases[] = {{0, true, false}, {110, true, true}, {60, false, false}, {85, true, false}};
    for (const auto& c : cases) {
        config.field_of_view = uint8_t(c.setting);
        Picture p = shoot(0);
        Box right = lit_box(p, 320, 639), left = lit_box(p, 0, 319);
        EXPECT_EQ(right.found(), c.inner || c.outer) << c.setting;
        EXPECT_EQ(left.found(), c.outer) << c.setting;
        // Culling takes the chosen field: leaving nothing out gives the same picture.
        set_world_culling(false);
        Picture everything = shoot(0);
        set_world_culling(true);
        EXPECT_TRUE(everything.argb == p.argb) << c.setting;
    }
}

}  // namespace

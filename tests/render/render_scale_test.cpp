// The picture at the window's own size: the target and its 4:3 area, the 3-D view and the
// 2-D layer drawn at 1920 x 1080, text rendered at that size, and what the window shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"
#include "render/picture_target.h"
#include "render/wide_window.h"

namespace {

TEST(PictureTarget, SizesAreasAndScales) {
    struct Case {
        int dw, dh, percent;
        int w, h, ax, ay, aw, ah;
        float scale;
    } cases[] = {
        {1920, 1080, 100, 1920, 1080, 240, 0, 1440, 1080, 2.25f},  // wide: bars at the sides
        {1920, 1080, 50, 960, 540, 120, 0, 720, 540, 1.125f},
        {2560, 1440, 100, 2560, 1440, 320, 0, 1920, 1440, 3.0f},
        {1280, 1024, 100, 1280, 1024, 0, 32, 1280, 960, 2.0f},  // taller than 4:3: bands above and below
        {640, 480, 100, 640, 480, 0, 0, 640, 480, 1.0f},
        {1920, 1080, 10, 480, 270, 60, 0, 360, 270, 0.5625f},  // below 25 %: 25 %
        {1920, 1080, 0, 640, 480, 0, 0, 640, 480, 1.0f},       // the original
    };
    for (const Case& c : cases) {
        PictureTarget t = picture_target_for(c.dw, c.dh, c.percent);
        SCOPED_TRACE(testing::Message() << c.dw << " x " << c.dh << " at " << c.percent);
        EXPECT_EQ(t.width, c.w);
        EXPECT_EQ(t.height, c.h);
        EXPECT_EQ(t.area.x, c.ax);
        EXPECT_EQ(t.area.y, c.ay);
        EXPECT_EQ(t.area.w, c.aw);
        EXPECT_EQ(t.area.h, c.ah);
        EXPECT_FLOAT_EQ(t.scale, c.scale);
        EXPECT_EQ(t.original, c.percent == 0);
        // The view is the whole target (wider or taller than the area: Hor+); the layout's
        // edges land on the area's.
        EXPECT_EQ(t.view.x, 0);
        EXPECT_EQ(t.view.y, 0);
        EXPECT_EQ(t.view.w, t.width);
        EXPECT_EQ(t.view.h, t.height);
        EXPECT_FLOAT_EQ(layout_to_target_x(t, 0), float(c.ax));
        EXPECT_NEAR(layout_to_target_x(t, 640), float(c.ax + c.aw), 0.01f);
        EXPECT_NEAR(layout_to_target_y(t, 480), float(c.ay + c.ah), 0.01f);
        EXPECT_NEAR(target_to_layout_x(t, 0), t.layout_left, 1e-3f);
        if (t.width * 3 == t.height * 4)
            EXPECT_EQ(picture_view_aspect(t), 1.3333334f);
        else
            EXPECT_FLOAT_EQ(picture_view_aspect(t), float(c.w) / float(c.h));
    }
    EXPECT_NEAR(picture_target_for(1920, 1080, 100).layout_left, -106.667f, 0.01f);
    EXPECT_NEAR(picture_target_for(1920, 1080, 100).layout_right, 746.667f, 0.01f);

    const int bytes[][2] = {{0, 0}, {1, 25}, {24, 25}, {25, 25}, {60, 60}, {100, 100}, {101, 100}, {255, 100}};
    for (const auto& b : bytes) EXPECT_EQ(render_scale_percent(uint8_t(b[0])), b[1]) << b[0];
}

// The shared hidden 1920 x 1080 window, drawn at its own pixels.
class ScaledPicture : public wide::WindowTest {
protected:
    std::vector<uint32_t> pixels;

    void SetUp() override {
        open_device();
        if (IsSkipped() || HasFatalFailure()) return;
        platform_state.render_scale = 100;
    }
    void TearDown() override {
        platform_state.render_scale = 0;
        release_font(0);
        release_device();
    }
    // The whole offscreen picture, 0xRRGGBB a pixel.
    int read_picture() {
        int w = 0, h = 0;
        gfx_picture_size(&w, &h);
        pixels.assign(size_t(w) * h, 0);
        EXPECT_TRUE(gfx_read_picture(pixels.data(), w, h));
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        return w;
    }
    // What the window shows, 0xRRGGBB a pixel.
    void read_screen() {
        pixels.assign(size_t(1920) * 1080, 0);
        ASSERT_TRUE(gfx_read_screen(pixels.data(), 1920, 1080));
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
    }
    uint32_t px(int w, int x, int y) const { return pixels[size_t(y) * w + x]; }
    // The widest run of pixels between dark (< 40) and bright (> 215) green on either side of
    // the first stroke along row y from x0: how soft a text edge is.
    int edge_width(int w, int x0, int x1, int y) const {
        int widest = 0, run = 0;
        for (int x = x0; x < x1; x++) {
            int g = (px(w, x, y) >> 8) & 255;
            if (g >= 40 && g <= 215) {
                run++;
            } else {
                if (run > widest) widest = run;
                run = 0;
            }
        }
        return run > widest ? run : widest;
    }
};

TEST_F(ScaledPicture, ViewAndLayoutAtTheWindowsSize) {
    gfx_begin_frame();
    int w = 0, h = 0;
    gfx_picture_size(&w, &h);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    // The clear and a 3-D triangle over the whole view fill the whole target (the view is
    // as wide as the picture).
    gfx_clear(true, true, 0xFF0000FF, 1.0f);
    gfx_set_cull_ccw(false);
    gfx_set_fog(false);
    gfx_set_texture(-1);
    const WorldVertex tri[3] = {{-1, -1, 0.5f, 0xFF00FF00, 0, 0},
                                {3, -1, 0.5f, 0xFF00FF00, 0, 0},
                                {-1, 3, 0.5f, 0xFF00FF00, 0, 0}};
    gfx_draw_world(Primitive::TriangleList, tri, 1);
    read_picture();
    for (int y : {0, 539, 1079}) {
        EXPECT_EQ(px(w, 0, y), 0x00FF00u) << y;
        EXPECT_EQ(px(w, 240, y), 0x00FF00u) << y;
        EXPECT_EQ(px(w, 1679, y), 0x00FF00u) << y;
        EXPECT_EQ(px(w, 1919, y), 0x00FF00u) << y;
    }
    // 2-D rectangles keep their 640 x 480 places at 2.25 pixels a unit.
    fill_rect(0, 0, 10, 10, 255, 0, 0, 255);
    fill_rect(630, 470, 640, 480, 255, 255, 255, 255);
    read_picture();
    EXPECT_EQ(px(w, 240, 0), 0xFF0000u);
    EXPECT_EQ(px(w, 261, 21), 0xFF0000u);
    EXPECT_EQ(px(w, 262, 10), 0x00FF00u);
    EXPECT_EQ(px(w, 250, 22), 0x00FF00u);
    EXPECT_EQ(px(w, 1679, 1079), 0xFFFFFFu);
    EXPECT_EQ(px(w, 1657, 1057), 0xFFFFFFu);
    EXPECT_EQ(px(w, 1656, 1079), 0x00FF00u);

    // Shown pixel for pixel; the pointer maps from the window back to the layout.
    gfx_end_frame();
    gfx_present();
    EXPECT_EQ(gfx.view_x, 240);
    EXPECT_EQ(gfx.view_w, 1440);
    EXPECT_EQ(gfx.view_h, 1080);
    int bx = -1, by = -1;
    gfx_window_to_buffer(240 + 23, 1079, &bx, &by);  // 23 / 2.25 = 10.2
    EXPECT_EQ(bx, 10);
    EXPECT_EQ(by, 479);
    // The 640 x 480 readback of the original picture has nothing to give at this size.
    static uint32_t small[640 * 480];
    EXPECT_FALSE(gfx_read_pixels(small));
}

TEST_F(ScaledPicture, TextRenderedAtTheTargetSizeHasSharpEdges) {
    ASSERT_EQ(create_font(0, 18), 1);
    auto draw = [&] {
        gfx_begin_frame();
        gfx_clear(true, true, 0xFF000000, 1.0f);
        draw_font_text("HHHH", 100, 200, 0xFF00FF00, 0);
    };
    // Native: the glyphs are 2.25 times as tall, their stems' edges a pixel or two wide.
    draw();
    int w = read_picture();
    int top = -1, bottom = -1;
    for (int y = 400; y < 520; y++)
        for (int x = 465; x < 700; x++)
            if (px(w, x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
    ASSERT_GE(top, 450);
    EXPECT_GE(bottom - top + 1, 20) << "glyphs drawn at the layout's size";
    const int mid = top + (bottom - top) / 4;  // through the stems, above the cross bar
    const int native_edge = edge_width(w, 465, 700, mid);
    EXPECT_GE(native_edge, 0);
    EXPECT_LE(native_edge, 2);

    // The original picture scaled up to the same window: the same stems' edges are soft.
    platform_state.render_scale = 0;
    draw();
    read_screen();
    const int scaled_edge = edge_width(1920, 465, 700, mid);
    EXPECT_GE(scaled_edge, 3);
}

// What the window shows of a frame: the picture at the window's size pixel for pixel, and
// the original 640 x 480 picture enlarged into the 4:3 middle with black bars beside it.
TEST_F(ScaledPicture, WindowShowsThePictureAsDrawn) {
    gfx_begin_frame();
    gfx_clear(true, true, 0xFF0000FF, 1.0f);
    fill_rect(0, 0, 320, 480, 255, 0, 0, 255);
    for (int i = 0; i < 64; i++)  // edges at every phase of the 2.25 pixel layout grid
        fill_rect(330 + i * 4.5f, i * 7.0f, 332 + i * 4.5f, i * 7.0f + 3, uint8_t(i * 4), 200, uint8_t(255 - i), 255);
    const int w = read_picture();
    const std::vector<uint32_t> drawn = pixels;
    read_screen();
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); i++) differing += pixels[i] != drawn[i];
    EXPECT_EQ(differing, 0) << "of " << w << " x 1080";

    platform_state.render_scale = 0;
    gfx_begin_frame();
    gfx_clear(true, true, 0xFF0000FF, 1.0f);
    fill_rect(0, 0, 320, 480, 255, 0, 0, 255);
    gfx_end_frame();
    gfx_present();
    read_screen();
    for (int y : {0, 540, 1079}) {
        EXPECT_EQ(px(1920, 0, y), 0u) << y;
        EXPECT_EQ(px(1920, 239, y), 0u) << y;
        EXPECT_EQ(px(1920, 1680, y), 0u) << y;
        EXPECT_EQ(px(1920, 1919, y), 0u) << y;
        EXPECT_EQ(px(1920, 240, y), 0xFF0000u) << y;
        EXPECT_EQ(px(1920, 950, y), 0xFF0000u) << y;
        EXPECT_EQ(px(1920, 970, y), 0x0000FFu) << y;
        EXPECT_EQ(px(1920, 1679, y), 0x0000FFu) << y;
    }
    // Across the edge at layout x 320 (window x 960) the filtering blends the two colours.
    const uint32_t mid = px(1920, 960, 540);
    EXPECT_GT(mid >> 16 & 255, 0u);
    EXPECT_GT(mid & 255, 0u);
    EXPECT_EQ(mid >> 8 & 255, 0u);
}

TEST_F(ScaledPicture, ScreenshotIsTheWindowAndTheTargetFollowsResizes) {
    gfx_begin_frame();
    gfx_clear(true, true, 0xFF0000FF, 1.0f);
    fill_rect(0, 0, 640, 2, 255, 0, 0, 255);
    std::string file = fixtures::temp_path("native.png");
    ASSERT_TRUE(save_screenshot(file.c_str()));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1920);
    EXPECT_EQ(rgba->h, 1080);
    auto shot_at = [&](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(shot_at(240, 0)[0], 255);   // the red line along the top of the layout
    EXPECT_EQ(shot_at(240, 100)[2], 255); // the blue view
    EXPECT_EQ(shot_at(100, 100)[2], 255); // the view beside the layout's 4:3 area too
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);

    // A smaller window: the next frame's target is made again at its size.
    SDL_SetWindowSize(window, 1280, 720);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    gfx_begin_frame();
    int w = 0, h = 0;
    gfx_picture_size(&w, &h);
    EXPECT_EQ(w, dw);
    EXPECT_EQ(h, dh);
    platform_state.render_scale = 50;
    gfx_begin_frame();
    gfx_picture_size(&w, &h);
    EXPECT_EQ(w, (dw + 1) / 2);
    EXPECT_EQ(h, (dh + 1) / 2);
    SDL_SetWindowSize(window, 1920, 1080);
}

}  // namespace

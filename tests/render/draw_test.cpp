// The real OpenGL path under a (virtual) display: draws known shapes into the 640 x 480
// picture and checks its pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <unistd.h>
#include <fstream>

#include "core/file_write.h"
#include "app/game.h"
#include "screens/hud.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/matrix.h"
#include "core/slots.h"
#include "fixtures.h"
#include "render/gl_window.h"
#include "core/text_convert.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"
#include "screens/briefing.h"
#include "x_fixtures.h"

using namespace fixtures;

namespace {

uint32_t picture[640 * 480];

class Draw : public GlWindowTest<800, 480> {
protected:
    void SetUp() override {
        open_device();
        if (IsSkipped() || HasFatalFailure()) return;
        gfx_begin_frame();
        gfx_clear(true, true, 0xFF000000, 1.0f);
    }
    void TearDown() override {
        release_font(0);
        release_meshes();
        release_device();
    }
    // Colour of a pixel of the picture as 0xRRGGBB.
    uint32_t at(int x, int y) {
        gfx_read_pixels(picture);
        return picture[y * 640 + x] & 0xFFFFFF;
    }
    static int red(uint32_t c) { return (c >> 16) & 255; }
    static int green(uint32_t c) { return (c >> 8) & 255; }
    static int blue(uint32_t c) { return c & 255; }
    // Number of pixels in a box that differ from black.
    int lit(int x1, int y1, int x2, int y2) {
        gfx_read_pixels(picture);
        int n = 0;
        for (int y = y1; y < y2; y++)
            for (int x = x1; x < x2; x++) n += (picture[y * 640 + x] & 0xFFFFFF) != 0;
        return n;
    }
};

void perspective_camera() {
    gfx_set_projection(matrix_perspective_fov_lh(65 * 0.017453289f, 4.0f / 3.0f, 0.1f, 80.0f));
    gfx_set_view(matrix_identity());
    gfx_set_world(matrix_identity());
}

}  // namespace

TEST_F(Draw, RectanglesCoverWholePixels) {
    fill_rect(10, 10, 20, 20, 255, 0, 0, 255);
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    EXPECT_EQ(at(19, 19), 0xFF0000u);
    EXPECT_EQ(at(20, 15), 0u);
    EXPECT_EQ(at(15, 20), 0u);
    EXPECT_EQ(at(9, 15), 0u);
    EXPECT_EQ(at(15, 9), 0u);
    EXPECT_EQ(lit(0, 0, 40, 40), 100);
    // The far corner of the buffer.
    fill_rect(630, 470, 640, 480, 0, 0, 255, 255);
    EXPECT_EQ(at(639, 479), 0x0000FFu);
    EXPECT_EQ(at(629, 479), 0u);
}

TEST_F(Draw, BlendingAndTheAlphaTest) {
    for (int i = 0; i < 4; i++) fill_rect(100 + 20 * i, 100, 120 + 20 * i, 120, 255, 255, 255, 255);
    int calls = gfx.stats.draw_calls;
    fill_rect(100, 100, 120, 120, 0, 0, 0, 0);    // alpha 0: nothing
    fill_rect(120, 100, 140, 120, 0, 0, 0, 1);    // alpha 1: nothing
    draw_line(100, 110, 140, 110, 0x01000000u);    // nor a line
    EXPECT_EQ(gfx.stats.draw_calls, calls);        // left out, not drawn
    fill_rect(140, 100, 160, 120, 0, 0, 0, 2);    // alpha 2: drawn, nearly invisible
    fill_rect(160, 100, 180, 120, 0, 0, 0, 128);  // half
    EXPECT_EQ(gfx.stats.draw_calls, calls + 2);
    EXPECT_EQ(at(110, 110), 0xFFFFFFu);
    EXPECT_EQ(at(130, 110), 0xFFFFFFu);
    EXPECT_NEAR(red(at(150, 110)), 253, 1);
    EXPECT_NEAR(red(at(170, 110)), 127, 1);
    // With the test off, alpha 1 blends too.
    gfx_set_alpha_test(false);
    fill_rect(120, 100, 140, 120, 0, 0, 0, 1);
    EXPECT_NEAR(red(at(130, 110)), 254, 1);
}

TEST_F(Draw, LinesAreOnePixelWide) {
    draw_line(30, 40, 100, 40, 0xFF00FF00);
    draw_line(200, 10, 200, 100, 0xFFFF0000);
    EXPECT_EQ(at(60, 40), 0x00FF00u);
    EXPECT_EQ(at(60, 39), 0u);
    EXPECT_EQ(at(60, 41), 0u);
    EXPECT_EQ(at(200, 50), 0xFF0000u);
    EXPECT_EQ(at(199, 50), 0u);
    EXPECT_EQ(at(201, 50), 0u);
    int n = lit(0, 0, 150, 80);
    EXPECT_GE(n, 69);
    EXPECT_LE(n, 71);
}

TEST_F(Draw, GlyphsAndBitmapText) {
    std::string p = write_file("atlas.dds", glyph_atlas_dds());
    ASSERT_EQ(load_texture(TEX_FONT_ATLAS, p.c_str(), 1), 1);
    std::remove(p.c_str());
    auto cell = [](int c) { return (uint32_t)(c << 16 | (255 - c) << 8 | 100); };
    gfx_set_texture(TEX_FONT_ATLAS);
    draw_glyph('A', 100, 100, 32, 32, 0xFFFFFFFF);
    draw_glyph(200, 140, 100, 32, 32, 0xFFFFFFFF);    // row 12: codes above 127 are not negative
    draw_glyph('A', 180, 100, 32, 32, 0xFF808080);    // modulated by the colour
    EXPECT_EQ(at(116, 116), cell('A'));
    EXPECT_EQ(at(101, 101), cell('A'));                // the inset keeps neighbours out
    EXPECT_EQ(at(130, 130), cell('A'));
    EXPECT_EQ(at(156, 116), cell(200));
    EXPECT_NEAR(red(at(196, 116)), 'A' * 128 / 255, 1);
    EXPECT_NEAR(green(at(196, 116)), (255 - 'A') * 128 / 255, 1);

    gfx_clear(true, true, 0xFF000000);
    draw_text_left("AB", TEX_FONT_ATLAS, 10, 200, 16, 16, 0xFFFFFFFF);
    draw_text_right("AB", TEX_FONT_ATLAS, 100, 200, 16, 16, 0xFFFFFFFF);
    draw_text_centered("AB", TEX_FONT_ATLAS, 200, 300, 200, 16, 16, 0xFFFFFFFF);
    EXPECT_EQ(at(18, 208), cell('A'));
    EXPECT_EQ(at(34, 208), cell('B'));
    EXPECT_EQ(at(76, 208), cell('A'));
    EXPECT_EQ(at(92, 208), cell('B'));
    EXPECT_EQ(at(100, 208), 0u);
    EXPECT_EQ(at(242, 208), cell('A'));   // starts at 250 - 16
    EXPECT_EQ(at(258, 208), cell('B'));
    EXPECT_EQ(at(233, 208), 0u);
    EXPECT_EQ(at(266, 208), 0u);

    int before = gfx.stats.draw_calls;
    draw_text_left("", TEX_FONT_ATLAS, 10, 300, 16, 16, 0xFFFFFFFF);
    draw_text_right("", TEX_FONT_ATLAS, 10, 300, 16, 16, 0xFFFFFFFF);
    draw_text_centered("", TEX_FONT_ATLAS, 0, 640, 300, 16, 16, 0xFFFFFFFF);
    EXPECT_EQ(gfx.stats.draw_calls, before);
}

TEST_F(Draw, TexelAlphaZeroOneTwo) {
    // 32 x 8 white texture in four bands of alpha 0, 1, 2 and 255.
    std::vector<uint32_t> px(32 * 8);
    const uint32_t alpha[4] = {0, 1, 2, 255};
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 32; x++) px[y * 32 + x] = alpha[x / 8] << 24 | 0xFFFFFF;
    std::string p = write_file("bands.dds", dds_argb(32, 8, px, true));
    ASSERT_EQ(load_texture(11, p.c_str(), 1), 1);
    std::remove(p.c_str());
    draw_textured_rect(300, 300, 428, 332, 255, 11);
    EXPECT_EQ(at(312, 316), 0u);
    EXPECT_EQ(at(344, 316), 0u);
    EXPECT_NEAR(red(at(380, 316)), 2, 1);
    EXPECT_GT(red(at(380, 316)), 0);
    EXPECT_EQ(at(412, 316), 0xFFFFFFu);
    // The rectangle's alpha scales the texel alpha: 255 x 128 / 255 blends half.
    draw_textured_rect(300, 340, 428, 372, 128, 11);
    EXPECT_NEAR(red(at(412, 356)), 128, 1);
    // An empty slot draws the colour alone.
    draw_textured_rect(300, 400, 428, 432, 255, 58);
    EXPECT_EQ(at(312, 416), 0xFFFFFFu);
}

TEST_F(Draw, FogCullingAndDepth) {
    perspective_camera();
    // Clockwise on screen (seen from the camera): the front face.
    WorldVertex front[3] = {{-5, -5, 10, 0xFFFF0000, 0, 0},
                            {0, 5, 10, 0xFFFF0000, 0, 0},
                            {5, -5, 10, 0xFFFF0000, 0, 0}};
    gfx_set_fog(true);
    gfx_set_fog_params(5.0f, 15.0f, 0xFF0000FF);
    gfx_draw_world(Primitive::TriangleList, front, 1);
    uint32_t c = at(320, 240);
    EXPECT_NEAR(red(c), 128, 2);  // halfway between start and end
    EXPECT_EQ(green(c), 0);
    EXPECT_NEAR(blue(c), 127, 2);
    gfx_set_fog(false);

    // The same triangle wound the other way is culled.
    gfx_clear(true, true, 0xFF000000);
    WorldVertex back[3] = {front[0], front[2], front[1]};
    gfx_draw_world(Primitive::TriangleList, back, 1);
    EXPECT_EQ(at(320, 240), 0u);
    gfx_set_cull_ccw(false);
    gfx_draw_world(Primitive::TriangleList, back, 1);
    EXPECT_EQ(at(320, 240), 0xFF0000u);
    gfx_set_cull_ccw(true);

    // Nearer geometry drawn first hides farther geometry drawn later.
    gfx_clear(true, true, 0xFF000000);
    WorldVertex nearer[3] = {{-2, -2, 5, 0xFF00FF00, 0, 0},
                             {0, 2, 5, 0xFF00FF00, 0, 0},
                             {2, -2, 5, 0xFF00FF00, 0, 0}};
    gfx_draw_world(Primitive::TriangleList, nearer, 1);
    gfx_draw_world(Primitive::TriangleList, front, 1);
    EXPECT_EQ(at(320, 240), 0x00FF00u);
    gfx_set_depth_test(false);
    gfx_draw_world(Primitive::TriangleList, front, 1);
    EXPECT_EQ(at(320, 240), 0xFF0000u);
    gfx_set_depth_test(true);

    // Beyond the fog end everything is the fog colour; a translated world moves the picture.
    gfx_clear(true, true, 0xFF000000);
    gfx_set_fog(true);
    gfx_set_fog_params(1.0f, 2.0f, 0xFF00FF00);
    gfx_set_world(matrix_translation(20, 0, 0));
    gfx_draw_world(Primitive::TriangleList, front, 1);
    EXPECT_EQ(at(320, 240), 0u);
    gfx_set_world(matrix_identity());
    gfx_draw_world(Primitive::TriangleList, front, 1);
    EXPECT_EQ(at(320, 240), 0x00FF00u);
}

// Draws from memory share one stream buffer that starts afresh when full: ten thousand
// rectangles in one frame (four times what the buffer holds) each show their own colour, and one
// draw larger than the whole buffer still draws.
TEST_F(Draw, DrawsFromMemoryPastTheStreamBuffersEnd) {
    auto colour = [](int i) { return uint32_t(i * 2654435761u) & 0xFFFFFF; };
    for (int i = 0; i < 10000; i++) {
        uint32_t c = colour(i);
        int x = (i % 100) * 6, y = (i / 100) * 4;
        fill_rect(float(x), float(y), float(x + 6), float(y + 4), uint8_t(c >> 16), uint8_t(c >> 8),
                  uint8_t(c), 255);
    }
    gfx_read_pixels(picture);
    int wrong = 0;
    for (int i = 0; i < 10000; i++)
        wrong += (picture[((i / 100) * 4 + 2) * 640 + (i % 100) * 6 + 3] & 0xFFFFFF) != colour(i);
    EXPECT_EQ(wrong, 0);

    // 50,001 vertices (1.4 MB): degenerate triangles, then one that covers a corner.
    std::vector<ScreenVertex> v(50001, ScreenVertex{5, 5, 0, 1, 0xFF00FF00u, 0, 0});
    v[49998] = ScreenVertex{600, 440, 0, 1, 0xFF00FF00u, 0, 0};
    v[49999] = ScreenVertex{640, 440, 0, 1, 0xFF00FF00u, 0, 0};
    v[50000] = ScreenVertex{640, 480, 0, 1, 0xFF00FF00u, 0, 0};
    gfx_set_texture(-1);
    gfx_set_cull_ccw(false);
    gfx_draw_screen(Primitive::TriangleList, v.data(), 50001 / 3);
    gfx_set_cull_ccw(true);
    EXPECT_EQ(at(635, 470), 0x00FF00u);
    fill_rect(0, 0, 10, 10, 255, 0, 0, 255);  // and the next draw starts a fresh buffer
    EXPECT_EQ(at(5, 5), 0xFF0000u);
}

TEST_F(Draw, StaticBuffersAndMeshes) {
    perspective_camera();
    WorldVertex tri[3] = {{-5, -5, 10, 0xFF0000FF, 0, 0},
                          {0, 5, 10, 0xFF0000FF, 0, 0},
                          {5, -5, 10, 0xFF0000FF, 0, 0}};
    int vb = gfx_create_vertex_buffer_from(tri, 3);
    ASSERT_GE(vb, 0);
    gfx_draw_vertex_buffer(vb, Primitive::TriangleList, 0, 1);
    EXPECT_EQ(at(320, 240), 0x0000FFu);
    // Changing the buffer through lock / unlock reaches the picture.
    WorldVertex* v = gfx_lock_vertex_buffer(vb);
    for (int i = 0; i < 3; i++) v[i].color = 0xFF00FF00;
    gfx_unlock_vertex_buffer(vb);
    gfx_draw_vertex_buffer(vb, Primitive::TriangleList, 0, 1);
    EXPECT_EQ(at(320, 240), 0x00FF00u);
    gfx_release_vertex_buffer(vb);

    // A mesh has no colour: white, or the texture. The quad (subset 1) covers the middle,
    // the triangle (subset 0) lies to the right.
    gfx_clear(true, true, 0xFF000000);
    std::string p = write_text("quad.x", x_text_two_materials());
    ASSERT_EQ(load_mesh(p.c_str(), 5), 1);
    std::remove(p.c_str());
    gfx_set_texture(-1);
    draw_mesh_subset(5, 0);
    EXPECT_EQ(at(320, 240), 0u);
    draw_mesh_subset(5, 1);
    EXPECT_EQ(at(320, 240), 0xFFFFFFu);
    // A world transform of scale x rotation x translation moves it off the centre.
    gfx_clear(true, true, 0xFF000000);
    gfx_set_world(matrix_multiply(matrix_multiply(matrix_scaling(0.5f, 0.5f, 0.5f),
                                                  matrix_rotation_yaw_pitch_roll(0, 0, 0)),
                                  matrix_translation(0, 0, 5)));
    draw_mesh_subset(5, 1);
    EXPECT_EQ(at(320, 240), 0xFFFFFFu);  // half size, at z = 5 + 5
    EXPECT_EQ(at(320, 100), 0u);
}

TEST_F(Draw, SystemFontText) {
    ASSERT_EQ(create_font(0, 18), 1);
    draw_font_text("A", 100, 300, 0xFFFFFFFF, 0);
    int a = lit(100, 300, 120, 318);
    EXPECT_GT(a, 10);
    EXPECT_EQ(lit(90, 280, 140, 300) + lit(120, 300, 140, 340) + lit(90, 318, 140, 340), 0);

    // A line break starts a new line 18 pixels down; Shift-JIS text is converted.
    gfx_clear(true, true, 0xFF000000);
    draw_font_text("A\r\nB", 100, 300, 0xFFFFFFFF, 0);
    EXPECT_GT(lit(100, 300, 120, 318), 10);
    EXPECT_GT(lit(100, 318, 120, 336), 10);
    gfx_clear(true, true, 0xFF000000);
    draw_font_text("\x82\xa0", 100, 300, 0xFFFFFFFF, 0);  // HIRAGANA A, full width
    int hira = lit(100, 300, 130, 318);
    EXPECT_GT(hira, 20);
    EXPECT_GT(lit(109, 300, 130, 318), 5);  // wider than a half-width glyph

    // Centred: the ink sits around the middle of the span.
    gfx_clear(true, true, 0xFF000000);
    draw_font_text_centered("WWWW", 0, 640, 400, 0xFFFF0000, 0);
    gfx_read_pixels(picture);
    int lo = 640, hi = -1;
    for (int y = 400; y < 418; y++)
        for (int x = 0; x < 640; x++)
            if (picture[y * 640 + x] & 0xFFFFFF) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    ASSERT_GE(hi, lo);
    EXPECT_NEAR((lo + hi) / 2.0, 320.0, 3.0);
    // The text takes the colour asked for.
    int reds = 0, others = 0;
    for (int y = 400; y < 418; y++)
        for (int x = lo; x <= hi; x++) {
            uint32_t c = picture[y * 640 + x] & 0xFFFFFF;
            if (!c) continue;
            if (red(c) > 0 && green(c) == 0 && blue(c) == 0) reds++;
            else others++;
        }
    EXPECT_GT(reds, 20);
    EXPECT_EQ(others, 0);
    // An empty text draws nothing.
    int before = gfx.stats.draw_calls;
    draw_font_text("", 0, 0, 0xFFFFFFFF, 0);
    EXPECT_EQ(gfx.stats.draw_calls, before);
}

// The glyph cache starts afresh when its texture is full: a text drawn after a thousand other
// glyphs went through the cache shows the same pixels as before.
TEST_F(Draw, SystemFontTextIsTheSameAfterTheGlyphCacheFills) {
    ASSERT_EQ(create_font(0, 18), 1);
    const char* text = "Stellgard 0123 \x82\xa0\x82\xa2";
    draw_font_text(text, 100, 300, 0xFFFFFFFF, 0);
    gfx_read_pixels(picture);
    std::vector<uint32_t> first(picture, picture + 640 * 480);
    ASSERT_GT(lit(100, 300, 400, 318), 100);

    // Full-width characters by Shift-JIS code, 30 to a line, each one new to the cache.
    int drawn = 0;
    char line[30 * 2 + 1];
    for (int lead = 0x89; lead <= 0x8E; lead++) {
        int n = 0;
        for (int trail = 0x40; trail <= 0xFC; trail++) {
            if (trail == 0x7F) continue;
            line[n++] = char(lead);
            line[n++] = char(trail);
            drawn++;
            if (n == 60 || trail == 0xFC) {
                line[n] = 0;
                gfx_clear(true, true, 0xFF000000);
                draw_font_text(line, 10, 100, 0xFFFFFFFF, 0);
                n = 0;
            }
        }
    }
    ASSERT_GT(drawn, 1000);
    EXPECT_LT(device_state.font_table[0].glyph_count, drawn) << "the cache never started afresh";

    gfx_clear(true, true, 0xFF000000);
    draw_font_text(text, 100, 300, 0xFFFFFFFF, 0);
    gfx_read_pixels(picture);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), picture));
}

TEST_F(Draw, ScreenshotsAndLetterbox) {
    fill_rect(0, 0, 10, 10, 255, 0, 0, 255);
    fill_rect(630, 470, 640, 480, 0, 255, 0, 255);
    std::string dir = temp_path("shots");
    std::filesystem::remove_all(dir);
    int n0 = -1, n1 = -1;
    ASSERT_TRUE(save_numbered_screenshot(dir.c_str(), &n0));
    ASSERT_TRUE(save_numbered_screenshot(dir.c_str(), &n1));
    EXPECT_EQ(n0, 0);
    EXPECT_EQ(n1, 1);
    // A full disk part way through the file: no file, nothing left beside it, no number
    // used up.
    std::string next = dir + "/screenshots/shot0002.png";
    auto entries = [&] {
        std::filesystem::directory_iterator it(dir + "/screenshots"), end;
        return int(std::distance(it, end));
    };
    int n2 = -1;
    file_write_fail_after(1000);
    EXPECT_FALSE(save_numbered_screenshot(dir.c_str(), &n2));
    file_write_fail_after(-1);
    EXPECT_FALSE(std::filesystem::exists(next));
    EXPECT_EQ(entries(), 2);
    ASSERT_TRUE(save_numbered_screenshot(dir.c_str(), &n2));
    EXPECT_EQ(n2, 2);
    // What the caption tells: the failed write's own reason.
    char path[512], reason[128];
    file_write_fail_after(0);
    EXPECT_FALSE(take_numbered_screenshot(dir.c_str(), &n2, path, sizeof path, reason, sizeof reason));
    file_write_fail_after(-1);
    EXPECT_STREQ(reason, "No space left on device");
    EXPECT_TRUE(take_numbered_screenshot(dir.c_str(), &n2, path, sizeof path, reason, sizeof reason));
    EXPECT_EQ(n2, 3);
    std::string file = dir + "/screenshots/shot0001.png";
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    // What the 800 x 480 window shows: the picture 640 wide in the middle, black bars beside.
    EXPECT_EQ(rgba->w, 800);
    EXPECT_EQ(rgba->h, 480);
    auto shot_at = [&](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(shot_at(80, 0)[0], 255);
    EXPECT_EQ(shot_at(80, 0)[1], 0);
    EXPECT_EQ(shot_at(719, 479)[1], 255);
    EXPECT_EQ(shot_at(719, 479)[0], 0);
    for (int x : {0, 79, 720, 799}) EXPECT_EQ(shot_at(x, 5)[0] | shot_at(x, 5)[1], 0) << x;
    SDL_FreeSurface(rgba);
    std::filesystem::remove_all(dir);

    // An 800 x 480 window shows the picture 640 wide in the middle; the pointer maps back.
    gfx_end_frame();
    gfx_present();
    EXPECT_EQ(gfx.view_x, 80);
    EXPECT_EQ(gfx.view_w, 640);
    EXPECT_EQ(gfx.view_h, 480);
    int bx, by;
    gfx_window_to_buffer(80, 0, &bx, &by);
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(by, 0);
    gfx_window_to_buffer(400, 240, &bx, &by);
    EXPECT_EQ(bx, 320);
    EXPECT_EQ(by, 240);
    gfx_window_to_buffer(10, 500, &bx, &by);  // on the bar and below: clamped
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(by, 479);
    gfx_window_to_buffer(799, 479, &bx, &by);
    EXPECT_EQ(bx, 639);
    // The picture itself survives presenting.
    EXPECT_EQ(at(5, 5), 0xFF0000u);
}

// A window that cannot take a GL context: the device error is shown (converted for display),
// nothing is left behind, and releasing is harmless.
TEST(DeviceFailure, MessageShownAndNothingLeft) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
    SDL_Window* plain = SDL_CreateWindow("no gl", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr);
    testing::internal::CaptureStderr();
    int ok = create_device(plain);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, 0);
    EXPECT_NE(err.find("ERROR"), std::string::npos) << err;
    // "Direct3Dの作成に失敗しました" in UTF-8.
    EXPECT_NE(err.find("Direct3D\xe3\x81\xae\xe4\xbd\x9c\xe6\x88\x90\xe3\x81\xab\xe5\xa4\xb1"
                       "\xe6\x95\x97\xe3\x81\x97\xe3\x81\xbe\xe3\x81\x97\xe3\x81\x9f"),
              std::string::npos)
        << err;
    EXPECT_EQ(gfx.backend, GfxBackend::None);
    for (int i = 0; i < TEXTURE_SLOTS; i++) EXPECT_FALSE(texture_loaded(i));
    release_device();
    release_device();
    SDL_DestroyWindow(plain);
    SDL_Quit();
}

TEST_F(Draw, MipLevelsComeFromTheFile) {
    // 4 x 4 red, 2 x 2 green, 1 x 1 blue: drawn four times smaller, the smallest level shows.
    std::vector<uint8_t> f = dds_header(4, 4, 3, 0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    int counts[3] = {16, 4, 1};
    for (int l = 0; l < 3; l++)
        for (int i = 0; i < counts[l]; i++)
            for (int k = 0; k < 4; k++) f.push_back((uint8_t)(colours[l] >> (8 * k)));
    std::string p = write_file("mips.dds", f);
    ASSERT_EQ(load_texture(12, p.c_str(), FULL_MIP_CHAIN), 1);
    ASSERT_EQ(load_texture(13, p.c_str(), 1), 1);
    std::remove(p.c_str());
    EXPECT_EQ(device_state.texture_table[12].levels, 3);
    draw_textured_rect(500, 400, 501, 401, 255, 12);
    draw_textured_rect(510, 400, 514, 404, 255, 12);  // full size: the top level
    draw_textured_rect(520, 400, 521, 401, 255, 13);  // one level only: always the top
    EXPECT_EQ(at(500, 400), 0x0000FFu);
    EXPECT_EQ(at(511, 401), 0xFF0000u);
    EXPECT_EQ(at(520, 400), 0xFF0000u);
}

// A briefing written in UTF-8 and the same briefing in Shift-JIS, each read from its add-on
// file as the game reads it, show the same picture at the briefing's place; garbled text
// (what UTF-8 read as Shift-JIS gives) would show other glyphs.
TEST_F(Draw, Utf8AndShiftJisBriefingsShowTheSame) {
    ASSERT_EQ(create_font(0, 18), 1);
    const std::string utf8 = "\xe4\xbd\x9c\xe6\x88\xa6\x20\xe5\x80\x89\xe5\xba\xab\xe3\x82\x92"
                             "\xe7\xa2\xba\xe4\xbf\x9d\xe3\x81\x9b\xe3\x82\x88";
    const std::string sjis = "\x8d\xec\x90\xed\x20\x91\x71\x8c\xc9\x82\xf0\x8a\x6d\x95\xdb\x82\xb9\x82\xe6";
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sg_brief_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "addon");
    std::filesystem::current_path(dir);
    std::vector<uint32_t> shots[2];
    const std::string texts[2] = {utf8, sjis};
    for (int i = 0; i < 2; ++i) {
        std::ofstream(dir / "addon/b.mif", std::ios::binary)
            << "B\r\nB\r\nm.bd1\r\nm.pd1\r\n1\r\n0\r\n!\r\ni.bmp\r\n!\r\n" << texts[i] << "\r\nGO\r\n";
        AddonMission m;
        ASSERT_TRUE(read_addon_mission_file("addon/b.mif", &m));
        gfx_clear(true, true, 0xFF000000);
        draw_font_text(m.text, 230, 180, 0xFFFFFFFF, 0);
        gfx_read_pixels(picture);
        shots[i].assign(picture, picture + 640 * 480);
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    EXPECT_GT(lit(230, 180, 640, 198), 200);  // nine full-width glyphs on the first line
    EXPECT_GT(lit(230, 198, 640, 216), 20);   // and GO on the second
    EXPECT_TRUE(shots[0] == shots[1]) << "the two encodings show different pictures";
    // Read the other way, the UTF-8 bytes give other glyphs (and question marks).
    char garbled[128];
    sjis_to_utf8(utf8.c_str(), garbled, sizeof garbled);
    gfx_clear(true, true, 0xFF000000);
    draw_font_text(garbled, 230, 180, 0xFFFFFFFF, 0);
    gfx_read_pixels(picture);
    EXPECT_FALSE(std::equal(shots[0].begin(), shots[0].begin() + 640 * 200, picture));
}

// The HUD and the screens on a picture wider than 4:3 (1920 x 1080 at the window's own
// pixels), against the same frame of the original 640 x 480 picture: each piece keeps its
// corner (what stands at the left edge stands at the left edge, the right at the right, the
// centre at the centre), what covers the picture covers all of it, and the screens stay in
// the middle 4:3. No data pack: empty texture slots draw as plain white, so every glyph is a
// solid box of the text's colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <functional>
#include <vector>

#include "actors/actors.h"
#include "core/captions.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/world.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/picture_target.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "screens/hud_player.h"
#include "render/wide_window.h"

namespace {

using wide::MIDDLE_X;
using wide::Picture;
using wide::SCALE;
constexpr int WIDE_W = wide::W, WIDE_H = wide::H;

// Saved as screenshots/wide/<name>.png in the build folder, for looking at.
void save(const Picture& p, const char* name) {
    std::string dir = std::string(STELLGARD_BINARY_DIR) + "/screenshots/wide";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(p.argb.data()), p.w, p.h, 32, p.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    IMG_SavePNG(s, (dir + "/" + name + ".png").c_str());
    SDL_FreeSurface(s);
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool found() const { return x1 >= 0; }
};
// Bounding box of the pixels of exactly this colour between layout rows y0 and y1, in the
// picture's left half, right half or all of it.
enum Anchor { LEFT, CENTRE, RIGHT };
Box find_in_rows(const Picture& p, uint32_t rgb, int y0, int y1, Anchor half = CENTRE) {
    Box b;
    int ya = std::max(0, y0), yb = std::min(p.h - 1, y1);
    for (int y = ya; y <= yb; ++y)
        for (int x = half == RIGHT ? p.w / 2 : 0; x < (half == LEFT ? p.w / 2 : p.w); ++x)
            if (p.rgb(x, y) == rgb) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}
Box find(const Picture& p, uint32_t rgb, float layout_y0, float layout_y1, Anchor half = CENTRE) {
    const float s = float(p.h) / 480.0f;
    return find_in_rows(p, rgb, int(layout_y0 * s), int(layout_y1 * s), half);
}

class WideHud : public wide::WindowTest {
protected:
    void SetUp() override {
        open_device();
        if (IsSkipped() || HasFatalFailure()) return;
        new_frame_state();
    }
    // A player with a sub-machine gun, fine, in the eye view, the full HUD, nothing else.
    static void new_frame_state() {
        player_in_play(0, 1);
    }
    void TearDown() override {
        actor_pools.humans[0] = Human{};
        platform_state.render_scale = 0;
        release_device();
    }
    // The 2-D pass of the current state over black (or the background), at the original picture (render scale 0)
    // or at the window's own pixels (100).
    static Picture pass(int render_scale, uint32_t background = 0xFF000000) {
        platform_state.render_scale = render_scale;
        gfx_begin_frame();
        gfx_clear(true, true, background, 1.0f);
        draw_screen_pass();
        return wide::read_picture();
    }
};

// Where a piece found at x (pixels of the 640 x 480 picture) stands on the wide one.
float wide_x(float x, Anchor a) {
    if (a == LEFT) return x * SCALE;
    if (a == RIGHT) return WIDE_W - (640 - x) * SCALE;
    return MIDDLE_X + x * SCALE;
}

TEST_F(WideHud, PiecesKeepTheirCorners) {
    struct Piece {
        const char* what;
        std::function<void()> set;
        uint32_t rgb;        // its colour, exactly
        float y0, y1;        // layout rows it lies in
        Anchor anchor;
    } pieces[] = {
        {"STATE and its word", [] {}, 0x00FF00, 430, 462, LEFT},
        {"the weapon's name", [] {}, 0xFFFFFF, 384, 408, RIGHT},
        {"the crosshair", [] {}, 0xFF0000, 220, 260, CENTRE},
        {"the speed warning", [] { front.fps = 20; }, 0xC800C8, 0, 26, RIGHT},
        {"the slim HUD's weapon box", [] { front.hud_mode = 1; }, 0xFFFFFF, 446, 476, LEFT},
        {"the hit points beside the slim HUD's box",
         [] {
             front.hud_mode = 1;
             config.hud_extras = HUD_EXTRA_HIT_POINTS;
             actor_pools.humans[0].hit_points = 60;
         },
         0xCCFF00, 450, 474, LEFT},
        {"a note at the top left",
         [] {
             show_caption(8, 6, 9, 14, "SAVED", 255, 255, 255);
             hud.captions[0].age = 50;  // faded in
         },
         0xFFFFFF, 4, 22, LEFT},
        {"a caption in the middle",
         [] {
             show_caption(110, 250, 28, 35, "mission failure", 255, 20, 20);
             hud.captions[0].age = 50;
         },
         0xFF1414, 248, 287, CENTRE},
        {"RELOADING", [] { actor_pools.humans[0].state = HUMAN_RELOADING; front.hud_mode = 2; }, 0xFFFFFF,
         298, 334, CENTRE},
    };
    for (const Piece& c : pieces) {
        SCOPED_TRACE(c.what);
        new_frame_state();
        c.set();
        Picture small = pass(0);
        ASSERT_EQ(small.w, 640);
        Picture wide = pass(100);
        ASSERT_EQ(wide.w, WIDE_W);
        ASSERT_EQ(wide.h, WIDE_H);
        Box a = find(small, c.rgb, c.y0, c.y1, c.anchor), b = find(wide, c.rgb, c.y0, c.y1, c.anchor);
        save(wide, c.what);
        ASSERT_TRUE(a.found());
        ASSERT_TRUE(b.found());
        // Its left and right ends where the anchor puts them, within a pixel of either picture
        // (3 of the wide one).
        EXPECT_NEAR(b.x0, wide_x(float(a.x0), c.anchor), 4.0f);
        EXPECT_NEAR(b.x1 + 1, wide_x(float(a.x1 + 1), c.anchor), 4.0f);
        EXPECT_NEAR(b.y0, a.y0 * SCALE, 4.0f);
    }
}

// A flash, a fade and the brightness veil cover the whole wide picture, not its 4:3 middle;
// the scope's round view stays round in the middle with black beside it.
TEST_F(WideHud, WhatCoversThePictureCoversAllOfIt) {
    actor_pools.humans[0].hit_direction = 90;
    Picture flash = pass(100);
    for (int x : {0, 100, 960, 1800, 1919}) EXPECT_EQ(flash.rgb(x, 100) >> 16, 200u) << x;
    actor_pools.humans[0].hit_direction = -180;
    mission_state.play_fade = 55;  // black of alpha 200 over
    config.brightness = 20;  // white of alpha 100
    Picture faded = pass(100);
    EXPECT_EQ(faded.rgb(10, 100), faded.rgb(960, 100));
    EXPECT_EQ(faded.rgb(1910, 100), faded.rgb(960, 100));
    EXPECT_GT(faded.rgb(10, 100) & 0xFF, 50u);
    config.brightness = 0;
    mission_state.play_fade = 255;
    actor_pools.humans[0].weapon[0] = WEAPON_PSG1;
    mission_state.scope_on = 1;
    Picture scope = pass(100);
    save(scope, "scope");
    EXPECT_EQ(scope.rgb(800, 200), 0xFFFFFFu);  // the overlay (an empty slot: white) in the middle
    EXPECT_EQ(scope.rgb(100, 200), 0u);          // black beside it
    EXPECT_EQ(scope.rgb(1820, 200), 0u);
}

// Puts the window back to the wide size when a test that changed it ends.
struct BackToWide {
    SDL_Window* w;
    ~BackToWide() { SDL_SetWindowSize(w, wide::W, wide::H); }
};

// On a picture taller than 4:3 (1280 x 1024: 32 rows above and below the 4:3 middle) what
// covers the picture covers those rows too, and the scope's view has black above and below.
TEST_F(WideHud, WhatCoversATallerPictureCoversItsTopAndBottom) {
    BackToWide back{window};
    SDL_SetWindowSize(window, 1280, 1024);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w != 1280 || h != 1024) GTEST_SKIP() << "window of " << w << " x " << h;
    const int rows[] = {0, 20, 31, 32, 400, 991, 992, 1010, 1023};  // clear of the HUD

    actor_pools.humans[0].hit_direction = 90;  // the hit flash: red of alpha 200 over black
    Picture flash = pass(100);
    ASSERT_EQ(flash.h, 1024);
    for (int y : rows) EXPECT_EQ(flash.rgb(640, y) >> 16, 200u) << y;
    actor_pools.humans[0].hit_direction = -180;

    mission_state.play_fade = 0;  // the mission's first frame: all black over a white world
    Picture faded = pass(100, 0xFFFFFFFF);
    for (int y : rows) EXPECT_EQ(faded.rgb(5, y), 0u) << y;
    mission_state.play_fade = 255;

    actor_pools.humans[0].weapon[0] = WEAPON_PSG1;
    mission_state.scope_on = 1;
    Picture scope = pass(100, 0xFF0000FF);
    EXPECT_EQ(scope.rgb(900, 300), 0xFFFFFFu);  // the overlay (an empty slot: white)
    // (Between the HUD's two bottom panels, which stand on the bottom edge.)
    for (int y : {0, 31, 992, 1023}) EXPECT_EQ(scope.rgb(690, y), 0u) << y;
}

// On a picture taller than 4:3 (a 5:4 screen, a portrait one) the 4:3 layout fills the
// width, centred between rows above and below it: the pieces at the bottom stand on the
// picture's bottom edge and those at the top under its top edge, the crosshair in the middle.
TEST_F(WideHud, PiecesKeepTheirCornersOnATallerPicture) {
    BackToWide back{window};
    enum Row { TOP, MIDDLE, BOTTOM };
    struct Piece {
        const char* what;
        std::function<void()> set;
        uint32_t rgb;
        float y0, y1;  // layout rows it lies in
        Anchor half;   // the half of the picture it is looked for in
        Row row;
    } pieces[] = {
        {"the STATE panel's frame", [] {}, 0x969696, 375, 480, LEFT, BOTTOM},
        {"STATE and its word", [] {}, 0x00FF00, 430, 462, LEFT, BOTTOM},
        {"the weapon's name", [] {}, 0xFFFFFF, 384, 408, RIGHT, BOTTOM},
        {"the slim HUD's weapon box", [] { front.hud_mode = 1; }, 0xFFFFFF, 446, 476, LEFT, BOTTOM},
        {"the hit points beside the STATE panel",
         [] {
             config.hud_extras = HUD_EXTRA_HIT_POINTS;
             actor_pools.humans[0].hit_points = 60;
         },
         0xCCFF00, 435, 460, CENTRE, BOTTOM},
        {"the speed warning", [] { front.fps = 20; }, 0xC800C8, 0, 26, RIGHT, TOP},
        {"a note at the top left",
         [] {
             show_caption(8, 6, 9, 14, "SAVED", 255, 255, 255);
             hud.captions[0].age = 50;
         },
         0xFFFFFF, 4, 22, LEFT, TOP},
        {"the crosshair", [] {}, 0xFF0000, 220, 260, CENTRE, MIDDLE},
    };
    struct Size { int w, h; } sizes[] = {{1280, 1024}, {768, 1024}};
    for (const Size& z : sizes) {
        SDL_SetWindowSize(window, z.w, z.h);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w != z.w || h != z.h) GTEST_SKIP() << "window of " << w << " x " << h;
        const float k = z.w / 640.0f, middle_y = (z.h - 480 * k) / 2;
        auto tall_y = [&](float y, Row r) {
            return r == TOP ? y * k : r == BOTTOM ? z.h - (480 - y) * k : middle_y + y * k;
        };
        for (const Piece& c : pieces) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(z.w) + " x " +
                         std::to_string(z.h));
            new_frame_state();
            c.set();
            Picture small = pass(0);
            new_frame_state();
            c.set();
            Picture tall = pass(100);
            ASSERT_EQ(tall.w, z.w);
            ASSERT_EQ(tall.h, z.h);
            Box a = find(small, c.rgb, c.y0, c.y1, c.half);
            Box b = find_in_rows(tall, c.rgb, int(tall_y(c.y0, c.row)), int(tall_y(c.y1, c.row)),
                                 c.half);
            save(tall, (std::string(c.what) + " " + std::to_string(z.w) + "x" +
                        std::to_string(z.h)).c_str());
            ASSERT_TRUE(a.found());
            ASSERT_TRUE(b.found());
            EXPECT_NEAR(b.x0, a.x0 * k, 3.0f);
            EXPECT_NEAR(b.x1 + 1, (a.x1 + 1) * k, 3.0f);
            EXPECT_NEAR(b.y0, tall_y(float(a.y0), c.row), 3.0f);
        }
    }
}

// The result screen stays centred in the 4:3 middle; its backdrop covers the whole width.
TEST_F(WideHud, ScreensStayInTheMiddle) {
    front.game_state = GAME_RESULT;
    mission_state.mission_result = MISSION_SUCCESS;
    Picture small = pass(0);
    Picture wide = pass(100);
    save(wide, "result");
    const uint32_t success = 0x0AFF14;  // "mission successful"
    Box a = find(small, success, 150, 180), b = find(wide, success, 150, 180);
    ASSERT_TRUE(a.found());
    ASSERT_TRUE(b.found());
    EXPECT_NEAR(b.x0, wide_x(float(a.x0), CENTRE), 4.0f);
    EXPECT_NEAR(b.x1 + 1, wide_x(float(a.x1 + 1), CENTRE), 4.0f);
    // The backdrop reaches the edges as it reaches the 640 x 480 picture's.
    EXPECT_EQ(wide.rgb(2, 540), small.rgb(1, 240));
    EXPECT_EQ(wide.rgb(1917, 540), small.rgb(638, 240));
}

}  // namespace

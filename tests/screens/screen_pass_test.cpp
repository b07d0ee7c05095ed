// The in-game display drawn by the real OpenGL path: damage flash, sights, scope lines and the
// fades, checked on the pixels of the 640 x 480 picture (no data pack: empty texture slots draw
// as plain white, which gives a light background for the dark scope lines).
#include <SDL.h>
#include <vector>
#include <gtest/gtest.h>

#include "actors/actors.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/world.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "screens/hud_player.h"
#include "screens/menu.h"
#include "render/gl_window.h"

namespace {

uint32_t picture[640 * 480];

class HudScreens : public GlWindowTest<640, 480> {
protected:
    void SetUp() override {
        open_device();
        if (IsSkipped() || HasFatalFailure()) return;
        player_in_play(2, 0);
    }
    void TearDown() override {
        actor_pools.humans[0] = Human{};
        release_device();
    }
    // Clears to the colour and draws the 2-D pass of the current state.
    void pass(uint32_t background = 0xFF000000) {
        gfx_begin_frame();
        gfx_clear(true, true, background, 1.0f);
        draw_screen_pass();
        gfx_read_pixels(picture);
    }
    static uint32_t at(int x, int y) { return picture[y * 640 + x] & 0xFFFFFF; }
    static int red(uint32_t c) { return (c >> 16) & 255; }
    static int green(uint32_t c) { return (c >> 8) & 255; }
};

TEST_F(HudScreens, DamageFlashOnceAndOnlyWhileAlive) {
    Human& p = actor_pools.humans[0];
    p.hit_direction = 90;
    pass();
    EXPECT_NEAR(red(at(100, 100)), 200, 2);  // red, alpha 200 over black
    EXPECT_EQ(green(at(100, 100)), 0);
    EXPECT_EQ(p.hit_direction, 90) << "drawing only reads the world";
    clear_shown_damage_flash();  // the frame loop's step after a drawn frame
    EXPECT_EQ(p.hit_direction, -180);
    pass();
    EXPECT_EQ(at(100, 100), 0u);  // one frame only

    p.hit_points = 0;
    p.hit_direction = 45;
    pass();
    EXPECT_EQ(at(100, 100), 0u);
    clear_shown_damage_flash();
    EXPECT_EQ(p.hit_direction, 45);  // kept: the flash did not happen
}

// The HUD's additions, each drawn only when its bit of hud_extras is on: the softer flash, the
// marker toward the last hit (on a ring round the centre, on the side the hit came from,
// gone after about two seconds of frames and standing while the frame counter stands), the
// hostiles-left count at the top right and the hit points beside STATE.
TEST_F(HudScreens, ExtrasOnlyWhenAskedFor) {
    Human& p = actor_pools.humans[0];
    p.yaw = 0;
    struct Case {
        const char* what;
        uint8_t extras;
        int flash;                    // red of the flash over black
        bool marker;                  // the wedge at (396, 240), nothing at (244, 240)
        bool count, points;
    } cases[] = {
        {"original", 0, 200, false, false, false},
        {"soft flash", HUD_EXTRA_SOFT_FLASH, 70, false, false, false},
        {"marker", HUD_EXTRA_HIT_MARKER, 200, true, false, false},
        {"count", HUD_EXTRA_HOSTILES_LEFT, 200, false, true, false},
        {"points", HUD_EXTRA_HIT_POINTS, 200, false, false, true},
        {"all", 0x1F, 70, true, true, true},
    };
    actor_pools.humans[1] = Human{};
    actor_pools.humans[1].state = HUMAN_READY;
    actor_pools.humans[1].team = 1;  // one hostile up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.hud_extras = c.extras;
        front.hud_mode = 1;  // the slim HUD: the number stands alone beside the weapon's box
        run.frame_counter = 100;
        p.hit_direction = 90;  // from the right
        pass();
        EXPECT_NEAR(red(at(100, 100)), c.flash, 2);
        clear_shown_damage_flash();
        pass();  // the flash is over; what stays is the additions' own
        EXPECT_EQ(red(at(320 + 76, 240)) > 100, c.marker);
        EXPECT_EQ(red(at(320 - 76, 240)), 0);
        EXPECT_EQ(at(600, 32) != 0, c.count);
        EXPECT_EQ(at(242, 462) != 0, c.points);
        run.frame_counter = 100 + 59;
        pass();
        EXPECT_EQ(red(at(320 + 76, 240)) > 20, c.marker) << "still there just before it goes";
        run.frame_counter = 100 + 60;
        pass();
        EXPECT_EQ(red(at(320 + 76, 240)), 0) << "gone";
    }
    // A hit from behind and the left, after the player turned: the marker is where the hit is
    // seen from now.
    config.hud_extras = HUD_EXTRA_HIT_MARKER;
    p.yaw = 1.5707964f;  // facing the direction 90
    p.hit_direction = 0;  // the hit came from straight ahead of the old view: now on the left
    run.frame_counter = 500;
    pass();
    clear_shown_damage_flash();
    pass();
    EXPECT_GT(red(at(320 - 76, 240)), 100);
    EXPECT_EQ(red(at(320 + 76, 240)), 0);
    // In the full HUD the number stands clear right of the STATE panel's frame (which ends at
    // 303), before the weapon panel (from 385).
    config.hud_extras = HUD_EXTRA_HIT_POINTS;
    front.hud_mode = 0;
    p.hit_points = 115;
    auto drawn_right_of_panel = [] {
        int n = 0;
        for (int y = 437; y < 457; ++y)
            for (int x = 306; x < 380; ++x) n += at(x, y) != 0;
        return n;
    };
    pass();
    EXPECT_GT(drawn_right_of_panel(), 20) << "the number is drawn right of the panel";
    std::vector<uint32_t> with_number_picture(picture, picture + 640 * 480);
    config.hud_extras = 0;
    pass();
    int changed_on_panel = 0;
    for (int y = 430; y < 462; ++y)
        for (int x = 15; x < 304; ++x)
            changed_on_panel += (with_number_picture[y * 640 + x] & 0xFFFFFF) != at(x, y);
    EXPECT_EQ(changed_on_panel, 0) << "the STATE panel looks the same with and without it";
    actor_pools.humans[1] = Human{};
}

TEST_F(HudScreens, CrosshairStylesAndSpread) {
    Human& p = actor_pools.humans[0];
    mission_state.first_person = 1;
    p.spread = 6;
    p.move_spread = 1;
    const int g = p.move_spread - WEAPON_SPECS[1].spread_min + p.spread;  // 5
    config.crosshair_style = 1;
    pass();
    EXPECT_EQ(at(320, 244), 0xFF0000u);              // the short foot line
    EXPECT_GT(red(at(316 - g, 240)), 200);           // side lines, alpha 255 - 7g
    EXPECT_LT(red(at(316 - g, 240)), 225);
    EXPECT_GT(red(at(324 + g, 240)), 200);
    EXPECT_EQ(at(316 - g, 244 + g / 2 + 2), 0u);
    EXPECT_EQ(at(320, 230), 0u);                     // nothing of style 0
    // Spread so wide (7g >= 255) that the side lines vanish.
    p.spread = 40;
    pass();
    EXPECT_EQ(at(316 - 39, 240), 0u);
    EXPECT_EQ(at(320, 244), 0xFF0000u);

    p.spread = 6;
    config.crosshair_style = 0;
    pass();
    EXPECT_EQ(at(320, 230), 0xFF0000u);  // (320, 237)-(320, 226)
    EXPECT_EQ(at(310, 240), 0xFF0000u);  // (317, 240)-(306, 240)
    config.crosshair_style = 2;
    pass();
    EXPECT_EQ(at(320, 230), 0u);
    EXPECT_EQ(at(320, 244), 0u);

    // Only in the eye view.
    config.crosshair_style = 0;
    mission_state.first_person = 0;
    pass();
    EXPECT_EQ(at(320, 230), 0u);
}

TEST_F(HudScreens, ScopeLinesBySightKind) {
    Human& p = actor_pools.humans[0];
    mission_state.first_person = 1;
    config.crosshair_style = 0;
    // A sniper rifle: no crosshair without the scope; with it, lines across the whole screen.
    p.weapon[0] = WEAPON_PSG1;
    pass(0xFFFFFFFF);
    EXPECT_EQ(at(320, 230), 0xFFFFFFu);
    mission_state.scope_on = 1;
    pass();
    EXPECT_EQ(at(100, 100), 0xFFFFFFu);  // the scope overlay (empty slot: white)
    EXPECT_LT(red(at(320, 50)), 60);
    EXPECT_LT(red(at(600, 240)), 60);
    // A low-power scope: short lines around the centre only.
    p.weapon[0] = WEAPON_AUG;
    pass();
    EXPECT_LT(red(at(320, 200)), 60);
    EXPECT_LT(red(at(360, 240)), 60);
    EXPECT_EQ(at(320, 50), 0xFFFFFFu);
    EXPECT_LT(red(at(310, 240)), 60);    // black: no red crosshair drawn over it
}

TEST_F(HudScreens, FadeInAndResultFadeOverlap) {
    actor_pools.humans[0].hit_points = 100;
    mission_state.play_fade = 100;
    pass(0xFFFFFFFF);
    EXPECT_NEAR(red(at(100, 100)), 100, 2);  // black alpha 155 over white
    mission_state.mission_result = MISSION_FAILURE;
    pass(0xFFFFFFFF);
    EXPECT_NEAR(red(at(100, 100)), 61, 2);   // then alpha 100 (play_fade mod 256) on top
    mission_state.play_fade = 300;
    pass(0xFFFFFFFF);
    EXPECT_NEAR(red(at(100, 100)), 211, 2);  // 300 mod 256 = 44
}

// The mission list: the panel reaches down to the toggle only when add-ons exist, and the
// scroll thumb's colour tells idle, pointer over it and dragging apart.
TEST_F(HudScreens, MissionListPanelAndThumb) {
    front.game_state = GAME_MISSION_SELECT;
    front.list_fade = 255;
    platform_state.input_pointer_x = 5;  // the pointer cross kept out of the way
    platform_state.input_pointer_y = 475;
    menu = MenuGlobals{};
    menu.hover = MENU_HOVER_NONE;
    menu.thumb_length = 41;
    pass(0xFFFFFFFF);
    EXPECT_EQ(at(600, 450), 0xFFFFFFu);  // below the panel
    menu.addon_count = 1;
    pass(0xFFFFFFFF);
    EXPECT_NEAR(red(at(600, 450)), 98, 3);  // (5, 10, 0) at alpha 160 over white

    struct { int drag_state; int sign; } thumbs[] = {{0, 0}, {2, -1}, {1, 1}};
    for (auto t : thumbs) {
        menu.drag_state = t.drag_state;
        pass();
        int d = red(at(630, 160)) - green(at(630, 160));
        if (t.sign == 0) EXPECT_NEAR(d, 0, 3) << t.drag_state;        // (200, 200, 40)
        else if (t.sign < 0) EXPECT_LT(d, -80) << t.drag_state;       // (80, 200, 160)
        else EXPECT_GT(d, 100) << t.drag_state;                       // (200, 60, 40)
        EXPECT_GT(red(at(630, 160)), 60);
        EXPECT_EQ(at(630, 200), at(630, 300));  // below the thumb: the bare track
    }
    menu = MenuGlobals{};
}

}  // namespace

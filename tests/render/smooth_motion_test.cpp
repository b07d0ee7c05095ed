// Smooth motion: where pictures between two world steps place things (no drawing needed for
// that), and, with the default data pack in a real GL window, the pictures themselves: at
// fraction 0 and 1 the pictures of the two states, between them another, and the frame loop
// on a virtual display showing one distinct picture per refresh with smooth motion on and
// one a frame with it off. Skipped without the pack or a GL display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "app/controls.h"
#include "app/game.h"
#include "app/smooth_frames.h"
#include "core/angles.h"
#include "core/config.h"
#include "inspect/world_dump.h"
#include "mission/mission_files.h"
#include "mission/missions.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "pack_window.h"
#include "render/device.h"
#include "map/block_map.h"
#include "shots/shots.h"
#include "render/gfx.h"
#include "render/smooth_motion.h"
#include "render/world.h"
#include "screens/hud.h"
#include "world_scene.h"

namespace {


struct SmoothCase {
    const char* what;
    void (*change)();   // between the two snapshots
    float t;
    float expect_x;     // human 0's drawn x (humans start at x = 1)
};

void walk() { actor_pools.humans[0].x = 1.4f; }
void teleport() { actor_pools.humans[0].x = 9.0f; }
void replace() {
    actor_pools.humans[0].state = HUMAN_FREE;
    spawn_human(5.0f, 0, 0, 0, 3, 1, -1, -1, 0);
}
void snap() {
    walk();
    smooth_snap();
}

TEST(SmoothMotion, HumansBetweenSnapshotsAndNotAcrossTeleports) {
    const SmoothCase cases[] = {
        {"walking, at the older", walk, 0.0f, 1.0f},
        {"walking, a quarter on", walk, 0.25f, 1.1f},
        {"walking, at the newer", walk, 1.0f, 1.4f},
        {"put far away", teleport, 0.25f, 9.0f},
        {"another human in the slot", replace, 0.25f, 5.0f},
        {"after a snap", snap, 0.25f, 1.4f},
    };
    for (const SmoothCase& c : cases) {
        scene::clear_world();
        spawn_human(1.0f, 0, 0, 0, 3, 1, -1, -1, 0);
        smooth_take_snapshot(GAME_PLAYING);
        c.change();
        smooth_take_snapshot(GAME_PLAYING);
        smooth_picture_begin(c.t, PendingLook{0, 0});
        EXPECT_FLOAT_EQ(drawn_human(0).x, c.expect_x) << c.what;
        smooth_picture_end();
        // Outside a picture drawing reads the world as it stands.
        EXPECT_EQ(drawn_human(0).x, actor_pools.humans[0].x) << c.what;
    }
}

TEST(SmoothMotion, AnglesTurnTheShortWayAndEndsAreExact) {
    struct Turn { float a, b, t, expect; };
    const Turn turns[] = {
        {0.1f, 0.5f, 0.5f, 0.3f},
        {3.0f, -3.0f, 0.5f, PI},          // across the seam, not back through 0
        {-3.0f, 3.0f, 0.5f, -PI},
        {0.25f, 0.75f + 2 * PI, 0.5f, 0.5f},
    };
    for (const Turn& r : turns) EXPECT_NEAR(mix_angle(r.a, r.b, r.t), r.expect, 1e-5f) << r.a << ' ' << r.b;
    // The ends are the snapshots' own values, so the end pictures are the states' own.
    const float odd[] = {0.1f, 1e-7f, -123.456f, 3.1415926f};
    for (float a : odd)
        for (float b : odd) {
            EXPECT_EQ(mix_value(a, b, 0.0f), a);
            EXPECT_EQ(mix_value(a, b, 1.0f), b);
            EXPECT_EQ(mix_angle(a, b, 1.0f), b);
        }
}

TEST(SmoothMotion, ItemsJoinOnlyTheObjectTheyWere) {
    scene::clear_world();
    int flying = spawn_bullet(0, 1, 0, 0, 0, 4, 50, 10, 0, 0);
    int reborn = spawn_bullet(0, 1, 0, 0, 0, 4, 3, 10, 0, 0);
    spawn_particle(0, 1, 0, 0, 0.2f, 0, 200, 0, 0, 0, 0, 0, 0.1f, 0, -20, 30, 0);
    smooth_take_snapshot(GAME_PLAYING);
    shot.bullets[flying].x = 2.0f, shot.bullets[flying].life = 49;
    // The slot freed and taken by a new bullet elsewhere in the same frame: its life grew.
    shot.bullets[reborn].x = 7.0f, shot.bullets[reborn].life = 50;
    effect_pools.particles[0].x = 1.0f, effect_pools.particles[0].size = 0.4f, effect_pools.particles[0].alpha = 100;
    effect_pools.particles[0].life -= 1;
    smooth_take_snapshot(GAME_PLAYING);
    smooth_picture_begin(0.5f, PendingLook{0, 0});
    EXPECT_FLOAT_EQ(drawn_bullet(flying).x, 1.0f);
    EXPECT_FLOAT_EQ(drawn_bullet(reborn).x, 7.0f);
    ParticlePose p = drawn_particle(0);
    EXPECT_FLOAT_EQ(p.at.x, 0.5f);
    EXPECT_FLOAT_EQ(p.size, 0.3f);
    EXPECT_FLOAT_EQ(p.alpha, 150.0f);
    smooth_picture_end();
}

TEST(SmoothMotion, CameraSnapsToAnotherHumanAndTheEyeTakesThePendingLook) {
    scene::clear_world();
    spawn_human(0, 0, 0, 0, 3, 1, -1, -1, 0);
    spawn_human(0, 0, 1, 0, 3, 1, -1, -1, 0);
    mission_state.player_index = 0;
    mission_state.first_person = 1;
    mission_state.camera = Camera{0, 1.9f, 0, 0.0f, 0, 0};
    smooth_take_snapshot(GAME_PLAYING);
    mission_state.camera = Camera{0.2f, 1.9f, 0, 0.1f, 0, 0};
    smooth_take_snapshot(GAME_PLAYING);
    smooth_picture_begin(0.5f, PendingLook{0.05f, -0.02f});
    // The eye's place is between the steps, its angles the newest plus the mouse since.
    EXPECT_FLOAT_EQ(drawn_camera().x, 0.1f);
    EXPECT_FLOAT_EQ(drawn_camera().yaw, 0.15f);
    EXPECT_FLOAT_EQ(drawn_camera().pitch, -0.02f);
    EXPECT_FLOAT_EQ(drawn_human(0).yaw, actor_pools.humans[0].yaw + 0.05f);
    smooth_picture_end();

    mission_state.player_index = 1;  // the camera taken over by another human: no sweep between them
    mission_state.first_person = 0;
    mission_state.camera = Camera{0.3f, 2.2f, 0.5f, 0.2f, 0, 0};
    smooth_take_snapshot(GAME_PLAYING);
    smooth_picture_begin(0.5f, PendingLook{0.05f, 0});
    EXPECT_FLOAT_EQ(drawn_camera().x, 0.3f);
    EXPECT_FLOAT_EQ(drawn_camera().yaw, 0.2f);  // and no look outside the eye view
    smooth_picture_end();
}

// ---- pictures, with the default data pack in a GL window ----

uint32_t pixels[640 * 480];

uint64_t picture_digest() {
    gfx_read_pixels(pixels);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return bytes_digest(pixels, sizeof pixels);
}

class SmoothPictures : public ::testing::Test {
protected:
    static inline PackWindow pack_window;
    static inline bool have_pack = false;

    static void SetUpTestSuite() {
        if (!open_pack_window(pack_window, "smooth")) return;
        have_pack = true;
    }
    static void TearDownTestSuite() {
        release_meshes();
        release_block_map();
        close_pack_window(pack_window);
    }
    void SetUp() override {
        if (!have_pack) GTEST_SKIP() << "no data pack or no OpenGL display";
        scene::clear_world_faded_in();
        app = AppGlobals{};
        app.headless = 1;  // no window of the game's own: input from the test
        frame_input = InputFrame{};
        platform_state.input_pointer_x = 320, platform_state.input_pointer_y = 240;
        for (uint8_t& k : platform_state.input_keys) k = 0;
        config.smooth_motion = 0;
        config.frame_cap = 0;
        config.frame_skip = 0;
        config.mouse_sensitivity = 10;
        use_virtual_clock(1000);
        front.mission_choice = 0;
        front.mission_files = mission_files(0);
        launch_mission(START_CHOSEN);
        front.running = 1;
        front.game_state = GAME_PLAYING;
        front.hud_mode = 2;
    }
    void TearDown() override {
        smooth_frames.after_picture = nullptr;
        config.smooth_motion = 0;
        config.frame_cap = 0;
        set_clock(nullptr, nullptr);
    }
};

// The player walks forward and turns, seen from behind: the two states of one step, and
// the pictures of smooth motion from them.
TEST_F(SmoothPictures, EndsAreTheTwoStatesAndTheMiddleIsNeither) {
    mission_state.first_person = 0;
    for (int f = 0; f < 70; f++) {  // past the fade-in, which the 2-D pass draws as it stands
        frame_command = FrameCommand{};
        frame_command.player.controls = CTRL_FORWARD;
        frame_command.player.mouse_dx = -12;
        game_state_frame();
    }
    auto state_picture = [] {
        smooth_take_snapshot(GAME_PLAYING);
        draw_frame(screen_frame_view());
        return picture_digest();
    };
    const uint64_t older = state_picture();
    game_state_frame();
    const uint64_t newer = state_picture();
    ASSERT_NE(older, newer) << "the step this test is about moves the view";

    auto between = [](float t) {
        smooth_picture_begin(t, PendingLook{0, 0});
        draw_frame(screen_frame_view());
        smooth_picture_end();
        return picture_digest();
    };
    EXPECT_EQ(between(0.0f), older);
    EXPECT_EQ(between(1.0f), newer);
    const uint64_t half = between(0.5f);
    EXPECT_NE(half, older);
    EXPECT_NE(half, newer);
}

struct LoopRun {
    std::vector<int> pictures;        // pictures shown in each game frame
    std::vector<uint64_t> digests;    // of every picture, in order
};
LoopRun* loop_run = nullptr;

void count_picture() { loop_run->digests.push_back(picture_digest()); }

// Game frames of play through the frame loop on the virtual clock, the player turning with
// the mouse the whole time: the pointer moves two pixels between pictures.
LoopRun run_loop(int smooth, int cap, int frames) {
    config.smooth_motion = uint8_t(smooth);
    config.frame_cap = uint8_t(cap);
    LoopRun r;
    loop_run = &r;
    smooth_frames.after_picture = [] {
        count_picture();
        platform_state.input_pointer_x += 2;
    };
    for (int f = 0; f < frames; f++) {
        const uint32_t before = gfx.stats.frames;
        run_frame();
        r.pictures.push_back(int(gfx.stats.frames - before));
        if (!smooth) {  // one picture a frame, from the frame itself
            count_picture();
            platform_state.input_pointer_x += 2;
        }
    }
    loop_run = nullptr;
    return r;
}

TEST_F(SmoothPictures, VirtualDisplayShowsAPictureAtEveryRefresh) {
    struct Display { int smooth, cap, lowest, highest, per_ten; };
    const Display displays[] = {
        {0, 120, 1, 1, 10},  // off: the game's own frames, whatever the cap
        {1, 120, 3, 4, 36},  // 120 a second: 3.6 per 30 ms frame
        {1, 240, 7, 8, 72},
    };
    for (const Display& d : displays) {
        SetUp();
        // Into the mission and its pacing (whose credit lets one early frame skip its wait).
        run_loop(d.smooth, d.cap, 5);
        LoopRun r = run_loop(d.smooth, d.cap, 20);
        int last_ten = 0;
        std::string counts;
        for (int n : r.pictures) counts += std::to_string(n) + " ";
        SCOPED_TRACE(counts);
        for (int f = 0; f < 20; f++) {
            EXPECT_GE(r.pictures[f], d.lowest) << d.cap << " frame " << f;
            EXPECT_LE(r.pictures[f], d.highest) << d.cap << " frame " << f;
            if (f >= 10) last_ten += r.pictures[f];
        }
        EXPECT_EQ(last_ten, d.per_ten) << d.cap;
        for (size_t i = 1; i < r.digests.size(); i++)
            EXPECT_NE(r.digests[i], r.digests[i - 1]) << d.cap << " picture " << i;
    }
}

}  // namespace

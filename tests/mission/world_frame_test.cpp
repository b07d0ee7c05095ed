// One whole frame through world_step: where the front end's work and the picture fall in it,
// the damage flash that only a shown frame of play ends, the fade of play, the opening's first
// view.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/actors.h"
#include "core/captions.h"
#include "core/config.h"
#include "core/shell.h"
#include "mission/world.h"

namespace {

// What the front end's hooks saw; after_moves returns `shown`.
struct Seen {
    WorldMode shown = WORLD_STILL;
    int moves_at_counter = -1;   // run.frame_counter when after_moves ran
    int pictures = 0;
    int picture_at_counter = -1;
    int flash_in_picture = 0;    // the player's hit_direction while the picture was made
};
Seen seen;

WorldMode record_moves() {
    seen.moves_at_counter = run.frame_counter;
    show_caption(10, 10, 8, 8, "hook", 255, 255, 255);
    return seen.shown;
}
void record_picture() {
    seen.pictures += 1;
    seen.picture_at_counter = run.frame_counter;
    seen.flash_in_picture = actor_pools.humans[0].hit_direction;
}
const FrontWork RECORDER = {record_moves, record_picture};

Human& hit_player() {
    Human& p = actor_pools.humans[0];
    p.state = HUMAN_READY;
    p.hit_points = 50;
    p.hit_direction = 90;
    mission_state.player_index = 0;
    return p;
}

TEST(WorldFrame, FrontWorkComesBeforeTheFramesEndAndThePictureAfterIt) {
    world_reset(WORLD_RUN);
    seen = Seen{};
    run.frame_counter = 7;
    StepOptions step{WORLD_STILL};
    step.front = &RECORDER;
    world_step(PlayerCommand{}, step);
    EXPECT_EQ(seen.moves_at_counter, 7);
    EXPECT_EQ(run.frame_counter, 8);
    // The caption the front end showed has aged with the frame's end, as the opening's credits do.
    EXPECT_EQ(hud.captions[0].age, 1);
    EXPECT_EQ(seen.pictures, 1);
    EXPECT_EQ(seen.picture_at_counter, 8);
}

TEST(WorldFrame, DamageFlashEndsOnlyAfterAShownFrameOfPlay) {
    struct Case {
        WorldMode shown;
        int frame_skip, counter_before;
        int pictures, after;
    } cases[] = {
        {WORLD_PLAY, 0, 0, 1, -180},
        {WORLD_PLAY, 1, 0, 1, -180},     // frame counter 1: drawn
        {WORLD_PLAY, 1, 2, 0, 90},       // frame counter 3: skipped, the flash waits for the next
        {WORLD_STILL, 0, 0, 1, 90},      // the result screen shows no flash
        {WORLD_MENU_DEMO, 0, 0, 1, 90},
        {WORLD_OPENING, 0, 0, 1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << ' ' << c.frame_skip << ' ' << c.counter_before);
        world_reset(WORLD_RUN);
        Human& p = hit_player();
        config.frame_skip = static_cast<uint8_t>(c.frame_skip);
        run.frame_counter = c.counter_before;
        seen = Seen{};
        seen.shown = c.shown;
        StepOptions step{WORLD_STILL};  // nothing moves: the picture's mode comes from the hook
        step.front = &RECORDER;
        world_step(PlayerCommand{}, step);
        EXPECT_EQ(seen.pictures, c.pictures);
        if (c.pictures) {
            EXPECT_EQ(seen.flash_in_picture, 90) << "the picture shows the flash";
        }
        EXPECT_EQ(p.hit_direction, c.after);
    }
    config.frame_skip = 0;
}

TEST(WorldFrame, WithoutAFrontEndThePictureShowsTheSteppedMode) {
    // The scenario runner and the tests: a step of play ends the flash of its frame.
    world_reset(WORLD_RUN);
    Human& p = hit_player();
    StepOptions step{WORLD_STILL};
    world_step(PlayerCommand{}, step);
    EXPECT_EQ(p.hit_direction, 90);
    step.mode = WORLD_PLAY;
    step.ai = step.events = false;
    world_step(PlayerCommand{}, step);
    EXPECT_EQ(p.hit_direction, -180);
}

// The world fades play without a front end (the scenario runner's steps too); the game's
// own frames and the move to the result are in tests/app/states_test.cpp.
TEST(WorldFrame, PlayFadesInThenOutOnceTheResultIsKnown) {
    struct Case {
        WorldMode mode;
        MissionResult result;
        int fade_before, fade_after;
    } cases[] = {
        {WORLD_PLAY, MISSION_RUNNING, 0, 4},
        {WORLD_PLAY, MISSION_SUCCESS, 255, 257},
        {WORLD_PLAY, MISSION_FAILURE, 509, 511},
        {WORLD_STILL, MISSION_SUCCESS, 300, 300},  // the result screen holds the fade where it stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ' ' << c.result << ' ' << c.fade_before);
        world_reset(WORLD_RUN);
        mission_state.mission_result = c.result;
        mission_state.play_fade = c.fade_before;
        StepOptions step{c.mode};
        step.events = false;
        world_step(PlayerCommand{}, step);
        EXPECT_EQ(mission_state.play_fade, c.fade_after);
    }
}

TEST(WorldFrame, TheOpeningStartsFromItsFirstViewWhateverCameBefore) {
    world_reset(WORLD_RUN);
    mission_state.camera = Camera{40, 40, 40, 1, 1, 0};  // left over from a mission before
    StepOptions step{WORLD_OPENING};
    world_step(PlayerCommand{}, step);
    EXPECT_NEAR(mission_state.camera.x, -0.5f, 1e-5f);
    EXPECT_NEAR(mission_state.camera.y, 5.8f, 1e-5f);
    EXPECT_NEAR(mission_state.camera.z, 2.9f, 1e-5f);
    EXPECT_NEAR(mission_state.camera.yaw, -2.0245814f, 1e-5f);
    // Later frames drift on from where the camera is.
    mission_state.camera.x = 3;
    step.opening_frame = 1;
    world_step(PlayerCommand{}, step);
    EXPECT_FLOAT_EQ(mission_state.camera.x, 3);
}

}  // namespace

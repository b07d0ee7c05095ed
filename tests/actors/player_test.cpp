/*
 * Checks what the player sees: scope and mouse scale, the camera from the eye and from behind, the
 * damage flash, the opening drift, and the angle helpers beneath them. Tests write the player's
 * Human and the mission_state and viewer globals directly, call an update function once per frame,
 * and read the camera back. The viewer carries offsets between frames, and a change to the view
 * from behind resets them. Tests that need their own offsets therefore set first_person and
 * prev_first_person to the same value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "world_fixture.h"
#include "core/constants.h"

namespace {


class Player : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        flat_floor();
        // Has to follow reset_world, which replaces the whole configuration.
        config.mouse_sensitivity = 10;
        player = put_human(0, 0, 0, 0, HUMAN_SOLDIER_GREEN_AK47);  // M92F (semi) in slot 0, AK47 (automatic) in slot 1
        mission_state.player_index = player;
    }
    // Looks the human up by index on each call, so tests read and write the pool entry itself.
    Human& p() { return actor_pools.humans[player]; }
    int player = -1;
};

TEST_F(Player, ScopeAndSensitivity) {
    p().slot = 1;
    p().weapon[1] = WEAPON_PSG1;  // a sniper scope
    mission_state.scope_on = 1;
    update_view_settings();
    EXPECT_EQ(mission_state.scope_on, 1);
    // With the scope on, a sensitivity of 10 gives 0.06 instead of the usual 0.1.
    EXPECT_FLOAT_EQ(mission_state.look_scale, 10 * 0.006f);
    // Starting to reload turns the scope off and restores the sensitivity.
    p().state = HUMAN_RELOADING;
    update_view_settings();
    EXPECT_EQ(mission_state.scope_on, 0);
    EXPECT_FLOAT_EQ(mission_state.look_scale, 10 * 0.01f);
    // So does a weapon without a scope.
    p().state = HUMAN_READY;
    // The state is ready again and the scope back on, so the change of weapon is the one thing
    // left that can turn it off.
    mission_state.scope_on = 1;
    p().weapon[1] = WEAPON_AK47;
    update_view_settings();
    EXPECT_EQ(mission_state.scope_on, 0);
    // Without a player nothing is read.
    mission_state.player_index = -1;
    mission_state.scope_on = 1;
    int frames = run.frame_counter;
    update_view_settings();
    EXPECT_EQ(mission_state.scope_on, 1);
    // The frame counter still advances once when there is no player.
    EXPECT_EQ(run.frame_counter, frames + 1);
}

TEST_F(Player, EyeViewAndViewFromBehind) {
    mission_state.first_person = 1;
    viewer.prev_first_person = 0;
    p().x = 1;
    p().z = 2;
    p().yaw = 0.5f;
    p().pitch = 0.2f;
    update_camera();
    EXPECT_FLOAT_EQ(mission_state.camera.yaw, 0.5f);
    EXPECT_FLOAT_EQ(mission_state.camera.pitch, 0.2f);
    // The eye sits 1.9 above the player's y, moved 0.01 forward along the view direction.
    EXPECT_NEAR(mission_state.camera.y, p().y + 1.9f + 0.01f * std::sin(0.2f), 1e-5f);
    EXPECT_NEAR(mission_state.camera.x, 1 + 0.01f * std::sin(0.5f) * std::cos(0.2f), 1e-5f);

    // From behind: the offsets reset, the angles ease toward the target, the eye sits back.
    mission_state.first_person = 0;
    // These are the values the easing starts from. The yaw already equals its target, so in this
    // frame the pitch is the one that moves.
    mission_state.camera.yaw = 0.5f;
    mission_state.camera.pitch = 0.2f;
    update_camera();
    // The reset tilts the view 20 degrees down.
    EXPECT_FLOAT_EQ(viewer.cam_pitch_offset, -0.34906578f);
    // Each frame keeps 80 % of the old angle and takes 20 % of the target: 0.16 + 0.2 * (-0.149)
    // is about 0.130.
    EXPECT_FLOAT_EQ(mission_state.camera.pitch, 0.8f * 0.2f + 0.2f * (0.2f - 0.34906578f));
    // The eye is 0.3 up and 1.4 back from the point 1.9 above the player, turned by the angles
    // already eased in this frame, not by the target angles.
    Vec3 v{0, 0.3f, -1.4f};
    rotate_vec(&v, 0, mission_state.camera.pitch, mission_state.camera.yaw);
    EXPECT_NEAR(mission_state.camera.x, 1 + v.x, 1e-5f);
    EXPECT_NEAR(mission_state.camera.y, p().y + 1.9f + v.y, 1e-5f);
    EXPECT_NEAR(mission_state.camera.z, 2 + v.z, 1e-5f);
}

TEST_F(Player, OrbitKeysTurnOnlyTheViewFromBehind) {
    // A key held for one frame changes its offset by 2 degrees (0.0349 rad). The last case holds
    // two keys in the eye view, where neither has an effect.
    struct Case {
        uint32_t actions;
        int first_person;
        float yaw, pitch;  // offset change
    } cases[] = {
        {PA_ORBIT_LEFT, 0, 0.034906577f, 0}, {PA_ORBIT_RIGHT, 0, -0.034906577f, 0},
        {PA_ORBIT_UP, 0, 0, -0.034906577f},  {PA_ORBIT_DOWN, 0, 0, 0.034906577f},
        {PA_ORBIT_LEFT | PA_ORBIT_UP, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Equal values mean no change of view, so update_camera does not reset the offsets zeroed
        // on the next line.
        mission_state.first_person = viewer.prev_first_person = c.first_person;
        viewer.cam_yaw_offset = viewer.cam_pitch_offset = 0;
        update_camera(c.actions);
        EXPECT_FLOAT_EQ(viewer.cam_yaw_offset, c.yaw) << c.actions;
        EXPECT_FLOAT_EQ(viewer.cam_pitch_offset, c.pitch) << c.actions;
    }
}

TEST_F(Player, DamageFlashIsClearedAfterADrawnPlayingFrame) {
    struct Case {
        int hit_points, hit_direction, after;
    } cases[] = {
        {50, 90, -180},
        {0, 90, 90},      // dead: no flash, the fall keeps its direction
        {50, -180, -180},
    };
    for (const Case& c : cases) {
        p().hit_points = static_cast<int16_t>(c.hit_points);
        p().hit_direction = static_cast<int16_t>(c.hit_direction);
        // A flash needs a living player and a direction other than -180. Clearing then writes -180
        // back, and leaves a dead player's direction alone.
        EXPECT_EQ(damage_flash_due(p()), c.hit_points > 0 && c.hit_direction != -180);
        clear_shown_damage_flash();
        EXPECT_EQ(p().hit_direction, c.after) << c.hit_points;
    }
    // Frame skip leaves out every third frame by the counter.
    config.frame_skip = 1;
    // Counters 3 and 6 are the skipped frames; with the setting off, 3 is drawn as well.
    for (int counter : {3, 4, 5, 6}) {
        run.frame_counter = counter;
        EXPECT_EQ(frame_is_drawn(), counter % 3 != 0) << counter;
    }
    config.frame_skip = 0;
    run.frame_counter = 3;
    EXPECT_TRUE(frame_is_drawn());
}

TEST_F(Player, CameraIsPulledInFrontOfAWall) {
    // A wall 0.8 behind the player (who faces +z).
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(-5, 0, -2, 5, 5, -0.8f)});
    mission_state.first_person = 0;
    viewer.prev_first_person = 0;
    viewer.cam_pitch_offset = 0;
    p().pitch = 0;
    p().yaw = 0;
    // The angles close a fifth of the gap per frame, so after 40 frames about 0.0001 of it is
    // left. Unhindered, the eye would be at z = -1.4, inside the wall that spans -2 to -0.8.
    for (int k = 0; k < 40; k++) update_camera();
    EXPECT_NEAR(mission_state.camera.z, -0.8f + 0.05f, 1e-4f);
    EXPECT_NEAR(mission_state.camera.x, 0.0f, 1e-4f);
    EXPECT_GT(mission_state.camera.z, -0.8f);
}

TEST_F(Player, CameraCirclesTheCorpse) {
    // Starts in the eye view on purpose: death has to force the view from behind.
    mission_state.first_person = 1;
    viewer.prev_first_person = 1;
    p().state = HUMAN_DEAD;
    p().pitch = 0;
    for (int k = 0; k < 100; k++) update_camera();
    EXPECT_EQ(mission_state.first_person, 0);
    float pitch = viewer.cam_pitch_offset + p().pitch;
    // The view tips to within 1.6 degrees of straight down, and is still there after another 100
    // frames.
    EXPECT_NEAR(pitch, -90 * DEG, 1.6f * DEG);
    // One degree per frame; the forced switch to the view from behind is seen one frame
    // later and resets the offsets once.
    EXPECT_NEAR(viewer.cam_yaw_offset, 99 * DEG, 1e-3f);
    // No change of view happens in this stretch, so all 100 frames count: 99 + 100 = 199 degrees.
    for (int k = 0; k < 100; k++) update_camera();
    EXPECT_NEAR(viewer.cam_yaw_offset, 199 * DEG, 1e-3f);
    pitch = viewer.cam_pitch_offset + p().pitch;
    EXPECT_NEAR(pitch, -90 * DEG, 1.6f * DEG);
}

TEST_F(Player, OpeningCameraDrifts) {
    // Zero makes the next update copy the camera into the targets before anything drifts.
    viewer.opening_targets_taken = 0;
    mission_state.camera = Camera{-0.5f, 5.8f, 2.9f, -2.0245814f, 0.20943947f, 0};
    update_opening_camera(0);
    // At frame 0 the targets equal the camera, so easing toward them changes nothing.
    EXPECT_FLOAT_EQ(mission_state.camera.yaw, -2.0245814f);
    EXPECT_FLOAT_EQ(viewer.opening_target_z, 2.9f);
    update_opening_camera(150);
    EXPECT_FLOAT_EQ(viewer.opening_target_yaw, -2.0245814f - 0.01570796f);
    EXPECT_FLOAT_EQ(viewer.opening_target_y, 5.8f - 0.005f);
    // The target moved by 0.008 and the camera follows by a fifth of that, from 2.9 to 2.9016.
    EXPECT_FLOAT_EQ(mission_state.camera.z, 0.8f * 2.9f + 0.2f * (2.9f + 0.008f));
    // The targets are taken once per run, not again.
    mission_state.camera.yaw = 1.0f;
    update_opening_camera(0);
    EXPECT_FLOAT_EQ(viewer.opening_target_yaw, -2.0245814f - 0.01570796f);
}

TEST(Angles, WrapAngleOfWholeTurns) {
    float a = 3.5f;
    // The result counts whole turns in the input, not turns removed. 3.5 / (2 pi) is 0.56 and
    // gives 0, although the angle is moved a full turn to -2.783; 7.0 / (2 pi) is 1.11 and gives
    // 1.
    EXPECT_EQ(wrap_angle(&a), 0);
    EXPECT_NEAR(a, -2.7832758f, 2e-6f);
    a = 7.0f;
    EXPECT_EQ(wrap_angle(&a), 1);
    EXPECT_NEAR(a, 0.7168065f, 2e-6f);
    a = -PI;
    wrap_angle(&a);
    EXPECT_GE(a, -PI);
}

TEST(Angles, RotateVecTurnsForwardIntoTheView) {
    Vec3 v{0, 0, 1};
    rotate_vec(&v, 0, 0.3f, 1.1f);
    EXPECT_NEAR(v.x, std::sin(1.1f) * std::cos(0.3f), 1e-6f);
    EXPECT_NEAR(v.y, std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(v.z, std::cos(1.1f) * std::cos(0.3f), 1e-6f);
    // The inverse takes the negated angles in reverse order, yaw first, to undo the turn above.
    rotate_vec_inverse(&v, -1.1f, -0.3f, 0);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 0, 1e-6f);
    EXPECT_NEAR(v.z, 1, 1e-6f);
    Vec3 w{1, 0, 0};
    rotate_about_axis(&w, Vec3{0, 1, 0}, PI / 2);
    // The absolute value accepts a quarter turn in either direction.
    EXPECT_NEAR(std::fabs(w.z), 1, 1e-6f);
    EXPECT_NEAR(w.y, 0, 1e-6f);
}

}  // namespace

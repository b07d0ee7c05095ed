#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "world_fixture.h"
#include "core/constants.h"

namespace {


class Movement : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        flat_floor();
    }
};

TEST_F(Movement, TableOfGaits) {
    struct Case {
        uint16_t controls;
        uint8_t mode;
        int step;
        int spread;
        float speed;
        float angle;   // of the velocity relative to the yaw
        float noise;   // 0 = silent
    } cases[] = {
        {CTRL_WALK, 2, 1, 4, 0.035f, 0, 0},
        {CTRL_WALK | CTRL_BACK, 2, 1, 4, 0.035f, 0, 0},
        {CTRL_FORWARD | CTRL_STRAFE_LEFT, 1, 4, 8, 0.06f, -PI / 4, 4.0f},
        {CTRL_FORWARD | CTRL_STRAFE_RIGHT, 1, 4, 8, 0.06f, PI / 4, 4.0f},
        {CTRL_FORWARD | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT, 1, 4, 8, 0.06f, -PI / 4, 4.0f},
        {CTRL_FORWARD, 1, 4, 8, 0.07f, 0, 4.0f},
        {CTRL_FORWARD | CTRL_BACK, 1, 4, 8, 0.07f, 0, 4.0f},
        {CTRL_BACK | CTRL_STRAFE_LEFT, 1, -2, 6, 0.038f, PI + PI / 4, 3.0f},
        {CTRL_BACK | CTRL_STRAFE_RIGHT, 1, -2, 6, 0.038f, PI - PI / 4, 3.0f},
        {CTRL_BACK, 1, -2, 6, 0.038f, PI, 3.0f},
        {CTRL_STRAFE_LEFT, 1, 3, 7, 0.05f, -PI / 2, 3.5f},
        {CTRL_STRAFE_RIGHT, 1, 3, 7, 0.05f, PI / 2, 3.5f},
        {CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT, 1, 3, 7, 0.05f, -PI / 2, 3.5f},
        {0, 0, 0, 0, 0, 0, 0},
    };
    const float yaw = 0.3f;
    for (const Case& c : cases) {
        reset_world();
        flat_floor();
        int i = put_human(1, 0, 2, yaw, HUMAN_RIIMAN_G, 3);
        Human& h = actor_pools.humans[i];
        h.anim_step = 2;  // no running frame change for any step of the table
        h.controls = c.controls;
        update_humans();

        EXPECT_EQ(h.move_mode, c.mode) << c.controls;
        if (c.mode != 0) {
            EXPECT_EQ(h.anim_step, 2 + c.step) << c.controls;
        }
        EXPECT_EQ(h.move_spread, c.spread) << c.controls;
        // The whole velocity is added before the move, so the first frame covers it exactly.
        float want_x = 1 + c.speed * std::sin(yaw + c.angle);
        float want_z = 2 + c.speed * std::cos(yaw + c.angle);
        EXPECT_NEAR(h.x, want_x, 1e-5f) << c.controls;
        EXPECT_NEAR(h.z, want_z, 1e-5f) << c.controls;
        EXPECT_NEAR(std::hypot(h.x - 1, h.z - 2), c.speed, 1e-5f) << c.controls;
        if (c.noise > 0) {
            ASSERT_EQ(noise_count(), 1) << c.controls;
            EXPECT_FLOAT_EQ(shot.noises[0].radius, c.noise);
            EXPECT_EQ(shot.noises[0].source, 4);  // team + 1
            EXPECT_FLOAT_EQ(shot.noises[0].x, 1.0f);  // at the feet, before the move
        } else {
            EXPECT_EQ(noise_count(), 0) << c.controls;
        }
        EXPECT_EQ(h.state, HUMAN_READY);
        EXPECT_FLOAT_EQ(h.y, 0.0f);
    }
}

TEST_F(Movement, RunningKeepsHalfTheSpeedEachFrame) {
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    h.controls = CTRL_FORWARD;
    update_humans();
    EXPECT_NEAR(h.z, 0.07f, 1e-6f);
    EXPECT_NEAR(h.vz, 0.035f, 1e-6f);
    update_humans();
    EXPECT_NEAR(h.z, 0.07f + 0.105f, 1e-5f);
    h.controls = 0;
    update_humans();
    EXPECT_NEAR(h.z, 0.07f + 0.105f + 0.0525f, 1e-5f);
    EXPECT_EQ(h.move_mode, 0);
    EXPECT_EQ(h.anim_frame, 0);
}

TEST_F(Movement, LegAnimation) {
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    // Running forward: a new frame every other update (step +4 passes 6), 12 wraps to 1.
    h.anim_frame = 12;
    h.anim_step = 3;
    h.controls = CTRL_FORWARD;
    update_humans();
    EXPECT_EQ(h.anim_frame, 1);
    EXPECT_EQ(h.anim_step, 0);
    // Backwards: the frames run down, 0 becoming 12; the step restarts at 6.
    h.anim_frame = 2;
    h.anim_step = 0;
    h.controls = CTRL_BACK;
    update_humans();
    EXPECT_EQ(h.anim_frame, 1);
    EXPECT_EQ(h.anim_step, 6);
    for (int k = 0; k < 4; k++) update_humans();  // 4, 2, 0, then -2
    EXPECT_EQ(h.anim_frame, 12);
    // Walking: every third step is a walking frame 13..20, and 24 starts over.
    h.anim_step = 0;
    h.anim_frame = 0;
    h.controls = CTRL_WALK;
    std::vector<int> frames;
    for (int k = 0; k < 27; k++) {
        update_humans();
        frames.push_back(h.anim_frame);
    }
    EXPECT_EQ(frames[1], 0);
    EXPECT_EQ(frames[2], 13);
    EXPECT_EQ(frames[5], 14);
    EXPECT_EQ(frames[23], 20);
    EXPECT_EQ(h.anim_step, 3);
    EXPECT_EQ(frames[26], 13);
}

TEST_F(Movement, LookAndTurn) {
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    float pitch0 = h.pitch;
    h.controls = CTRL_LOOK_UP;
    update_humans();
    EXPECT_NEAR(h.pitch, pitch0 + 0.013962631f, 1e-6f);
    EXPECT_NEAR(h.pitch_speed, 0.013962631f * 0.8f, 1e-6f);
    // Released: the speed decays by 0.8 a frame.
    h.controls = 0;
    float before = h.pitch;
    update_humans();
    EXPECT_FLOAT_EQ(h.pitch_speed, 0.0f);  // neither bit: stops at once
    EXPECT_NEAR(h.pitch, before, 1e-7f);
    // Both bits together stop at once too.
    h.controls = CTRL_TURN_RIGHT;
    update_humans();
    update_humans();
    EXPECT_GT(h.yaw, 0.0f);
    h.controls = CTRL_TURN_RIGHT | CTRL_TURN_LEFT;
    float yaw = h.yaw;
    update_humans();
    EXPECT_FLOAT_EQ(h.yaw_speed, 0.0f);
    EXPECT_FLOAT_EQ(h.yaw, yaw);
    // The aim never passes 70 degrees.
    h.controls = CTRL_LOOK_UP;
    for (int k = 0; k < 200; k++) update_humans();
    EXPECT_FLOAT_EQ(h.pitch, 1.2217302f);
}

TEST_F(Movement, MouseTurnsOnlyThePlayer) {
    int a = put_human(0, 0, 0, 0);
    int b = put_human(3, 0, 0, 0);
    mission_state.player_index = b;
    viewer.mouse_dx = 10;
    viewer.mouse_dy = -5;
    mission_state.look_scale = 0.5f;
    float pitch0 = actor_pools.humans[b].pitch;
    update_humans();
    EXPECT_FLOAT_EQ(actor_pools.humans[a].yaw, 0.0f);
    EXPECT_NEAR(actor_pools.humans[b].yaw, -10 * 0.5f * DEG, 1e-6f);
    EXPECT_NEAR(actor_pools.humans[b].pitch, pitch0 - 5 * 0.5f * DEG, 1e-6f);
}

TEST_F(Movement, LandingDamage) {
    struct Case {
        float vy;
        int min_loss, max_loss;
    } cases[] = {
        {-0.7f, 120, 124},   // terminal speed
        {-0.38f, 0, 0},
        {-0.3f, 0, 0},
        {-0.5f, 45, 49},     // 0.12 x 375 = 45
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            reset_world();
            flat_floor();
            game::srand(seed);
            int i = put_human(0, 0.05f, 0, 0, HUMAN_ZOMBIE1);  // a zombie: 1000 hit points
            Human& h = actor_pools.humans[i];
            h.vy = c.vy;
            update_humans();
            int loss = 1000 - h.hit_points;
            EXPECT_GE(loss, c.min_loss) << c.vy;
            EXPECT_LE(loss, c.max_loss) << c.vy;
            EXPECT_FLOAT_EQ(h.vy, 0.0f);
        }
    }
}

TEST_F(Movement, FallingGathersSpeedUpToTerminal) {
    set_blocks({});
    int i = put_human(0, 50, 0, 0);
    Human& h = actor_pools.humans[i];
    update_humans();
    // Three airborne sub-steps.
    EXPECT_NEAR(h.vy, -0.0198f, 1e-6f);
    EXPECT_EQ(h.move_spread, 22);
    for (int k = 0; k < 60; k++) update_humans();
    EXPECT_FLOAT_EQ(h.vy, -0.7f);
}

TEST_F(Movement, FallingOutOfTheMapKills) {
    set_blocks({});
    int i = put_human(0, -9.9f, 0, 0);
    Human& h = actor_pools.humans[i];
    h.vy = -0.7f;
    for (int k = 0; k < 3 && h.state != HUMAN_DYING; k++) update_humans();
    EXPECT_EQ(h.state, HUMAN_DYING);
    EXPECT_LE(h.hit_points, 0);
}

TEST_F(Movement, JumpAndSlideTimer) {
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    h.controls = CTRL_JUMP;
    update_humans();
    EXPECT_FLOAT_EQ(h.vy, 0.22f);
    h.controls = 0;
    update_humans();
    EXPECT_GT(h.y, 0.0f);  // in the air

    // While the slide timer runs the jump key does nothing; the timer counts down each frame.
    reset_world();
    flat_floor();
    i = put_human(0, 0, 0, 0);
    Human& g = actor_pools.humans[i];
    actor_pools.slide_timer[i] = 3;
    g.controls = CTRL_JUMP;
    update_humans();
    EXPECT_FLOAT_EQ(g.vy, 0.0f);
    EXPECT_EQ(actor_pools.slide_timer[i], 2);
    update_humans();
    EXPECT_FLOAT_EQ(g.vy, 0.0f);
    // The timer runs out before the gravity step of the same frame: the jump goes off then.
    update_humans();
    EXPECT_EQ(actor_pools.slide_timer[i], 0);
    EXPECT_FLOAT_EQ(g.vy, 0.22f);
}

TEST_F(Movement, SteepSlopeSlides) {
    // 60 degree ramp falling toward +z: top at y 3.464 at z -1, y 0 at z 1.
    float drop = 2.0f * std::tan(60 * DEG);
    set_blocks({world_ramp(-2, -1, 2, 1, -1, drop, 0)});
    // Standing just above the slope, moving (so the slope test runs every frame).
    float z = 0;
    float y = drop / 2 + 0.01f;
    int i = put_human(0, y, z, 0);
    Human& h = actor_pools.humans[i];
    h.controls = CTRL_JUMP;
    for (int k = 0; k < 4 && actor_pools.slide_timer[i] == 0; k++) update_humans();
    EXPECT_EQ(actor_pools.slide_timer[i], 8);
    EXPECT_GT(h.vz, 0.05f);          // pushed down the slope (+z)
    EXPECT_NEAR(h.vx, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(h.vy, -0.05f * std::sin(60 * DEG));  // no jump while sliding
}

TEST_F(Movement, GentleSlopeDoesNotSlide) {
    float drop = 2.0f * std::tan(30 * DEG);
    set_blocks({world_ramp(-2, -1, 2, 1, -1, drop, 0)});
    int i = put_human(0, drop / 2 + 0.005f, 0, 0);
    Human& h = actor_pools.humans[i];
    h.controls = CTRL_JUMP;
    for (int k = 0; k < 3; k++) {
        update_humans();
        h.controls = 0;
    }
    EXPECT_EQ(actor_pools.slide_timer[i], 0);
}

TEST_F(Movement, StepUpALowLedge) {
    // A 0.2 high step ahead in +z.
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(-2, 0, 0.3f, 2, 0.2f, 5)});
    int i = put_human(0, 0.1f, 0, 0);
    Human& h = actor_pools.humans[i];
    for (int k = 0; k < 10; k++) update_humans();  // land on the floor
    EXPECT_LT(h.y, 0.05f);
    h.controls = CTRL_FORWARD;
    for (int k = 0; k < 40; k++) update_humans();
    EXPECT_GT(h.z, 0.5f);
    EXPECT_NEAR(h.y, 0.2f, 0.05f);
    EXPECT_EQ(h.state, HUMAN_READY);
}

TEST_F(Movement, LowCeilingStopsTheJump) {
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(-20, 2.1f, -20, 20, 3, 20)});
    int i = put_human(0, 0.01f, 0, 0);
    Human& h = actor_pools.humans[i];
    h.controls = CTRL_JUMP;
    update_humans();
    ASSERT_FLOAT_EQ(h.vy, 0.22f);
    h.controls = 0;
    float top = h.y;
    for (int k = 0; k < 30; k++) {
        update_humans();
        top = std::max(top, h.y);
    }
    // The head (2.0 above the feet) bumps the ceiling at 2.1 within a frame of reaching it;
    // a free jump rises above 1.0.
    EXPECT_LT(top, 0.25f);
    EXPECT_LT(h.y, 0.05f);
    EXPECT_EQ(h.state, HUMAN_READY);

    flat_floor();
    i = put_human(3, 0.01f, 0, 0);
    Human& g = actor_pools.humans[i];
    g.controls = CTRL_JUMP;
    update_humans();
    g.controls = 0;
    top = 0;
    for (int k = 0; k < 30; k++) {
        update_humans();
        top = std::max(top, g.y);
    }
    EXPECT_GT(top, 1.0f);
}

TEST_F(Movement, WallStopsTheRun) {
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(-5, 0, 1, 5, 3, 2)});
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    h.controls = CTRL_FORWARD;
    for (int k = 0; k < 60; k++) update_humans();
    EXPECT_LT(h.z, 1.0f);
    EXPECT_GT(h.z, 0.4f);
    EXPECT_FLOAT_EQ(h.y, 0.0f);
}

TEST_F(Movement, Separation) {
    int a = put_human(0, 0, 0, 0);
    int b = put_human(0.3f, 0, 0, 0);
    update_humans();
    // Slot 0 pushes both apart by 0.2 x 0.45; slot 1 moves, then pushes again from 0.39.
    EXPECT_NEAR(actor_pools.humans[a].vx, -0.09f - 0.11f * 0.45f, 1e-5f);
    EXPECT_NEAR(actor_pools.humans[b].x, 0.39f, 1e-5f);
    EXPECT_NEAR(actor_pools.humans[b].vx, 0.045f + 0.11f * 0.45f, 1e-5f);
    for (int k = 0; k < 20; k++) update_humans();
    EXPECT_GE(actor_pools.humans[b].x - actor_pools.humans[a].x, 0.5f - 1e-4f);
}

TEST_F(Movement, SeparationSkipsTheSameSpotAndTheDead) {
    int a = put_human(1, 0, 1, 0);
    int b = put_human(1, 0, 1, 0);
    int c = put_human(1.2f, 0, 1, 0);
    actor_pools.humans[c].state = HUMAN_DEAD;
    update_humans();
    EXPECT_FLOAT_EQ(actor_pools.humans[a].vx, 0.0f);
    EXPECT_FLOAT_EQ(actor_pools.humans[a].vz, 0.0f);
    EXPECT_FLOAT_EQ(actor_pools.humans[b].x, 1.0f);
    // 1.95 or more apart in height: no push either (one stands on a pillar).
    reset_world();
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(0.1f, 0, -1, 1, 1.96f, 1)});
    a = put_human(0, 0.01f, 0, 0);
    b = put_human(0.2f, 1.97f, 0, 0);
    update_humans();
    EXPECT_FLOAT_EQ(actor_pools.humans[a].vx, 0.0f);
    EXPECT_FLOAT_EQ(actor_pools.humans[b].vx, 0.0f);
}

TEST_F(Movement, ZombieHitsTwoEnemiesButNotItsTeam) {
    int z = put_human(0, 0, 0, PI / 2, HUMAN_ZOMBIE1, 1);  // facing +x
    int e1 = put_human(0.3f, 0, 0.1f, 0, HUMAN_RIIMAN_G, 0);
    int e2 = put_human(0.3f, 0, -0.1f, 0, HUMAN_RIIMAN_G, 0);
    int friend_ = put_human(0.2f, 0, 0.0f, 0, HUMAN_RIIMAN_G, 1);
    int far = put_human(1.0f, 0, 0, 0, HUMAN_RIIMAN_G, 0);
    config.effects = 1;
    static int particles;
    particles = 0;
    particle_observer = [](float, float, float, float, float, uint8_t, uint8_t, float, float,
                           float, float, float, float, int8_t, int8_t, uint8_t life,
                           int8_t texture) {
        particles++;
        EXPECT_EQ(texture, 14);
        EXPECT_GE(life, 15);
        EXPECT_LE(life, 25);
    };
    actor_pools.humans[z].controls = CTRL_FIRE;
    update_humans();
    particle_observer = nullptr;
    for (int t : {e1, e2}) {
        int loss = 100 - actor_pools.humans[t].hit_points;
        EXPECT_GE(loss, 15);
        EXPECT_LE(loss, 19);
        EXPECT_NEAR(actor_pools.humans[t].hit_direction, -90, 1);
    }
    EXPECT_EQ(actor_pools.humans[friend_].hit_points, 100);
    EXPECT_EQ(actor_pools.humans[friend_].hit_direction, -180);
    EXPECT_EQ(actor_pools.humans[far].hit_points, 100);
    EXPECT_EQ(particles, 6);
    // A human zombie without the fire bit strikes nobody.
    int before = actor_pools.humans[e1].hit_points;
    actor_pools.humans[z].controls = 0;
    update_humans();
    EXPECT_EQ(actor_pools.humans[e1].hit_points, before);
}

TEST_F(Movement, NonZombiesDoNotStrike) {
    put_human(0, 0, 0, 0, HUMAN_RIIMAN_G, 1);
    int e = put_human(0, 0, 0.2f, 0, HUMAN_RIIMAN_G, 0);
    actor_pools.humans[0].controls = CTRL_FIRE;
    update_humans();
    EXPECT_EQ(actor_pools.humans[e].hit_points, 100);
}

TEST_F(Movement, DeathStartsTheFallAndDropsWeapons) {
    int i = put_human(0, 0, 0, 0, HUMAN_SOLDIER_GREEN_AK47);  // M92F and AK47
    Human& h = actor_pools.humans[i];
    h.hit_points = 0;
    update_humans();
    EXPECT_EQ(h.state, HUMAN_DYING);
    EXPECT_EQ(h.state_timer, 1);
    EXPECT_EQ(h.weapon[0], 0);
    EXPECT_EQ(h.weapon[1], 0);
    int pickups = 0;
    for (const WeaponPickup& p : actor_pools.pickups) pickups += p.weapon != 0;
    EXPECT_EQ(pickups, 2);
}

// Runs the dying body until it is dead (or the frame limit); returns the frames used.
int fall_until_dead(Human& h, int limit) {
    int k = 0;
    while (h.state != HUMAN_DEAD && k < limit) {
        update_humans();
        k++;
    }
    return k;
}

TEST_F(Movement, BlowFromTheFrontFallsBackwardsAndRests) {
    int i = put_human(0, 0, 0, 0.5f);
    Human& h = actor_pools.humans[i];
    h.state = HUMAN_DYING;
    h.hit_direction = 20;  // within 90 degrees of the yaw (28.6 degrees)
    update_humans();
    EXPECT_FLOAT_EQ(h.tilt, DEG);
    EXPECT_FLOAT_EQ(h.legs_yaw, h.yaw);
    int frames = fall_until_dead(h, 200);
    EXPECT_EQ(h.state, HUMAN_DEAD);
    EXPECT_LT(frames, 60);
    EXPECT_GT(h.tilt, 80 * DEG);
    EXPECT_LT(h.tilt, 100 * DEG);
    EXPECT_FLOAT_EQ(std::fabs(h.pitch), PI / 2);
    EXPECT_EQ(h.state_timer, 1);  // reset on coming to rest, then counted once
    // A corpse stays as it lies.
    float x = h.x, tilt = h.tilt;
    for (int k = 0; k < 10; k++) update_humans();
    EXPECT_FLOAT_EQ(h.x, x);
    EXPECT_FLOAT_EQ(h.tilt, tilt);
}

TEST_F(Movement, BlowFromBehindFallsForwards) {
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    h.state = HUMAN_DYING;
    h.hit_direction = 180;
    update_humans();
    EXPECT_FLOAT_EQ(h.tilt, -DEG);
    fall_until_dead(h, 200);
    EXPECT_EQ(h.state, HUMAN_DEAD);
    EXPECT_LT(h.tilt, -80 * DEG);
}

TEST_F(Movement, TippingStopsAt135Degrees) {
    set_blocks({});  // nothing to land on
    int i = put_human(0, 0, 0, 0);
    Human& h = actor_pools.humans[i];
    h.state = HUMAN_DYING;
    h.hit_direction = 0;
    for (int k = 0; k < 25; k++) update_humans();
    EXPECT_EQ(h.state, HUMAN_DYING);
    EXPECT_FLOAT_EQ(h.tilt, 2.356194f);
    // Once below the map and tipped past 90 degrees, it comes to rest there.
    fall_until_dead(h, 400);
    EXPECT_EQ(h.state, HUMAN_DEAD);
    EXPECT_LT(h.y, -10.0f);
    EXPECT_FLOAT_EQ(h.tilt, 2.356194f);
}

TEST_F(Movement, RobotSmokesWhenItComesToRest) {
    int i = put_human(0, 0, 0, 0, 10);  // the robot
    Human& h = actor_pools.humans[i];
    h.state = HUMAN_DYING;
    static int smoke;
    smoke = 0;
    particle_observer = [](float, float, float, float, float size, uint8_t, uint8_t alpha,
                           float, float, float, float, float, float, int8_t, int8_t,
                           uint8_t life, int8_t texture) {
        smoke++;
        EXPECT_EQ(texture, 12);
        EXPECT_EQ(alpha, 80);
        EXPECT_EQ(life, 80);
        EXPECT_GE(size, 0.99f);
        EXPECT_LE(size, 3.01f);
    };
    fall_until_dead(h, 200);
    particle_observer = nullptr;
    EXPECT_EQ(h.state, HUMAN_DEAD);
    EXPECT_EQ(smoke, 3);
}

TEST_F(Movement, ArmPitchHalvesAndFreeSlotsAreSkipped) {
    int i = put_human(0, 0, 0, 0);
    actor_pools.humans[i].arm_pitch = 0.8f;
    actor_pools.humans[5].arm_pitch = 0.8f;  // a free slot
    update_humans();
    EXPECT_FLOAT_EQ(actor_pools.humans[i].arm_pitch, 0.4f);
    EXPECT_FLOAT_EQ(actor_pools.humans[5].arm_pitch, 0.8f);
    EXPECT_EQ(actor_pools.humans[5].state_timer, 0);
}

}  // namespace

// update_humans pushes each human only against the slots targetable at the frame's start: the
// pushes are those against every slot, in a tight crowd of every state, with humans dying
// right after their own push as they do in the frame.
TEST(Separation, CrowdListGivesThePushesOfEverySlot) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> spot(-1.5f, 1.5f), unit(0, 1);
    const HumanState states[] = {HUMAN_READY, HUMAN_READY, HUMAN_READY, HUMAN_RELOADING, HUMAN_SWITCHING, HUMAN_DEAD, HUMAN_DYING, HUMAN_FREE};
    uint8_t every_slot[MAX_HUMANS];
    for (int i = 0; i < MAX_HUMANS; i++) every_slot[i] = static_cast<uint8_t>(i);
    static ActorGlobals plain, listed;
    int pushed = 0;
    for (int round = 0; round < 50; round++) {
        world_reset(WORLD_RUN_KEEP_MAP);
        for (Human& h : actor_pools.humans) {
            h.state = states[rng() % 8];
            h.x = spot(rng);
            h.y = unit(rng) * 2.5f;
            h.z = spot(rng);
        }
        uint8_t crowd[MAX_HUMANS];
        int crowd_size = 0;
        for (int i = 0; i < MAX_HUMANS; i++)
            if (human_alive(actor_pools.humans[i])) crowd[crowd_size++] = static_cast<uint8_t>(i);
        plain = listed = actor_pools;
        for (int i = 0; i < MAX_HUMANS; i++) {
            if (!human_alive(plain.humans[i])) continue;
            bool dies = unit(rng) < 0.2f;
            actor_pools = plain;
            separate_human(i, every_slot, MAX_HUMANS);
            if (dies) actor_pools.humans[i].state = HUMAN_DYING;
            plain = actor_pools;
            actor_pools = listed;
            separate_human(i, crowd, crowd_size);
            if (dies) actor_pools.humans[i].state = HUMAN_DYING;
            listed = actor_pools;
        }
        for (int i = 0; i < MAX_HUMANS; i++) {
            ASSERT_EQ(std::memcmp(&plain.humans[i].vx, &listed.humans[i].vx, sizeof(float)), 0) << round << " " << i;
            ASSERT_EQ(std::memcmp(&plain.humans[i].vz, &listed.humans[i].vz, sizeof(float)), 0) << round << " " << i;
            pushed += plain.humans[i].vx != 0.0f;
        }
    }
    EXPECT_GT(pushed, 1000);
}

// Separation skips the square root when the squared distance is 0.25 or more: that must be the
// same as the rounded root being 0.5 or more, for every float around the boundary.
TEST(Separation, SquaredDistanceDecidesAsTheRootDoes) {
    float below = 0.25f, above = 0.25f;
    for (int k = 0; k < (1 << 20); k++) {
        for (float dd : {below, above}) ASSERT_EQ(std::sqrt(dd) >= 0.5f, dd >= 0.25f) << dd;
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, 1.0f);
    }
}

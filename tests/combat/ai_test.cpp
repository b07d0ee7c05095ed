#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "actors/actors.h"
#include "combat/ai_internal.h"
#include "combat/combat.h"
#include "core/angles.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "map/points.h"
#include "core/constants.h"
#include "mission/world.h"

namespace {


// An empty map (no blocks: nothing blocks sight), no points, no noises.
class Ai : public ::testing::Test {
protected:
    void SetUp() override {
        world_reset(WORLD_RUN);
        game::srand(7);
    }
    // A standing soldier of the given team and level holding `weapon` in slot 1.
    static Human& soldier(int slot, int team, int level, int weapon, float x, float z,
                          float yaw = 0) {
        Human& h = actor_pools.humans[slot];
        h = Human{};
        h.state = HUMAN_READY;
        h.team = static_cast<int8_t>(team);
        h.type = HUMAN_SOLDIER_GREEN_AK47;
        h.ai_level = static_cast<int8_t>(level);
        h.hit_points = 100;
        h.slot = 1;
        h.weapon[1] = static_cast<int8_t>(weapon);
        h.rounds[1] = 10;
        h.spare[1] = 20;
        h.x = x;
        h.z = z;
        h.yaw = yaw;
        h.pitch = -0.5f;
        h.ai_point = -1;
        h.hit_direction = -180;
        return h;
    }
    static int path_point(float x, float z, int16_t code, int16_t next, float angle = 0) {
        int i = point_file.point_count++;
        point_file.points[i] = Point{x, 0, z, angle, POINT_PATH, code, next, 40};
        return i;
    }
};

}  // namespace

TEST_F(Ai, PlayerAndLevelZeroAreNeverTouched) {
    soldier(0, 0, 3, 1, 0, 0).controls = 0x1234;
    soldier(1, 0, 0, 1, 5, 0).controls = 0x4321;
    soldier(2, 1, 3, 1, 0, 5);
    mission_state.player_index = 0;
    for (int f = 0; f < 200; ++f) update_ai(AI_THINK);
    EXPECT_EQ(actor_pools.humans[0].controls, 0x1234);
    EXPECT_EQ(actor_pools.humans[1].controls, 0x4321);
}

TEST_F(Ai, HearingIgnoresTeammatesButNotBulletNoises) {
    soldier(0, 2, 3, 1, 0, 0, PI);  // faces away from everything: the scan finds nobody
    add_noise_event(1.0f, 1.9f, 1.0f, 12.0f, 3);  // a teammate's shot (team 2 + 1)
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[0].state, AI_PATROL);
    EXPECT_EQ(shot.noises[0].source, 0);  // every noise is heard in one AI frame only
    add_noise_event(1.0f, 1.9f, 1.0f, 4.0f, NOISE_NO_TEAM);
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[0].state, AI_ALERT);
    // Leaving Patrol sets up the walk back to the post.
    EXPECT_EQ(ai_pool.ai[0].return_time, 200);
    EXPECT_EQ(ai_pool.ai[0].post_x, 0.0f);
    // Out of range: not heard.
    SetUp();
    soldier(0, 2, 3, 1, 0, 0, PI);
    add_noise_event(10.0f, 1.9f, 0.0f, 4.0f, NOISE_NO_TEAM);
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[0].state, AI_PATROL);
}

TEST_F(Ai, AssaultNeverStaysInAlert) {
    Human& h = soldier(0, 1, 3, 1, 0, 0);
    h.ai_point = static_cast<int16_t>(path_point(0, 30, POINT_ASSAULT, -1));
    ai_pool.ai[0].state = AI_ALERT;
    ai_pool.ai[0].return_time = 150;
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[0].state, AI_PATROL);
    EXPECT_EQ(ai_pool.ai[0].return_time, 0);
}

TEST_F(Ai, GuardStaysAndWaitAlarmLeavesAfterTheFirstAlert) {
    Human& g = soldier(0, 1, 3, 1, 0, 0);
    int next = path_point(10, 10, POINT_WALK, -1);
    int guard = path_point(0.1f, 0, POINT_GUARD, next);
    g.ai_point = static_cast<int16_t>(guard);
    Human& w = soldier(1, 1, 3, 1, 20, 0);
    int wait = path_point(20.1f, 0, POINT_WAIT_ALARM, next);
    w.ai_point = static_cast<int16_t>(wait);
    for (int f = 0; f < 2000; ++f) {
        update_ai(AI_THINK);
        g.x = 0;  // nobody moves them: the update of their bodies is not run here
        g.z = 0;
    }
    EXPECT_EQ(g.ai_point, guard);
    EXPECT_EQ(w.ai_point, wait);
    // An alert marks the wait-alarm point; back in Patrol the human moves on.
    ai_pool.ai[1].state = AI_ALERT;
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[1].wait, 1);
    ai_pool.ai[1].state = AI_PATROL;
    ai_pool.ai[1].return_time = 0;
    update_ai(AI_THINK);
    EXPECT_EQ(w.ai_point, next);
    EXPECT_EQ(ai_pool.ai[1].wait, 0);
}

TEST_F(Ai, AnInterruptedReturnKeepsItsPostAndGetsMoreTime) {
    Human& h = soldier(0, 1, 3, 1, 3, 4, PI);
    ai_pool.ai[0].return_time = 250;
    ai_pool.ai[0].post_x = -5;
    ai_pool.ai[0].post_z = -6;
    add_noise_event(3, 1.9f, 4, 5, NOISE_NO_TEAM);
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[0].state, AI_ALERT);
    EXPECT_EQ(ai_pool.ai[0].return_time, 333);  // 249 + 133, at most 333
    EXPECT_EQ(ai_pool.ai[0].post_x, -5);
    EXPECT_EQ(ai_pool.ai[0].post_z, -6);
    (void)h;
}

TEST_F(Ai, FiresOnlyWithinTheAimTolerance) {
    // Level 5 with the sniper rifle in AttackFar: 2 degrees - 3 x 0.2 = 1.4 degrees.
    struct Case {
        float off_degrees;
        bool may_fire;
    } cases[] = {{1.3f, true}, {1.5f, false}};
    for (const Case& c : cases) {
        int fired = 0;
        for (int trial = 0; trial < 400; ++trial) {
            SetUp();
            game::srand(trial);
            Human& h = soldier(0, 1, 5, 2, 0, 0);  // PSG1: scope 2, semi-automatic
            Human& t = soldier(1, 2, 1, 0, 0, 40);
            t.state = HUMAN_READY;
            // Aim level at the target's feet with the yaw off by the given angle.
            h.pitch = 0;
            h.yaw = c.off_degrees * 0.017453289f;
            ai_pool.ai[0].state = AI_ATTACK_FAR;
            ai_pool.ai[0].target = 1;
            update_ai(AI_THINK);
            if (actor_pools.humans[0].controls & CTRL_FIRE) fired++;
        }
        if (c.may_fire)
            EXPECT_GT(fired, 5) << c.off_degrees;
        else
            EXPECT_EQ(fired, 0) << c.off_degrees;
    }
}

TEST_F(Ai, GlockFireModeFollowsTheRange) {
    Human& h = soldier(0, 1, 3, WEAPON_GLOCK18_SEMI, 0, 0);
    soldier(1, 2, 1, 0, 0, 5);
    ai_pool.ai[0].state = AI_ATTACK_NEAR;
    ai_pool.ai[0].target = 1;
    update_ai(AI_THINK);
    EXPECT_TRUE(h.controls & CTRL_FIRE_MODE);
    h.weapon[1] = WEAPON_GLOCK18_FULL;
    h.controls = 0;
    actor_pools.humans[1].z = 40;
    ai_pool.ai[0].state = AI_ATTACK_FAR;
    update_ai(AI_THINK);
    EXPECT_TRUE(h.controls & CTRL_FIRE_MODE);
    // Full automatic up close is kept; single shots far away are kept.
    h.controls = 0;
    actor_pools.humans[1].z = 5;
    ai_pool.ai[0].state = AI_ATTACK_NEAR;
    update_ai(AI_THINK);
    EXPECT_FALSE(h.controls & CTRL_FIRE_MODE);
}

TEST_F(Ai, EmptyMagazineInAFightSwitchesOrDrops) {
    int switched = 0, dropped = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SetUp();
        game::srand(trial);
        Human& h = soldier(0, 1, 3, 1, 0, 0);
        h.rounds[1] = 0;
        h.spare[1] = 0;
        bool other_armed = trial % 2 == 0;
        h.weapon[0] = WEAPON_M92F;
        h.rounds[0] = other_armed ? 5 : 0;
        h.spare[0] = 0;
        soldier(1, 2, 1, 1, 0, 6);
        ai_pool.ai[0].state = AI_ATTACK_NEAR;
        ai_pool.ai[0].target = 1;
        update_ai(AI_THINK);
        if (h.controls & CTRL_SWITCH) {
            EXPECT_TRUE(other_armed);
            switched++;
        }
        if (h.controls & CTRL_DROP) {
            EXPECT_FALSE(other_armed);
            dropped++;
        }
        EXPECT_FALSE(h.controls & CTRL_RELOAD);
    }
    EXPECT_GT(switched, 5);
    EXPECT_GT(dropped, 5);
}

TEST_F(Ai, UnarmedAgainstArmedAndUnarmed) {
    Human& h = soldier(0, 1, 3, WEAPON_NONE, 0, 0);
    h.rounds[1] = h.spare[1] = 0;
    Human& t = soldier(1, 2, 1, 1, 0, 5);
    ai_pool.ai[0].state = AI_ATTACK_NEAR;
    ai_pool.ai[0].target = 1;
    h.controls = CTRL_FORWARD;
    update_ai(AI_THINK);
    EXPECT_TRUE(h.controls & CTRL_LOOK_UP);
    EXPECT_FALSE(h.controls & CTRL_FORWARD);
    EXPECT_FALSE(h.controls & CTRL_LOOK_DOWN);
    EXPECT_NE(ai_pool.ai[0].state, AI_PATROL);
    t.weapon[1] = WEAPON_NONE;
    ai_pool.ai[0].state = AI_ATTACK_NEAR;
    update_ai(AI_THINK);
    EXPECT_EQ(ai_pool.ai[0].state, AI_ALERT);
    EXPECT_TRUE(h.controls & CTRL_LOOK_DOWN);
}

// A human who joins the side of the one it was fighting (a hostage freed by the player) stops
// the fight at once, near or far, instead of backing away from its rescuer.
TEST_F(Ai, AFightEndsWhenTheTargetIsOnTheSameTeam) {
    for (int state : {AI_ATTACK_NEAR, AI_ATTACK_FAR}) {
        Human& h = soldier(0, 1, 1, WEAPON_NONE, 0, 0);
        h.rounds[1] = h.spare[1] = 0;
        soldier(1, 2, 1, 1, 0, state == AI_ATTACK_NEAR ? 5 : 30);
        ai_pool.ai[0].state = static_cast<uint8_t>(state);
        ai_pool.ai[0].target = 1;
        update_ai(AI_THINK);
        ASSERT_EQ(ai_pool.ai[0].state, state) << "an enemy target keeps the fight going";
        h.team = 2;
        update_ai(AI_THINK);
        EXPECT_EQ(ai_pool.ai[0].state, AI_ALERT) << "state " << state;
    }
}

TEST_F(Ai, ZombieStrikesEveryFiftyFrames) {
    Human& z = soldier(0, 1, 1, WEAPON_NONE, 0, 0);
    z.type = HUMAN_ZOMBIE1;
    z.pitch = -0.15f;
    soldier(1, 2, 1, 1, 0, 0.6f);
    ai_pool.ai[0].state = AI_ATTACK_NEAR;
    ai_pool.ai[0].target = 1;
    z.fire_delay = 1;
    int strikes = 0, first = -1, second = -1;
    for (int f = 0; f < 120; ++f) {
        ai_pool.ai[0].state = AI_ATTACK_NEAR;  // keep the fight going whatever the dice say
        update_ai(AI_THINK);
        if (z.controls & CTRL_FIRE) {
            if (first < 0) first = f; else if (second < 0) second = f;
            strikes++;
        }
        EXPECT_FALSE(z.controls & (CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT));
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 50);
    EXPECT_EQ(strikes, 3);
}

// Number of generator steps that lead from one state to another.
static int draws_between(uint32_t from, uint32_t to) {
    int n = 0;
    for (uint32_t s = from; s != to && n < 100000; ++n) s = s * 214013u + 2531011u;
    return n;
}

// One AI frame of a lone human draws a fixed number of random numbers; a missing or extra
// draw shifts every later decision of a recorded run.
TEST_F(Ai, RandomDrawsOfALonePatrolAndAlertFrame) {
    struct Case {
        const char* what;
        AiState state;
        int rounds;
        int draws;
    };
    // Level 3: scan_count 4. Frame head: the walk release (1).
    // Patrol: 9 releases, 16 scan tries, the dead-comrade pick: 1 + 9 + 16 + 1 = 27.
    // Alert with a hit direction pending (no look-about, no calming down): 9 releases,
    // the weapon-upkeep draw, 20 scan tries, the follow test: 1 + 9 + 1 + 20 + 1 = 32.
    const Case cases[] = {
        {"patrol", AI_PATROL, 10, 27},
        {"alert, loaded", AI_ALERT, 10, 32},
        {"alert, no spare, empty", AI_ALERT, 0, 32},
    };
    for (const Case& c : cases) {
        SetUp();
        Human& h = soldier(0, 1, 3, 1, 0, 0);
        h.rounds[1] = static_cast<uint8_t>(c.rounds);
        h.spare[1] = 0;
        if (c.state == AI_ALERT) h.hit_direction = 90;
        ai_pool.ai[0].state = c.state;
        game::srand(12345);
        uint32_t before = random_state.rand_state;
        update_ai(AI_THINK);
        EXPECT_EQ(draws_between(before, random_state.rand_state), c.draws) << c.what;
    }
}

namespace {

constexpr float HALF_PI = 1.5707964f;

// The sight scan as first written: both angles and the line of sight for every sampled human,
// the ranges and angles tested after.
void sight_scan_plain(Human& h, AiSlot& s, int tries, float near_b, float near_e, float far_base,
                      float far_per_level, float far_b, float far_e, float sniper, float low) {
    const AiSkill& k = ai::skill_of(h);
    int scope = weapon_spec_of(ai::current_weapon(h)).scope;
    float bonus = scope == 2 ? sniper : scope == 1 ? low : 0.0f;
    for (int t = 0; t < tries; ++t) {
        int j = game::rand() % 96;
        if (!ai::is_candidate(h, j)) continue;
        const Human& c = actor_pools.humans[j];
        float b = ai::bearing_to(h, c.x, c.z);
        float e = wrapped_angle(angle_of(ai::horizontal_distance(h, c.x, c.z), h.y - c.y) -
                                (h.tilt + HALF_PI));
        bool sight = ai::line_of_sight(h, c);
        float d = ai::distance_3d(h, c);
        float far_limit = far_base + far_per_level * (k.scan_count - 2) + bonus;
        if (d < 20.0f && std::fabs(b) < near_b && std::fabs(e) < near_e && sight) {
            s.state = AI_ATTACK_NEAR;
            s.target = static_cast<int8_t>(j);
            return;
        }
        if (d < far_limit && std::fabs(b) < far_b && std::fabs(e) < far_e && sight &&
            (game::rand() & 1) == 1) {
            s.state = AI_ATTACK_FAR;
            s.target = static_cast<int8_t>(j);
            return;
        }
    }
}

// Crowds of both teams scattered over a yard with walls, some far, some dead, some up high:
// the scan must pick the same target and draw the same random numbers as the plain form.
TEST(SightScan, MatchesThePlainFormOnRandomCrowds) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> spread(-45, 45), unit(0, 1);
    world_reset(WORLD_RUN);
    int n = 0;
    loaded_map.blocks[n++] = box_block(-600, -10, -600, 600, 0, 600, 0);
    for (int i = 0; i < 40; i++) {
        float x = spread(rng) * 10, z = spread(rng) * 10;
        loaded_map.blocks[n++] = box_block(x, 0, z, x + 20 + unit(rng) * 60, 10 + unit(rng) * 30,
                                     z + 4 + unit(rng) * 40, 0);
    }
    loaded_map.block_count = n;
    prepare_block_geometry();
    int targets = 0, far = 0;
    for (int round = 0; round < 300; round++) {
        world_reset(WORLD_RUN_KEEP_MAP);
        for (int i = 0; i < MAX_HUMANS; i++) {
            Human& h = actor_pools.humans[i];
            h.state = unit(rng) < 0.1f ? HUMAN_DEAD : unit(rng) < 0.05f ? HUMAN_FREE : HUMAN_READY;
            h.team = int8_t(1 + rng() % 2);
            h.type = HUMAN_SOLDIER_GREEN_AK47;
            h.ai_level = int8_t(1 + rng() % 4);
            h.slot = 1;
            h.weapon[1] = int8_t(rng() % 3 == 0 ? 1 : 1 + rng() % 20);
            h.x = spread(rng) * (round % 3 == 0 ? 0.4f : 1.0f);
            h.y = unit(rng) < 0.2f ? unit(rng) * 6 : 0;
            h.z = spread(rng) * (round % 3 == 0 ? 0.4f : 1.0f);
            h.yaw = (unit(rng) - 0.5f) * 7;
            h.tilt = unit(rng) < 0.1f ? unit(rng) - 0.5f : 0;
        }
        Human& h = actor_pools.humans[rng() % MAX_HUMANS];
        h.state = HUMAN_READY;
        bool combat = round % 2;
        float near_b = combat ? 1.1344638f : 0.9599309f, near_e = combat ? 0.69813156f : 0.5235987f;
        float base = combat ? 42.0f : 35.0f, per = combat ? 1.5f : 1.2f;
        float far_b = combat ? 0.69813156f : 0.5235987f, far_e = combat ? 0.43633223f : 0.34906578f;
        float sniper = combat ? 8.0f : 5.0f, low = combat ? 4.0f : 2.5f;
        int tries = 4 * ai::skill_of(h).scan_count + (combat ? 4 : 0);
        uint32_t seed = uint32_t(rng());
        AiSlot fast{}, plain{};
        game::srand(seed);
        ai::sight_scan(h, fast, tries, near_b, near_e, base, per, far_b, far_e, sniper, low);
        int fast_next = game::rand();
        game::srand(seed);
        sight_scan_plain(h, plain, tries, near_b, near_e, base, per, far_b, far_e, sniper, low);
        ASSERT_EQ(fast.state, plain.state) << "round " << round;
        ASSERT_EQ(fast.target, plain.target) << "round " << round;
        ASSERT_EQ(fast_next, game::rand()) << "round " << round;
        targets += plain.state != 0;
        far += plain.state == AI_ATTACK_FAR;
    }
    EXPECT_GT(targets, 50);  // the crowds give targets near and far
    EXPECT_GT(far, 5);
}

}  // namespace

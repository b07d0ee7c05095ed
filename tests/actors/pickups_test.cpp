/*
 * Checks how humans, dropped weapons and articles are spawned into the global actor_pools and how
 * they change frame by frame. Tests spawn through spawn_human, spawn_pickup or spawn_article,
 * which return a slot index or -1, then step update_pickups or update_articles by hand and read
 * the pool back. The pools are emptied before each test, so expected slot numbers count up from 0.
 * The crowd test works differently: it runs a plain search and the real update from one saved
 * starting state and compares the two results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "world_fixture.h"

namespace {

// The floor has to be laid after reset_world, because the reset also replaces the block list with
// an empty one.
class Items : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        flat_floor();
    }
};

TEST_F(Items, SpawnHumanDefaultsAndExplicitWeapons) {
    // The explicit M92F replaces the AK47 this type would carry in slot 1, while the -1 before it
    // leaves slot 0 to the type. The last argument comes back as ai_point.
    int i = spawn_human(1, 2, 3, 0.7f, HUMAN_SOLDIER_GREEN_AK47, 2, -1, WEAPON_M92F, 9);
    const Human& h = actor_pools.humans[i];
    EXPECT_EQ(h.weapon[0], 3);  // the type's slot-0 weapon (M92F)
    EXPECT_EQ(h.weapon[1], 3);
    EXPECT_EQ(h.rounds[0], 15);
    // Spare rounds are two magazines: 2 * 15 = 30.
    EXPECT_EQ(h.spare[0], 30);
    EXPECT_EQ(h.rounds[1], 15);
    EXPECT_EQ(h.spare[1], 30);
    EXPECT_EQ(h.slot, 1);
    EXPECT_EQ(h.state, HUMAN_READY);
    EXPECT_EQ(h.hit_points, 110);
    EXPECT_EQ(h.ai_level, 3);
    EXPECT_EQ(h.ai_point, 9);
    EXPECT_EQ(h.team, 2);
    // -180 stands for "not hit"; damage_flash_due compares against the same value.
    EXPECT_EQ(h.hit_direction, -180);
    EXPECT_FLOAT_EQ(h.legs_yaw, 0.7f);
    // A new human looks 30 degrees down (-0.5235987 rad).
    EXPECT_FLOAT_EQ(h.pitch, -0.5235987f);

    // Type 13 holds nothing; type 11's weapon_b is NONE, so it starts empty-handed.
    int c = spawn_human(0, 0, 0, 0, HUMAN_RIIMAN_G, 0, -1, -1, -1);
    EXPECT_EQ(actor_pools.humans[c].weapon[0], 0);
    EXPECT_EQ(actor_pools.humans[c].weapon[1], 0);
    EXPECT_EQ(actor_pools.humans[c].rounds[1], 0);
    EXPECT_EQ(actor_pools.humans[c].spare[1], 0);
    int g = spawn_human(0, 0, 0, 0, HUMAN_GS_GLOCK17, 0, -1, -1, -1);
    EXPECT_EQ(actor_pools.humans[g].weapon[0], 18);
    EXPECT_EQ(actor_pools.humans[g].weapon[actor_pools.humans[g].slot], 0);
    // Two magazines of 17. This weapon is in slot 0, while the human starts with slot 1 in hand.
    EXPECT_EQ(actor_pools.humans[g].spare[0], 34);
}

TEST_F(Items, SpawnHumanIntoAFullPool) {
    for (int k = 0; k < MAX_HUMANS; k++) EXPECT_EQ(put_human(k * 1.0f, 0, 0), k);
    // A mark in slot 0 shows that the failed spawn below does not fall back to overwriting the
    // first human.
    actor_pools.humans[0].x = 123;
    EXPECT_EQ(put_human(5, 5, 5), -1);
    EXPECT_FLOAT_EQ(actor_pools.humans[0].x, 123.0f);
    // The lowest free slot is taken first; arm_pitch stays as the slot had it.
    actor_pools.humans[40].state = HUMAN_FREE;
    actor_pools.humans[40].arm_pitch = 0.25f;
    EXPECT_EQ(put_human(0, 0, 0), 40);
    EXPECT_FLOAT_EQ(actor_pools.humans[40].arm_pitch, 0.25f);
}

TEST_F(Items, DroppedWeaponFliesAndLands) {
    // Dropped from 1.6 up, thrown forward at 0.15 a frame.
    int s = spawn_pickup(0, 1.6f, 0, 0, 10, 30, 60, 0.0f, 0.15f, 0);
    ASSERT_EQ(s, 0);
    // A reference into the pool, so p shows the new values after each update.
    const WeaponPickup& p = actor_pools.pickups[s];
    EXPECT_FLOAT_EQ(p.vz, 0.15f);
    update_pickups();
    // Two half-steps, 2 % of the horizontal speed lost after each.
    EXPECT_NEAR(p.z, 0.075f + 0.075f * 0.98f, 1e-6f);
    EXPECT_NEAR(p.vz, 0.15f * 0.98f * 0.98f, 1e-6f);
    // Each half-step moves first and then takes 0.015 from vy. The first half-step therefore falls
    // by 0 and the second by 0.015 / 2 = 0.0075, which is the drop in y checked next.
    EXPECT_NEAR(p.vy, -0.03f, 1e-6f);
    EXPECT_NEAR(p.y, 1.6f - 0.0075f, 1e-6f);
    int frames = 1;
    // The frame limit turns a pickup that never lands into a failed check instead of an endless
    // loop.
    while (p.falling && frames < 100) {
        update_pickups();
        frames++;
    }
    EXPECT_EQ(p.falling, 0);
    EXPECT_LT(p.y, 0.08f + 1e-4f);
    EXPECT_GT(p.y, -0.1f);
    // Once lying, it never moves again.
    float x = p.x, y = p.y, z = p.z;
    for (int k = 0; k < 5; k++) update_pickups();
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
    EXPECT_EQ(p.weapon, 10);
}

TEST_F(Items, PickupSlidingIntoAWallFallsStraightDown) {
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(-5, 0, 0.5f, 5, 5, 1)});
    // The wall's near face is at z = 0.5, only 0.05 ahead. Half-steps of 0.075 and 0.0735 would
    // end at 0.525 and 0.5235, both inside the wall, so neither is kept in the first frame.
    int s = spawn_pickup(0, 2, 0.45f, 0, 1, 30, 0, 0.0f, 0.15f, 0);
    const WeaponPickup& p = actor_pools.pickups[s];
    update_pickups();
    EXPECT_FLOAT_EQ(p.z, 0.45f);  // both horizontal half-steps taken back
    EXPECT_LT(p.y, 2.0f);
    for (int k = 0; k < 60 && p.falling; k++) update_pickups();
    EXPECT_EQ(p.falling, 0);
    // Steps short enough to stay out of the wall are kept as the speed decays.
    EXPECT_GE(p.z, 0.45f);
    EXPECT_LT(p.z, 0.5f);
    EXPECT_LT(p.y, 0.1f);
}

TEST_F(Items, TakenByTheFirstEligibleHuman) {
    int zombie = put_human(0, 0, 0, 0, HUMAN_ZOMBIE1);  // never takes weapons
    int armed = put_human(0.1f, 0, 0, 0, HUMAN_SOLDIER_GREEN_AK47);  // AK47 in hand, empty other slot
    // Slot 1 is in hand and holds the AK47. Emptying slot 0 shows that a free slot which is not in
    // hand does not make a human eligible.
    actor_pools.humans[armed].weapon[0] = WEAPON_NONE;
    int busy = put_human(0.1f, 0, 0.1f, 0, HUMAN_RIIMAN_G);  // empty-handed but switching
    actor_pools.humans[busy].state = HUMAN_SWITCHING;
    // At about 0.14 from the pickup this human is farther away than the next one at 0.1, but has
    // the lower slot index. The index decides, not the distance.
    int taker = put_human(-0.1f, 0, 0.1f, 0, HUMAN_RIIMAN_G);
    int later = put_human(0.0f, 0, -0.1f, 0, HUMAN_RIIMAN_G);
    spawn_pickup(0, 0.05f, 0, 0, 9, 30, 60, 0, 0, 0);
    update_pickups();
    EXPECT_EQ(actor_pools.pickups[0].weapon, 0);  // the slot is free again
    const Human& t = actor_pools.humans[taker];
    EXPECT_EQ(t.weapon[t.slot], 9);
    EXPECT_EQ(t.rounds[t.slot], 30);
    EXPECT_EQ(t.spare[t.slot], 60);
    // Taking a weapon starts a switch from timer 0. Since a taker must be HUMAN_READY, this human
    // can take nothing more until that state returns.
    EXPECT_EQ(t.state, HUMAN_SWITCHING);
    EXPECT_EQ(t.state_timer, 0);
    EXPECT_EQ(actor_pools.humans[later].weapon[1], 0);
    EXPECT_EQ(actor_pools.humans[zombie].weapon[1], 0);
    EXPECT_EQ(actor_pools.humans[armed].weapon[1], 10);
    EXPECT_EQ(actor_pools.humans[armed].weapon[0], 0);
}

// Taking landed pickups as first written: every pickup searches every human from the first.
void take_landed_pickups_plain() {
    // Pickups go in slot order, and for each the humans in slot order. This order settles who gets
    // what when several are in reach, so update_pickups must give the same outcome.
    for (WeaponPickup& p : actor_pools.pickups) {
        if (p.weapon == 0) continue;
        for (int i = 0; i < MAX_HUMANS; i++) {
            Human& h = actor_pools.humans[i];
            float dx = p.x - h.x, dz = p.z - h.z, dy = p.y - h.y;
            // All limits are exclusive: 0.38 sideways, and from 0.1 below to 2.0 above the human's
            // y. The mask keeps the weapon index at 0 or 1 whatever slot holds.
            if (h.state != HUMAN_READY || h.weapon[h.slot & 1] != WEAPON_NONE ||
                std::sqrt(dx * dx + dz * dz) >= 0.38f || !(dy > -0.1f && dy < 2.0f) ||
                human_type_of(h.type).kind == KIND_ZOMBIE)
                continue;
            int s = h.slot & 1;
            h.weapon[s] = static_cast<int8_t>(p.weapon);
            h.rounds[s] = p.rounds;
            h.spare[s] = p.spare;
            // Leaving HUMAN_READY here stops the same human from taking a second pickup later in
            // this pass.
            h.state = HUMAN_SWITCHING;
            h.state_timer = 0;
            // Cleared after the copy above, since this field is both the weapon id and the mark of
            // a free slot. Without the break, the next eligible human would be given WEAPON_NONE
            // along with these rounds.
            p.weapon = WEAPON_NONE;
            break;
        }
    }
}

TEST_F(Items, TakersMatchThePlainSearchOnRandomCrowds) {
    std::mt19937 rng(4242);
    // Humans stand at y = 0, so heights from -0.3 to 2.3 go past both vertical limits. The 3 by 3
    // area is small enough for reaches to overlap, which makes the search order matter.
    std::uniform_real_distribution<float> near(-1.5f, 1.5f), height(-0.3f, 2.3f);
    static ActorGlobals start, plain;
    int taken = 0;
    for (int round = 0; round < 200; round++) {
        reset_world();
        for (int i = 0; i < MAX_HUMANS; i++) {
            Human& h = actor_pools.humans[i];
            // Three in four are ready; the rest get a random state value from 0 to 6.
            h.state = rng() % 4 ? HUMAN_READY : HumanState(rng() % 7);
            h.type = int8_t(rng() % HUMAN_TYPE_COUNT);
            h.slot = int8_t(rng() % 2);
            // Each slot is empty two times in three, otherwise it holds a weapon from 1 to 20.
            h.weapon[0] = int8_t(rng() % 3 ? 0 : 1 + rng() % 20);
            h.weapon[1] = int8_t(rng() % 3 ? 0 : 1 + rng() % 20);
            h.x = near(rng);
            h.y = 0;
            h.z = near(rng);
        }
        int pickups = 1 + int(rng() % MAX_PICKUPS);
        for (int k = 0; k < pickups; k++) {
            // The same slot can be drawn twice, so a round may hold fewer pickups than the count
            // says. The later draw replaces the earlier one completely.
            WeaponPickup& p = actor_pools.pickups[rng() % MAX_PICKUPS];
            p = WeaponPickup{};
            p.x = near(rng);
            p.y = height(rng);
            p.z = near(rng);
            p.weapon = uint8_t(1 + rng() % 22);
            p.rounds = uint8_t(rng());
            p.spare = uint8_t(rng());
        }
        // Both searches work on the global pools. The starting state is saved here and put back
        // before update_pickups, or the real update would run on a world already picked over.
        start = actor_pools;
        take_landed_pickups_plain();
        plain = actor_pools;
        actor_pools = start;
        update_pickups();
        for (int i = 0; i < MAX_HUMANS; i++) {
            const Human &a = actor_pools.humans[i], &b = plain.humans[i];
            ASSERT_EQ(a.state, b.state) << round << " human " << i;
            ASSERT_EQ(a.weapon[0], b.weapon[0]) << round << " human " << i;
            ASSERT_EQ(a.weapon[1], b.weapon[1]) << round << " human " << i;
            // Rounds are compared for the slot in hand, the one that taking writes to.
            ASSERT_EQ(a.rounds[a.slot & 1], b.rounds[b.slot & 1]) << round << " human " << i;
            // Counts humans whose weapon in hand differs from the starting state.
            taken += a.weapon[a.slot & 1] != start.humans[i].weapon[a.slot & 1];
        }
        for (int k = 0; k < MAX_PICKUPS; k++)
            ASSERT_EQ(actor_pools.pickups[k].weapon, plain.pickups[k].weapon) << round << " pickup " << k;
    }
    // Guards against two searches that agree because nobody takes anything: more than 500 in 200
    // rounds is over 2.5 a round.
    EXPECT_GT(taken, 500);  // the crowds take plenty
}

TEST_F(Items, PickupOutOfReachStays) {
    int h = put_human(0, 0, 0, 0, HUMAN_RIIMAN_G);
    spawn_pickup(0.38f, 0.0f, 0, 0, 9, 30, 60, 0, 0, 0);  // too far sideways
    spawn_pickup(0, 2.0f, 0, 0, 9, 30, 60, 0, 0, 0);      // too high (not below 2.0)
    spawn_pickup(0, -0.1f, 0, 0, 9, 30, 60, 0, 0, 0);     // too low
    // Marked as landed so that the update leaves them in place. The one at height 2.0 would
    // otherwise fall into reach.
    actor_pools.pickups[1].falling = actor_pools.pickups[2].falling = 0;
    actor_pools.pickups[0].falling = 0;
    update_pickups();
    EXPECT_EQ(actor_pools.humans[h].weapon[1], 0);
    for (int k = 0; k < 3; k++) EXPECT_EQ(actor_pools.pickups[k].weapon, 9) << k;
    // After switching to an empty slot it takes the next one it touches.
    actor_pools.humans[h].weapon[1] = WEAPON_DESERT_EAGLE;
    actor_pools.pickups[0].x = 0.1f;
    update_pickups();
    EXPECT_EQ(actor_pools.pickups[0].weapon, 9);
    // Written directly, the slot changes while the state stays HUMAN_READY, which taking requires.
    actor_pools.humans[h].slot = 0;
    update_pickups();
    EXPECT_EQ(actor_pools.humans[h].weapon[0], 9);
}

TEST_F(Items, PickupPoolLimitsAndBadWeapons) {
    for (int k = 0; k < MAX_PICKUPS; k++) EXPECT_EQ(spawn_pickup(0, 5, 0, 0, 1, 1, 1, 0, 0, 0), k);
    EXPECT_EQ(spawn_pickup(0, 5, 0, 0, 1, 1, 1, 0, 0, 0), -1);
    reset_world();
    // Weapon ids run from 0 to 22, so 23 is the first one refused.
    EXPECT_EQ(spawn_pickup(0, 5, 0, 0, 23, 1, 1, 0, 0, 0), -1);   // no such weapon
    EXPECT_EQ(spawn_pickup(0, 5, 0, 0, 200, 1, 1, 0, 0, 0), -1);
    EXPECT_EQ(actor_pools.pickups[0].weapon, 0);
    // Weapon 0 writes the slot but leaves it free.
    EXPECT_EQ(spawn_pickup(0, 5, 0, 0, 0, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(spawn_pickup(0, 5, 0, 0, 4, 1, 1, 0, 0, 0), 0);
}

TEST_F(Items, ArticlesDroppedToTheFloor) {
    // A can (size 10) dropped from 3 up lands at the floor plus 0.1.
    int a = spawn_article(1, 3, 1, 0.5f, 0, 1);
    ASSERT_EQ(a, 0);
    EXPECT_NEAR(actor_pools.articles[a].y, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(actor_pools.articles[a].x, 1.0f);
    EXPECT_EQ(actor_pools.articles[a].hit_points, 6);
    EXPECT_EQ(actor_pools.articles[a].type, 0);
    EXPECT_FLOAT_EQ(actor_pools.articles[a].angle, 0.5f);
    // Without the drop flag it stays where it was placed.
    int b = spawn_article(1, 3, 1, 0, 7, 0);
    EXPECT_FLOAT_EQ(actor_pools.articles[b].y, 3.0f);
    // With no floor below within 100 units it stays too.
    int c = spawn_article(50, 3, 50, 0, 11, 1);
    // The floor ends at 20 in x and z, so nothing lies under (50, 50).
    EXPECT_FLOAT_EQ(actor_pools.articles[c].y, 3.0f);
    EXPECT_EQ(actor_pools.articles[c].hit_points, 30);
    // The random flight values are in their ranges.
    for (int k = 0; k < 3; k++) {
        // The pool started empty, so slots 0 to 2 are a, b and c, with types 0, 7 and 11.
        const Article& r = actor_pools.articles[k];
        EXPECT_LE(std::abs(r.spin_tilt), 20);
        EXPECT_LE(std::abs(r.spin_angle), 10);
        EXPECT_LE(std::abs(r.vx), 3);
        EXPECT_LE(std::abs(r.vz), 3);
        // The upward speed starts at the type's jump value, with a random 0 to 2 added.
        int jump = ARTICLE_TYPES[r.type].jump;
        EXPECT_GE(r.vy, jump);
        EXPECT_LE(r.vy, jump + 2);
    }
}

TEST_F(Items, ArticleKindsOutsideTheTableAndTheEmptyAddonRow) {
    EXPECT_EQ(spawn_article(0, 1, 0, 0, 13, 0), -1);
    EXPECT_EQ(spawn_article(0, 1, 0, 0, -1, 0), -1);
    // Row 12 has no hit points until an add-on fills it: the slot stays free.
    int s = spawn_article(0, 1, 0, 0, 12, 0);
    EXPECT_EQ(s, 0);
    // Zero hit points mark a free article slot, which is why the next spawn gets slot 0 again.
    EXPECT_EQ(actor_pools.articles[0].hit_points, 0);
    EXPECT_EQ(spawn_article(0, 1, 0, 0, 0, 0), 0);
}

TEST_F(Items, DestroyedArticleFliesThenVanishes) {
    int a = spawn_article(0, 1, 0, 0, 8, 0);
    Article& r = actor_pools.articles[a];
    update_articles();
    EXPECT_FLOAT_EQ(r.y, 1.0f);  // intact articles do not move
    // Negative hit points count the remaining frames of flight: each update adds one, and the slot
    // is free at 0.
    r.hit_points = -25;
    r.vx = 2;
    r.vy = 10;
    r.vz = 0;
    r.spin_tilt = 10;
    // Speeds are hundredths of a unit per frame, and the move comes before gravity: vy = 10 lifts
    // y by 0.1, then drops to 9.
    update_articles();
    EXPECT_NEAR(r.y, 1.1f, 1e-6f);
    EXPECT_NEAR(r.x, 0.02f, 1e-6f);
    EXPECT_EQ(r.vy, 9);
    // The spin is in degrees per frame, the tilt in radians.
    EXPECT_NEAR(r.tilt, 10 * 0.017453289f, 1e-6f);
    // One of the 25 frames is already done, so this loop starts at 1. The 25 moves add up to -50
    // hundredths, leaving y at 0.5.
    for (int k = 1; k < 25; k++) update_articles();
    EXPECT_EQ(r.hit_points, 0);
    // 10 + 9 + ... + (-14) hundredths.
    EXPECT_NEAR(r.y, 1.0f + (10 - 14) * 25 / 2 * 0.01f, 1e-4f);
    float y = r.y;
    update_articles();
    EXPECT_FLOAT_EQ(r.y, y);
}

}  // namespace

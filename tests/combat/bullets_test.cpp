// Bullets: the pool, flight in sub-steps, the three body bands, penetration, robots, teams,
// walls, grazes, articles, the near-miss sound, statistics and the noise pool.
#include <cmath>

#include "core/angles.h"
#include "world_fixture.h"

namespace {

// Fires single bullets into small built scenes and checks what a frame of flight does to the
// bullet and to the humans, walls and articles it meets. A test places its targets, spawns a
// bullet, runs update_bullets, then reads the shared pools, mission_state and the calls kept in
// recorded. A sub-step is 0.25 long and speed is the number of sub-steps in a frame, so targets
// can sit exactly on a sample or between two. Tests that loop over cases call SetUp again for
// each, because slots, counts and hit points are read as from a fresh world.
class Bullets : public CombatWorld {
protected:
    // A bullet flying along +z from (x, y, 4): its sub-step samples reach z = 5 at the 4th.
    static int shoot(float x, float y, int power, int penetrations, int team = 1,
                     int speed = 8, float z = 4.0f) {
        // Yaw and pitch are 0 and the life is 40 frames, so at the default speed 8 the frame ends
        // at z = 4 + 8 x 0.25 = 6 and a surviving bullet has life 39.
        return spawn_bullet(x, y, z, 0.0f, 0.0f, static_cast<int8_t>(speed), 40,
                            static_cast<uint8_t>(power), static_cast<int8_t>(penetrations),
                            static_cast<int8_t>(team));
    }
    static const NoiseEvent* noise_with_radius(float r) {
        for (const NoiseEvent& n : shot.noises) {
            // A source of 0 marks a free slot, whose radius may be stale. The exact float
            // comparison works because the radii looked for are whole numbers.
            if (n.source != 0 && n.radius == r) return &n;
        }
        return nullptr;
    }
};

// Life marks a slot as taken: slot 0 is in use, so the two spawns must get 1 and 2. Slot 2 is free
// but holds old values, which the spawn has to clear.
TEST_F(Bullets, SpawnTakesTheLowestFreeSlotAndFailsWhenFull) {
    shot.bullets[0].life = 3;
    shot.bullets[2].last_hit = 7;
    shot.bullets[2].stat_kind = 1;
    EXPECT_EQ(spawn_bullet(1, 2, 3, 0.5f, 0.25f, 9, 40, 41, 1, 3), 1);
    EXPECT_EQ(spawn_bullet(1, 2, 3, 0.5f, 0.25f, 9, 40, 41, 1, 3), 2);
    const Bullet& b = shot.bullets[2];
    // Human slots count from 0, so a fresh bullet needs -1 here. A leftover 7 would name a human
    // this bullet has never met.
    EXPECT_EQ(b.last_hit, -1);
    EXPECT_EQ(b.stat_kind, 0);
    EXPECT_EQ(b.speed, 9);
    EXPECT_EQ(b.power, 41);
    EXPECT_EQ(b.team, 3);
    EXPECT_FLOAT_EQ(b.pitch, 0.25f);
    for (Bullet& x : shot.bullets) x.life = 1;
    EXPECT_EQ(spawn_bullet(0, 0, 0, 0, 0, 9, 40, 41, 1, 3), -1);
}

// An aiming offset from the victim's feet and the band it should land in. The pairs just inside
// and just outside a band pin its half-width: the legs reach past 0.25 but not 0.27, the body past
// 0.2 but not 0.25, and the head is narrower than 0.2.
struct ZoneCase {
    const char* name;
    float dx, dy;
    int zone;  // -1 miss, 0 leg, 1 body, 2 head
};

TEST_F(Bullets, BodyBandsDecideDamageSpreadKnockSoundAndNoise) {
    const ZoneCase cases[] = {
        {"leg", 0.0f, 0.5f, 0},          {"leg edge", 0.25f, 0.5f, 0},
        {"wide of leg", 0.27f, 0.5f, -1}, {"body", 0.2f, 1.4f, 1},
        {"wide of body", 0.25f, 1.4f, -1}, {"head", 0.0f, 1.9f, 2},
        {"wide of head", 0.2f, 1.9f, -1}, {"over the head", 0.0f, 2.05f, -1},
        {"below the feet", 0.0f, -0.01f, -1},
    };
    // What one hit in a band does at power 40. The damage ranges are 28 plus 0..5 for the leg, 40
    // plus 0..7 for the body and 80 plus 0..15 for the head. The power left is 0.7, 0.6 and 0.5 of
    // 40.
    struct Want {
        int low, high;  // damage range for power 40
        int spread;
        float knock;
        int volume;
        float noise;
        int power_after;
        int droplets;
    } want[3] = {
        {28, 33, 8, 0.7f, 65, 4.0f, 28, 1},
        {40, 47, 10, 0.8f, 70, 5.0f, 24, 2},
        {80, 95, 15, 0.6f, 75, 6.0f, 20, 5},
    };
    for (const ZoneCase& c : cases) {
        SetUp();
        Human& v = put_human(0, 0.0f, 0.0f, 5.0f, 2);
        shoot(c.dx, c.dy, 40, 1);
        update_bullets();
        // Slot 0 is read directly instead of keeping the index from shoot, which holds only
        // because SetUp has just emptied the pool.
        const Bullet& b = shot.bullets[0];
        // A miss must leave no trace on either side: the victim keeps all 110 points, no hit sound
        // is played and the bullet keeps its full power.
        if (c.zone < 0) {
            EXPECT_EQ(v.hit_points, 110) << c.name;
            EXPECT_EQ(recorded.sounds_of(5), 0) << c.name;
            EXPECT_EQ(b.power, 40) << c.name;
            continue;
        }
        const Want& w = want[c.zone];
        int damage = 110 - v.hit_points;
        EXPECT_GE(damage, w.low) << c.name;
        EXPECT_LE(damage, w.high) << c.name;
        EXPECT_EQ(v.spread, w.spread) << c.name;
        // The push runs along the flight and is scaled by the sub-step length, not by the speed: a
        // leg hit gives 0.25 x 0.7 = 0.175.
        EXPECT_FLOAT_EQ(v.vz, 0.25f * w.knock) << c.name;
        EXPECT_FLOAT_EQ(v.vx, 0.0f) << c.name;
        ASSERT_EQ(recorded.sounds_of(5), 1) << c.name;
        EXPECT_EQ(recorded.sounds[0].volume, w.volume) << c.name;
        // The three bands use different radii, 4, 5 and 6, so finding the right one also proves
        // which band was hit.
        const NoiseEvent* n = noise_with_radius(w.noise);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->source, NOISE_NO_TEAM);
        // Passed through: weaker, remembered, one penetration used.
        EXPECT_EQ(b.power, w.power_after) << c.name;
        EXPECT_EQ(b.penetrations, 0) << c.name;
        EXPECT_EQ(b.last_hit, 0) << c.name;
        // One frame of the 40 is used up. A stopped bullet would show 0 here.
        EXPECT_EQ(b.life, 39) << c.name;
        // Came from behind the bullet: yaw 0 + pi, possibly one degree short.
        EXPECT_GE(v.hit_direction, 179) << c.name;
        EXPECT_LE(v.hit_direction, 180) << c.name;
        // Mist, droplets and the exit spray, all blood.
        EXPECT_EQ(recorded.particles_with_texture(14), 1 + w.droplets + 1) << c.name;
    }
}

// The humans stand at the 4th and the 8th sample of the same frame. The first takes 60 plus 0..7,
// then the power drops to 36 and the single penetration is spent, so the second is hurt less and
// ends the flight.
TEST_F(Bullets, PassesThroughTwoHumansInLineAndCountsBoth) {
    Human& a = put_human(0, 0, 0, 5.0f, 2);
    Human& b2 = put_human(1, 0, 0, 6.0f, 2);
    int s = shoot(0, 1.4f, 60, 1);
    // A stat_kind of 1 makes hits count as the player's rounds. A spawn leaves it at 0, so it has
    // to be set after shoot.
    shot.bullets[s].stat_kind = 1;
    update_bullets();
    EXPECT_GE(110 - a.hit_points, 60);
    EXPECT_LE(110 - a.hit_points, 67);
    EXPECT_GE(110 - b2.hit_points, 36);  // power 60 x 0.6 after the first body
    EXPECT_LE(110 - b2.hit_points, 43);
    EXPECT_EQ(shot.bullets[s].life, 0);   // no penetration left for the second
    // Hits are counted, not bullets: one round through two bodies adds two.
    EXPECT_EQ(mission_state.stats.rounds_on_target, 2);
}

// Both humans stand on the same spot, so a single sample lies in both heads. The loop over humans
// must go on after the first hit, with the weakened bullet: 30 gives 60 to 75 points, then 15
// gives 30 to 45.
TEST_F(Bullets, CanHitTwoHumansInTheSameSubStep) {
    Human& a = put_human(0, 0, 0, 5.0f, 2);
    Human& b2 = put_human(1, 0, 0, 5.0f, 3);
    int s = shoot(0, 1.9f, 30, 1);
    update_bullets();
    EXPECT_GE(110 - a.hit_points, 60);
    EXPECT_LE(110 - a.hit_points, 75);
    EXPECT_GE(110 - b2.hit_points, 30);  // power 15 after the first head
    EXPECT_LE(110 - b2.hit_points, 45);
    EXPECT_EQ(shot.bullets[s].life, 0);
    // The bullet stays at the sample where it was stopped and does not finish the frame's path to
    // z = 6.
    EXPECT_NEAR(shot.bullets[s].z, 5.0f, 1e-5);
}

TEST_F(Bullets, WithoutPenetrationTheFirstHumanStopsIt) {
    Human& a = put_human(0, 0, 0, 5.0f, 2);
    Human& b2 = put_human(1, 0, 0, 6.0f, 2);
    int s = shoot(0, 1.4f, 60, 0);
    update_bullets();
    EXPECT_LT(a.hit_points, 110);
    EXPECT_EQ(b2.hit_points, 110);
    EXPECT_EQ(shot.bullets[s].life, 0);
    EXPECT_NEAR(shot.bullets[s].z, 5.0f, 1e-5);
    // The droplets grow with the power: a body hit makes 4 at power 60, against 2 at power 40 in
    // the band test. The exit spray needs a bullet that passes through.
    EXPECT_EQ(recorded.particles_with_texture(14), 1 + 4);  // mist and droplets, no exit spray
}

// The two penetrations would carry this bullet through an ordinary human and on to the one behind.
// Against the robot they do not help, and the hit ends its life.
TEST_F(Bullets, RobotStopsEveryBulletAndNeverBleeds) {
    Human& r = put_human(0, 0, 0, 5.0f, 2, 10);
    Human& behind = put_human(1, 0, 0, 6.0f, 2);
    int s = shoot(0, 1.4f, 60, 2);
    update_bullets();
    EXPECT_LT(r.hit_points, 2500);
    EXPECT_EQ(behind.hit_points, 110);
    EXPECT_EQ(shot.bullets[s].life, 0);
    EXPECT_EQ(recorded.particles_with_texture(14), 1);  // the mist only
    EXPECT_TRUE(recorded.decals.empty());
}

// Starting at 3.75 puts the first sample on the shooter at z = 4 and the fifth on the friend at z
// = 5, both on the bullet's team 1. With no penetration, a hit on either would set life to 0, so
// 39 shows that both were passed over.
TEST_F(Bullets, NeverHitsItsOwnTeam) {
    Human& shooter = put_human(0, 0, 0, 4.0f, 1);
    Human& friend_ = put_human(1, 0, 0, 5.0f, 1);
    int s = shoot(0, 1.4f, 60, 0, 1, 8, 3.75f);
    update_bullets();
    EXPECT_EQ(shooter.hit_points, 110);
    EXPECT_EQ(friend_.hit_points, 110);
    EXPECT_EQ(shot.bullets[s].life, 39);
    EXPECT_EQ(shot.bullets[s].power, 60);
}

// The state decides whether a body can be hit, whatever its position and hit points. An empty slot
// can still hold old coordinates, so HUMAN_FREE must be skipped as well.
TEST_F(Bullets, FallingAndDeadBodiesAreNotHitButBusyHumansAre) {
    struct Case {
        uint8_t state;
        bool hit;
    } cases[] = {{HUMAN_DYING, false}, {HUMAN_DEAD, false}, {HUMAN_FREE, false},
                 {HUMAN_READY, true},  {HUMAN_RELOADING, true}, {HUMAN_SWITCHING, true}};
    for (const Case& c : cases) {
        SetUp();
        Human& v = put_human(0, 0, 0, 5.0f, 2);
        v.state = c.state;
        int s = shoot(0, 1.4f, 50, 0);
        update_bullets();
        // The cast to int is needed for a readable message, as a uint8_t would be printed as a
        // character.
        EXPECT_EQ(v.hit_points < 110, c.hit) << int(c.state);
        EXPECT_EQ(shot.bullets[s].life == 0, c.hit) << int(c.state);
    }
}

// A kill belongs to the hit that takes the points from above zero to zero or below. The stat_kind
// of that bullet decides whether and where it is counted: 1 for rounds, 2 for pellets, 0 for
// nobody.
TEST_F(Bullets, KillsAreCountedOnceAndOnlyForThePlayer) {
    Human& v = put_human(0, 0, 0, 5.0f, 2);
    v.hit_points = 10;
    int s = shoot(0, 1.9f, 40, 0);
    // The head hit takes at least 80 of the 10 points left, so this one round raises kills,
    // headshots and rounds on target together.
    shot.bullets[s].stat_kind = 1;
    update_bullets();
    EXPECT_LE(v.hit_points, 0);
    EXPECT_EQ(mission_state.stats.kills, 1);
    EXPECT_EQ(mission_state.stats.headshots, 1);
    EXPECT_EQ(mission_state.stats.rounds_on_target, 1);

    // Still standing until its next update: hit again, but no second kill.
    s = shoot(0, 1.4f, 40, 0);
    shot.bullets[s].stat_kind = 2;
    update_bullets();
    EXPECT_EQ(mission_state.stats.kills, 1);
    EXPECT_EQ(mission_state.stats.pellet_hits, 1);
    EXPECT_EQ(mission_state.stats.pellet_headshots, 0);

    // A computer's bullet kills without counting.
    Human& w = put_human(1, 3, 0, 5.0f, 2);
    w.hit_points = 5;
    // At x = 3 the path is clear of the first victim. The stat_kind stays at the 0 that spawning
    // sets, so neither kills nor rounds on target may move.
    spawn_bullet(3, 1.4f, 4, 0, 0, 8, 40, 40, 0, 1);
    update_bullets();
    EXPECT_LE(w.hit_points, 0);
    EXPECT_EQ(mission_state.stats.kills, 1);
    EXPECT_EQ(mission_state.stats.rounds_on_target, 1);
}

// The same head hit goes to a different pair of counters when stat_kind is 2. The round counters
// must stay at 0, or pellets would distort them.
TEST_F(Bullets, PelletHeadshotsAreCountedApart) {
    put_human(0, 0, 0, 5.0f, 2);
    int s = shoot(0, 1.9f, 24, 0);
    shot.bullets[s].stat_kind = 2;
    update_bullets();
    EXPECT_EQ(mission_state.stats.pellet_hits, 1);
    EXPECT_EQ(mission_state.stats.pellet_headshots, 1);
    EXPECT_EQ(mission_state.stats.headshots, 0);
    EXPECT_EQ(mission_state.stats.rounds_on_target, 0);
}

// The wall's near face is half a unit behind the victim, and the bullet stops in the body. The
// decal must therefore come from a search beyond the hit point, not from the bullet reaching the
// wall.
TEST_F(Bullets, BloodDecalOnTheWallBehindTheVictim) {
    add_box(-2, -1, 5.5f, 2, 3, 6);
    put_human(0, 0, 0, 5.0f, 2);
    shoot(0, 1.4f, 40, 0);
    update_bullets();
    ASSERT_EQ(recorded.decals.size(), 1u);
    const DecalCall& d = recorded.decals[0];
    // The decal is set 0.01 in front of the face, on the victim's side, and its normal points back
    // along the flight.
    EXPECT_NEAR(d.position.z, 5.5f - 0.01f, 1e-4);
    EXPECT_NEAR(d.position.y, 1.4f, 1e-4);
    EXPECT_FLOAT_EQ(d.normal.z, -1.0f);
    EXPECT_FALSE(d.has_velocity);
    // The size grows with the power the bullet had on impact: 0.25 + 0.006 x 40 = 0.49.
    EXPECT_FLOAT_EQ(d.size, 0.25f + 0.006f * 40);
    EXPECT_EQ(d.alpha, 20 + 140);
    EXPECT_EQ(d.alpha_change, -1);
    EXPECT_EQ(d.texture, 14);
    EXPECT_EQ(d.life, -1);
    EXPECT_EQ(d.fade_delay, 160);
}

TEST_F(Bullets, EffectsOffMakeOnlyAPuff) {
    config.effects = 0;
    add_box(-2, -1, 5.5f, 2, 3, 6);
    put_human(0, 0, 0, 5.0f, 2);
    shoot(0, 1.4f, 40, 1);
    update_bullets();
    EXPECT_TRUE(recorded.decals.empty());
    EXPECT_EQ(recorded.particles_with_texture(14), 0);
    // The bullet flies on to the wall, which can add particles of its own. Only the first one is
    // checked, since the body at z = 5 is met before the wall at 5.5.
    ASSERT_FALSE(recorded.particles.empty());
    EXPECT_FLOAT_EQ(recorded.particles[0].size, 0.3f);
    EXPECT_EQ(recorded.particles[0].life, 24);
}

// A wall and the expected end of the flight. The value stop_z counts only when stopped is true,
// and wall_hits is the number of samples that struck the wall, including the one that stopped the
// bullet.
struct WallCase {
    const char* name;
    float z0, z1;           // wall extent along the flight
    int penetrations;
    bool stopped;
    float stop_z;
    int power_after;
    int wall_hits;
};

// Thickness matters only through the samples that fall inside the wall: 5.25 for the thin one,
// 5.25, 5.5 and 5.75 for the thick one. A sample passed through costs one penetration and cuts the
// power by 0.6, truncated: 60, 36, 21, 12. The sample that stops the bullet leaves the power
// alone, so the thick wall with one penetration ends at 36.
TEST_F(Bullets, WallsStopOrAreShotThroughSubStepBySubStep) {
    const WallCase cases[] = {
        {"thin wall, no penetration", 5.1f, 5.4f, 0, true, 5.25f, 60, 1},
        {"thin wall, one penetration", 5.1f, 5.4f, 1, false, 0, 36, 1},
        {"thick wall, one penetration", 5.1f, 5.9f, 1, true, 5.5f, 36, 2},
        {"thick wall, two penetrations", 5.1f, 5.9f, 2, true, 5.75f, 21, 3},
        {"thick wall, three penetrations", 5.1f, 5.9f, 3, false, 0, 12, 3},
    };
    for (const WallCase& c : cases) {
        SetUp();
        add_box(-2, -1, c.z0, 2, 3, c.z1);
        int s = shoot(0, 1.4f, 60, c.penetrations);
        update_bullets();
        const Bullet& b = shot.bullets[s];
        EXPECT_EQ(b.life == 0, c.stopped) << c.name;
        EXPECT_NEAR(b.z, c.stopped ? c.stop_z : 6.0f, 1e-4) << c.name;
        EXPECT_EQ(b.power, c.power_after) << c.name;
        int impact = 0, graze = 0;
        for (const SoundRequest& sc : recorded.sounds) {
            // Volume tells the two kinds of wall sound apart: 80 for a sample inside the wall, 75
            // for a graze.
            if (sc.sound == 4 || sc.sound == 6) (sc.volume == 80 ? impact : graze)++;
        }
        EXPECT_EQ(impact, c.wall_hits) << c.name;
        // The near face at 5.1 also lies between two samples, 5.0 and 5.25. As the second one is
        // inside the wall, this is an impact and must not be reported as a graze too.
        EXPECT_EQ(graze, 0) << c.name;
        int wall_noises = 0;
        // The comparison adds 1 for a live noise of radius 3, which is the wall's; the bands of a
        // human use 4 to 6.
        for (const NoiseEvent& n : shot.noises) wall_noises += n.source != 0 && n.radius == 3.0f;
        EXPECT_EQ(wall_noises, c.wall_hits) << c.name;
    }
}

// No sample falls inside this wall, so the bullet gets through even with no penetration left.
// Having one only softens the loss of power, 0.75 kept instead of 0.55, and it is not spent.
TEST_F(Bullets, FaceBetweenTwoSamplesIsGrazedNotStopping) {
    struct Case {
        int penetrations;
        int power_after;
    } cases[] = {{0, 33}, {1, 45}};  // 60 x 0.55, 60 x 0.75
    for (const Case& c : cases) {
        SetUp();
        add_box(-2, -1, 5.3f, 2, 3, 5.45f);  // thinner than a sub-step, between 5.25 and 5.5
        int s = shoot(0, 1.4f, 60, c.penetrations);
        update_bullets();
        const Bullet& b = shot.bullets[s];
        EXPECT_EQ(b.life, 39);
        EXPECT_EQ(b.penetrations, c.penetrations);
        EXPECT_EQ(b.power, c.power_after);
        // The wall has two faces within the same sub-step, but only the near one at 5.3 gives a
        // sound.
        ASSERT_EQ(recorded.sounds.size(), 1u);
        EXPECT_EQ(recorded.sounds[0].volume, 75);
        EXPECT_NEAR(recorded.sounds[0].z, 5.3f, 1e-4);
        ASSERT_EQ(recorded.particles.size(), 2u);
        EXPECT_NEAR(recorded.particles[0].z, 5.3f, 1e-4);
        // The first particle drifts back towards the shooter and the second onward with the
        // bullet, at a tenth and a fifth of the sub-step.
        EXPECT_FLOAT_EQ(recorded.particles[0].vz, -0.1f * 0.25f);
        EXPECT_FLOAT_EQ(recorded.particles[1].vz, 0.2f * 0.25f);
        EXPECT_EQ(recorded.particles[1].life, 255);
    }
}

// With speed 0 there are no sub-steps and so no hit tests, although the bullet sits inside the
// human's body. It still ages, and dies after exactly 40 updates.
TEST_F(Bullets, SpeedZeroBulletLivesWithoutMovingOrHitting) {
    Human& v = put_human(0, 0, 0, 5.0f, 2);
    int s = shoot(0, 1.4f, 60, 0, 1, 0, 5.0f);
    int noises = 0;
    for (int frame = 0; frame < 40; frame++) {
        EXPECT_NE(shot.bullets[s].life, 0) << frame;
        // Clearing before each update makes the sum count only new noises. A total below 40 over
        // 40 frames proves that at least one frame was silent.
        clear_noise_events();
        update_bullets();
        noises += live_noises();
    }
    EXPECT_EQ(shot.bullets[s].life, 0);
    EXPECT_FLOAT_EQ(shot.bullets[s].z, 5.0f);
    EXPECT_EQ(v.hit_points, 110);
    EXPECT_GT(noises, 0);
    EXPECT_LT(noises, 40);
}

// With life 1 the bullet makes one sub-step instead of ten and ends at 4.25. A full frame would
// have reached the human at 4.75. With life 2 it still makes all ten: 4 + 10 x 0.25 = 6.5.
TEST_F(Bullets, LastFrameMovesOneSubStep) {
    put_human(0, 0, 0, 4.75f, 2);  // two sub-steps ahead
    int s = shoot(0, 1.4f, 60, 0, 1, 10);
    shot.bullets[s].life = 1;
    update_bullets();
    EXPECT_EQ(shot.bullets[s].life, 0);
    EXPECT_NEAR(shot.bullets[s].z, 4.25f, 1e-5);
    EXPECT_EQ(actor_pools.humans[0].hit_points, 110);

    s = shoot(0, 1.4f, 60, 0, 1, 10);
    shot.bullets[s].life = 2;
    put_human(0, 5, 0, 0, 2);  // out of the way
    update_bullets();
    EXPECT_NEAR(shot.bullets[s].z, 6.5f, 1e-5);
}

TEST_F(Bullets, ArticlesWeakenButNeverStopIt) {
    // A can (radius 0.13, 6 points) dies to one bullet; a chair (radius 0.728) is hit on each
    // of the five sub-steps within reach.
    Article& can = actor_pools.articles[0];
    can = {};
    can.x = 0;
    can.y = 1.4f;
    can.z = 4.5f;
    can.hit_points = 6;
    can.type = ARTICLE_CAN;
    Article& chair = actor_pools.articles[1];
    chair = {};
    chair.x = 0;
    chair.y = 1.4f;
    chair.z = 7.0f;
    chair.hit_points = 50;
    chair.type = ARTICLE_CHAIR;
    int s = spawn_bullet(0, 1.4f, 4.0f, 0, 0, 16, 40, 40, 0, 1);
    update_bullets();
    // Destruction stores -25 as a mark; it is not the result of subtracting damage from 6.
    EXPECT_EQ(can.hit_points, -25);
    // power 40 -> 28 at the can; the chair takes 7, 4, 3, 2, 1 as power drops 28, 19, 13, 9, 6.
    EXPECT_EQ(chair.hit_points, 50 - 7 - 4 - 3 - 2 - 1);
    // The power is cut by 0.7 and truncated at each of the six contacts, 28, 19, 13, 9, 6, 4,
    // while penetrations stay at 0 and do not stop the bullet.
    EXPECT_EQ(shot.bullets[s].power, 4);
    EXPECT_EQ(shot.bullets[s].life, 39);
    EXPECT_EQ(shot.bullets[s].penetrations, 0);
    int loud = 0, soft = 0;
    for (const SoundRequest& c : recorded.sounds) (c.volume == 95 ? loud : soft)++;
    EXPECT_EQ(loud, 1);
    EXPECT_EQ(soft, 5);
    EXPECT_EQ(recorded.sounds[0].sound, ARTICLE_TYPES[0].sound);
    EXPECT_EQ(recorded.particles.size(), 12u);
}

// Power is truncated to a whole number, so a product landing a hair under 63 would become 62. The
// choice of 90 exposes a factor held with too little or the wrong precision.
TEST_F(Bullets, PowerIsCutByTheExactDecimalFactors) {
    // 90 x 0.7 is 63 exactly; a leg passed through and an article both leave 63 behind, and
    // the leg damage is 63 plus 0..5.
    Human& h = put_human(0, 0, 0, 5.0f, 2);
    int before = h.hit_points;
    int s = shoot(0, 0.5f, 90, 1);
    update_bullets();
    EXPECT_EQ(shot.bullets[s].power, 63);
    EXPECT_EQ(shot.bullets[s].penetrations, 0);
    EXPECT_GE(before - h.hit_points, 63);
    EXPECT_LE(before - h.hit_points, 68);

    SetUp();
    Article& chair = actor_pools.articles[0];
    chair = {};
    chair.x = 0;
    chair.y = 1.4f;
    chair.z = 4.25f;
    chair.hit_points = 50;
    chair.type = ARTICLE_CHAIR;
    // Speed 1 gives a single sample, right at the chair's centre, so it is hit once: 90 / 4 =
    // 22.5, truncated to 22.
    s = shoot(0, 1.4f, 90, 0, 1, 1);
    update_bullets();
    EXPECT_EQ(chair.hit_points, 50 - 22);
    EXPECT_EQ(shot.bullets[s].power, 63);
}

// The bullet starts at the chair's centre, so a real heading would hit at once. Comparisons with a
// NaN are false, so the test has to accept on "at most"; rejecting on "greater than" would let the
// NaN through as a hit.
TEST_F(Bullets, ABulletWithoutADirectionHitsNoArticle) {
    // A heading that is not a number gives sub-step points that are not numbers: their
    // distance to an article is not "at most" its reach, so nothing is hit.
    Article& chair = actor_pools.articles[0];
    chair = {};
    chair.x = 0;
    chair.y = 1.4f;
    chair.z = 4.0f;
    chair.hit_points = 50;
    chair.type = ARTICLE_CHAIR;
    spawn_bullet(0, 1.4f, 4.0f, std::nanf(""), 0, 8, 40, 40, 0, 1);
    update_bullets();
    EXPECT_EQ(chair.hit_points, 50);
    EXPECT_EQ(recorded.sounds_of(ARTICLE_TYPES[7].sound), 0);
    EXPECT_TRUE(recorded.particles.empty());
}

TEST_F(Bullets, FarFromTheOriginTheRoundedSubStepsStillHit) {
    // At x = 300000 a coordinate moves in steps of 1/32, so every sub-step of 0.2345 along x
    // becomes 0.25 and the samples run 0.16 ahead of the frame's end point by the 11th. A human
    // just beside the 11th sample is hit there.
    const float x0 = 300000.0f, yaw = 1.5707964f, pitch = 0.3551f;
    float cp = std::cos(pitch);
    Vec3 step = {0.25f * cp * std::sin(yaw), 0.25f * std::sin(pitch), 0.25f * cp * std::cos(yaw)};
    Vec3 pos = {x0, 0.3f, 0.0f};
    // The steps are added one at a time to repeat the bullet's own rounding. A single
    // multiplication would round only once, as path_end does.
    for (int k = 0; k < 11; k++) pos = pos + step;
    float path_end = x0 + step.x * 11.0f;
    ASSERT_GT(pos.x - path_end, 0.1f);
    Human& h = put_human(0, pos.x + 0.22f, 0.0f, 0.0f, 2);
    ASSERT_LT(std::fabs(h.x - pos.x), 0.24f);
    // The human is within a body's width of the real sample but further from the straight path's
    // end than any band reaches. Ruling humans out by that path alone would lose this hit.
    ASSERT_GT(h.x - path_end, 0.27f);
    int before = h.hit_points;
    int s = spawn_bullet(x0, 0.3f, 0.0f, yaw, pitch, 11, 40, 40, 0, 1);
    update_bullets();
    EXPECT_LT(h.hit_points, before);
    EXPECT_EQ(shot.bullets[s].life, 0);
    EXPECT_FLOAT_EQ(shot.bullets[s].x, pos.x);
}

// The sound depends on the camera, not the player's body, which stands 10 units away. It needs a
// player and a bullet from another team, and it is played for each sample within range, with no
// limit of one per bullet.
TEST_F(Bullets, NearMissWhistlesPastThePlayersCamera) {
    struct Case {
        int player;  // -1 none
        int bullet_team;
        bool heard;
    } cases[] = {{0, 1, true}, {0, 0, false}, {-1, 1, false}};
    for (const Case& c : cases) {
        SetUp();
        put_human(0, 10, 0, 0, 0);
        mission_state.player_index = c.player;
        mission_state.camera.x = 0.5f;
        mission_state.camera.y = 1.4f;
        mission_state.camera.z = 5.0f;
        shoot(0, 1.4f, 40, 0, c.bullet_team);
        update_bullets();
        // Samples at z = 4.25 .. 6.0, all eight within 1.2 of the camera.
        EXPECT_EQ(recorded.sounds_of(8), c.heard ? 8 : 0) << c.player << c.bullet_team;
        if (c.heard) {
            EXPECT_EQ(recorded.sounds[0].volume, 80);
        }
    }
}

// The angles include values just past pi on either side and more than a full turn, where wrapping
// could produce -180. That value must not come out, as it would be a second name for 180.
TEST_F(Bullets, HitDirectionStaysWithinTheHalfOpenCircle) {
    const float angles[] = {-3.1416f, -3.14159265f, 3.14159265f, 0.0f, 1.5707963f, -1.5707963f,
                            10.0f, -10.0f};
    for (float a : angles) {
        int d = hit_direction_of(a);
        EXPECT_GT(d, -180) << a;
        EXPECT_LE(d, 180) << a;
        float exact = wrapped_angle(a) * 57.29578f;
        EXPECT_LE(std::fabs(d - exact), 1.0f) << a;
    }
    // A quarter turn becomes 1.57 radians, which is 89.95 degrees, and dropping the fraction
    // leaves 89. Truncation goes towards zero, so the negative side gives -89.
    EXPECT_EQ(hit_direction_of(1.5707963f), 89);  // one degree short: hundredths, then truncated
    EXPECT_EQ(hit_direction_of(-1.5707963f), -89);
}

// A source of 0 frees a slot. The five noises past the limit must be dropped, and a slot freed in
// the middle must be the next one filled.
TEST_F(Bullets, NoisePoolFillsLowestFirstDropsWhenFullAndClears) {
    for (int i = 0; i < MAX_NOISES + 5; i++) add_noise_event(float(i), 0, 0, 2.0f, 3);
    EXPECT_EQ(live_noises(), MAX_NOISES);
    EXPECT_FLOAT_EQ(shot.noises[99].x, 99.0f);
    shot.noises[7].source = 0;
    add_noise_event(-1, 0, 0, 4.0f, NOISE_NO_TEAM);
    EXPECT_FLOAT_EQ(shot.noises[7].x, -1.0f);
    EXPECT_EQ(shot.noises[7].source, NOISE_NO_TEAM);
    clear_noise_events();
    EXPECT_EQ(live_noises(), 0);
}

}  // namespace

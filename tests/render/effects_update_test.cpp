// Effects pools and their per-frame rules; no graphics context needed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/shell.h"
#include "mission/world.h"
#include "render/effects.h"
#include "screens/front.h"

namespace {

// Exercises the particle and decal pools in effect_pools by spawning entries, running the update
// functions and reading the pool fields directly. Each test starts from empty pools, with effects
// switched on and the camera at the origin looking along +z. Pools, camera and config are global,
// so a test that needs empty pools again part way repeats world_reset and front_reset itself. The
// draw order is read through order(), and order_plain() works out the same list independently for
// the random comparison.
struct EffectsTest : ::testing::Test {
    void SetUp() override {
        world_reset(WORLD_RUN_KEEP_MAP);
        front_reset();
        config.effects = 1;
        mission_state.camera = Camera{};
    }
};

// A still particle with the given alpha rule and life.
void spawn_plain(float x, float y, float z, uint8_t alpha, int8_t alpha_change, uint8_t life,
                 int8_t texture = 12) {
    spawn_particle(x, y, z, 0, 0.5f, 0, alpha, 0, 0, 0, 0, 0, 0, 0, alpha_change, life, texture);
}

std::vector<int> order() {
    compute_particle_order();
    std::vector<int> out;
    // The bound is inclusive because the order list has one entry more than the pool: with every
    // particle visible, the negative end mark sits at index MAX_PARTICLES.
    for (int k = 0; k <= MAX_PARTICLES; k++) {
        if (effect_pools.particle_order[k] < 0) break;
        out.push_back(effect_pools.particle_order[k]);
    }
    return out;
}

TEST_F(EffectsTest, SpawnStoresEveryFieldWithSpinBeforeGravity) {
    // Each argument has its own value, so two neighbours of the same type that trade places, such
    // as spin and gravity, fail here although they would still compile.
    spawn_particle(1, 2, 3, 0.25f, 0.5f, 7, 200, 0.1f, 0.2f, 0.3f, /*spin*/ 0.05f,
                   /*gravity*/ -0.009f, 0.01f, 3, -8, 20, 14);
    const Particle& p = effect_pools.particles[0];
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, 3);
    EXPECT_FLOAT_EQ(p.angle, 0.25f);
    EXPECT_FLOAT_EQ(p.size, 0.5f);
    EXPECT_EQ(p.shade, 7);
    EXPECT_EQ(p.alpha, 200);
    EXPECT_FLOAT_EQ(p.vx, 0.1f);
    EXPECT_FLOAT_EQ(p.vy, 0.2f);
    EXPECT_FLOAT_EQ(p.vz, 0.3f);
    EXPECT_FLOAT_EQ(p.spin, 0.05f);
    EXPECT_FLOAT_EQ(p.gravity, -0.009f);
    EXPECT_FLOAT_EQ(p.growth, 0.01f);
    EXPECT_EQ(p.shade_change, 3);
    EXPECT_EQ(p.alpha_change, -8);
    EXPECT_EQ(p.life, 20);
    EXPECT_EQ(p.texture, 14);
}

TEST_F(EffectsTest, SpawnTakesLowestFreeSlotAndDropsWhenFull) {
    // x carries the slot number, so a later overwrite of any slot shows up as a wrong x.
    for (int i = 0; i < MAX_PARTICLES; i++) spawn_plain((float)i, 0, 0, 100, 0, 5);
    EXPECT_EQ(effect_pools.particles[MAX_PARTICLES - 1].x, MAX_PARTICLES - 1);
    spawn_plain(-7, 0, 0, 100, 0, 5);  // full: dropped
    for (int i = 0; i < MAX_PARTICLES; i++) EXPECT_EQ(effect_pools.particles[i].x, (float)i);
    // Life 0 is what marks a slot as free. With 37 and 90 both free, the next spawn must land in
    // 37 and leave 90 alone.
    effect_pools.particles[37].life = 0;
    effect_pools.particles[90].life = 0;
    spawn_plain(-7, 0, 0, 100, 0, 5);
    EXPECT_EQ(effect_pools.particles[37].x, -7);
    EXPECT_EQ(effect_pools.particles[90].life, 0);
}

TEST_F(EffectsTest, UpdateMovesWithLastFrameVelocityThenAppliesRates) {
    spawn_particle(0, 1, 0, 0.5f, 0.2f, 250, 100, 0.1f, 0.2f, -0.3f, 0.1f, -0.05f, 0.02f, 10, -5,
                   10, 12);
    update_particles();
    const Particle& p = effect_pools.particles[0];
    EXPECT_FLOAT_EQ(p.x, 0.1f);
    EXPECT_FLOAT_EQ(p.y, 1.2f);   // old vy, gravity acts afterwards
    EXPECT_FLOAT_EQ(p.z, -0.3f);
    EXPECT_FLOAT_EQ(p.vy, 0.15f);
    EXPECT_FLOAT_EQ(p.angle, 0.6f);
    EXPECT_FLOAT_EQ(p.size, 0.22f);
    EXPECT_EQ(p.shade, 4);        // 250 + 10 wraps
    EXPECT_EQ(p.alpha, 95);
    EXPECT_EQ(p.life, 9);
    // The second step moves by the velocity that gravity reduced in the first: 1.2 + 0.15 = 1.35.
    update_particles();
    EXPECT_FLOAT_EQ(p.y, 1.35f);
}

TEST_F(EffectsTest, AlphaRuleEndsParticleInTheSameUpdate) {
    struct Case {
        uint8_t alpha;
        int8_t change;
        uint8_t life;
        bool alive_after_one;
    } cases[] = {
        {10, -12, 255, false},  // would go below 0: gone at once even without a time limit
        {10, -12, 40, false},
        {12, -12, 255, false},  // exactly 0 counts as gone
        {13, -12, 255, true},
        {250, 10, 255, true},   // alpha wraps to 4 but the rule only looks at the sum
    };
    // Emptying the pools for each case puts its particle in slot 0. The rule adds alpha and change
    // as a wide signed number: 13 - 12 = 1 lives on, 10 - 12 = -2 ends, and 250 + 10 = 260 lives
    // on although the stored byte wraps.
    for (const Case& c : cases) {
        world_reset(WORLD_RUN_KEEP_MAP);
        front_reset();
        spawn_plain(0, 0, 1, c.alpha, c.change, c.life);
        update_particles();
        EXPECT_EQ(effect_pools.particles[0].life != 0, c.alive_after_one)
            << int(c.alpha) << " " << int(c.change) << " " << int(c.life);
        // The particle sits at z = 1, in front of the camera, so only its ended life can keep it
        // out of the draw order.
        if (!c.alive_after_one) {
            EXPECT_TRUE(order().empty());
        }
    }
}

TEST_F(EffectsTest, LifeCountsDownExceptUnlimited) {
    spawn_plain(0, 0, 1, 200, 0, 3);
    spawn_plain(0, 0, 1, 200, 0, 255);
    // Life is checked before each update: it reads 3, 2 and 1 here, and the third update brings it
    // to 0.
    for (int f = 0; f < 3; f++) {
        EXPECT_NE(effect_pools.particles[0].life, 0);
        update_particles();
    }
    EXPECT_EQ(effect_pools.particles[0].life, 0);
    // Far more updates than a byte can count, so a life of 255 that did count down would have run
    // out long before the end.
    for (int f = 0; f < 5000; f++) update_particles();
    EXPECT_EQ(effect_pools.particles[1].life, 255);
    EXPECT_EQ(effect_pools.particles[1].alpha, 200);
    world_reset(WORLD_RUN_KEEP_MAP);
    front_reset();
    EXPECT_EQ(effect_pools.particles[1].life, 0);
}

// Depth is measured along the view axis, not as distance from the eye. Particle 2 at (1, 0, 2) is
// about 2.24 away but has depth 2, so it ties with particle 0 and follows it by index.
TEST_F(EffectsTest, DrawOrderIsFarthestFirstWithIndexOrderOnTies) {
    spawn_plain(0, 0, 2, 100, 0, 9);   // 0
    spawn_plain(0, 0, 5, 100, 0, 9);   // 1
    spawn_plain(1, 0, 2, 100, 0, 9);   // 2: same depth as 0 (offset sideways only)
    spawn_plain(0, 3, 5, 100, 0, 9);   // 3: same depth as 1
    spawn_plain(0, 0, 9, 100, 0, 9);   // 4
    EXPECT_EQ(order(), (std::vector<int>{4, 1, 3, 0, 2}));
}

TEST_F(EffectsTest, ParticleAtDepthZeroIsDrawnBehindIsNot) {
    // The camera is turned on purpose: the particle at the eye has a zero offset, which stays
    // exactly 0 under any rotation.
    mission_state.camera = Camera{10, 1, 10, 0.3f, -0.2f, 0};
    spawn_plain(10, 1, 10, 100, 0, 9);        // at the eye: depth exactly 0
    spawn_plain(10, 1, 9.999f, 100, 0, 9);    // slightly behind
    spawn_plain(10, 1, 4, 100, 0, 9);         // far behind
    spawn_plain(10, 1, 10.001f, 100, 0, 9);   // slightly in front
    EXPECT_EQ(order(), (std::vector<int>{3, 0}));
}

TEST_F(EffectsTest, DepthFollowsCameraHeadingAndPitch) {
    // Looking along +x: a particle at +x is in front, one at +z is beside (depth 0).
    mission_state.camera = Camera{0, 0, 0, 1.5707964f, 0, 0};
    spawn_plain(0, 0, 3, 100, 0, 9);
    spawn_plain(4, 0, 0, 100, 0, 9);
    spawn_plain(-4, 0, 0, 100, 0, 9);
    std::vector<int> o = order();
    ASSERT_GE(o.size(), 1u);
    EXPECT_EQ(o[0], 1);
    EXPECT_LE(o.size(), 2u);  // the one at +z is at depth ~0 (in or out by rounding), -x never
    for (int i : o) EXPECT_NE(i, 2);
    // Looking straight up: only what is above counts as in front.
    world_reset(WORLD_RUN_KEEP_MAP);
    front_reset();
    mission_state.camera = Camera{0, 0, 0, 0, 1.5707964f, 0};
    spawn_plain(0, -3, 1, 100, 0, 9);
    spawn_plain(0, 3, 1, 100, 0, 9);
    EXPECT_EQ(order(), (std::vector<int>{1}));
}

TEST_F(EffectsTest, FullPoolOrderListEndsAtCapacity) {
    // Particle i lies at depth 1 + i, so the expected order is the slots exactly reversed.
    for (int i = 0; i < MAX_PARTICLES; i++) spawn_plain(0, 0, 1.0f + i, 100, 0, 9);
    std::vector<int> o = order();
    ASSERT_EQ(o.size(), (size_t)MAX_PARTICLES);
    EXPECT_EQ(o.front(), MAX_PARTICLES - 1);
    EXPECT_EQ(o.back(), 0);
    EXPECT_EQ(effect_pools.particle_order[MAX_PARTICLES], -1);
}

// The draw order as first written: a selection of the farthest, strictly greater, again and
// again, until the farthest left is behind the camera.
std::vector<int> order_plain() {
    std::vector<float> depth(MAX_PARTICLES);
    const Camera& c = mission_state.camera;
    for (int i = 0; i < MAX_PARTICLES; i++) {
        const Particle& p = effect_pools.particles[i];
        Vec3 v{p.x - c.x, p.y - c.y, p.z - c.z};
        rotate_vec_inverse(&v, -c.yaw, -c.pitch, -c.roll);
        // A free slot gets a negative depth, which the selection below treats the same as a
        // particle behind the camera.
        depth[i] = p.life == 0 ? -1.0f : v.z;
    }
    std::vector<int> out;
    while ((int)out.size() < MAX_PARTICLES) {
        int best = 0;
        // Strictly greater keeps the lowest index on ties. Comparisons with a depth that is not a
        // number are false, so such a particle in slot 1 or later is never picked, while one in
        // slot 0 is never beaten: it passes the check below and is drawn first.
        for (int i = 1; i < MAX_PARTICLES; i++)
            if (depth[i] > depth[best]) best = i;
        if (depth[best] < 0.0f) break;
        out.push_back(best);
        // Takes the picked particle out of the later rounds; without this the same one would be
        // chosen until the list is full.
        depth[best] = -1.0f;
    }
    return out;
}

TEST_F(EffectsTest, OrderMatchesThePlainSelectionOnRandomPools) {
    // The fixed seed repeats the same pools on each run, so a round number from a failure message
    // can be run again.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<float> coord(-20, 20);
    for (int round = 0; round < 300; round++) {
        world_reset(WORLD_RUN_KEEP_MAP);
        front_reset();
        // Values in braces are evaluated left to right, which keeps the random draws in a fixed
        // order. Pitch stays within 1 radian either way, and roll is non-zero only in every third
        // round.
        mission_state.camera = Camera{coord(rng), coord(rng), coord(rng), coord(rng), coord(rng) * 0.05f,
                              round % 3 ? 0.0f : coord(rng)};
        int fill = round % 4 == 0 ? MAX_PARTICLES : (int)(rng() % MAX_PARTICLES);
        for (int i = 0; i < fill; i++) {
            // Shared positions give equal depths; a few are not numbers at all.
            bool shared = pick(rng) < 4;
            float x = shared ? 1.0f : coord(rng), y = shared ? 3.0f : coord(rng);
            float z = shared ? 2.0f : coord(rng);
            if (pick(rng) == 0 && round % 5 == 0) x = NAN;
            spawn_plain(x, y, z, 100, 0, 9);
        }
        // Rounds divisible by ten are even, so the loop below sets slot 0 to life 9 when it was
        // filled, and the odd depth really takes part. In odd rounds that loop frees every seventh
        // slot instead.
        if (round % 10 == 0) effect_pools.particles[0].x = NAN;  // not a number in slot 0 as well
        // Holes in the pool as well.
        for (int i = 0; i < fill; i += 7) effect_pools.particles[i].life = round % 2 ? 0 : 9;
        ASSERT_EQ(order(), order_plain()) << "round " << round;
    }
}

// Returns a reference into the pool, so the caller sees later updates. The decal is found by its
// life and fade_delay, so that pair must not already be in use by an earlier slot.
Decal& spawn_wall_decal(int16_t life, int16_t fade_delay, uint8_t alpha, int8_t change,
                        float growth = 0.01f) {
    Vec3 pos{1, 1, 1};
    spawn_decal(pos, nullptr, Vec3{1, 0, 0}, 0, 0.3f, growth, alpha, change, 14, life, fade_delay);
    for (Decal& d : effect_pools.decals)
        if (d.life == life && d.fade_delay == fade_delay) return d;
    return effect_pools.decals[0];
}

TEST_F(EffectsTest, DecalFadeDelayHoldsThenFades) {
    Decal& d = spawn_wall_decal(-1, 150, 200, -2);
    for (int f = 0; f < 150; f++) {
        update_decals();
        ASSERT_EQ(d.alpha, 200) << f;
        ASSERT_FLOAT_EQ(d.size, 0.3f) << f;
    }
    EXPECT_EQ(d.fade_delay, 0);
    update_decals();
    EXPECT_EQ(d.alpha, 198);
    EXPECT_FLOAT_EQ(d.size, 0.31f);
    EXPECT_EQ(d.life, -1);
    // 98 steps of -2 take alpha from 198 to 2. The next step ends the decal by setting life to 0
    // and leaves the stored alpha at 2.
    for (int f = 0; f < 98; f++) update_decals();
    EXPECT_EQ(d.alpha, 2);
    EXPECT_EQ(d.life, -1);
    update_decals();  // 2 - 2 is not above 0: gone at once
    EXPECT_EQ(d.life, 0);
    EXPECT_EQ(d.alpha, 2);
}

TEST_F(EffectsTest, DecalLifeAndVelocity) {
    Vec3 vel{0.1f, 0, -0.2f};
    spawn_decal(Vec3{0, 2, 0}, &vel, Vec3{0, 1, 0}, 0, 0.5f, 0, 255, 0, 14, 3, 0);
    Decal& d = effect_pools.decals[0];
    update_decals();
    EXPECT_FLOAT_EQ(d.position.x, 0.1f);
    EXPECT_FLOAT_EQ(d.position.z, -0.2f);
    EXPECT_EQ(d.life, 2);
    update_decals();
    update_decals();
    EXPECT_EQ(d.life, 0);
    // Twelve slots; the thirteenth request is dropped.
    world_reset(WORLD_RUN_KEEP_MAP);
    front_reset();
    for (int i = 0; i < MAX_DECALS + 1; i++)
        spawn_decal(Vec3{(float)i, 0, 0}, nullptr, Vec3{0, 1, 0}, 0, 0.5f, 0, 255, 0, 14, -1, 0);
    for (int i = 0; i < MAX_DECALS; i++) EXPECT_EQ(effect_pools.decals[i].position.x, (float)i);
}

TEST_F(EffectsTest, EffectsOffFreezesDecalsButNotParticles) {
    Vec3 vel{0.1f, 0, 0};
    spawn_decal(Vec3{0, 0, 0}, &vel, Vec3{0, 1, 0}, 0, 0.5f, 0.1f, 100, -5, 14, 50, 0);
    spawn_plain(0, 0, 1, 100, -5, 50);
    // Switched off only after spawning, so both pools hold an entry. Ten updates take the
    // particle's alpha from 100 to 50 and its life from 50 to 40, while the decal keeps its
    // starting values.
    config.effects = 0;
    for (int f = 0; f < 10; f++) {
        update_decals();
        update_particles();
    }
    const Decal& d = effect_pools.decals[0];
    EXPECT_EQ(d.life, 50);
    EXPECT_EQ(d.alpha, 100);
    EXPECT_FLOAT_EQ(d.size, 0.5f);
    EXPECT_EQ(d.position.x, 0.0f);
    EXPECT_EQ(effect_pools.particles[0].alpha, 50);
    EXPECT_EQ(effect_pools.particles[0].life, 40);
}

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST_F(EffectsTest, DecalAxesLieInTheSurface) {
    struct Case {
        Vec3 normal;
        float angle;
        Vec3 expect_u;  // checked when angle is 0
    } cases[] = {
        {{0, 1, 0}, 0, {0, 0, -1}},
        {{0, -1, 0}, 0, {0, 0, 1}},
        {{1, 0, 0}, 0, {0, 0, -1}},
        {{0, 0, 1}, 0, {1, 0, 0}},
        {{0, 0, -1}, 0, {-1, 0, 0}},
        {{0.6f, 0, 0.8f}, 0, {0.8f, 0, -0.6f}},
        {{0.48f, 0.6f, 0.64f}, 0.7f, {}},
        {{0, 1, 0}, 2.0f, {}},
    };
    // For a level normal the expected first axis is (z, 0, -x), so (0.6, 0, 0.8) gives (0.8, 0,
    // -0.6). That formula gives zero for straight up or down, which is why those normals have
    // cases of their own.
    for (const Case& c : cases) {
        world_reset(WORLD_RUN_KEEP_MAP);
        front_reset();
        spawn_decal(Vec3{}, nullptr, c.normal, c.angle, 1, 0, 255, 0, 14, -1, 0);
        const Decal& d = effect_pools.decals[0];
        EXPECT_NEAR(vec_length(d.axis_u), 1, 1e-4f);
        EXPECT_NEAR(vec_length(d.axis_v), 1, 1e-4f);
        EXPECT_NEAR(dot(d.axis_u, c.normal), 0, 1e-4f);
        EXPECT_NEAR(dot(d.axis_v, c.normal), 0, 1e-4f);
        EXPECT_NEAR(dot(d.axis_u, d.axis_v), 0, 1e-4f);
        if (c.angle == 0) {
            EXPECT_NEAR(d.axis_u.x, c.expect_u.x, 1e-4f);
            EXPECT_NEAR(d.axis_u.y, c.expect_u.y, 1e-4f);
            EXPECT_NEAR(d.axis_u.z, c.expect_u.z, 1e-4f);
        }
    }
    // The angle turns the first axis within the surface.
    world_reset(WORLD_RUN_KEEP_MAP);
    front_reset();
    spawn_decal(Vec3{}, nullptr, Vec3{0, 1, 0}, 1.0f, 1, 0, 255, 0, 14, -1, 0);
    // With angle 0 this normal gives the axis (0, 0, -1), as in the first case above. The dot
    // product of two unit vectors is the cosine of the angle between them, so a turn of 1 radian
    // must give about 0.54.
    EXPECT_NEAR(dot(effect_pools.decals[0].axis_u, Vec3{0, 0, -1}), std::cos(1.0f), 1e-4f);
}

}  // namespace

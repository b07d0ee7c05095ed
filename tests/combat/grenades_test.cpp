// Grenades: throwing into the pool, flight, bounces and their loss, the explosion's effects,
// damage and push with line of sight, articles and the player's kill count.
#include <cmath>

#include "core/slots.h"
#include "world_fixture.h"

namespace {

// Throws grenades into the shared pool and checks their flight, bounces and explosion one
// update_grenades call at a time. Most tests set a velocity or a short fuse straight on the pool
// entry, run the update, and compare the grenade, the humans, the articles and the recorded
// effects with worked values. The blast tests rest on one rule: harm falls off linearly to nothing
// at 7.5 units, and a wall between the grenade and a point shields that point.
class Grenades : public CombatWorld {
protected:
    // A grenade resting at (x, y, z) that explodes in this frame's update.
    static Grenade& about_to_explode(float x, float y, float z, int from_player = 0) {
        // Speed 0 and fuse 1 make it explode exactly at (x, y, z): gravity changes the velocity
        // only after the move, so the first update does not shift it.
        int g = throw_grenade(x, y, z, 0, 0, 0.0f, 1, 1);
        EXPECT_GE(g, 0);
        // A throw resets from_player to 0, so the flag has to be set afterwards.
        actor_pools.grenades[g].from_player = static_cast<uint8_t>(from_player);
        return actor_pools.grenades[g];
    }
    static void floor_box() { add_box(-5, -1, -5, 5, 0, 5); }
};

// Slot 1 is free but still marked as the player's. If the throw did not clear that, a computer's
// grenade could add to the player's kills.
TEST_F(Grenades, ThrowTakesTheLowestFreeSlotAndFailsWhenFull) {
    actor_pools.grenades[0].active = 1;
    actor_pools.grenades[1].from_player = 1;  // left over from an earlier throw
    int g = throw_grenade(1, 2, 3, 1.5707963f, 0.5f, 0.8f, 100, 1);
    ASSERT_EQ(g, 1);
    const Grenade& gr = actor_pools.grenades[1];
    EXPECT_FLOAT_EQ(gr.x, 1);
    EXPECT_FLOAT_EQ(gr.y, 2);
    EXPECT_FLOAT_EQ(gr.z, 3);
    // A yaw of a quarter turn points along +x and a positive pitch points up, so the speed 0.8
    // splits into cosine and sine of the pitch, with nothing left along z.
    EXPECT_NEAR(gr.vx, 0.8f * std::cos(0.5f), 1e-6);
    EXPECT_NEAR(gr.vy, 0.8f * std::sin(0.5f), 1e-6);
    EXPECT_NEAR(gr.vz, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(gr.angle, 1.5707963f + 3.14159265f);
    EXPECT_EQ(gr.fuse, 100);
    EXPECT_EQ(gr.from_player, 0);
    for (Grenade& x : actor_pools.grenades) x.active = 1;
    EXPECT_EQ(throw_grenade(0, 0, 0, 0, 0, 0.8f, 100, 1), -1);
}

TEST_F(Grenades, FlightUnderGravityAndDrag) {
    int g = throw_grenade(0, 5, 0, 0, 0, 0.0f, 100, 1);
    actor_pools.grenades[g].vx = 0.1f;
    update_grenades();
    const Grenade& gr = actor_pools.grenades[g];
    EXPECT_FLOAT_EQ(gr.x, 0.1f);
    EXPECT_FLOAT_EQ(gr.y, 5.0f);
    EXPECT_FLOAT_EQ(gr.vx, 0.1f * 0.98f);
    EXPECT_FLOAT_EQ(gr.vy, -0.017f * 0.98f);
    EXPECT_EQ(gr.fuse, 99);
    EXPECT_TRUE(recorded.sounds.empty());
}

// A start just above the floor and a velocity that would carry the grenade through it in one move.
// For example, 0.3 - 0.5 ends at -0.2.
struct BounceCase {
    const char* name;
    Vec3 start, v;
    Vec3 want_v;     // after the bounce, before gravity and drag
    bool sound;
};

// The share of speed kept falls with the angle to the surface: close to 0.7 when grazing, 0.5 at
// 45 degrees, 0.3 head-on. The sound depends on the speed before the bounce, so the 45 degree case
// is heard: 0.3 on both axes makes 0.42, above 0.4.
TEST_F(Grenades, BounceLosesMoreSpeedTheMoreHeadOn) {
    const BounceCase cases[] = {
        // Head-on keeps 0.3 of the speed; loud above 0.4.
        {"head-on 0.5", {0, 0.3f, 0}, {0, -0.5f, 0}, {0, 0.15f, 0}, true},
        {"head-on 0.3", {0, 0.2f, 0}, {0, -0.3f, 0}, {0, 0.09f, 0}, false},
        // At 45 degrees half the speed is kept, mirrored at the floor.
        {"45 degrees", {0, 0.1f, 0}, {0.3f, -0.3f, 0}, {0.15f, 0.15f, 0}, true},
    };
    for (const BounceCase& c : cases) {
        SetUp();
        floor_box();
        int g = throw_grenade(c.start.x, c.start.y, c.start.z, 0, 0, 0, 100, 1);
        Grenade& gr = actor_pools.grenades[g];
        gr.vx = c.v.x;
        gr.vy = c.v.y;
        gr.vz = c.v.z;
        update_grenades();
        // The move is undone: the grenade stays on the side it came from.
        EXPECT_FLOAT_EQ(gr.x, c.start.x) << c.name;
        EXPECT_FLOAT_EQ(gr.y, c.start.y) << c.name;
        // Gravity and drag still act in the frame of the bounce, so the checks undo them, drag
        // first, to get back the bounce's own result.
        EXPECT_NEAR(gr.vx / 0.98f, c.want_v.x, 1e-5) << c.name;
        EXPECT_NEAR(gr.vy / 0.98f + 0.017f, c.want_v.y, 1e-5) << c.name;
        EXPECT_NEAR(gr.vz / 0.98f, c.want_v.z, 1e-5) << c.name;
        ASSERT_EQ(recorded.sounds_of(11), c.sound ? 1 : 0) << c.name;
        if (c.sound) {
            EXPECT_EQ(recorded.sounds[0].volume, 85);
            // The sound is placed where the undone move would have ended, not where the grenade
            // stays.
            EXPECT_NEAR(recorded.sounds[0].y, c.start.y + c.v.y, 1e-5) << c.name;
        }
    }
}

// The path meets the floor at little more than 2 degrees, so the loss is near its smallest. The
// speed of 0.5 is what makes it heard, however shallow the contact.
TEST_F(Grenades, GrazingBounceKeepsNearlySevenTenths) {
    floor_box();
    int g = throw_grenade(0, 0.01f, 0, 0, 0, 0, 100, 1);
    Grenade& gr = actor_pools.grenades[g];
    gr.vx = 0.5f;
    gr.vy = -0.02f;
    update_grenades();
    float kx = (gr.vx / 0.98f) / 0.5f;
    float ky = (gr.vy / 0.98f + 0.017f) / 0.02f;
    EXPECT_GT(kx, 0.68f);
    EXPECT_LT(kx, 0.7f);
    EXPECT_NEAR(kx, ky, 1e-3);  // both components scaled alike, the vertical one reversed
    EXPECT_EQ(recorded.sounds_of(11), 1);
}

TEST_F(Grenades, ExplosionEffectsSoundAndNoise) {
    int g = throw_grenade(1, 2, 3, 0, 0, 0, 3, 1);
    update_grenades();
    update_grenades();
    // A fuse of 3 means two quiet updates and the explosion in the third.
    EXPECT_EQ(actor_pools.grenades[g].active, 1);
    EXPECT_TRUE(recorded.particles.empty());
    update_grenades();
    EXPECT_EQ(actor_pools.grenades[g].active, 0);

    ASSERT_EQ(recorded.particles.size(), 6u);
    const int textures[6] = {TEX_MUZZLE_FLASH, TEX_SMOKE, TEX_SMOKE, TEX_SMOKE, TEX_SMOKE, TEX_SMOKE};
    const int lives[6] = {2, 50, 120, 100, 100, 255};
    const float spins[6] = {0, 0, 0, 0.017453289f, -0.017453289f, 0};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(recorded.particles[i].texture, textures[i]) << i;
        EXPECT_EQ(recorded.particles[i].life, lives[i]) << i;
        EXPECT_FLOAT_EQ(recorded.particles[i].spin, spins[i]) << i;
        // The particles may be scattered a little around the grenade, so only closeness is
        // checked.
        EXPECT_NEAR(recorded.particles[i].x, 1.0f, 0.07f) << i;
    }
    EXPECT_EQ(recorded.particles[1].shade, 220);
    EXPECT_FLOAT_EQ(recorded.particles[5].growth, 0.5f);
    ASSERT_EQ(recorded.sounds.size(), 1u);
    EXPECT_EQ(recorded.sounds[0].sound, 7);
    EXPECT_EQ(recorded.sounds[0].volume, 100);
    ASSERT_EQ(live_noises(), 1);
    EXPECT_FLOAT_EQ(shot.noises[0].radius, 8.0f);
    EXPECT_EQ(shot.noises[0].source, NOISE_NO_TEAM);
    // The slot is already free, but its position stays readable. Noise and grenade must agree on
    // the fallen height, not the 2.0 of the throw.
    EXPECT_FLOAT_EQ(shot.noises[0].y, actor_pools.grenades[g].y);  // where it lay after falling
    EXPECT_LT(actor_pools.grenades[g].y, 2.0f);
}

struct BlastCase {
    const char* name;
    Vec3 grenade;
    Vec3 wall0, wall1;
    int damage;
    float push_x;
};

// A human is struck at two points, legs at 0.2 and chest at 1.8 above the feet, each with its own
// line of sight and its own truncated damage. Two units away the legs take 5.5 x 11.33 = 62 and
// the chest 5.5 x 14 = 77. The walls are cut so that the slanted line to one point is blocked
// while the level line to the other is free.
TEST_F(Grenades, BlastAtTwoUnitsAndWallsBetween) {
    const BlastCase cases[] = {
        // The wall shields the chest: only the legs point, 2 units away, counts.
        {"legs only", {2, 0.2f, 0}, {1, 0.6f, -1}, {1.2f, 3, 1}, 62, -5.5f * 0.021333333f},
        // The wall shields the legs: only the chest point, 2 units away.
        {"chest only", {2, 1.8f, 0}, {1, -1, -1}, {1.2f, 1.3f, 1}, 77, -5.5f * 0.016f},
        // Nothing between, both points: legs 5.5 x 11.33, chest sqrt(2^2 + 1.6^2) away.
        {"both", {2, 0.2f, 0}, {10, 10, 10}, {11, 11, 11},
         62 + int((7.5f - std::sqrt(4 + 1.6f * 1.6f)) * 14.000001f), 0},
        {"out of reach", {7.6f, 0.2f, 0}, {10, 10, 10}, {11, 11, 11}, 0, 0},
    };
    for (const BlastCase& c : cases) {
        SetUp();
        add_box(c.wall0.x, c.wall0.y, c.wall0.z, c.wall1.x, c.wall1.y, c.wall1.z);
        Human& h = put_human(0, 0, 0, 0, 1);
        about_to_explode(c.grenade.x, c.grenade.y, c.grenade.z);
        update_grenades();
        EXPECT_EQ(110 - h.hit_points, c.damage) << c.name;
        // A push_x of 0 means the push is not checked here, as in the case where both points add
        // to it.
        if (c.push_x != 0) {
            EXPECT_NEAR(h.vx, c.push_x, 1e-6) << c.name;
            EXPECT_NEAR(h.vy, 0.0f, 1e-6) << c.name;
        }
        if (c.damage > 0) {
            EXPECT_GE(h.hit_direction, 89) << c.name;  // the grenade lay to the +x side
            EXPECT_LE(h.hit_direction, 90) << c.name;
        } else {
            // No hit yields -180, as directions lie above it up to 180, so it shows that the field
            // was left untouched.
            EXPECT_EQ(h.hit_direction, -180) << c.name;
            EXPECT_FLOAT_EQ(h.vx, 0.0f) << c.name;
        }
    }
}

// The setting swaps the look of the two particles a struck human adds, one for each point hit, but
// not their number. The first six belong to the explosion itself and come before them.
TEST_F(Grenades, BlastParticlesFollowTheEffectsSetting) {
    for (int effects = 0; effects < 2; effects++) {
        SetUp();
        config.effects = static_cast<uint8_t>(effects);
        put_human(0, 0, 0, 0, 1);
        about_to_explode(1, 1, 0);
        update_grenades();
        ASSERT_EQ(recorded.particles.size(), 6u + 2u) << effects;
        for (int i = 6; i < 8; i++) {
            const ParticleCall& p = recorded.particles[i];
            EXPECT_EQ(p.texture, effects ? 14 : 12);
            EXPECT_FLOAT_EQ(p.size, effects ? 0.2f : 0.4f);
            EXPECT_EQ(p.life, 255);
        }
        EXPECT_FLOAT_EQ(recorded.particles[6].y, 0.2f);  // legs first, then the chest
        EXPECT_FLOAT_EQ(recorded.particles[7].y, 1.8f);
    }
}

TEST_F(Grenades, HurtsEveryTeamAndTheThrowerAndCountsThePlayersKillsOnce) {
    mission_state.player_index = 0;
    Human& thrower = put_human(0, 1, 0, 0, 0);
    // The blast would take more than the usual 110 points at this distance. The thrower has to
    // survive, so that the single kill counted below can only be the enemy's.
    thrower.hit_points = 1000;
    Human& enemy = put_human(1, -1, 0, 0, 1);
    enemy.hit_points = 10;
    Human& dying = put_human(2, 0, 0, 1, 1);
    dying.state = HUMAN_DYING;
    dying.hit_points = -5;
    Human& dead = put_human(3, 0, 0, -1, 1);
    dead.state = HUMAN_DEAD;
    dead.hit_points = -5;
    about_to_explode(0, 0.5f, 0, 1);
    update_grenades();
    EXPECT_LT(thrower.hit_points, 1000);
    EXPECT_GT(thrower.vx, 0.0f);  // pushed away from the grenade
    EXPECT_LE(enemy.hit_points, 0);
    EXPECT_LT(enemy.vx, 0.0f);
    // Unlike bullets, the blast still hurts and pushes a falling body. Its points were already
    // below zero, so it adds no kill, and a dead one is not touched at all.
    EXPECT_LT(dying.hit_points, -5);
    EXPECT_GT(dying.vz, 0.0f);
    EXPECT_EQ(dead.hit_points, -5);
    EXPECT_EQ(mission_state.stats.kills, 1);

    // A computer's grenade kills without counting.
    Human& other = put_human(4, 5, 0, 5, 1);
    other.hit_points = 10;
    about_to_explode(5, 0.5f, 5, 0);
    update_grenades();
    EXPECT_LE(other.hit_points, 0);
    EXPECT_EQ(mission_state.stats.kills, 1);
}

// Articles have a single point and the same 7.5 reach. They stand at the grenade's own height, so
// the distances are simply those on the ground: at 6 units 1.5 x 13.33 gives 20, and at 8 nothing
// is left.
TEST_F(Grenades, ArticlesInReachAreDamagedOrDestroyed) {
    add_box(-3, -1, 2, 3, 3, 2.5f);  // shields the article at z = 4
    struct Place {
        float x, z;
        int8_t type, hp;
        int want;
    } places[] = {
        {1, 0, 0, 6, -25},            // a can a unit away: destroyed
        {6, 0, 7, 50, 50 - 20},       // a chair 6 units away: trunc(1.5 x 13.33)
        {8, 0, 7, 50, 50},            // out of reach
        {0, 4, 7, 50, 50},            // behind the wall
    };
    for (int i = 0; i < 4; i++) {
        Article& a = actor_pools.articles[i];
        a = {};
        a.x = places[i].x;
        a.y = 0.5f;
        a.z = places[i].z;
        a.type = places[i].type;
        a.hit_points = places[i].hp;
    }
    about_to_explode(0, 0.5f, 0);
    update_grenades();
    for (int i = 0; i < 4; i++) EXPECT_EQ(actor_pools.articles[i].hit_points, places[i].want) << i;
    int article_sounds = 0;
    // Volume 92 marks an article struck by a blast. Two are expected, the can and the near chair,
    // so the shielded and the distant one must stay silent.
    for (const SoundRequest& s : recorded.sounds) article_sounds += s.volume == 92;
    EXPECT_EQ(article_sounds, 2);
    EXPECT_EQ(recorded.sounds[0].sound, ARTICLE_TYPES[0].sound);
}

}  // namespace

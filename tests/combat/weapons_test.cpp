// Weapon handling of one human: rates, reloads, spreads, scopes, grenades, the shotgun, the
// fire mode, switching and dropping.
#include <cmath>

#include "world_fixture.h"

namespace {

// One unit of spread in radians, 0.15 degrees; the sniper test turns whole-number spread draws
// into bullet angles with it.
constexpr float SPREAD_STEP = 0.0026179934f;

// The pools, mission state and recorders are globals, so a fixture object holds nothing itself.
// SetUp clears them before each test, and tests that loop over cases reset again inside the loop
// so that one case's bullets, sounds or player index do not leak into the next.
class Weapons : public CombatWorld {};

// The delay is read after the weapon step, so the firing frame already shows 4. It then counts 3,
// 2, 1, and the step that uses up the last 1 fires again: frames 0, 4, 8 and 12, which takes 30
// rounds to 26.
TEST_F(Weapons, Mp5HeldFiresEveryFourthFrame) {
    Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_MP5, 30, 0);
    h.controls = CTRL_FIRE;
    std::vector<int> shots;
    std::vector<int> delays;
    for (int frame = 0; frame < 13; frame++) {
        int before = h.rounds[0];
        weapon_frame(0);
        if (h.rounds[0] != before) shots.push_back(frame);
        delays.push_back(h.fire_delay);
    }
    EXPECT_EQ(shots, (std::vector<int>{0, 4, 8, 12}));
    EXPECT_EQ(delays, (std::vector<int>{4, 3, 2, 1, 4, 3, 2, 1, 4, 3, 2, 1, 4}));
    EXPECT_EQ(h.rounds[0], 26);
    // weapon_frame steps the weapon alone and does not move or age bullets, so all four are still
    // in the pool.
    EXPECT_EQ(live_bullets(), 4);
}

// The trigger as the controls give it frame by frame (1 held, 0 let go, r let go and pressed
// again within the frame, as the AI does), and the frames that fire.
TEST_F(Weapons, SemiAutomaticsFireOncePerPressAutomaticsWhileHeld) {
    // The pistol cases rest on a five-frame delay. Tapped, it fires at 0, loses the presses at 2
    // and 4, has the trigger up at 5 and fires at 6; the next free press would come after the
    // string ends. Pressed too soon, the press at 2 is lost and holding on past frame 5 does not
    // bring it back.
    struct Case {
        const char* what;
        int weapon;
        const char* trigger;
        std::vector<int> shots;
    } cases[] = {
        {"automatic held", WEAPON_MP5, "111111111", {0, 4, 8}},
        {"semi-automatic held", WEAPON_M92F, "111111111", {0}},
        {"semi-automatic tapped", WEAPON_M92F, "101010101010", {0, 6}},
        // A press while the weapon is still busy is lost, not kept for later.
        {"semi-automatic pressed too soon", WEAPON_M92F, "1011111111", {0}},
        {"semi-automatic pressed anew each frame", WEAPON_M92F, "rrrrrrrrrrr", {0, 5, 10}},
        {"grenade held", WEAPON_GRENADE, "111111111111111111111111111111111111111", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // put_human zeroes the whole human, so the latch and fire delay left by the previous case
        // are gone.
        Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, c.weapon, 30, 30);
        std::vector<int> shots;
        // The string's terminating zero ends the loop, so its length sets the number of frames.
        for (int frame = 0; c.trigger[frame]; frame++) {
            const char t = c.trigger[frame];
            // Releasing before the fire bit is set below makes this frame count as a new press,
            // although the controls show no frame with the trigger up.
            if (t == 'r') release_trigger(h);
            if (t == '0') h.controls &= ~CTRL_FIRE;
            // The bit has to be set again on every held frame because the latch step may have
            // removed it on the frame before.
            if (t == '1' || t == 'r') h.controls |= CTRL_FIRE;
            const int rounds = h.rounds[0];
            // A throw can leave the rounds in hand unchanged when the next grenade comes from the
            // spare, so grenade slot 0 becoming active counts as a shot too.
            const int thrown = actor_pools.grenades[0].active;
            weapon_frame(0);
            if (h.rounds[0] != rounds || actor_pools.grenades[0].active != thrown) shots.push_back(frame);
            // The controls keep only what fired: the fire bit of a trigger held since its
            // press is taken out, and the latch says the trigger is still held.
            EXPECT_EQ(h.fire_latch, t == '0' ? 0 : 1) << frame;
        }
        EXPECT_EQ(shots, c.shots);
        // Empties the bullet and grenade pools, so slot 0 is inactive again when the next case
        // watches it.
        world_reset(WORLD_RUN);
    }
}

// Runs the full human update, not just weapon_frame, and takes a change in the victim's hit points
// as the sign of a blow.
TEST_F(Weapons, ZombieStrikesOncePerPress) {
    Human& z = put_human(0, 0, 0, 0, 1, HUMAN_ZOMBIE1);
    // The victim stands a quarter unit ahead along +z, which is where yaw 0 looks, on another team
    // and turned by pi to face the zombie.
    Human& victim = put_human(1, 0, 0, 0.25f, 2);
    victim.yaw = 3.14159265f;
    // No human is the player, so both are updated as AI humans.
    mission_state.player_index = -1;
    // Both kept in place (no floor, and the separation pushes them apart) frame after frame.
    auto strike = [&](uint16_t controls) {
        z.x = z.y = z.z = 0;
        victim.x = victim.y = 0;
        victim.z = 0.25f;
        z.controls = controls;
        const int before = victim.hit_points;
        update_humans();
        return victim.hit_points != before;
    };
    int blows = 0;
    // Each strike call returns true or false and is added as 1 or 0: eight held frames must give a
    // single blow.
    for (int frame = 0; frame < 8; frame++) blows += strike(CTRL_FIRE);
    EXPECT_EQ(blows, 1);
    // This frame with the trigger up clears the latch; without it the next call would be a
    // continued hold and would not strike.
    EXPECT_FALSE(strike(0));
    EXPECT_TRUE(strike(CTRL_FIRE));
}

TEST_F(Weapons, ShotSpawnsBulletSoundNoiseAndEffects) {
    Human& h = put_human(3, 1.0f, 2.0f, 3.0f, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_MP5, 30, 0);
    h.controls = CTRL_FIRE;
    weapon_frame(3);

    // One bullet from the eye point with the weapon's values.
    ASSERT_EQ(live_bullets(), 1);
    const Bullet& b = shot.bullets[0];
    EXPECT_FLOAT_EQ(b.x, 1.0f);
    // The eye is 1.9 above the feet: 2.0 + 1.9.
    EXPECT_FLOAT_EQ(b.y, 3.9f);
    EXPECT_FLOAT_EQ(b.z, 3.0f);
    EXPECT_EQ(b.speed, 10);
    EXPECT_EQ(b.life, 40);
    EXPECT_EQ(b.power, 44);
    EXPECT_EQ(b.penetrations, 0);
    EXPECT_EQ(b.team, 1);
    EXPECT_EQ(b.stat_kind, 0);  // not the player
    // The statistics count the player's shots alone, and SetUp leaves the world without a player.
    EXPECT_EQ(mission_state.stats.rounds_fired, 0);

    // The shot sound at the muzzle: offset (0.08, 0.15, 0.68) above the shoulder pivot.
    ASSERT_EQ(recorded.sounds.size(), 1u);
    EXPECT_EQ(recorded.sounds[0].sound, 0);
    EXPECT_EQ(recorded.sounds[0].volume, 92);
    // Yaw and pitch are zero, so the muzzle offset adds straight onto the world axes: x 1 + 0.08,
    // z 3 + 0.68, and y from the shoulder pivot 1.6 above the feet.
    EXPECT_NEAR(recorded.sounds[0].x, 1.08f, 1e-4);
    EXPECT_NEAR(recorded.sounds[0].y, 2.0f + 1.6f + 0.15f, 1e-4);
    EXPECT_NEAR(recorded.sounds[0].z, 3.68f, 1e-4);

    ASSERT_EQ(live_noises(), 1);
    EXPECT_FLOAT_EQ(shot.noises[0].radius, 12.0f);
    // A noise stores team + 1, so that 0 can mark a free slot: team 1 gives 2, and team 4 in the
    // silenced test gives 5.
    EXPECT_EQ(shot.noises[0].source, 2);

    // Flash, two smokes, shell case.
    ASSERT_EQ(recorded.particles.size(), 4u);
    const ParticleCall& flash = recorded.particles[0];
    EXPECT_EQ(flash.texture, 13);
    // The flash grows with the weapon's power, here 44, which gives 0.132.
    EXPECT_FLOAT_EQ(flash.size, 44 * 0.003f);
    EXPECT_EQ(flash.alpha, 160);
    EXPECT_EQ(flash.life, 1);
    EXPECT_EQ(recorded.particles[1].texture, 12);
    EXPECT_EQ(recorded.particles[1].life, 12);
    EXPECT_EQ(recorded.particles[1].alpha_change, -12);
    EXPECT_NEAR(recorded.particles[1].vz, 0.015f, 1e-6);   // along the aim (0, 0, 1)
    EXPECT_NEAR(recorded.particles[1].vy, 0.002f, 1e-6);
    EXPECT_EQ(recorded.particles[2].life, 10);
    EXPECT_NEAR(recorded.particles[2].vz, 0.045f, 1e-6);
    const ParticleCall& shell_case = recorded.particles[3];
    EXPECT_EQ(shell_case.texture, 15);
    EXPECT_EQ(shell_case.life, 25);
    EXPECT_FLOAT_EQ(shell_case.gravity, -0.015f);
    EXPECT_NEAR(shell_case.x, 1.08f, 1e-4);                 // eject offset (0.08, 0.12, 0.35)
    EXPECT_NEAR(shell_case.y, 2.0f + 1.6f + 0.12f, 1e-4);
    EXPECT_NEAR(shell_case.vx, 7 * 0.012f, 1e-5);           // thrown to the side

    // Recoil of an unscoped weapon: spread grows, then recovers one step at the end.
    EXPECT_EQ(h.spread, 0 + 6 - 1);
    // The arms rise half a degree per unit of kick, 3 degrees here. weapon_frame halves the arm
    // pitch before the weapon step, so this frame's kick is still whole.
    EXPECT_FLOAT_EQ(h.arm_pitch, 6 * 0.008726645f);
}

// Compare with the open MP5 shot: the noise reaches 3 units instead of 12, and the flash has a
// fixed small size and lower alpha instead of one scaled by power.
TEST_F(Weapons, SilencedShotIsQuietAndSmall) {
    Human& h = put_human(0, 0, 0, 0, 4, 8, WEAPON_MP5SD, 30, 0);
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    EXPECT_FLOAT_EQ(shot.noises[0].radius, 3.0f);
    EXPECT_EQ(shot.noises[0].source, 5);
    ASSERT_FALSE(recorded.particles.empty());
    EXPECT_FLOAT_EQ(recorded.particles[0].size, 0.06f);
    EXPECT_EQ(recorded.particles[0].alpha, 120);
}

TEST_F(Weapons, EmptyMagazineOrBusyStateDoesNotFire) {
    struct Case {
        int rounds;
        uint8_t state;
    } cases[] = {{0, HUMAN_READY}, {5, HUMAN_RELOADING}, {5, HUMAN_SWITCHING}};
    for (const Case& c : cases) {
        // Run again by hand because gtest calls it once per test, while the bullet and sound
        // checks need an empty world for each case.
        SetUp();
        Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_MP5, c.rounds, 0);
        h.state = c.state;
        h.controls = CTRL_FIRE;
        weapon_frame(0);
        // The cast makes gtest print the state as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(h.rounds[0], c.rounds) << int(c.state);
        EXPECT_EQ(live_bullets(), 0);
        EXPECT_TRUE(recorded.sounds.empty());
    }
}

TEST_F(Weapons, PlayerShotIsCountedEvenWhenTheBulletPoolIsFull) {
    mission_state.player_index = 0;
    Human& h = put_human(0, 0, 0, 0, 0, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_M92F, 15, 0);
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    EXPECT_EQ(mission_state.stats.rounds_fired, 1);
    // An ordinary shot of the player carries 1, a shotgun pellet 2, and a bullet of anyone else 0.
    EXPECT_EQ(shot.bullets[0].stat_kind, 1);

    // A bullet slot is in use while its life is not 0, so this fills the pool.
    for (Bullet& b : shot.bullets) b.life = 5;
    // With the marks wiped, a second shot that overwrote a slot would show up as a 1 in the last
    // check.
    for (Bullet& b : shot.bullets) b.stat_kind = 0;
    // Without this the second press would fall within the pistol's delay and be lost.
    h.fire_delay = 0;
    release_trigger(h);  // and pressed again
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    // The round is spent and counted although no bullet could be placed: 15, 14, 13.
    EXPECT_EQ(h.rounds[0], 13);
    EXPECT_EQ(mission_state.stats.rounds_fired, 2);
    for (const Bullet& b : shot.bullets) EXPECT_EQ(b.stat_kind, 0);
}

// Magazine and spare before the reload, then the values wanted after it.
struct ReloadCase {
    int rounds, spare;
    int want_rounds, want_spare;
};

// A reload throws away what is left in the magazine and takes up to 30 from the spare. So 12/60
// becomes 30/30 and the 12 are lost, 12/10 even ends with fewer in the magazine at 10/0, and a
// full 30/30 may still reload to 30/0.
TEST_F(Weapons, ReloadTakesItsFramesAndRefillsFromSpare) {
    const ReloadCase cases[] = {{12, 60, 30, 30}, {12, 10, 10, 0}, {30, 30, 30, 0}, {0, 45, 30, 15}};
    for (const ReloadCase& c : cases) {
        SetUp();
        Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_MP5, c.rounds, c.spare);
        h.controls = CTRL_RELOAD;
        weapon_frame(0);
        h.controls = CTRL_FIRE;  // no shots while reloading
        // With the call above this makes 50 steps, frames 0 to 49, and the reload must still be
        // running after the last of them.
        for (int frame = 1; frame < 50; frame++) weapon_frame(0);
        EXPECT_EQ(h.state, HUMAN_RELOADING);
        // Minus 20 degrees. The pitch is halved before each step, so the full value shows that the
        // reload sets it anew every frame.
        EXPECT_FLOAT_EQ(h.arm_pitch, -0.34906578f);
        // The magazine changes on the last frame of the reload and not at its start.
        EXPECT_EQ(h.rounds[0], c.rounds);
        // An MP5 fires while held, so a trigger still down could shoot on the frame the reload
        // ends and upset the counts.
        h.controls = 0;
        weapon_frame(0);  // frame 50
        EXPECT_EQ(h.state, HUMAN_READY) << c.rounds << "/" << c.spare;
        EXPECT_EQ(h.rounds[0], c.want_rounds) << c.rounds << "/" << c.spare;
        EXPECT_EQ(h.spare[0], c.want_spare) << c.rounds << "/" << c.spare;
        EXPECT_EQ(live_bullets(), 0);
    }
}

// The first human has a weapon but no spare, the second has spare rounds but no weapon; both must
// stay Ready.
TEST_F(Weapons, ReloadNeedsSpareRoundsAndAWeapon) {
    Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_MP5, 3, 0);
    h.controls = CTRL_RELOAD;
    weapon_frame(0);
    EXPECT_EQ(h.state, HUMAN_READY);
    Human& g = put_human(1, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_NONE, 0, 30);
    g.controls = CTRL_RELOAD;
    weapon_frame(1);
    EXPECT_EQ(g.state, HUMAN_READY);
}

// The k-th value (from 1) the game's generator gives after srand(seed).
int nth_rand(uint32_t seed, int k) {
    uint32_t saved = random_state.rand_state;
    game::srand(seed);
    int r = 0;
    for (int i = 0; i < k; i++) r = game::rand();
    random_state.rand_state = saved;
    return r;
}

// The player's PSG1 off the scope gets a spread of 20 on top of the movement spread. On the scope,
// or in the hands of an AI, the shot goes exactly where the human aims.
TEST_F(Weapons, SniperWithoutScopeFiresFromTheHip) {
    // Flash and two smokes draw three angles; then the two aiming errors.
    struct Case {
        bool player;
        int scope_on;
        int move_spread;
        int want_s;  // spread + movement spread of the draws
    } cases[] = {{true, 0, 0, 20}, {true, 0, 3, 23}, {true, 1, 0, 0}, {false, 0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        Human& h = put_human(0, 0, 0, 0, 1, 4, WEAPON_PSG1, 5, 0);
        if (c.player) mission_state.player_index = 0;
        mission_state.scope_on = c.scope_on;
        h.spread = 0;
        h.move_spread = static_cast<int8_t>(c.move_spread);
        h.controls = CTRL_FIRE;
        // Seeded directly before the shot, after SetUp and its own seed, so that the draws of the
        // shot count from 1.
        game::srand(777);
        weapon_frame(0);
        int s = c.want_s;
        // For s = 20 the draw modulo 41, less 20, lies in -20 to 20, which is up to 3 degrees
        // either way. For s = 0 the modulo by 1 gives 0, an exact shot. The fourth draw goes to
        // pitch and the fifth to yaw.
        float e1 = (nth_rand(777, 4) % (2 * s + 1) - s) * SPREAD_STEP;
        float e2 = (nth_rand(777, 5) % (2 * s + 1) - s) * SPREAD_STEP;
        EXPECT_FLOAT_EQ(shot.bullets[0].pitch, e1) << c.player << c.scope_on << c.move_spread;
        EXPECT_FLOAT_EQ(shot.bullets[0].yaw, e2) << c.player << c.scope_on << c.move_spread;
        // The sniper kick lifts the aim by 2.4 to 3.6 degrees and never grows the spread.
        EXPECT_GE(h.pitch, 2.39f * DEG);
        EXPECT_LE(h.pitch, 3.61f * DEG);
        // The 20 stays in the spread and loses one step of recovery, hence 19. The movement spread
        // widens the shot but is not stored, so the case with 3 ends at 19 as well.
        EXPECT_EQ(h.spread, c.want_s >= 20 ? 19 : 0);
    }
}

// The scope flag belongs to the player, so an AI firing with it set is treated as unscoped.
// Unscoped, the spread goes 2 + 7 - 1 = 8 and the aim stays put; scoped, the spread remains 2 and
// the kick lifts the aim instead.
TEST_F(Weapons, ScopedAugDoesNotGrowThePlayersSpread) {
    struct Case {
        bool player;
        int scope_on;
        int want_spread;
        bool kicked;
    } cases[] = {{true, 1, 2, true}, {true, 0, 8, false}, {false, 1, 8, false}};
    for (const Case& c : cases) {
        SetUp();
        Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_AUG, 30, 0);
        if (c.player) mission_state.player_index = 0;
        mission_state.scope_on = c.scope_on;
        h.spread = 2;
        h.controls = CTRL_FIRE;
        weapon_frame(0);
        EXPECT_EQ(h.spread, c.want_spread) << c.player << c.scope_on;
        if (c.kicked) {
            EXPECT_GE(h.pitch, 1.19f * DEG);
            EXPECT_LE(h.pitch, 2.01f * DEG);
        } else {
            EXPECT_FLOAT_EQ(h.pitch, 0.0f);
        }
        // The arms jump by 3.5 degrees in all three cases, whichever way the recoil is handled.
        EXPECT_FLOAT_EQ(h.arm_pitch, 7 * 0.008726645f);
    }
}

TEST_F(Weapons, LastGrenadeLeavesTheHandsEmpty) {
    mission_state.player_index = 0;
    Human& h = put_human(0, 1, 0, 2, 0, 28, WEAPON_GRENADE, 1, 0);
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    const Grenade& g = actor_pools.grenades[0];
    ASSERT_EQ(g.active, 1);
    EXPECT_EQ(g.fuse, 100);
    EXPECT_EQ(g.from_player, 1);
    EXPECT_FLOAT_EQ(g.x, 1.0f);
    EXPECT_FLOAT_EQ(g.y, 1.9f);
    // Checks the length of the velocity, so the test does not depend on how the throw is split
    // between forward and up.
    EXPECT_NEAR(std::sqrt(g.vx * g.vx + g.vy * g.vy + g.vz * g.vz), 0.8f, 1e-5);
    // With neither rounds nor spare left, the slot itself is cleared.
    EXPECT_EQ(h.weapon[0], WEAPON_NONE);
    EXPECT_EQ(h.rounds[0], 0);
    // Plus 20 degrees, the opposite sign to the pose for reloading and switching.
    EXPECT_FLOAT_EQ(h.arm_pitch, 0.34906578f);
    // A grenade is marked as the player's but is not a round fired.
    EXPECT_EQ(mission_state.stats.rounds_fired, 0);
}

TEST_F(Weapons, NextGrenadeIsInHandAtOnceAndThrownAfter35Frames) {
    Human& h = put_human(0, 0, 0, 0, 2, 28, WEAPON_GRENADE, 1, 2);
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    EXPECT_EQ(h.weapon[0], WEAPON_GRENADE);
    EXPECT_EQ(h.rounds[0], 1);
    EXPECT_EQ(h.spare[0], 1);
    EXPECT_EQ(actor_pools.grenades[0].from_player, 0);  // not the player's
    std::vector<int> throws;
    for (int frame = 1; frame <= 71; frame++) {
        // The sum is watched because the next grenade moves from the spare into the hand at once
        // and the rounds alone can stay at 1. The total goes from 3 to 2 on frame 0, to 1 on frame
        // 35 and to 0 on frame 70.
        int before = h.rounds[0] + h.spare[0];
        release_trigger(h);  // pressed anew every frame, as the AI does
        h.controls = CTRL_FIRE;
        weapon_frame(0);
        if (h.rounds[0] + h.spare[0] != before) throws.push_back(frame);
    }
    EXPECT_EQ(throws, (std::vector<int>{35, 70}));
    EXPECT_EQ(h.weapon[0], WEAPON_NONE);
    // Three throws fill slots 0, 1 and 2, since weapon_frame does not update grenades and none of
    // them goes off and frees its slot.
    EXPECT_EQ(actor_pools.grenades[2].active, 1);
}

TEST_F(Weapons, ShotgunCountsOneShotForSixPellets) {
    mission_state.player_index = 0;
    Human& h = put_human(0, 0, 0, 0, 0, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_M1, 7, 0);
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    EXPECT_EQ(mission_state.stats.rounds_fired, 1);
    EXPECT_EQ(h.rounds[0], 6);
    ASSERT_EQ(live_bullets(), 6);
    // The later, wider half of the pellets flies slower.
    const int speeds[6] = {9, 9, 9, 8, 8, 8};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(shot.bullets[i].stat_kind, 2) << i;
        EXPECT_EQ(shot.bullets[i].power, 24) << i;
        EXPECT_EQ(shot.bullets[i].speed, speeds[i]) << i;
    }
    // With no aiming error the pellets sit on a widening spiral around the aim point: the
    // ring radius grows by 0.0122173 - k x 0.0013963 from one pellet to the next.
    float radius[6];
    // The human aims along yaw 0 and pitch 0, so a bullet's own angles are its offset from the aim
    // point.
    for (int i = 0; i < 6; i++) radius[i] = std::hypot(shot.bullets[i].yaw, shot.bullets[i].pitch);
    // The first pellet lies at most 0.09 degrees off the aim, in steps of 0.01; the last term
    // allows for float rounding.
    EXPECT_LE(radius[0], 9 * 0.00017453288f + 1e-6f);
    // In degrees the steps are 0.70, 0.62, 0.54, 0.46 and 0.38, so the last pellet lies 2.7
    // degrees further out than the first.
    for (int k = 0; k < 5; k++) {
        EXPECT_NEAR(radius[k + 1] - radius[k], 0.012217302f - k * 0.0013962631f, 1e-5) << k;
    }
    // The whole blast kicks once, by 18, and not once per pellet.
    EXPECT_EQ(h.spread, 0 + 18 - 1);
}

TEST_F(Weapons, ShotgunOfAnAiIsNotCounted) {
    Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_M1, 7, 0);
    h.controls = CTRL_FIRE;
    weapon_frame(0);
    EXPECT_EQ(mission_state.stats.rounds_fired, 0);
    ASSERT_EQ(live_bullets(), 6);
    for (int i = 0; i < 6; i++) EXPECT_EQ(shot.bullets[i].stat_kind, 0);
}

TEST_F(Weapons, FireModeTogglesOnlyTheGlock18InAnyAliveState) {
    struct Case {
        int weapon;
        uint8_t state;
        int want;
    } cases[] = {
        {WEAPON_GLOCK18_SEMI, HUMAN_READY, WEAPON_GLOCK18_FULL},
        {WEAPON_GLOCK18_FULL, HUMAN_READY, WEAPON_GLOCK18_SEMI},
        {WEAPON_GLOCK18_SEMI, HUMAN_RELOADING, WEAPON_GLOCK18_FULL},
        {WEAPON_GLOCK18_FULL, HUMAN_SWITCHING, WEAPON_GLOCK18_SEMI},
        {WEAPON_MP5, HUMAN_READY, WEAPON_MP5},
        {WEAPON_NONE, HUMAN_READY, WEAPON_NONE},
        {WEAPON_GRENADE, HUMAN_READY, WEAPON_GRENADE},
    };
    for (const Case& c : cases) {
        SetUp();
        Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, c.weapon, 7, 11);
        h.state = c.state;
        // Keeps the reloading and switching cases in the middle of their state, so the mode change
        // is what gets tested.
        h.state_timer = 1;
        h.controls = CTRL_FIRE_MODE;
        weapon_frame(0);
        EXPECT_EQ(h.weapon[0], c.want) << c.weapon << " " << int(c.state);
        // The two modes are separate weapon ids sharing one magazine: only the id changes.
        EXPECT_EQ(h.rounds[0], 7);
        EXPECT_EQ(h.spare[0], 11);
    }
}

TEST_F(Weapons, SwitchFlipsTheSlotAndRaisesTheWeaponForTenFrames) {
    mission_state.player_index = 0;
    mission_state.scope_on = 1;
    Human& h = put_human(0, 0, 0, 0, 0, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_M92F, 15, 0);
    h.weapon[1] = WEAPON_MP5;
    h.rounds[1] = 30;
    h.controls = CTRL_SWITCH;
    weapon_frame(0);
    EXPECT_EQ(h.slot, 1);
    EXPECT_EQ(h.state, HUMAN_SWITCHING);
    EXPECT_EQ(mission_state.scope_on, 0);
    // The pose is set in the frame of the switch itself.
    EXPECT_FLOAT_EQ(h.arm_pitch, -20 * DEG);
    h.controls = CTRL_FIRE | CTRL_SWITCH;  // neither fires nor switches back while switching
    // Nine more steps, still switching; the step after them, on frame 10, ends it.
    for (int frame = 1; frame < 10; frame++) weapon_frame(0);
    EXPECT_EQ(h.state, HUMAN_SWITCHING);
    EXPECT_EQ(h.slot, 1);
    EXPECT_EQ(live_bullets(), 0);
    // Both buttons are let go before the final step, so that the return to Ready cannot run
    // straight into a shot or another switch.
    h.controls = 0;
    weapon_frame(0);
    EXPECT_EQ(h.state, HUMAN_READY);
    // The spread is clamped to the new weapon's limits.
    EXPECT_EQ(h.spread, 2);
}

TEST_F(Weapons, DropEmptiesTheSlotOnlyWhenReady) {
    Human& h = put_human(0, 1.0f, 2.0f, 3.0f, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_MP5, 12, 60);
    h.state = HUMAN_RELOADING;
    h.controls = CTRL_DROP;
    weapon_frame(0);
    EXPECT_EQ(h.weapon[0], WEAPON_MP5);
    // Weapon 0 marks a pickup slot as unused.
    EXPECT_EQ(actor_pools.pickups[0].weapon, 0);
    h.state = HUMAN_READY;
    // The drop bit is still set from above, so the change to Ready alone lets the drop happen.
    weapon_frame(0);
    EXPECT_EQ(h.weapon[0], WEAPON_NONE);
    EXPECT_EQ(h.rounds[0], 0);
    EXPECT_EQ(h.spare[0], 0);
    EXPECT_EQ(h.spread, 0);  // empty hands: spread limits 0

    // Thrown half a unit ahead at shoulder height, facing back, moving along the aim.
    const WeaponPickup& p = actor_pools.pickups[0];
    EXPECT_EQ(p.weapon, WEAPON_MP5);
    EXPECT_EQ(p.rounds, 12);
    EXPECT_EQ(p.spare, 60);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 3.6f);
    // Aim along +z: 3.0 + 0.5 ahead, with the height 2.0 + 1.6 and the angle equal to yaw 0 plus
    // pi.
    EXPECT_FLOAT_EQ(p.z, 3.5f);
    EXPECT_NEAR(p.angle, 3.14159265f, 1e-6);
    EXPECT_NEAR(p.vz, 0.15f, 1e-6);
    EXPECT_NEAR(p.vx, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(p.vy, 0.0f);

    // Nothing more to drop from empty hands.
    weapon_frame(0);
    // The first pickup still holds slot 0, so a second drop would have appeared in slot 1.
    EXPECT_EQ(actor_pools.pickups[1].weapon, 0);
}

TEST_F(Weapons, DeathDropsBothWeapons) {
    Human& h = put_human(0, 1.0f, 0.0f, 2.0f, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_M92F, 15, 30);
    h.weapon[1] = WEAPON_MP5;
    h.rounds[1] = 9;
    drop_weapons_on_death(0);
    EXPECT_EQ(h.weapon[0], WEAPON_NONE);
    EXPECT_EQ(h.weapon[1], WEAPON_NONE);
    // Slot 0 is dropped first. The second weapon's spare was not set, so it is the 0 from
    // put_human.
    const int weapons[2] = {WEAPON_M92F, WEAPON_MP5}, rounds[2] = {15, 9}, spares[2] = {30, 0};
    for (int i = 0; i < 2; i++) {
        const WeaponPickup& p = actor_pools.pickups[i];
        EXPECT_EQ(p.weapon, weapons[i]) << i;
        EXPECT_EQ(p.rounds, rounds[i]) << i;
        EXPECT_EQ(p.spare, spares[i]) << i;
        EXPECT_FLOAT_EQ(p.y, 1.6f) << i;
        float speed = std::hypot(p.vx, p.vz);
        // The throw is random: speed is 0.03 plus 0 to 9 hundredths, and the upward part is 0 to
        // 19 hundredths.
        EXPECT_GE(speed, 0.03f - 1e-6f) << i;
        EXPECT_LE(speed, 0.12f + 1e-6f) << i;
        EXPECT_GE(p.vy, 0.0f) << i;
        EXPECT_LE(p.vy, 0.19f + 1e-6f) << i;
    }
    // Empty slots make no pickup; a weapon id from a bad file is cleared without being dropped.
    h.weapon[0] = 99;
    // Both slots were emptied by the first call, so the bad id is all this one can find.
    drop_weapons_on_death(0);
    EXPECT_EQ(h.weapon[0], WEAPON_NONE);
    EXPECT_EQ(actor_pools.pickups[2].weapon, 0);
}

// Which slots are filled must not change how many random numbers a death uses, or everything drawn
// afterwards would shift.
TEST_F(Weapons, DeathDrawsTheThrowOfAnEmptySlotToo) {
    // Slot 0 empty, slot 1 an MP5: the empty slot spends its four draws (vy, speed, direction,
    // angle) before the MP5 draws its own.
    Human& h = put_human(0, 1.0f, 0.0f, 2.0f, 1, HUMAN_SOLDIER_GREEN_MAC10, WEAPON_NONE, 0, 0);
    h.weapon[1] = WEAPON_MP5;
    h.rounds[1] = 9;
    h.spare[1] = 30;
    game::srand(4242);
    drop_weapons_on_death(0);
    uint32_t after = random_state.rand_state;

    game::srand(4242);
    // Skips the four draws of empty slot 0.
    for (int k = 0; k < 4; k++) game::rand();
    // Separate statements fix the order of the draws: upward speed, ground speed, direction,
    // angle.
    float vy = (game::rand() % 20) * 0.01f;
    float speed = 0.03f + (game::rand() % 10) * 0.01f;
    float direction = (game::rand() % 360) * DEG;
    float angle = (game::rand() % 360) * DEG;
    // Equal states prove that the death used exactly eight draws, four for each slot.
    EXPECT_EQ(random_state.rand_state, after);

    // Pickups are filled from the first free one, so the weapon of slot 1 lands in pickup 0.
    const WeaponPickup& p = actor_pools.pickups[0];
    EXPECT_EQ(p.weapon, WEAPON_MP5);
    EXPECT_EQ(actor_pools.pickups[1].weapon, 0);
    EXPECT_FLOAT_EQ(p.vy, vy);
    EXPECT_FLOAT_EQ(p.vx, std::sin(direction) * speed);
    EXPECT_FLOAT_EQ(p.vz, std::cos(direction) * speed);
    EXPECT_FLOAT_EQ(p.angle, angle);
    EXPECT_EQ(h.weapon[0], WEAPON_NONE);
    EXPECT_EQ(h.weapon[1], WEAPON_NONE);

    // Two empty slots still spend eight draws.
    game::srand(99);
    drop_weapons_on_death(0);
    after = random_state.rand_state;
    game::srand(99);
    for (int k = 0; k < 8; k++) game::rand();
    EXPECT_EQ(random_state.rand_state, after);
    EXPECT_EQ(actor_pools.pickups[1].weapon, 0);
}

// Fire, drop and reload are asked for together, and an id outside the weapon table must turn all
// three into nothing, leaving the rounds as they were.
TEST_F(Weapons, OutOfRangeWeaponIdIsEmptyHands) {
    Human& h = put_human(0, 0, 0, 0, 1, HUMAN_SOLDIER_GREEN_MAC10, 0, 30, 30);
    h.weapon[0] = 40;
    h.controls = CTRL_FIRE | CTRL_DROP | CTRL_RELOAD;
    weapon_frame(0);
    EXPECT_EQ(live_bullets(), 0);
    EXPECT_EQ(h.state, HUMAN_READY);
    EXPECT_EQ(h.rounds[0], 30);
}

}  // namespace

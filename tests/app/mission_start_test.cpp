/*
 * Runs start_mission against small map and point files written to disk, then reads the global
 * state it leaves: the mission state, the actor, shot and effect pools, the skins and the loaded
 * points. The fixture gives each test a scratch folder as the current directory, because the map
 * files are opened by relative path. A test writes its point records first, since the start reads
 * them, and seeds the game's random generator when it has to predict a draw. The last part builds
 * a walled arena, steps the world for thousands of frames with generated keys, and compares a hash
 * of the outcome between two runs with equal seeds.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "actors/actors.h"
#include "app/controls.h"
#include "app/mission_start.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/pointer.h"
#include "render/effects.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

// Corners 0 to 3 go round the top face and 4 to 7 repeat the same x and z for the bottom face, so
// corner k + 4 lies straight under corner k.
Block floor_box() {
    // Top at y = 0 (file units: 40 x 40 world units, one unit thick).
    Block b{};
    const float xs[4] = {-200, 200, 200, -200};
    const float zs[4] = {-200, -200, 200, 200};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = xs[k];
        b.corner_z[k] = b.corner_z[k + 4] = zs[k];
        b.corner_y[k] = 0;
        b.corner_y[k + 4] = -10;
    }
    return b;
}

// Takes positions in world units and stores file units, ten to one, so x = 1.5 is stored as 15;
// the angle goes in unscaled, in radians. The four small fields are signed bytes, so a count above
// 127 has to be passed as its negative twin: 200 rounds are written as 200 - 256 = -56.
PointRecord rec(int kind, int p1, int p2, int number, float x = 0, float y = 0, float z = 0,
                float angle = 0) {
    return PointRecord{x * 10, y * 10, z * 10, angle, static_cast<int8_t>(kind),
                       static_cast<int8_t>(p1), static_cast<int8_t>(p2),
                       static_cast<int8_t>(number)};
}

// Each test runs in a scratch game folder holding mission 0's map folder.
class Start : public ::testing::Test {
protected:
    // The order matters: the scratch folder must be current before the relative data/map0 paths
    // are created, and the global state is reset before the mission choice is filled in, so
    // nothing left by an earlier test in the same process decides the result.
    void SetUp() override {
        old_dir_ = std::filesystem::current_path();
        // mkdtemp overwrites the X characters with the name it picked, so this has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/stellgard_start_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
        std::filesystem::create_directories("data/map0");
        char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
        Block floor = floor_box();
        ASSERT_EQ(write_block_map("data/map0/temp.bd1", names, &floor, 1), 1);

        world_reset(WORLD_RUN);
        front_reset();
        std::memset(&config, 0, sizeof config);
        config.mouse_sensitivity = 20;
        front.running = 1;
        front.demo_mission = 0;  // the map0 files written above, as demo and as the choice
        front.mission_choice = 0;
        front.mission_files = mission_files(0);
        menu.addon_mode = 0;
        // A fixed seed keeps the random draws the same from run to run, also in tests that don't
        // seed for themselves.
        game::srand(7);
    }
    // Steps out of the scratch folder before deleting it, and passes an error code so that a
    // failed removal doesn't throw.
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Replaces the point file, so a test can call it again between two starts. Records keep their
    // order, and tests use that order to index point_file.points. It returns void because the
    // ASSERT macros need that.
    void write_points(const std::vector<PointRecord>& r) {
        ASSERT_EQ(write_point_file("data/map0/tr.pd1", r.data(), static_cast<int>(r.size())), 1);
    }
    std::filesystem::path old_dir_, dir_;
};

// Every field is first set to something other than its expected value, so a check can't pass just
// because the field was untouched. The pool entries sit at scattered slots such as 7, 3 and 8,
// which catches a reset that clears only the first one.
TEST_F(Start, ResetsTheStateOfThePreviousRun) {
    write_points({});
    front.game_state = GAME_RESULT;
    mission_state.play_fade = 300;
    mission_state.mission_result = MISSION_FAILURE;
    mission_state.mission_frames = 99;
    mission_state.camera = Camera{1, 2, 3, 4, 5, 6};
    mission_state.stats.kills = 4;
    mission_state.first_person = 0;
    mission_state.scope_on = 1;
    actor_pools.humans[7].state = HUMAN_DEAD;
    actor_pools.pickups[3].weapon = WEAPON_M4;
    actor_pools.articles[2].hit_points = 5;
    actor_pools.grenades[1].active = 1;
    shot.bullets[4].life = 10;
    shot.noises[0].source = 2;
    effect_pools.particles[8].life = 9;
    effect_pools.decals[1].life = 9;
    point_file.current_message = 5;
    // Away from the middle, so that 320, 240 below can only come from the start itself.
    pointer_set(10, 10);
    start_mission(START_DEMO);
    EXPECT_EQ(point_file.current_message, -1);  // the new mission's messages, none shown yet
    EXPECT_EQ(front.game_state, GAME_PLAYING);
    EXPECT_EQ(mission_state.play_fade, 0);
    EXPECT_EQ(mission_state.mission_result, MISSION_RUNNING);
    EXPECT_EQ(mission_state.mission_frames, 0);
    EXPECT_FLOAT_EQ(mission_state.camera.x, 0.0f);
    EXPECT_FLOAT_EQ(mission_state.camera.roll, 0.0f);
    EXPECT_EQ(mission_state.stats.kills, 0);
    EXPECT_EQ(mission_state.first_person, 1);
    EXPECT_EQ(mission_state.scope_on, 0);
    EXPECT_FLOAT_EQ(mission_state.look_scale, 0.2f);
    EXPECT_EQ(actor_pools.humans[7].state, HUMAN_FREE);
    EXPECT_EQ(actor_pools.pickups[3].weapon, 0);
    EXPECT_EQ(actor_pools.articles[2].hit_points, 0);
    EXPECT_EQ(actor_pools.grenades[1].active, 0);
    EXPECT_EQ(shot.bullets[4].life, 0);
    EXPECT_EQ(shot.noises[0].source, 0);
    EXPECT_EQ(effect_pools.particles[8].life, 0);
    EXPECT_EQ(effect_pools.decals[1].life, 0);
    int x, y;
    pointer_position(&x, &y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    EXPECT_EQ(loaded_map.block_count, 1);
    EXPECT_EQ(front.running, 1);
}

// Reseeds with the same number after the start and repeats the draws to work out the exact
// position and heading of the first human. That holds only while the start makes no other draw
// before them.
TEST_F(Start, HumansWithJitterAndThePlayer) {
    write_points({
        rec(4, 3, 2, 40),                      // setup: type 3, team 2
        rec(1, 40, 5, 1, 1.0f, 0.5f, 2.0f, 0.3f),
        rec(1, 40, -1, 0, 4.0f, 0.0f, 4.0f, 0.0f),  // the player
        rec(3, 0, -1, 5),                      // a path point with number 5
    });
    uint32_t seed = 99;
    game::srand(seed);
    start_mission(START_DEMO);
    // Reproduce the draws: heading, z, then x.
    game::srand(seed);
    // Initialisers in one declaration run left to right, so r1, r2 and r3 are the first, second
    // and third draw.
    int r1 = game::rand(), r2 = game::rand(), r3 = game::rand();
    const Human& a = actor_pools.humans[0];
    EXPECT_EQ(a.state, HUMAN_READY);
    EXPECT_EQ(a.type, 3);
    EXPECT_EQ(a.team, 2);
    // The remainder less 100 runs from -100 to 100, a shift of at most 0.01 units. A draw of 250
    // gives 49 - 100 = -51, so x would be 1 - 0.0051 = 0.9949.
    EXPECT_NEAR(a.x, 1.0f + (r3 % 201 - 100) * 0.0001f, 1e-6f);
    EXPECT_NEAR(a.z, 2.0f + (r2 % 201 - 100) * 0.0001f, 1e-6f);
    // The point lies at 0.5; the human is placed 0.01 above it.
    EXPECT_NEAR(a.y, 0.51f, 1e-6f);
    // The factor is a hundredth of a degree in radians, so -80 to 80 turns the heading by at most
    // 0.8 degrees either way.
    EXPECT_NEAR(a.yaw, 0.3f + (r1 % 161 - 80) * 0.00017453289f, 1e-6f);
    EXPECT_EQ(a.ai_point, 3);  // the link to number 5, resolved to point 3
    EXPECT_EQ(a.weapon[1], 10);
    // The setup record takes index 0 in the point file, so human k comes from point k + 1. This
    // checks only the limits of the jitter, which also covers the second human, whose draws aren't
    // repeated above.
    for (int k = 0; k < 2; k++) {
        const Human& h = actor_pools.humans[k];
        const Point& p = point_file.points[k + 1];
        EXPECT_LE(std::fabs(h.x - p.x), 0.01f + 1e-6f);
        EXPECT_LE(std::fabs(h.z - p.z), 0.01f + 1e-6f);
        EXPECT_LE(std::fabs(h.yaw - p.angle), 0.8f * 0.017453289f + 1e-6f);
    }
    // The point numbered 0 is the second human point, so the player stands in slot 1.
    EXPECT_EQ(mission_state.player_index, 1);
    // The spawn points now hold the slots of their humans.
    EXPECT_EQ(point_file.points[1].number, 0);
    EXPECT_EQ(point_file.points[2].number, 1);
}

TEST_F(Start, PlayerDesignation) {
    // Two points numbered 0: the later one wins; none at all leaves the player as it was.
    write_points({rec(4, 13, 0, 40), rec(1, 40, -1, 0, 1, 0, 0), rec(1, 40, -1, 0, 3, 0, 0),
                  rec(1, 40, -1, 9, 5, 0, 0)});
    start_mission(START_DEMO);
    // The three humans take slots 0, 1 and 2, and the points numbered 0 are the first two of them,
    // so the later one is slot 1.
    EXPECT_EQ(mission_state.player_index, 1);
    write_points({rec(4, 13, 0, 40), rec(1, 40, -1, 7, 1, 0, 0)});
    // Only one human is spawned here, in slot 0, so 55 can't come from the start and must have
    // been left alone.
    mission_state.player_index = 55;
    start_mission(START_DEMO);
    EXPECT_EQ(mission_state.player_index, 55);
}

// A kind-6 point spawns a human through its setup just as kind 1 does. Type 3 gets weapon 10 in
// its second slot in HumansWithJitterAndThePlayer, so the zeros here come from the kind of the
// point and not from the type.
TEST_F(Start, KindSixEmptiesTheSecondSlot) {
    write_points({rec(4, 3, 0, 40), rec(6, 40, -1, 2)});
    start_mission(START_DEMO);
    const Human& h = actor_pools.humans[0];
    EXPECT_EQ(h.weapon[0], 3);
    EXPECT_EQ(h.rounds[0], 15);
    EXPECT_EQ(h.weapon[1], 0);
    EXPECT_EQ(h.rounds[1], 0);
    EXPECT_EQ(h.spare[1], 0);
}

TEST_F(Start, HumanPointsBeyondAFullPoolSpawnNobody) {
    // 96 humans fill the pool; the player's point and a kind-6 point come after them.
    std::vector<PointRecord> r = {rec(4, 3, 0, 40)};
    // Spaced 0.3 apart from x = -14, the 96 humans end at 95 * 0.3 - 14 = 14.5, still on the
    // floor, which reaches 20.
    for (int k = 0; k < MAX_HUMANS; k++) r.push_back(rec(1, 40, -1, 1, k * 0.3f - 14, 0, 0));
    r.push_back(rec(6, 40, -1, 0, 5, 0, 5));
    r.push_back(rec(6, 40, -1, 2, 6, 0, 6));
    write_points(r);
    mission_state.player_index = 7;
    start_mission(START_DEMO);
    // Unlike a file without any point numbered 0, a player's point that finds no slot does change
    // the index: 7 becomes -1.
    EXPECT_EQ(mission_state.player_index, -1);
    // The setup is point 0 and the humans are points 1 to MAX_HUMANS, so the two late points
    // follow at MAX_HUMANS + 1 and + 2.
    EXPECT_EQ(point_file.points[MAX_HUMANS + 1].number, -1);
    EXPECT_EQ(point_file.points[MAX_HUMANS + 2].number, -1);
    // Nobody already standing lost a weapon to the points that found no slot.
    for (const Human& h : actor_pools.humans) EXPECT_NE(h.weapon[1], 0);
}

// For kind 2 the first parameter is the weapon and the second the total rounds: one magazine is
// loaded at most and the rest is spare. For kind 7 both parameters are weapons, and one draw picks
// between them.
TEST_F(Start, WeaponPointsSplitTheirRounds) {
    write_points({
        rec(2, 1, 75, 1, 1, 0, 0),   // MP5, 75 rounds: 30 loaded, 45 spare
        rec(2, 1, 20, 1, 2, 0, 0),   // 20 rounds: all loaded
        rec(2, 12, -56, 1, 3, 0, 0), // M249, 200 rounds (the byte read unsigned)
        rec(7, 2, 10, 1, 4, 0, 0),   // PSG1 or AK47, with two spare magazines
    });
    game::srand(3);
    start_mission(START_DEMO);
    EXPECT_EQ(actor_pools.pickups[0].weapon, 1);
    EXPECT_EQ(actor_pools.pickups[0].rounds, 30);
    EXPECT_EQ(actor_pools.pickups[0].spare, 45);
    EXPECT_EQ(actor_pools.pickups[1].rounds, 20);
    EXPECT_EQ(actor_pools.pickups[1].spare, 0);
    EXPECT_EQ(actor_pools.pickups[2].rounds, 100);
    EXPECT_EQ(actor_pools.pickups[2].spare, 100);
    // The choice for the kind-7 point is expected to be the first draw after seeding. An odd draw
    // takes the second weapon, 10, and an even one the first, 2.
    game::srand(3);
    int r = game::rand();
    int w = (r & 1) ? 10 : 2;
    EXPECT_EQ(actor_pools.pickups[3].weapon, w);
    EXPECT_EQ(actor_pools.pickups[3].rounds, WEAPON_SPECS[w].magazine);
    EXPECT_EQ(actor_pools.pickups[3].spare, 2 * WEAPON_SPECS[w].magazine);
    EXPECT_EQ(actor_pools.pickups[0].falling, 1);
    EXPECT_FLOAT_EQ(actor_pools.pickups[0].vx, 0.0f);
}

// The start overwrites a point's number with the slot of its article, so 30 becomes 0. The second
// parameter decides the height: with 1 the article drops from y = 3 to the floor, with 0 it stays
// at 3.
TEST_F(Start, ArticlePointsHoldTheirSlot) {
    write_points({rec(5, 0, 1, 30, 1, 3, 1), rec(5, 7, 0, 31, 2, 3, 2), rec(5, 12, 0, 32),
                  rec(5, 0, 0, 33)});
    start_mission(START_DEMO);
    EXPECT_EQ(point_file.points[0].number, 0);
    EXPECT_NEAR(actor_pools.articles[0].y, 0.1f, 1e-5f);  // set down on the floor
    EXPECT_EQ(point_file.points[1].number, 1);
    EXPECT_FLOAT_EQ(actor_pools.articles[1].y, 3.0f);
    // The add-on row without a file makes no article: its slot is used by the next one.
    EXPECT_EQ(point_file.points[2].number, 2);
    EXPECT_EQ(point_file.points[3].number, 2);
    EXPECT_EQ(actor_pools.articles[2].hit_points, 6);
}

// Four humans of three types need only two skins. Texture slots are handed out from 20 upward in
// order of first use, and -1 marks a skin that has none.
TEST_F(Start, SkinsAreLoadedOncePerSkin) {
    write_points({rec(4, 2, 0, 40), rec(4, 3, 0, 41), rec(4, 13, 0, 42),
                  rec(1, 40, -1, 1), rec(1, 41, -1, 2), rec(1, 42, -1, 3), rec(1, 40, -1, 4)});
    start_mission(START_DEMO);
    // Types 2 and 3 share skin 1; type 13 wears skin 23.
    EXPECT_EQ(skins.texture_slot[1], 20);
    EXPECT_EQ(skins.texture_slot[23], 21);
    int used = 0;
    for (int8_t s : skins.texture_slot) used += s != -1;
    EXPECT_EQ(used, 2);
}

TEST_F(Start, MoreThanTenSkinsLeaveTheRestUntextured) {
    std::vector<PointRecord> r;
    // Types with eleven different skins.
    const int types[11] = {0, 2, 5, 7, 8, 9, 10, 11, 13, 14, 15};
    for (int k = 0; k < 11; k++) r.push_back(rec(4, types[k], 0, 40 + k));
    // Humans spawn in the order of the types, so type 15 asks for its skin last and is the one
    // left without a slot.
    for (int k = 0; k < 11; k++) r.push_back(rec(1, 40 + k, -1, 1));
    write_points(r);
    start_mission(START_DEMO);
    int used = 0;
    for (int8_t s : skins.texture_slot) used += s != -1;
    EXPECT_EQ(used, 10);
    EXPECT_EQ(skins.texture_slot[HUMAN_TYPES[15].skin], -1);
}

TEST_F(Start, BadPointsAreSkipped) {
    write_points({
        rec(4, 50, 0, 40),          // setup with a type past the table
        rec(1, 40, -1, 1),          // ... so no human here
        rec(4, -3, 0, 41),
        rec(6, 41, -1, 1),
        rec(1, 77, -1, 1),          // a link to no point: raw 77, outside the points
        rec(2, 30, 10, 1),          // no weapon 30
        rec(2, -2, 10, 1),
        rec(7, 40, 60, 1),          // neither random weapon exists
        rec(5, 20, 0, 1),           // no article kind 20
        rec(5, -1, 0, 1),
        rec(4, 13, 0, 42),
        rec(1, 42, -1, 0),          // the one good human
    });
    start_mission(START_DEMO);
    int humans = 0;
    for (const Human& h : actor_pools.humans) humans += h.state != HUMAN_FREE;
    EXPECT_EQ(humans, 1);
    // The good human comes last in the file yet gets slot 0, so the skipped points used up no
    // slots.
    EXPECT_EQ(mission_state.player_index, 0);
    for (const WeaponPickup& p : actor_pools.pickups) EXPECT_EQ(p.weapon, 0);
    for (const Article& a : actor_pools.articles) EXPECT_EQ(a.hit_points, 0);
    // Points 8 and 9 are the two bad articles. They are set to -1, whereas a human point with a
    // bad setup keeps its number.
    EXPECT_EQ(point_file.points[8].number, -1);
    EXPECT_EQ(point_file.points[9].number, -1);
    EXPECT_EQ(point_file.points[1].number, 1);  // skipped spawns keep their number
}

// If the old humans were still in place when the points are spawned, slot 0 would be taken and the
// new human would land elsewhere. Leaving slot 1 occupied shows that the whole pool is freed and
// not just the slots reused.
TEST_F(Start, RestartFreesTheFirstRunBeforeSpawning) {
    write_points({rec(4, 13, 0, 40), rec(1, 40, -1, 0), rec(2, 1, 60, 1)});
    start_mission(START_DEMO);
    actor_pools.humans[0].state = HUMAN_DEAD;
    actor_pools.humans[1].state = HUMAN_READY;  // something the previous run left
    // SetUp points the chosen mission at the map0 files too, so this start reads the same points
    // as the demo start before it.
    start_mission(START_CHOSEN);
    EXPECT_EQ(actor_pools.humans[0].state, HUMAN_READY);
    EXPECT_EQ(actor_pools.humans[1].state, HUMAN_FREE);
    int pickups = 0;
    for (const WeaponPickup& p : actor_pools.pickups) pickups += p.weapon != 0;
    EXPECT_EQ(pickups, 1);
}

// The result is a set of bits, one for each missing file, so both can be reported at once. The
// three starts cover the map missing, both missing, and the points alone missing.
TEST_F(Start, MissingFilesAreReportedButStartCompletes) {
    std::filesystem::remove("data/map0/temp.bd1");
    write_points({rec(4, 13, 0, 40), rec(1, 40, -1, 0)});
    EXPECT_EQ(start_mission(START_DEMO), START_NO_BLOCK_MAP);
    EXPECT_EQ(front.running, 1);  // stopping the game is the caller's choice
    EXPECT_EQ(front.game_state, GAME_PLAYING);
    EXPECT_EQ(actor_pools.humans[0].state, HUMAN_READY);  // the points still load and spawn
    std::filesystem::remove("data/map0/tr.pd1");
    EXPECT_EQ(start_mission(START_DEMO), START_NO_BLOCK_MAP | START_NO_POINTS);
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    Block floor = floor_box();
    ASSERT_EQ(write_block_map("data/map0/temp.bd1", names, &floor, 1), 1);
    EXPECT_EQ(start_mission(START_DEMO), START_NO_POINTS);
}

TEST_F(Start, AddonPathsAreSplitAtTheLastBackslash) {
    std::filesystem::create_directories("addon/maps");
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    Block floor = floor_box();
    ASSERT_EQ(write_block_map("addon/maps/arena.bd1", names, &floor, 1), 1);
    PointRecord r[2] = {rec(4, 13, 1, 40), rec(1, 40, -1, 0, 2, 0, 2)};
    ASSERT_EQ(write_point_file("addon/maps/arena.pd1", r, 2), 1);
    front.mission_files = mission_files(-1, "arena.mif", ".\\addon\\maps\\arena.bd1",
                                        ".\\addon\\maps\\arena.pd1");
    // Cleared so that the count of 1 below proves this start loaded the add-on's map.
    loaded_map.block_count = 0;
    start_mission(START_CHOSEN);
    EXPECT_EQ(front.running, 1);
    EXPECT_EQ(loaded_map.block_count, 1);
    // Team 1 is set in the add-on's own setup record.
    EXPECT_EQ(actor_pools.humans[0].team, 1);
    // The demo start always takes the built-in demo row, whatever mission was chosen.
    write_points({});
    start_mission(START_DEMO);
    EXPECT_EQ(actor_pools.humans[0].state, HUMAN_FREE);
    // A bare file name is looked up in the game folder.
    std::filesystem::copy_file("addon/maps/arena.bd1", "arena.bd1");
    std::filesystem::copy_file("addon/maps/arena.pd1", "arena.pd1");
    front.mission_files = mission_files(-1, "arena.mif", "arena.bd1", "arena.pd1");
    start_mission(START_CHOSEN);
    EXPECT_EQ(front.running, 1);
    EXPECT_EQ(actor_pools.humans[0].state, HUMAN_READY);
}

}  // namespace

namespace {

// An arena: floor, four walls, a pillar, a low step and a steep ramp (file units).
std::vector<Block> arena_blocks() {
    auto box = [](float x0, float y0, float z0, float x1, float y1, float z1) {
        return box_block(x0, y0, z0, x1, y1, z1, 0);
    };
    std::vector<Block> v;
    v.push_back(box(-200, -10, -200, 200, 0, 200));
    // The walls begin at 200 file units and stand 60 high, so their inner faces are 20 world units
    // from the centre. The soak test uses that distance as its limit.
    v.push_back(box(-210, 0, -210, -200, 60, 210));
    v.push_back(box(200, 0, -210, 210, 60, 210));
    v.push_back(box(-200, 0, -210, 200, 60, -200));
    v.push_back(box(-200, 0, 200, 200, 60, 210));
    v.push_back(box(-20, 0, -20, 20, 40, 20));
    v.push_back(box(60, 0, 60, 120, 2, 120));
    Block ramp = box(-150, 0, 60, -90, 60, 140);
    // Lowering two top corners to 0 makes the top fall 60 over a length of 80, and atan(60 / 80)
    // is about 37 degrees.
    ramp.corner_y[2] = ramp.corner_y[3] = 0;  // 37 degrees down toward +z
    v.push_back(ramp);
    return v;
}

// One frame of play, as the Playing state steps the world.
void play_frame(const InputFrame& in) {
    world_step(build_frame_command(in).player, StepOptions{WORLD_PLAY});
}

// Folds the bytes into one number with an xor and a multiply for each, in the manner of FNV-1a, so
// both the values and their order count. Floats are hashed by their bits, which means that even
// the smallest drift between two runs shows.
uint64_t digest() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const Human& m : actor_pools.humans) {
        // Reads three floats starting at x, so x, y and z must stay next to each other in Human.
        mix(&m.x, sizeof(float) * 3);
        mix(&m.yaw, sizeof m.yaw);
        mix(&m.state, 1);
        mix(&m.hit_points, sizeof m.hit_points);
    }
    for (const WeaponPickup& p : actor_pools.pickups) mix(&p, sizeof p);
    mix(&mission_state.camera, sizeof mission_state.camera);
    return h;
}

class Soak : public Start {};

// Plays the same 3000 frames twice from equal seeds and expects equal digests, so anything carried
// over from the first pass that affects play makes the second one differ. Within a pass, every
// living human is checked after each frame.
TEST_F(Soak, ThreeThousandFramesOfFightingAreStableAndSane) {
    std::vector<Block> blocks = arena_blocks();
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    ASSERT_EQ(write_block_map("data/map0/temp.bd1", names, blocks.data(),
                              static_cast<int>(blocks.size())),
              1);
    std::vector<PointRecord> r;
    r.push_back(rec(4, 0, 0, 40));   // player's side
    r.push_back(rec(4, 3, 1, 41));   // soldiers
    r.push_back(rec(4, 29, 1, 42));  // zombies
    r.push_back(rec(4, 10, 1, 43));  // the robot
    r.push_back(rec(4, 28, 0, 44));  // grenadier friend
    r.push_back(rec(1, 40, -1, 0, -15, 0.1f, -15));
    // The setups 41, 42 and 43 take turns, four humans each, in a line from x = -15 to 12.5.
    for (int k = 0; k < 12; k++)
        r.push_back(rec(1, 41 + k % 3, -1, 1, -15 + k * 2.5f, 0.1f, 12 + (k % 4)));
    r.push_back(rec(1, 43, -1, 1, 15, 0.1f, 15));
    r.push_back(rec(6, 44, -1, 1, -12, 0.1f, -15));
    for (int k = 0; k < 6; k++) r.push_back(rec(2, 1 + k, 90, 1, -10 + k, 0.2f, -10));
    r.push_back(rec(7, 13, 19, 1, 0, 0.5f, -8));
    for (int k = 0; k < 8; k++) r.push_back(rec(5, k, 1, 60 + k, 5 + k, 2, 5));
    write_points(r);

    config.effects = 1;
    // The seven actions are bound to key indexes 0 to 6, the same range the loop below presses.
    // Adding an action means extending both.
    config.key_forward = 0;
    config.key_fire = 1;
    config.key_jump = 2;
    config.key_turn_left = 3;
    config.key_strafe_right = 4;
    config.key_reload = 5;
    config.key_switch = 6;

    uint64_t first = 0;
    for (int pass = 0; pass < 2; pass++) {
        // Seeded before the start, because spawning already draws random numbers.
        game::srand(2024);
        start_mission(START_CHOSEN);
        ASSERT_EQ(mission_state.player_index, 0);
        uint32_t keys = 1;
        InputFrame in{};
        for (int frame = 0; frame < 3000; frame++) {
            // Last frame's keys must be saved before new ones are set, so that a fresh press can
            // be told from a held key.
            std::memcpy(in.keys_before, in.keys_now, sizeof in.keys_now);
            // The player's keys change every 16 frames from a generator of their own.
            if (frame % 16 == 0) {
                keys = keys * 1103515245u + 12345u;
                // Each key takes its own bit, 8, 11, 14 and so on up to 26. From keys = 1 the
                // first step gives 1103527590, which has bits 11, 14, 17 and 23 set among these:
                // fire, jump, turn left and reload start pressed.
                for (int k = 0; k < 7; k++)
                    in.keys_now[key_code(static_cast<uint8_t>(k))] =
                        (keys >> (8 + k * 3)) & 1 ? 0x80 : 0;
            }
            // Holds the pointer 4 pixels or less to either side of 320, and the offset changes
            // only when the keys do. The first value gives 68970474 % 9 = 0, so x starts at 316.
            in.pointer_x = 320 + static_cast<int>((keys >> 4) % 9) - 4;
            in.pointer_y = 240;
            play_frame(in);
            for (const Human& h : actor_pools.humans) {
                if (h.state == HUMAN_FREE) continue;
                ASSERT_TRUE(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z));
                ASSERT_TRUE(std::isfinite(h.yaw) && std::isfinite(h.tilt));
                // Bodies are exempt from the limits and need only have finite values.
                if (h.state != HUMAN_DEAD && h.state != HUMAN_DYING) {
                    // Nobody alive leaves the walled arena or sinks through the floor.
                    ASSERT_LT(std::fabs(h.x), 20.0f) << frame;
                    ASSERT_LT(std::fabs(h.z), 20.0f) << frame;
                    ASSERT_GT(h.y, -0.5f) << frame;
                }
            }
        }
        // Something happened: the player fired and walked away from the start.
        EXPECT_GT(mission_state.stats.rounds_fired, 0);
        // The player starts at x = z = -15, so adding 15 gives the distance from the start.
        EXPECT_GT(std::hypot(actor_pools.humans[0].x + 15, actor_pools.humans[0].z + 15), 1.0f);
        if (pass == 0)
            first = digest();
        else
            EXPECT_EQ(digest(), first);
    }
}

}  // namespace

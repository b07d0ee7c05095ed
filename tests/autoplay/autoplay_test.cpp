#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "actors/actors.h"
#include "autoplay/autoplay.h"
#include "autoplay/blow.h"
#include "autoplay/clearance.h"
#include "autoplay/exposure.h"
#include "autoplay/guard.h"
#include "autoplay/objective.h"
#include "autoplay/standoff.h"
#include "autoplay/stranded.h"
#include "autoplay/walk_graph.h"
#include "autoplay/watch.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "map/points.h"
#include "mission/world.h"
#include "shots/shots.h"

namespace {

// A map of boxes given in world units.
void boxes(std::initializer_list<std::array<float, 6>> list) {
    world_reset(WORLD_RUN);
    for (const auto& b : list)
        loaded_map.blocks[loaded_map.block_count++] =
            box_block(b[0] * 10, b[1] * 10, b[2] * 10, b[3] * 10, b[4] * 10, b[5] * 10);
    prepare_block_geometry();
}

int node(float x, float y, float z) { return walk_node_at(Vec3{x, y, z}); }

// The kinds of the links along a way.
std::string links_along(const int32_t* path, int n) {
    std::string s;
    for (int k = 0; k + 1 < n; ++k) {
        const WalkNode& a = walk.nodes[path[k]];
        for (int d = 0; d < 8; ++d)
            if (a.to[d] == path[k + 1]) s += "wjd"[a.links[d]];
    }
    return s;
}

// A floor 20 x 20 with walls 3 high around it and a wall across the middle (z = 0) that has
// a gap from x = 6 to x = 8.
void walled_yard() {
    boxes({{-10, -1, -10, 10, 0, 10},
           {-10, 0, -10.4f, 10, 3, -10}, {-10, 0, 10, 10, 3, 10.4f},
           {-10.4f, 0, -10, -10, 3, 10}, {10, 0, -10, 10.4f, 3, 10},
           {-10, 0, -0.2f, 6, 3, 0.2f}, {8, 0, -0.2f, 10, 3, 0.2f}});
}

TEST(WalkGraph, FindsTheWayThroughTheGapAndNoWayIntoAClosedRoom) {
    walled_yard();
    build_walk_graph();
    int32_t path[WALK_MAX_PATH];
    int n = walk_find_path(node(-8, 0, -5), node(-8, 0, 5), path, WALK_MAX_PATH);
    ASSERT_GT(n, 0);
    bool through_gap = false;
    for (int k = 0; k < n; ++k) {
        const WalkNode& w = walk.nodes[path[k]];
        EXPECT_FALSE(w.z > -0.5f && w.z < 0.5f && (w.x < 6 || w.x > 8)) << "through the wall at " << w.x;
        if (w.z > -0.5f && w.z < 0.5f) through_gap = true;
    }
    EXPECT_TRUE(through_gap);

    // The same yard with the gap closed: the two halves are apart.
    boxes({{-10, -1, -10, 10, 0, 10}, {-10, 0, -0.2f, 10, 3, 0.2f}});
    build_walk_graph();
    EXPECT_EQ(walk_find_path(node(-8, 0, -5), node(-8, 0, 5), path, WALK_MAX_PATH), 0);
}

TEST(WalkGraph, StepsJumpsAndDropsByHeight) {
    struct Case {
        float height;     // of a block beside the floor
        const char* way;  // the links up onto it ("" = none), or "-" when there is no way up
    };
    const Case cases[] = {
        {0.25f, "w"},  // a step the body walks over
        {0.9f, "j"},   // a ledge within a jump
        {2.5f, "-"},   // a wall
    };
    for (const Case& c : cases) {
        boxes({{-10, -1, -10, 10, 0, 10}, {0, 0, -10, 10, c.height, 10}});
        build_walk_graph();
        int32_t path[WALK_MAX_PATH];
        int from = node(-3, 0, 0), to = node(3, c.height, 0);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0) << c.height;
        int n = walk_find_path(from, to, path, WALK_MAX_PATH);
        std::string kinds = links_along(path, n);
        if (std::string(c.way) == "-") {
            EXPECT_EQ(n, 0) << c.height;
            // Down is a drop, whatever the way up.
            n = walk_find_path(to, from, path, WALK_MAX_PATH);
            ASSERT_GT(n, 0);
            EXPECT_NE(links_along(path, n).find('d'), std::string::npos);
        } else {
            ASSERT_GT(n, 0) << c.height;
            EXPECT_NE(kinds.find(c.way), std::string::npos) << c.height << ": " << kinds;
        }
    }
}

TEST(WalkGraph, FloorsSharingAFaceJoin) {
    // Two floor blocks meeting at x = 0 (a round coordinate, as maps are built on): no gap.
    boxes({{-10, -1, -10, 0, 0, 10}, {0, -1, -10, 10, 0, 10}});
    build_walk_graph();
    int32_t path[WALK_MAX_PATH];
    EXPECT_GT(walk_find_path(node(-5, 0, 0), node(5, 0, 0), path, WALK_MAX_PATH), 0);
}

// ---- The objective read from the chains ------------------------------------------------------

class Chains : public ::testing::Test {
protected:
    void SetUp() override {
        world_reset(WORLD_RUN);
        human(0, 0);
        human(1, 1);
        human(2, 1);
        mission_state.player_index = 0;
    }
    static void human(int slot, int team) {
        actor_pools.humans[slot].team = static_cast<int8_t>(team);
        actor_pools.humans[slot].state = HUMAN_READY;
    }
    // A point; `number` is the human slot a spawn point placed.
    static int point(int16_t kind, int16_t p1, int16_t p2, int16_t number = 0, float x = 0,
                     float z = 0) {
        int i = point_file.point_count++;
        point_file.points[i] = Point{x, 0, z, 0, kind, p1, p2, number};
        return i;
    }
};

TEST_F(Chains, EachWaitingPointNamesWhatToDo) {
    struct Case {
        const char* name;
        int kind;       // the chain's waiting point
        int who;        // the human slot it names
        int then;       // the kind of the point after it (0: none)
        ObjectiveKind expect;
        bool spared;    // the named human is not to be shot
        bool said = false;  // a message and a pause come between the point and `then`
    };
    const Case cases[] = {
        {"reach a place", POINT_EVENT_ARRIVE, 0, 0, OBJ_GOTO, false},
        {"bring someone", POINT_EVENT_ARRIVE, 2, 0, OBJ_ESCORT, true},
        {"kill the target", POINT_EVENT_DEAD, 1, POINT_EVENT_SUCCESS, OBJ_KILL, false},
        {"keep him alive", POINT_EVENT_DEAD, 2, POINT_EVENT_FAILURE, OBJ_DEFEND, true},
        {"keep him alive, told so first", POINT_EVENT_DEAD, 2, POINT_EVENT_FAILURE, OBJ_DEFEND, true, true},
        {"kill the target, told so first", POINT_EVENT_DEAD, 1, POINT_EVENT_SUCCESS, OBJ_KILL, false, true},
        {"bring the case", POINT_EVENT_CASE, 0, 0, OBJ_CASE, false},
        {"bring over", POINT_EVENT_TEAM_ZERO, 2, 0, OBJ_CLEAR, true},
        {"hold out", POINT_EVENT_WAIT, 100, 0, OBJ_CLEAR, false},
    };
    for (const Case& c : cases) {
        SetUp();
        int spawn = point(POINT_HUMAN, 0, 0, static_cast<int16_t>(c.who), 5, 7);
        int next = c.then ? point(static_cast<int16_t>(c.then), 0, -1) : -1;
        if (c.said) next = point(POINT_EVENT_MESSAGE, 0, static_cast<int16_t>(point(POINT_EVENT_WAIT, 1, static_cast<int16_t>(next))));
        int p = point(static_cast<int16_t>(c.kind), static_cast<int16_t>(spawn),
                      static_cast<int16_t>(next), 0, 3, 4);
        point_file.event_chain[0] = p;
        Objective o = read_objective(actor_pools.humans[0]);
        EXPECT_EQ(o.kind, c.expect) << c.name;
        EXPECT_EQ(o.spared[c.who % MAX_HUMANS], c.spared) << c.name;
        if (c.expect == OBJ_GOTO || c.expect == OBJ_ESCORT) {
            EXPECT_FLOAT_EQ(o.at.x, 3) << c.name;
            EXPECT_FLOAT_EQ(o.at.z, 4) << c.name;
        }
    }
}

TEST_F(Chains, ArticleToDestroyAndNoChainMeansClearing) {
    EXPECT_EQ(read_objective(actor_pools.humans[0]).kind, OBJ_CLEAR);
    actor_pools.articles[3].hit_points = 5;
    actor_pools.articles[3].x = 2;
    int spawn = point(POINT_ARTICLE, 0, 0, 3);
    point_file.event_chain[1] = point(POINT_EVENT_ARTICLE_BROKEN, static_cast<int16_t>(spawn), -1);
    Objective o = read_objective(actor_pools.humans[0]);
    EXPECT_EQ(o.kind, OBJ_DESTROY);
    EXPECT_EQ(o.article, 3);
    actor_pools.articles[3].hit_points = 0;  // gone: nothing left to destroy
    EXPECT_EQ(read_objective(actor_pools.humans[0]).kind, OBJ_CLEAR);
}

// A release: the player reaches a held human, who then comes over and must be led to a place.
TEST_F(Chains, ReachingAHeldHumanFreesHimAndHeIsLedOnFromThen) {
    int you = point(POINT_HUMAN, 0, 0, 0);
    int held = point(POINT_HUMAN, 0, 0, 2);
    int led = point(POINT_EVENT_ARRIVE, static_cast<int16_t>(held), -1, 0, 9, 9);
    int join = point(POINT_EVENT_TEAM_ZERO, static_cast<int16_t>(held), static_cast<int16_t>(led));
    // "Hostage free" said between the arrival and the change of side.
    int said = point(POINT_EVENT_MESSAGE, 0, static_cast<int16_t>(join));
    point_file.event_chain[0] = point(POINT_EVENT_ARRIVE, static_cast<int16_t>(you), static_cast<int16_t>(said), 0, 3, 4);
    Objective o = read_objective(actor_pools.humans[0]);
    EXPECT_EQ(o.kind, OBJ_GOTO);
    EXPECT_EQ(o.frees, 2);
    EXPECT_TRUE(o.spared[2]);
    EXPECT_TRUE(o.escorted[2]);
    EXPECT_FALSE(o.escorted[1]);
    // Already on the player's side (brought over by another way): nobody left to free.
    actor_pools.humans[2].team = 0;
    EXPECT_EQ(read_objective(actor_pools.humans[0]).frees, -1);
    // A place to reach that brings nobody over.
    point_file.event_chain[0] = point(POINT_EVENT_ARRIVE, static_cast<int16_t>(you), -1, 0, 3, 4);
    EXPECT_EQ(read_objective(actor_pools.humans[0]).frees, -1);
}

// ---- The player at the controls ----------------------------------------------------------------

// Slot 0 is the player, at the data pack's mouse sensitivity, and the autoplayer starts afresh.
void player_at_controls() {
    mission_state.player_index = 0;
    config.mouse_sensitivity = 15;  // the data pack's
    mission_state.look_scale = 0.15f;
    autoplay_reset();
}

// The player at the origin looking along +z (yaw 0), an armed enemy 12 ahead, on an open floor;
// `wall` puts a wall between them.
void face_off(bool wall) {
    if (wall)
        boxes({{-20, -1, -20, 20, 0, 20}, {-3, 0, 5.8f, 3, 3, 6.2f}});
    else
        boxes({{-20, -1, -20, 20, 0, 20}});
    game::srand(7);
    int p = spawn_human(0, 0, 0, 0, HUMAN_SOLDIER_BLUE_MP5, 0, -1, -1, -1);
    int e = spawn_human(0.6f, 0, 12, PI, HUMAN_SOLDIER_GREEN_AK47, 1, -1, -1, -1);
    ASSERT_EQ(p, 0);
    ASSERT_EQ(e, 1);
    player_at_controls();
}

// Steps the world with the autoplayer's command, the AI left out so that the enemy stands.
PlayerCommand play_frame() {
    PlayerCommand c = autoplay_command();
    world_step(c, StepOptions{WORLD_PLAY, true, false, false});
    return c;
}

TEST(Autoplayer, ReadsTheWorldAndNeverWritesIt) {
    face_off(false);
    for (int k = 0; k < 30; ++k) play_frame();
    // Between two frames the command is only read off the world.
    static ActorGlobals actors_before;
    static CombatGlobals combat_before;
    static MissionGlobals mission_before;
    std::memcpy(&actors_before, &actor_pools, sizeof actor_pools);
    std::memcpy(&combat_before, &ai_pool, sizeof ai_pool);
    std::memcpy(&mission_before, &mission_state, sizeof mission_state);
    const uint32_t rand_before = random_state.rand_state;
    for (int k = 0; k < 5; ++k) autoplay_command();
    EXPECT_EQ(std::memcmp(&actors_before, &actor_pools, sizeof actor_pools), 0);
    EXPECT_EQ(std::memcmp(&combat_before, &ai_pool, sizeof ai_pool), 0);
    EXPECT_EQ(std::memcmp(&mission_before, &mission_state, sizeof mission_state), 0);
    EXPECT_EQ(rand_before, random_state.rand_state);
}

TEST(Autoplayer, ShootsWhatItSeesNoSoonerThanAPersonWould) {
    face_off(false);
    int first_shot = -1;
    for (int k = 0; k < 60 && first_shot < 0; ++k) {
        PlayerCommand c = play_frame();
        EXPECT_EQ(c.actions & ~uint32_t(PA_SCOPE), 0u) << "no debug keys";
        if (c.controls & CTRL_FIRE) first_shot = k;

    }
    ASSERT_GE(first_shot, 0) << "an enemy in plain view is fought";
    EXPECT_GE(first_shot, 6) << "about 200 ms from first sight to the first shot";
    EXPECT_GT(mission_state.stats.rounds_fired, 0);
}

TEST(Autoplayer, DoesNotSeeThroughWalls) {
    face_off(true);
    for (int k = 0; k < 60; ++k) {
        PlayerCommand c = play_frame();
        EXPECT_FALSE(c.controls & CTRL_FIRE) << "frame " << k;
    }
    EXPECT_EQ(mission_state.stats.rounds_fired, 0);
}

// The player with his rifle's magazine empty (rounds to spare) and `other` loaded in the other
// hand, an armed enemy `distance` ahead on an open floor (none with a distance of 0).
void dry_rifle(float distance, int other) {
    boxes({{-40, -1, -40, 40, 0, 40}});
    game::srand(7);
    ASSERT_EQ(spawn_human(0, 0, 0, 0, HUMAN_SOLDIER_BLUE_MP5, 0, -1, -1, -1), 0);
    if (distance > 0) {
        ASSERT_EQ(spawn_human(0.6f, 0, distance, PI, HUMAN_SOLDIER_GREEN_AK47, 1, -1, -1, -1), 1);
    }
    Human& p = actor_pools.humans[0];
    p.slot = 1;
    p.rounds[1] = 0;
    p.spare[1] = 60;
    p.weapon[0] = static_cast<int8_t>(other);
    p.rounds[0] = 5;
    p.spare[0] = 10;
    player_at_controls();
}

// The first reload or switch the autoplayer asks for within a few frames.
uint16_t first_weapon_key() {
    for (int k = 0; k < 10; ++k) {
        uint16_t c = play_frame().controls & (CTRL_RELOAD | CTRL_SWITCH);
        if (c) return c;
    }
    return 0;
}

TEST(Autoplayer, DrawsTheOtherGunWhenTheMagazineRunsDryWithTheEnemyAtHand) {
    struct Case {
        float distance;
        int other;
        uint16_t key;
        const char* why;
    };
    const Case cases[] = {
        {6, WEAPON_M92F, CTRL_SWITCH, "at hand the pistol is drawn sooner than the rifle reloads"},
        {30, WEAPON_M92F, CTRL_RELOAD, "far off there is time for the reload"},
        {6, WEAPON_PSG1, CTRL_RELOAD, "a sniper rifle scatters unscoped"},
        {0, WEAPON_M92F, CTRL_RELOAD, "nobody about: the rifle is reloaded"},
    };
    for (const Case& k : cases) {
        dry_rifle(k.distance, k.other);
        EXPECT_EQ(first_weapon_key(), k.key) << k.why;
    }
    // The fight over, holding the pistol: back to the rifle, whose magazine is the bigger.
    dry_rifle(0, WEAPON_M92F);
    Human& p = actor_pools.humans[0];
    p.slot = 0;
    p.rounds[1] = 30;
    EXPECT_EQ(first_weapon_key(), CTRL_SWITCH);
}

// The player's rifle spent for good (nothing in the magazine, nothing to spare) and a loaded
// pistol in the other hand, a fresh rifle lying a step ahead; a zombie stands `zombie` ahead
// (none with 0). With the zombie near the pistol is drawn and the spent rifle kept until it is
// down: a drop or a walk to the pickup would leave the hand empty within its reach.
TEST(Autoplayer, DrawsThePistolRatherThanFetchAGunWithAZombieNear) {
    struct Case {
        float zombie;
        bool takes_the_rifle;
    } cases[] = {{3, false}, {5.5f, false}, {0, true}, {9, true}};
    for (const Case& c : cases) {
        boxes({{-40, -1, -40, 40, 0, 40}});
        game::srand(7);
        ASSERT_EQ(spawn_human(0, 0, 0, 0, HUMAN_SOLDIER_BLUE_MP5, 0, -1, -1, -1), 0);
        if (c.zombie > 0) {
            ASSERT_EQ(spawn_human(1.5f, 0, c.zombie, PI, HUMAN_ZOMBIE1, 1, -1, -1, -1), 1);
        }
        ASSERT_GE(spawn_pickup(0, 0, 1.5f, 0, WEAPON_MP5, 30, 60, 0, 0, 0), 0);
        Human& p = actor_pools.humans[0];
        p.slot = 1;
        p.rounds[1] = 0;
        p.spare[1] = 0;
        p.weapon[0] = WEAPON_M92F;
        p.rounds[0] = 10;
        p.spare[0] = 20;
        player_at_controls();
        bool dropped = false, empty_handed = false;
        for (int k = 0; k < 90; ++k) {
            dropped |= (play_frame().controls & CTRL_DROP) != 0;
            empty_handed |= p.weapon[p.slot & 1] == WEAPON_NONE;
        }
        EXPECT_EQ(dropped, c.takes_the_rifle) << "zombie at " << c.zombie;
        if (c.takes_the_rifle) {
            EXPECT_TRUE(p.weapon[0] == WEAPON_MP5 || p.weapon[1] == WEAPON_MP5) << "zombie at " << c.zombie;
        } else {
            EXPECT_FALSE(empty_handed) << "zombie at " << c.zombie;
            EXPECT_EQ(p.weapon[p.slot & 1], WEAPON_M92F) << "zombie at " << c.zombie << ": the pistol drawn";
        }
    }
}

// How far a point lies from the line from `from` through `to`, and how far along it.
float off_line(Vec3 from, Vec3 to, Vec3 q, float* along) {
    Vec3 d = to - from;
    d = d * (1.0f / vec_length(d));
    *along = vec_dot(q - from, d);
    return vec_length(from + d * *along - q);
}

TEST(Autoplayer, HoldsFireWithAHumanOfItsSideJustBehindTheEnemy) {
    struct Case {
        const char* name;
        float z;      // where the player's man stands, on the line beyond the enemy (at 12)
        bool wall;    // a wall between the enemy and him (at z = 15)
        bool at_once; // shot from where the player stands, without stepping aside first
    };
    const Case cases[] = {
        {"a step behind", 14, false, false},
        {"far behind, in the spread of the misses", 30, false, false},
        {"beyond the misses' reach", 60, false, true},
        {"behind a wall", 18, true, true},
    };
    for (const Case& c : cases) {
        if (c.wall)
            boxes({{-20, -1, -20, 20, 0, 80}, {-3, 0, 14.8f, 3, 3, 15.2f}});
        else
            boxes({{-20, -1, -20, 20, 0, 80}});
        game::srand(7);
        spawn_human(0, 0, 0, 0, HUMAN_SOLDIER_BLUE_MP5, 0, -1, -1, -1);
        spawn_human(0.6f, 0, 12, PI, HUMAN_SOLDIER_GREEN_AK47, 1, -1, -1, -1);
        ASSERT_EQ(spawn_human(0.6f, 0, c.z, PI, HUMAN_SOLDIER_BLUE_MP5, 0, -1, -1, -1), 2) << c.name;
        player_at_controls();
        int first = -1;
        float first_from = 0;  // how far from his start (sidesteps aside) the first shot was
        for (int k = 0; k < 90; ++k) {
            if (!(play_frame().controls & CTRL_FIRE)) continue;
            const Human& p = actor_pools.humans[0];
            if (first < 0) first = k, first_from = std::hypot(p.x, p.z);
            const Human& m = actor_pools.humans[2];
            float along = 0;
            float off = off_line(Vec3{p.x, p.y + 1.9f, p.z}, Vec3{0.6f, 1.5f, 12}, Vec3{m.x, m.y + 1.2f, m.z}, &along);
            if (!c.wall && along < 40) {
                EXPECT_GT(off, 0.6f + 0.02f * along) << c.name << ", frame " << k;
            }
        }
        ASSERT_GE(first, 0) << c.name << ": the enemy is fought";
        if (c.at_once) {
            EXPECT_LT(first_from, 1.0f) << c.name << ": fired from where he stood";
        }
    }
}

// An unarmed player beside a rifle lying just beyond a thin wall. Where the wall is short, the
// last steps onto it push into the wall; where it runs across the whole yard there is no way
// there at all. Either way he gives it up and goes on, rather than pressing on it, or standing
// before it, for good.
TEST(Autoplayer, GivesUpAWeaponItsStepsDoNotReach) {
    struct Case {
        float wall_half;  // the wall runs from x = -wall_half to wall_half
        float yaw;        // the way he faces at the start
    } cases[] = {{3, 0}, {20, 0}, {20, 3}};
    for (const Case& c : cases) {
        boxes({{-20, -1, -20, 20, 0, 20}, {-c.wall_half, 0, 0.45f, c.wall_half, 3, 0.6f}});
        game::srand(7);
        ASSERT_EQ(spawn_human(0, 0, 0, c.yaw, HUMAN_CIV1, 0, -1, -1, -1), 0);
        ASSERT_GE(spawn_pickup(0, 0, 0.8f, 0, WEAPON_MP5, 30, 60, 0, 0, 0), 0);
        player_at_controls();
        float farthest = 0;
        for (int k = 0; k < 400; ++k) {
            play_frame();
            const Human& p = actor_pools.humans[0];
            farthest = std::max(farthest, std::hypot(p.x, p.z));
        }
        EXPECT_NE(actor_pools.pickups[0].weapon, WEAPON_NONE) << c.wall_half << ": out of reach, it lies where it was";
        EXPECT_GT(farthest, 3.0f) << c.wall_half << " " << c.yaw << ": he went on";
    }
}

// A long yard 140 x 12 with a wall across it at x = -20 that leaves a gap at its north end
// (z 4 to 6). The enemy stands at the west end, the player 20 from him.
TEST(Standoff, TheNearestSpotBeyondItsReachThatSeesIt) {
    boxes({{-70, -1, -6, 70, 0, 6}, {-20.4f, 0, -6, -20, 4, 4}});
    build_walk_graph();
    static float dist[WALK_MAX_NODES];
    const Vec3 enemy{-62, 0, 0};
    const Vec3 enemy_eye{enemy.x, 1.9f, enemy.z}, chest{enemy.x, 1.5f, enemy.z};
    walk_distances(node(-42, 0, 0), dist);

    int spot = standoff_node(enemy, dist, STANDOFF_NEAR);
    ASSERT_GE(spot, 0);
    auto sees = [&](int n) {
        const WalkNode& w = walk.nodes[n];
        Vec3 eye{w.x, w.y + 1.9f, w.z};
        float range = vec_length(chest - eye);
        return range >= STANDOFF_NEAR && range <= STANDOFF_FAR - 2.0f && !segment_blocked(eye, chest);
    };
    EXPECT_TRUE(sees(spot));
    // Past the wall, seeing him through the gap; and no node nearer by way would do.
    EXPECT_GT(walk.nodes[spot].x, -20.0f);
    for (int n = 0; n < walk.node_count; ++n) {
        if (dist[n] >= 0 && dist[n] < dist[spot]) {
            EXPECT_FALSE(sees(n)) << walk.nodes[n].x << " " << walk.nodes[n].z;
        }
    }

    // Exposed: near and in his sight line; behind the wall or beyond the range, not.
    struct Case {
        Vec3 eye;
        bool exposed;
    } cases[] = {
        {{-42, 1.9f, 0}, true},
        {{-15, 1.9f, -3}, false},  // behind the wall's shadow, 47 off
        {{-8, 1.9f, 5.5f}, false}, // through the gap, but 54 off
    };
    static float cost[WALK_MAX_NODES];
    standoff_exposure(enemy_eye, STANDOFF_NEAR, 2.0f, cost);
    for (const Case& c : cases) {
        EXPECT_EQ(standoff_exposed(enemy_eye, c.eye, STANDOFF_NEAR), c.exposed) << c.eye.x << " " << c.eye.z;
        // The way's extra cost: on the nodes he sees, and only there.
        EXPECT_EQ(cost[node(c.eye.x, 0, c.eye.z)], c.exposed ? 2.0f : 0.0f) << c.eye.x << " " << c.eye.z;
    }

    // Walled in with him where nothing is far enough: no spot.
    boxes({{-70, -1, -6, 70, 0, 6}, {-30.4f, 0, -6, -30, 4, 6}});
    build_walk_graph();
    walk_distances(node(-42, 0, 0), dist);
    EXPECT_EQ(standoff_node(enemy, dist, STANDOFF_NEAR), -1);
}

// A room 6 x 6 in a wide yard, its only opening a window in the east wall (1 to 2.2 above the
// floor, z from -0.6 to 0.6), with its walk graph.
void window_room() {
    boxes({{-20, -1, -20, 20, 0, 20},
           {-3, 0, 3, 3, 3, 3.4f}, {-3, 0, -3.4f, 3, 3, -3}, {-3.4f, 0, -3.4f, -3, 3, 3.4f},
           {3, 0, -3.4f, 3.4f, 3, -0.6f}, {3, 0, 0.6f, 3.4f, 3, 3.4f},
           {3, 0, -0.6f, 3.4f, 1, 0.6f}, {3, 2.2f, -0.6f, 3.4f, 3, 0.6f}});
    build_walk_graph();
}

// The kept human stands inside the window room, off the window's line; the ground he can be
// shot from lies outside beyond the window, and the guard's post must see it too.
TEST(GuardPost, SeesThroughTheWindowTheKeptHumanIsSeenThrough) {
    window_room();
    static float scratch[WALK_MAX_NODES];
    const Vec3 kept{0.5f, 0, -2};
    GuardPost post = choose_guard_post(kept, scratch);
    ASSERT_GE(post.node, 0);
    const WalkNode& w = walk.nodes[post.node];
    // Inside with him, a step or few away.
    EXPECT_LT(std::fabs(w.x), 3.0f);
    EXPECT_LT(std::fabs(w.z), 3.0f);
    EXPECT_GE(std::hypot(w.x - kept.x, w.z - kept.z), 1.0f);
    Vec3 eye{w.x, w.y + 1.9f, w.z};
    Vec3 chest{kept.x, kept.y + 1.5f, kept.z};
    ASSERT_GT(post.look_count, 0);
    int outside = 0;
    for (int k = 0; k < post.look_count; ++k) {
        const Vec3& at = post.looks[k];
        // Every point watched sees him and is seen from the post; through the window they lie
        // outside, east.
        EXPECT_EQ(segment_blocked(eye, at), 0) << at.x << " " << at.z;
        EXPECT_EQ(segment_blocked(Vec3{at.x, at.y + 0.4f, at.z}, chest), 0) << at.x << " " << at.z;
        if (at.x > 3.4f) ++outside;
    }
    EXPECT_GT(outside, 0);
    // Nearly all of it lies out there: the one view to keep looks out of the window.
    ASSERT_GE(post.main_look, 0);
    EXPECT_GT(post.looks[post.main_look].x, 3.4f);
    EXPECT_GT(post.main_share, 0.6f);
}

// The same room: after a shot at the kept human, the spot to stand on lies on the shot's line
// a step or two from him, and sees out along it; a line that runs into a wall gives none.
TEST(GuardPost, StandsInTheLineOfAShotThatCameThroughTheWindow) {
    window_room();
    const Vec3 kept{0.5f, 0, -2};
    const float through_window = std::atan2(3.2f - kept.x, 0.0f - kept.z);
    struct Case {
        float from;
        bool found;
    } cases[] = {{through_window, true}, {-3.14159265f / 2, false}, {3.14159265f, false}};
    for (const Case& c : cases) {
        int n = shot_line_post(kept, c.from);
        ASSERT_EQ(n >= 0, c.found) << c.from;
        if (n < 0) continue;
        const WalkNode& w = walk.nodes[n];
        Vec3 dir{std::sin(c.from), 0, std::cos(c.from)};
        float along = (w.x - kept.x) * dir.x + (w.z - kept.z) * dir.z;
        float aside = std::fabs((w.x - kept.x) * dir.z - (w.z - kept.z) * dir.x);
        EXPECT_GE(along, 0.8f);
        EXPECT_LE(along, 3.2f);
        EXPECT_LT(aside, 0.4f);
        // From there the eye reaches far out along the line, past the window.
        Vec3 eye{w.x, w.y + 1.9f, w.z};
        Vec3 far{kept.x + dir.x * 15, 1.5f, kept.z + dir.z * 15};
        EXPECT_EQ(segment_blocked(eye, far), 0);
    }
}

// A bullet's shove tells where it came from: shots from each side of a player who faces +z,
// and a run that shoves nothing.
TEST(Blow, TheShoveOfAHitPointsBackToTheShooter) {
    const float sides[] = {0.0f, PI / 2, PI, -PI / 2, 2.4f};  // the shooter's bearing from him
    for (float side : sides) {
        boxes({{-20, -1, -20, 20, 0, 20}});
        game::srand(3);
        int p = spawn_human(0, 0, 0, 0, HUMAN_SOLDIER_BLUE_MP5, 0, -1, -1, -1);
        ASSERT_EQ(p, 0);
        Human& h = actor_pools.humans[p];
        const int before = h.hit_points;
        // From 8 away at chest height, straight at him.
        float sx = 8 * std::sin(side), sz = 8 * std::cos(side);
        spawn_bullet(sx, 1.4f, sz, side + PI, 0.0f, 10, 40, 40, 0, 1);
        for (int k = 0; k < 10 && h.hit_points == before; ++k) update_bullets();
        ASSERT_LT(h.hit_points, before) << "shot from " << side;
        float from = 0;
        ASSERT_TRUE(blow_came_from(h, &from)) << side;
        EXPECT_LT(std::fabs(std::remainder(from - side, 2 * PI)), 0.05f) << side;
    }
    // Running flat out shoves nothing.
    Human runner{};
    runner.vx = 0.05f;
    runner.vz = 0.05f;
    float from = 0;
    EXPECT_FALSE(blow_came_from(runner, &from));
}

// The yard with the wall across it and its gap at x = 6..8. Enemies stand north of the wall;
// the player stands in the gap, seen by all of them. A step or two back south, the gap frames
// the one he fights and hides the others.
TEST(FightSpot, StepsBackIntoTheDoorFrameToFightOneOfSeveral) {
    walled_yard();
    build_walk_graph();
    static float dist[WALK_MAX_NODES];
    const Vec3 target{7, 1.5f, 8};  // straight through the gap
    const Vec3 threats[] = {{7, 1.9f, 8}, {-6, 1.9f, 5}, {-2, 1.9f, 8}, {-8, 1.9f, 2}};
    int here = node(7, 0, 0.1f);
    ASSERT_GE(here, 0);
    walk_distances(here, dist);
    EXPECT_EQ(exposure_at(here, threats, 4), 4);
    FightSpot f = choose_fight_spot(here, dist, 4.0f, target, threats, 4);
    ASSERT_GE(f.node, 0);
    const WalkNode& w = walk.nodes[f.node];
    EXPECT_LT(w.z, 0.0f) << "behind the wall";
    EXPECT_LE(dist[f.node], 4.0f);
    EXPECT_EQ(segment_blocked(Vec3{w.x, w.y + 1.9f, w.z}, target), 0) << "the one fought still in the line of fire";
    EXPECT_LT(f.exposure, EXPOSURE_CROWD);
    EXPECT_EQ(f.exposure, exposure_at(f.node, threats, 4));

    // Only two of them see the gap: no need to move, unless the fight is a far one.
    const Vec3 two[] = {{7, 1.9f, 8}, {-6, 1.9f, 5}};
    EXPECT_LT(choose_fight_spot(here, dist, 4.0f, target, two, 2).node, 0);
    FightSpot far = choose_fight_spot(here, dist, 4.0f, target, two, 2, EXPOSURE_CROWD_FAR);
    ASSERT_GE(far.node, 0);
    EXPECT_EQ(far.exposure, 1);
}

// A body is half a unit across: a pillar that hides the line to the eye and the chest still
// shows a shoulder past its edge, until it reaches past the shoulder too.
TEST(FightSpot, AShoulderPastAnEdgeIsSeen) {
    boxes({{-20, -1, -20, 20, 0, 20}});
    build_walk_graph();
    const WalkNode w = walk.nodes[node(0.4f, 0, -10)];
    const Vec3 threat{w.x, 1.9f, 10};
    struct Case {
        float edge;  // the pillar's east face, from the body's middle
        int seen;
    } cases[] = {{-0.35f, 1}, {0.1f, 1}, {0.35f, 0}};
    for (const Case& c : cases) {
        boxes({{-20, -1, -20, 20, 0, 20}, {w.x - 1.5f, 0, -0.5f, w.x + c.edge, 3, 0.5f}});
        build_walk_graph();
        int n = node(w.x, 0, w.z);
        ASSERT_GE(n, 0);
        EXPECT_EQ(exposure_at(n, &threat, 1), c.seen) << c.edge;
    }
}

// The walled yard's gap (x 6 to 8 in the wall at z = 0), walked through southward (heading
// pi): a body held against a jamb turns off it, still going through; in the middle of the gap
// or on open floor the way's heading stands.
TEST(Clearance, StepsOffTheJambItRubsAndLeavesAClearWayAlone) {
    walled_yard();
    struct Case {
        Vec3 feet;
        int side;  // the way the walk turns along x: -1 west, +1 east, 0 not at all
    } cases[] = {
        {{7.75f, 0, 0.1f}, -1},  // the east jamb at hand
        {{6.25f, 0, 0.1f}, +1},  // the west jamb
        {{7.0f, 0, 0.1f}, 0},    // the middle: 1 from either jamb
        {{0.0f, 0, -5.0f}, 0},   // open floor
    };
    for (const Case& c : cases) {
        float h = clear_heading(c.feet, PI);
        if (c.side == 0) {
            EXPECT_NEAR(std::remainder(h - PI, 2 * PI), 0.0f, 1e-4f) << c.feet.x << " " << c.feet.z;
        } else {
            EXPECT_GT(std::sin(h) * c.side, 0.3f) << c.feet.x;
            EXPECT_LT(std::cos(h), -0.5f) << c.feet.x;  // still on through the gap
        }
    }
}

// From the walled yard's south half: open ground out of view is watched, nearest first; what
// is in view, or behind the wall, is not; once seen it waits its time before another look.
TEST(Watch, TheNearestOpenGroundNotSeenLately) {
    walled_yard();
    build_walk_graph();
    const Vec3 eye{-5, 1.9f, -5};
    int32_t regions[4] = {node(-8, 0, -5),   // west: in view
                          node(5, 0, -5),    // east, 10 off: out of view
                          node(2, 0, -8),    // east, nearer: out of view
                          node(-5, 0, 5)};   // beyond the wall
    for (int32_t r : regions) ASSERT_GE(r, 0);
    static bool all_in_view = false;
    bool (*view)(Vec3) = [](Vec3 at) { return all_in_view || at.x < -3; };

    watch_reset();
    WatchSpot s = watch_update(100, eye, regions, 4, view);
    ASSERT_TRUE(s.any);
    EXPECT_NEAR(s.at.x, walk.nodes[regions[2]].x, 1e-4f);
    EXPECT_NEAR(s.at.z, walk.nodes[regions[2]].z, 1e-4f);
    EXPECT_NEAR(s.at.y, walk.nodes[regions[2]].y + 1.5f, 1e-4f);

    // Everything looked at once: nothing to watch for a while, then the nearest again.
    all_in_view = true;
    watch_update(106, eye, regions, 4, view);
    all_in_view = false;
    EXPECT_FALSE(watch_update(112, eye, regions, 4, view).any);
    EXPECT_FALSE(watch_update(900, eye, regions, 4, view).any);
    s = watch_update(1006, eye, regions, 4, view);
    ASSERT_TRUE(s.any);
    EXPECT_NEAR(s.at.x, walk.nodes[regions[2]].x, 1e-4f);
}

// A trench 1.2 deep between two platforms: deeper than the walk graph counts a jump, so it
// finds no way out; the edges to jump for lie on either side, nearest first.
TEST(Stranded, FindsTheEdgesOfATrenchTheWalkGraphFindsNoWayOutOf) {
    boxes({{-10, -2.2f, -10, 10, -1.2f, 10}, {-10, -1.2f, -10, -2, 0, 10}, {2, -1.2f, -10, 10, 0, 10}});
    build_walk_graph();
    const Vec3 feet{-1.0f, -1.2f, 0};
    int32_t path[WALK_MAX_PATH];
    ASSERT_GE(node(-1.0f, -1.2f, 0), 0);
    ASSERT_GE(node(-4, 0, 0), 0);
    EXPECT_EQ(walk_find_path(node(-1.0f, -1.2f, 0), node(-4, 0, 0), path, WALK_MAX_PATH), 0);
    float last = 0;
    bool west = false;
    for (int turn = 0; turn < 8; ++turn) {
        int n = climb_out_node(feet, 1.6f, turn);
        ASSERT_GE(n, 0) << turn;
        const WalkNode& w = walk.nodes[n];
        EXPECT_NEAR(w.y, 0.0f, 0.05f);
        float d = std::hypot(w.x - feet.x, w.z - feet.z);
        EXPECT_LE(d, 4.0f);
        EXPECT_GE(d + 1e-4f, last) << "nearest first";
        last = d;
        if (w.x < -2) west = true;  // the near side
    }
    EXPECT_TRUE(west);
    EXPECT_EQ(climb_out_node(feet, 1.6f, 8), climb_out_node(feet, 1.6f, 0)) << "the turns go round";
    // An edge higher than the reach is no way out.
    EXPECT_LT(climb_out_node(feet, 1.0f, 0), 0);
}

}  // namespace

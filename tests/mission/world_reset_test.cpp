#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/actors.h"
#include "combat/combat.h"
#include "shots/shots.h"
#include "core/captions.h"
#include "core/config.h"
#include "core/effects.h"
#include "core/feedback.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/world.h"

// Every struct of the world's state is filled with one non-zero byte, then a reset runs: each
// struct must either equal a freshly made one (wiped) or hold exactly the bytes it held
// before (kept), apart from the few fields the reset deliberately sets.
namespace {

constexpr unsigned char FILL = 0x5A;
constexpr int FILLED_INT = 0x5A5A5A5A;

template <class T>
void fill(T& x) {
    std::memset(static_cast<void*>(&x), FILL, sizeof x);
}
template <class T>
void copy_bytes(T& to, const T& from) {
    std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof to);
}
template <class T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// What a wipe leaves: a fresh struct assigned over a filled one (padding as the reset leaves it).
template <class T>
void fresh(T& x) {
    fill(x);
    x = T{};
}

// What the test expects of every struct after the reset.
struct World {
    RunGlobals run;
    ShellGlobals shell;
    ViewerGlobals viewer;
    MissionGlobals msn;
    ActorGlobals act;
    CombatGlobals cmb;
    ShotGlobals shot;
    EffectGlobals fx;
    HudGlobals hud;
    PointGlobals pts;
    BlockMapGlobals bmap;
    SkinGlobals skins;
    CoreGlobals core;
    Config config;
};
World expected;

// Calls f(name, the live struct, its part of w) for every struct of the world's state.
template <class W, class F>
void each_struct(W& w, F f) {
    f("run", run, w.run);
    f("shell", shell, w.shell);
    f("viewer", viewer, w.viewer);
    f("msn", mission_state, w.msn);
    f("act", actor_pools, w.act);
    f("cmb", ai_pool, w.cmb);
    f("shot", shot, w.shot);
    f("fx", effect_pools, w.fx);
    f("hud", hud, w.hud);
    f("pts", point_file, w.pts);
    f("bmap", loaded_map, w.bmap);
    f("skins", skins, w.skins);
    f("core (the random generator)", random_state, w.core);
    f("config", config, w.config);
}

// Every struct filled, and `expected` holding the same bytes (what a kept struct keeps).
void fill_world() {
    each_struct(expected, [](const char*, auto& live, auto& want) {
        fill(live);
        copy_bytes(want, live);
    });
}

// Compares every struct with `e`, naming each one that differs.
void expect_world(const World& e) {
    each_struct(e, [](const char* name, const auto& live, const auto& want) {
        EXPECT_TRUE(same_bytes(live, want)) << name;
    });
}

std::vector<int> released_textures, released_buffers;

class WorldReset : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = feedback;
        feedback = WorldFeedback{};
        feedback.release_texture = [](int slot) { released_textures.push_back(slot); };
        feedback.release_block_buffer = [](int h) { released_buffers.push_back(h); };
        start();
    }
    // Every struct filled, nothing released yet.
    static void start() {
        released_textures.clear();
        released_buffers.clear();
        fill_world();
    }
    void TearDown() override {
        feedback = saved_;
        world_reset(WORLD_RUN);
        config = Config{};
    }
    // The block map's ten textures and its ten (filled) buffer handles are given back.
    static void expect_block_map_released() {
        EXPECT_EQ(released_textures, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(released_buffers, std::vector<int>(BLOCK_TEXTURES, FILLED_INT));
    }
    WorldFeedback saved_;
};

TEST_F(WorldReset, RunWipesEveryStructButTheGeneratorAndTheConfiguration) {
    // WORLD_RUN_KEEP_MAP leaves the block map, its textures and its buffers alone.
    for (WorldScope scope : {WORLD_RUN, WORLD_RUN_KEEP_MAP}) {
        SCOPED_TRACE(scope == WORLD_RUN ? "WORLD_RUN" : "WORLD_RUN_KEEP_MAP");
        start();
        ARTICLE_TYPES[ARTICLE_ADDON].hit_points = 20;  // an add-on article read earlier
        world_reset(scope);
        EXPECT_EQ(ARTICLE_TYPES[ARTICLE_ADDON].hit_points, 0);
        EXPECT_EQ(ARTICLE_TYPES[ARTICLE_ADDON].mesh, MESH_ADDON_ARTICLE);

        fresh(expected.run), fresh(expected.shell), fresh(expected.viewer), fresh(expected.msn);
        fresh(expected.act), fresh(expected.cmb), fresh(expected.shot), fresh(expected.fx);
        fresh(expected.hud);
        fresh(expected.pts), fresh(expected.skins);
        if (scope == WORLD_RUN) fresh(expected.bmap);
        expect_world(expected);
        if (scope == WORLD_RUN) {
            expect_block_map_released();
            for (int b : loaded_map.vertex_buffer) EXPECT_EQ(b, -1);
        } else {
            EXPECT_TRUE(released_textures.empty());
            EXPECT_TRUE(released_buffers.empty());
        }

        // The non-zero starts of a new program.
        EXPECT_EQ(mission_state.player_index, -1);
        EXPECT_EQ(mission_state.first_person, 1);
        for (int8_t s : skins.texture_slot) EXPECT_EQ(s, -1);
        EXPECT_EQ(point_file.current_message, -1);
        for (int c : point_file.event_chain) EXPECT_EQ(c, -1);
        // Every caption slot free (a mission's first caption shows) and nothing to draw.
        for (const Caption& c : hud.captions) EXPECT_EQ(c.age, -1);
        EXPECT_EQ(effect_pools.particle_order[0], -1);
    }
}

TEST_F(WorldReset, MissionWipesTheMissionAndEmptiesThePoolsKeepingTheRest) {
    world_reset(WORLD_MISSION);

    // The mission starts afresh: first person, the configured look scale, the player's index
    // kept until the new points place the player.
    fresh(expected.msn);
    expected.msn.player_index = FILLED_INT;
    expected.msn.look_scale = FILL * 0.01f;  // config.mouse_sensitivity is FILL

    // The pools: only the marks that free a slot change.
    for (Human& h : expected.act.humans) h.state = HUMAN_FREE;
    for (Grenade& g : expected.act.grenades) g.active = 0;
    for (WeaponPickup& p : expected.act.pickups) p.weapon = 0;
    for (Article& a : expected.act.articles) a.hit_points = 0;
    for (Bullet& b : expected.shot.bullets) b.life = 0;
    for (NoiseEvent& n : expected.shot.noises) n.source = 0;
    for (AiSlot& s : expected.cmb.ai) s.state = AI_PATROL, s.wait = s.alert_time = s.return_time = 0;
    for (Particle& p : expected.fx.particles) p.life = 0;
    for (Decal& d : expected.fx.decals) d.life = 0;
    // The map stays for the next load to replace; its textures and buffers are released.
    for (int& b : expected.bmap.vertex_buffer) b = -1;

    expect_world(expected);
    expect_block_map_released();
}

}  // namespace

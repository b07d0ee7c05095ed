// One frame of update_bullets with the bullet pool full (120 live bullets) among a full human
// pool (96) on a map of the largest size (160 blocks).
#include <benchmark/benchmark.h>

#include <cstring>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "mission/world.h"

namespace {

void add_box(float x0, float y0, float z0, float x1, float y1, float z1) {
    Block& b = loaded_map.blocks[loaded_map.block_count++];
    std::memset(&b, 0, sizeof b);
    const float xs[4] = {x0, x1, x1, x0};
    const float zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = xs[k] / MAP_SCALE;
        b.corner_z[k] = b.corner_z[k + 4] = zs[k] / MAP_SCALE;
        b.corner_y[k] = y1 / MAP_SCALE;
        b.corner_y[k + 4] = y0 / MAP_SCALE;
    }
}

float frand(float lo, float hi) { return lo + (hi - lo) * (game::rand() % 10001) / 10000.0f; }

struct Snapshot {
    Bullet bullets[MAX_BULLETS];
    Human humans[MAX_HUMANS];
};

// A 60 x 40 floor with 159 pillars standing on it in a grid, humans of four teams scattered
// between them, and every bullet slot in use, fired from a human's eye in a random direction.
void build_scene(Snapshot* s) {
    world_reset(WORLD_RUN);
    game::srand(2024);
    config.effects = 1;
    mission_state.player_index = 0;
    add_box(-30, -1, -20, 30, 0, 20);
    for (int i = 0; i < MAX_BLOCKS - 1; i++) {
        float x = -28.0f + (i % 16) * 3.7f;
        float z = -18.0f + (i / 16) * 3.9f;
        add_box(x, 0, z, x + 0.6f, 3.0f, z + 0.6f);
    }
    prepare_block_geometry();

    for (int i = 0; i < MAX_HUMANS; i++) {
        Human& h = actor_pools.humans[i];
        h.x = -26.2f + (i % 16) * 3.7f;
        h.z = -16.2f + (i / 16) * 3.9f + frand(-0.5f, 0.5f);
        h.y = 0;
        h.yaw = frand(-3.1f, 3.1f);
        h.state = HUMAN_READY;
        h.type = HUMAN_SOLDIER_GREEN_MAC10;
        h.team = static_cast<int8_t>(i % 4);
        h.hit_points = 30000;
        h.hit_direction = -180;
    }
    mission_state.camera = {actor_pools.humans[0].x, 1.9f, actor_pools.humans[0].z, 0, 0, 0};

    for (int i = 0; i < MAX_BULLETS; i++) {
        const Human& h = actor_pools.humans[(i * 7) % MAX_HUMANS];
        int slot = spawn_bullet(h.x, h.y + 1.9f, h.z, frand(-3.14f, 3.14f), frand(-0.1f, 0.05f),
                                static_cast<int8_t>(9 + i % 3), 40, 50,
                                static_cast<int8_t>(i % 3), h.team);
        shot.bullets[slot].stat_kind = i % 2;
    }
    std::memcpy(s->bullets, shot.bullets, sizeof s->bullets);
    std::memcpy(s->humans, actor_pools.humans, sizeof s->humans);
}

void BM_UpdateBullets(benchmark::State& state) {
    static Snapshot snap;
    build_scene(&snap);
    for (auto _ : state) {
        // Every frame starts from the same full pool (the copy is about 13 KB).
        std::memcpy(shot.bullets, snap.bullets, sizeof snap.bullets);
        std::memcpy(actor_pools.humans, snap.humans, sizeof snap.humans);
        clear_noise_events();
        update_bullets();
        benchmark::DoNotOptimize(shot.bullets);
    }
    int live = 0;
    for (const Bullet& b : shot.bullets) live += b.life != 0;
    state.counters["bullets_alive_after"] = live;
    state.counters["bullets"] = MAX_BULLETS;
}
BENCHMARK(BM_UpdateBullets)->Unit(benchmark::kMicrosecond);

// The copy alone, to subtract from the figure above.
void BM_RestoreOnly(benchmark::State& state) {
    static Snapshot snap;
    build_scene(&snap);
    for (auto _ : state) {
        std::memcpy(shot.bullets, snap.bullets, sizeof snap.bullets);
        std::memcpy(actor_pools.humans, snap.humans, sizeof snap.humans);
        clear_noise_events();
        benchmark::DoNotOptimize(shot.bullets);
    }
}
BENCHMARK(BM_RestoreOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

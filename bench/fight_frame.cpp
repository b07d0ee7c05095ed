// One simulation frame of a fight of 96 humans on a 160-block yard: the AI, movement, bullets,
// pickups and particles, as the game runs them every frame. Two armies of 48 face each other
// across rows of cover; the fallen get up again where they stood so the fight never thins out.
#include <benchmark/benchmark.h>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "render/effects.h"

namespace {

void make_yard() {
    bmap = BlockMapGlobals{};
    int n = 0;
    auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
        bmap.blocks[n++] = box_block(x0 * 10, y0 * 10, z0 * 10, x1 * 10, y1 * 10, z1 * 10, 0);
    };
    box(-60, -1, -60, 60, 0, 60);
    for (int i = 0; n < MAX_BLOCKS; ++i) {
        float x = -55 + (i % 20) * 5.5f, z = -20 + (i / 20) * 6.0f;
        box(x, 0, z, x + 1.0f, 1.2f, z + 0.4f);
    }
    bmap.block_count = n;
    prepare_block_geometry();
}

void arm(Human& h, int i) {
    h.state = Ready;
    h.team = static_cast<int8_t>(i % 2 + 1);
    h.type = 3;
    h.ai_level = 3;
    h.hit_points = 110;
    h.tilt = 0;
    h.slot = 1;
    h.weapon[1] = 10;
    h.rounds[1] = 30;
    h.spare[1] = 60;
}

void BM_FightFrame96(benchmark::State& state) {
    make_yard();
    act = ActorGlobals{};
    cmb = CombatGlobals{};
    clear_effects();
    config.effects = 1;
    shell.player_index = -1;
    game::srand(3);
    for (int i = 0; i < MAX_HUMANS; ++i) {
        Human& h = act.humans[i];
        arm(h, i);
        h.x = -50.0f + (i / 2) * 2.1f;
        h.z = (i % 2) ? 25.0f : -25.0f;
        h.yaw = (i % 2) ? 3.14159f : 0.0f;
        h.ai_point = -1;
        h.hit_direction = -180;
    }
    update_ai(0);
    for (auto _ : state) {
        for (int i = 0; i < MAX_HUMANS; ++i) {
            Human& h = act.humans[i];
            if (h.state == Dead) arm(h, i);
            if (h.spare[1] < 30) h.spare[1] = 60;
        }
        update_ai(1);
        update_particles();
        update_humans();
        update_bullets();
        update_pickups();
        clear_noise_events();
        benchmark::DoNotOptimize(act.humans[0].x);
    }
}
BENCHMARK(BM_FightFrame96)->Unit(benchmark::kMicrosecond);

}  // namespace

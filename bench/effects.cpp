// The effects' per-frame work without drawing: a full particle pool's update and its
// back-to-front order (the repeated maximum search over 220 depths), and the decal update.
#include <benchmark/benchmark.h>

#include "core/config.h"
#include "core/shell.h"
#include "mission/world.h"
#include "render/effects.h"

namespace {

void fill_pools() {
    world_reset(WORLD_RUN);
    mission_state.camera = Camera{0, 1.5f, 0, 0.3f, -0.1f, 0};
    for (int i = 0; i < MAX_PARTICLES; i++)
        spawn_particle(0.05f * (i % 17) - 0.4f, 1.0f + 0.01f * (i % 23), 0.5f + 0.037f * i, 0.1f * i,
                       0.2f, 0, 200, 0.001f, 0.002f, 0, 0.01f, -0.0001f, 0.001f, 0, 0, 255,
                       (int8_t)(12 + i % 4));
    for (int i = 0; i < MAX_DECALS; i++)
        spawn_decal(Vec3{(float)i, 0.01f, 2}, nullptr, Vec3{0, 1, 0}, 0.2f * i, 0.3f, 0.001f, 255,
                    0, 14, -1, 5);  // never fades, so the pool stays full
}

void BM_ParticleOrderFullPool(benchmark::State& state) {
    fill_pools();
    for (auto _ : state) {
        compute_particle_order();
        benchmark::DoNotOptimize(effect_pools.particle_order[0]);
    }
}
BENCHMARK(BM_ParticleOrderFullPool);

void BM_EffectsUpdateFullPools(benchmark::State& state) {
    fill_pools();
    config.effects = 1;
    for (auto _ : state) {
        update_particles();
        update_decals();
        benchmark::DoNotOptimize(effect_pools.particles[0].x);
    }
}
BENCHMARK(BM_EffectsUpdateFullPools);

}  // namespace

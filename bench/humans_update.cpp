// One movement frame for 96 humans running about a 160-block yard (a floor with rows of low
// cover they collide with and step onto), and one pickup frame with 200 weapons falling.
#include <benchmark/benchmark.h>

#include <cmath>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/random.h"
#include "core/shell.h"
#include "yard.h"

static void populate() {
    mission_state.player_index = 0;
    game::srand(3);
    for (int i = 0; i < MAX_HUMANS; ++i) {
        spawn_human(-50.0f + (i % 24) * 4.2f, 0.02f, -24.0f + (i / 24) * 12.0f,
                    (i % 7) * 0.9f, static_cast<int8_t>(i % HUMAN_ZOMBIE1), static_cast<int8_t>(i % 2), -1,
                    -1, -1);
    }
}

static void BM_UpdateHumansRunning(benchmark::State& state) {
    make_yard(true);
    populate();
    int frame = 0;
    for (auto _ : state) {
        // Change course now and then so the crowd keeps hitting the cover.
        for (int i = 0; i < MAX_HUMANS; ++i) {
            Human& h = actor_pools.humans[i];
            if (h.state == HUMAN_DEAD || h.state == HUMAN_DYING) {
                h.state = HUMAN_READY;  // keep the whole crowd on its feet
                h.hit_points = 100;
                h.tilt = 0;
            }
            h.controls = CTRL_FORWARD | ((frame / 40 + i) % 3 == 0 ? CTRL_TURN_LEFT : 0) |
                         (frame % 25 == 0 ? CTRL_JUMP : 0);
        }
        update_humans();
        clear_noise_events();
        frame++;
    }
}
BENCHMARK(BM_UpdateHumansRunning);

static void BM_UpdatePickupsFalling(benchmark::State& state) {
    make_yard(true);
    populate();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < MAX_PICKUPS; ++i)
            spawn_pickup(-50.0f + (i % 20) * 5.0f, 1.5f, -20.0f + (i / 20) * 4.0f, 0,
                         static_cast<uint8_t>(1 + i % (WEAPON_COUNT - 1)), 10, 20, i * 0.3f, 0.15f, 0.1f);
        state.ResumeTiming();
        for (int k = 0; k < 20; ++k) update_pickups();
        state.PauseTiming();
        for (WeaponPickup& p : actor_pools.pickups) p.weapon = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdatePickupsFalling);

// One simulation frame of a fight of 96 humans on a 160-block yard: the AI, movement, bullets,
// pickups and particles, as the game runs them every frame. Two armies of 48 face each other
// across rows of cover; the fallen get up again where they stood so the fight never thins out.
#include <benchmark/benchmark.h>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "render/effects.h"
#include "yard.h"

namespace {

void BM_FightFrame96(benchmark::State& state) {
    make_yard(false);
    config.effects = 1;
    game::srand(3);
    line_up_fighters();
    update_ai(0);
    for (auto _ : state) {
        for (int i = 0; i < MAX_HUMANS; ++i) {
            Human& h = act.humans[i];
            if (h.state == HUMAN_DEAD) arm_fighter(h, i);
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

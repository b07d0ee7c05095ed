// One AI frame for 96 humans in a fight: two armies of 48 facing each other on an open
// 160-block yard (a floor with rows of cover), every human already attacking.
#include <benchmark/benchmark.h>

#include <cstring>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/random.h"
#include "core/shell.h"
#include "yard.h"

static void BM_UpdateAiFight(benchmark::State& state) {
    make_yard(false);
    game::srand(3);
    line_up_fighters();
    update_ai(AI_RESET);
    for (auto _ : state) {
        update_ai(AI_THINK);
        benchmark::DoNotOptimize(actor_pools.humans[0].controls);
    }
}
BENCHMARK(BM_UpdateAiFight);

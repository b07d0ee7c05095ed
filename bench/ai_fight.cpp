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
    act = ActorGlobals{};
    cmb = CombatGlobals{};
    shell.player_index = -1;
    game::srand(3);
    for (int i = 0; i < MAX_HUMANS; ++i) {
        Human& h = act.humans[i];
        arm_fighter(h, i);
        h.x = -50.0f + (i / 2) * 2.1f;
        h.z = (i % 2) ? 25.0f : -25.0f;
        h.yaw = (i % 2) ? 3.14159f : 0.0f;
        h.ai_point = -1;
        h.hit_direction = -180;
    }
    update_ai(0);
    for (auto _ : state) {
        update_ai(1);
        benchmark::DoNotOptimize(act.humans[0].controls);
    }
}
BENCHMARK(BM_UpdateAiFight);

// One simulation frame of a fight of 96 humans on a 160-block yard: the world's step of a
// mission played (AI, particles, decals, movement, grenades, bullets, pickups, articles,
// camera), as the game runs it every frame, without the player's command or the mission's
// rules. Two armies of 48 face each other
// across rows of cover; the fallen get up again where they stood so the fight never thins out.
#include <benchmark/benchmark.h>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "mission/world.h"
#include "yard.h"

namespace {

void BM_FightFrame96(benchmark::State& state) {
    make_yard(false);
    config.effects = 1;
    game::srand(3);
    line_up_fighters();  // the AI slots on patrol, as make_yard's world_reset leaves them
    StepOptions step{WORLD_PLAY};
    step.player = false;
    step.events = false;
    for (auto _ : state) {
        for (int i = 0; i < MAX_HUMANS; ++i) {
            Human& h = actor_pools.humans[i];
            if (h.state == HUMAN_DEAD) arm_fighter(h, i);
            if (h.spare[1] < 30) h.spare[1] = 60;
        }
        world_step(PlayerCommand{}, step);
        benchmark::DoNotOptimize(actor_pools.humans[0].x);
    }
}
BENCHMARK(BM_FightFrame96)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Advances one shared state, so each draw shifts all later ones.
 */
#include "core/random.h"

CoreGlobals core;

namespace game {
int rand() {
    core.rand_state = core.rand_state * 214013u + 2531011u;
    // Seed 0 gives 38 first.
    return static_cast<int>((core.rand_state >> 16) & 0x7FFF);
}
void srand(uint32_t seed) { core.rand_state = seed; }
}  // namespace game

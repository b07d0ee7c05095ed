/*
 * Advances one shared 32-bit state per draw; after seeding with 0 the first draw is 38.
 */
#include "core/random.h"

CoreGlobals random_state;

namespace game {
int rand() {
    random_state.rand_state = random_state.rand_state * 214013u + 2531011u;
    return static_cast<int>((random_state.rand_state >> 16) & 0x7FFF);
}
void srand(uint32_t seed) { random_state.rand_state = seed; }
}  // namespace game

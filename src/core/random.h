#pragma once
// The game's one pseudo-random generator. Every random decision of the simulation
// draws from it, so a run is reproduced exactly by its seed and inputs.
#include <cstdint>

// The whole run: set only by game::srand; no world_reset touches it.
struct CoreGlobals {
    uint32_t rand_state = 0;
};
extern CoreGlobals random_state;

namespace game {
// state = state * 214013 + 2531011 (mod 2^32); returns (state >> 16) & 0x7FFF.
int rand();
void srand(uint32_t seed);
}  // namespace game

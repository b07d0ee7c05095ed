#include <gtest/gtest.h>
#include "core/random.h"

// The generator must match the linear congruential sequence exactly: recorded runs and
// the spawn jitter of every mission depend on it.
TEST(Random, SequenceFromSeed) {
    game::srand(1);
    EXPECT_EQ(game::rand(), 41);
    EXPECT_EQ(game::rand(), 18467);
    EXPECT_EQ(game::rand(), 6334);
    game::srand(0);
    EXPECT_EQ(game::rand(), 38);
    EXPECT_EQ(random_state.rand_state, 2531011u);
}

TEST(Random, StateWrapsModulo32Bits) {
    game::srand(0xFFFFFFFFu);
    int r = game::rand();
    EXPECT_EQ(random_state.rand_state, 0xFFFFFFFFu * 214013u + 2531011u);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 32767);
}

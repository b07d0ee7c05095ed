#pragma once
// Sample synthesis for the game's sound effects.
#include <vector>

#include "pack.h"

constexpr int SOUND_RATE = 22050;
Bytes wav_bytes(const std::vector<float>& samples, int rate);

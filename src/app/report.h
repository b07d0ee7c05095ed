#pragma once
// The summary a --headless run prints: the main figures of the game state and a digest of
// every pool and global of the simulation, so that two runs can be compared.
#include <cstdint>
#include <string>

// FNV-1a (64 bits) over the bytes of every simulation global.
uint64_t state_digest();
// One JSON object on one line.
std::string state_report();

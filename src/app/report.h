#pragma once
// The summary a --headless run prints: the main figures of the game state and a digest of
// the whole simulation state, so that two runs can be compared.
#include <cstdint>
#include <string>

// FNV-1a (64 bits) of the whole-state dump of the current frame (app/state_dump.h).
uint64_t state_digest();
// One JSON object on one line.
std::string state_report();

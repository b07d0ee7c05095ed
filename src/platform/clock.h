#pragma once
// Millisecond clock and sleep. The game paces its frames on these two calls; tests and the
// headless run replace them with a clock of their own.
#include <cstdint>

using ClockNowFn = uint32_t (*)();
using ClockSleepFn = void (*)(uint32_t ms);

uint32_t clock_now();             // milliseconds, wraps like any 32-bit tick counter
void clock_sleep(uint32_t ms);    // 0 = give the processor away once

// Installs another clock; null arguments bring back the system clock.
void set_clock(ClockNowFn now, ClockSleepFn sleep);

// A clock that only moves when slept on: sleep(ms) advances it by ms (at least 1), so a
// polling loop always terminates. Used by --headless, where frames run with no real waiting.
void use_virtual_clock(uint32_t start_ms);

/*
 * Sends clock_now and clock_sleep through two function pointers, which start on SDL's clock and
 * can be swapped while running.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace {
uint32_t system_now() { return SDL_GetTicks(); }
void system_sleep(uint32_t ms) { SDL_Delay(ms); }

uint32_t virtual_time = 0;
uint32_t virtual_now() { return virtual_time; }
void virtual_sleep(uint32_t ms) { virtual_time += ms ? ms : 1; }

ClockNowFn now_fn = system_now;
ClockSleepFn sleep_fn = system_sleep;
}  // namespace

uint32_t clock_now() { return now_fn(); }
void clock_sleep(uint32_t ms) { sleep_fn(ms); }

void set_clock(ClockNowFn now, ClockSleepFn sleep) {
    // Each pointer falls back by itself, so one null argument mixes the system function with the
    // given one.
    now_fn = now ? now : system_now;
    sleep_fn = sleep ? sleep : system_sleep;
}

void use_virtual_clock(uint32_t start_ms) {
    virtual_time = start_ms;
    set_clock(virtual_now, virtual_sleep);
}

#include "combat/combat.h"

CombatGlobals cmb;

int spawn_bullet(float, float, float, float, float, int8_t, uint8_t, uint8_t, int8_t, int8_t) {
    return -1;
}
void update_bullets() {}
void add_noise_event(float, float, float, float, int8_t) {}
void clear_noise_events() {}

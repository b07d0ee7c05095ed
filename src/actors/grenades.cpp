#include "actors/actors.h"

int throw_grenade(float, float, float, float, float, float, uint8_t, uint8_t) { return -1; }
void update_grenades() {}

#include "actors/actors.h"

ActorGlobals act;

int spawn_human(float, float, float, float, int8_t, int8_t, int8_t, int8_t, int16_t) { return 0; }

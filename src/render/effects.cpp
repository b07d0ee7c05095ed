#include "render/effects.h"

EffectGlobals fx;

void spawn_particle(float, float, float, float, float, uint8_t, uint8_t, float, float, float,
                    float, float, float, int8_t, int8_t, uint8_t, int8_t) {}
void spawn_decal(Vec3, const Vec3*, Vec3, float, float, float, uint8_t, int8_t, int8_t, int16_t,
                 int16_t) {}
void update_particles() {}
void update_decals() {}
void draw_particles() {}
void draw_decals() {}

#include "render/effects.h"

EffectGlobals fx;

void spawn_particle(float x, float y, float z, float angle, float size, uint8_t shade,
                    uint8_t alpha, float vx, float vy, float vz, float spin, float gravity,
                    float growth, int8_t shade_change, int8_t alpha_change, uint8_t life,
                    int8_t texture) {
    if (particle_observer) {
        particle_observer(x, y, z, angle, size, shade, alpha, vx, vy, vz, spin, gravity, growth,
                          shade_change, alpha_change, life, texture);
    }
}
void spawn_decal(Vec3 position, const Vec3* velocity, Vec3 normal, float angle, float size,
                 float growth, uint8_t alpha, int8_t alpha_change, int8_t texture, int16_t life,
                 int16_t fade_delay) {
    if (decal_observer) {
        decal_observer(position, velocity, normal, angle, size, growth, alpha, alpha_change,
                       texture, life, fade_delay);
    }
}
void update_particles() {}
void update_decals() {}
void draw_particles() {}
void draw_decals() {}

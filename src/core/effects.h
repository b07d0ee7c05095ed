#pragma once
// Visual effects: billboard particles (smoke, flashes, blood, shell cases) and decals. Their
// pools are world state: the world spawns and moves them (the spawn arguments come from the
// game's random generator) and the state dumps hold them; the front end only draws them.
#include <cstdint>

#include "core/constants.h"
#include "core/vec3.h"

struct Particle {
    float x, y, z;
    float angle;        // rotation in the view plane
    float size;         // half the side
    uint8_t shade;      // drawn in grey 255 - shade
    uint8_t alpha;
    float vx, vy, vz;
    float gravity;      // added to vy every frame
    float spin;         // added to angle every frame
    float growth;       // added to size every frame
    int8_t shade_change;
    int8_t alpha_change;
    uint8_t life;       // 0 free, 255 no time limit
    int8_t texture;
};

struct Decal {
    Vec3 position;
    Vec3 velocity;
    Vec3 axis_u, axis_v;
    float size;         // half the diagonal
    float growth;
    uint8_t alpha;
    int8_t alpha_change;
    int8_t texture;
    int16_t life;       // 0 free, -1 no time limit
    int16_t fade_delay;
};

// Pools of one mission, emptied by world_reset(WORLD_MISSION): every particle and decal slot
// is freed and keeps the rest of what it held. particle_order is rebuilt before each drawn
// frame; a new struct's order is empty.
struct EffectGlobals {
    Particle particles[MAX_PARTICLES];
    int particle_order[MAX_PARTICLES + 1] = {-1};  // draw order, ended by -1
    Decal decals[MAX_DECALS];
};
extern EffectGlobals effect_pools;

// Note the argument order: spin before gravity.
void spawn_particle(float x, float y, float z, float angle, float size, uint8_t shade,
                    uint8_t alpha, float vx, float vy, float vz, float spin, float gravity,
                    float growth, int8_t shade_change, int8_t alpha_change, uint8_t life,
                    int8_t texture);
// velocity may be null (then zero).
void spawn_decal(Vec3 position, const Vec3* velocity, Vec3 normal, float angle, float size,
                 float growth, uint8_t alpha, int8_t alpha_change, int8_t texture, int16_t life,
                 int16_t fade_delay);

// Optional observers of the two spawn calls: when set, each is called first with the
// arguments of every request, whether or not the pool has room. Tests set them to see what
// the simulation asks for; the game leaves them null.
inline void (*particle_observer)(float x, float y, float z, float angle, float size,
                                 uint8_t shade, uint8_t alpha, float vx, float vy, float vz,
                                 float spin, float gravity, float growth, int8_t shade_change,
                                 int8_t alpha_change, uint8_t life, int8_t texture) = nullptr;
inline void (*decal_observer)(Vec3 position, const Vec3* velocity, Vec3 normal, float angle,
                              float size, float growth, uint8_t alpha, int8_t alpha_change,
                              int8_t texture, int16_t life, int16_t fade_delay) = nullptr;

void update_particles();
// Does nothing while the configuration's effects byte is 0 (decals then stay as they are).
void update_decals();
// Fills effect_pools.particle_order: live particles in front of the camera (depth >= 0),
// farthest first, lower index first among equal depths, ended by -1.
void compute_particle_order();

#include "core/effects.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/shell.h"

EffectGlobals effect_pools;

namespace {

// Distance in front of the camera along its view direction; -1 for a free slot.
float particle_depth(const Particle& p) {
    if (p.life == 0) return -1.0f;
    const Camera& c = mission_state.camera;
    Vec3 v{p.x - c.x, p.y - c.y, p.z - c.z};
    rotate_vec_inverse(&v, -c.yaw, -c.pitch, -c.roll);
    return v.z;
}
}  // namespace

void spawn_particle(float x, float y, float z, float angle, float size, uint8_t shade,
                    uint8_t alpha, float vx, float vy, float vz, float spin, float gravity,
                    float growth, int8_t shade_change, int8_t alpha_change, uint8_t life,
                    int8_t texture) {
    if (particle_observer) {
        particle_observer(x, y, z, angle, size, shade, alpha, vx, vy, vz, spin, gravity, growth,
                          shade_change, alpha_change, life, texture);
    }
    for (Particle& p : effect_pools.particles) {
        if (p.life != 0) continue;
        p.x = x;
        p.y = y;
        p.z = z;
        p.angle = angle;
        p.size = size;
        p.shade = shade;
        p.alpha = alpha;
        p.vx = vx;
        p.vy = vy;
        p.vz = vz;
        p.gravity = gravity;
        p.spin = spin;
        p.growth = growth;
        p.shade_change = shade_change;
        p.alpha_change = alpha_change;
        p.life = life;
        p.texture = texture;
        return;
    }
}

void spawn_decal(Vec3 position, const Vec3* velocity, Vec3 normal, float angle, float size,
                 float growth, uint8_t alpha, int8_t alpha_change, int8_t texture, int16_t life,
                 int16_t fade_delay) {
    if (decal_observer) {
        decal_observer(position, velocity, normal, angle, size, growth, alpha, alpha_change,
                       texture, life, fade_delay);
    }
    for (Decal& d : effect_pools.decals) {
        if (d.life != 0) continue;
        // A first axis lying in the surface: along -z (scaled by the facing) on floors and
        // ceilings, horizontal on every other surface.
        Vec3 u;
        if (normal.x == 0.0f && normal.z == 0.0f) u = {0.0f, 0.0f, -normal.y};
        else u = {normal.z, 0.0f, -normal.x};
        float len = vec_length(u);
        if (len > 0.0f) u = u * (1.0f / len);
        rotate_about_axis(&u, normal, angle);
        Vec3 v = u;
        rotate_about_axis(&v, normal, 1.570796f);
        d.position = position;
        d.velocity = velocity ? *velocity : Vec3{};
        d.axis_u = u;
        d.axis_v = v;
        d.size = size;
        d.growth = growth;
        d.alpha = alpha;
        d.alpha_change = alpha_change;
        d.texture = texture;
        d.life = life;
        d.fade_delay = fade_delay;
        return;
    }
}

void update_particles() {
    for (Particle& p : effect_pools.particles) {
        if (p.life == 0) continue;
        // A particle whose alpha would reach 0 lives out this update and is gone after it.
        if ((int)p.alpha + (int)p.alpha_change <= 0) p.life = 1;
        p.x += p.vx;
        p.y += p.vy;
        p.z += p.vz;
        p.angle += p.spin;
        p.vy += p.gravity;
        p.size += p.growth;
        p.shade = (uint8_t)(p.shade + p.shade_change);
        p.alpha = (uint8_t)(p.alpha + p.alpha_change);
        if (p.life != 255) p.life--;
    }
}

void update_decals() {
    if (config.effects == 0) return;
    for (Decal& d : effect_pools.decals) {
        if (d.life == 0) continue;
        if (d.life != -1) d.life--;
        d.position = d.position + d.velocity;
        if (d.fade_delay > 0) {
            d.fade_delay--;
        } else {
            d.size += d.growth;
            if ((int)d.alpha + (int)d.alpha_change > 0) d.alpha = (uint8_t)(d.alpha + d.alpha_change);
            else d.life = 0;
        }
    }
}

void compute_particle_order() {
    float depth[MAX_PARTICLES];
    for (int i = 0; i < MAX_PARTICLES; i++) depth[i] = particle_depth(effect_pools.particles[i]);
    int n = 0;
    // Farthest first, the lower index first among equal depths. A depth that is not a number
    // never compares greater; only in slot 0, where the search for the farthest starts, is it
    // taken, and then first.
    if (std::isnan(depth[0])) {
        effect_pools.particle_order[n++] = 0;
        depth[0] = -1.0f;
    }
    int first = n;
    for (int i = 0; i < MAX_PARTICLES; i++)
        if (depth[i] >= 0.0f) effect_pools.particle_order[n++] = i;
    std::sort(effect_pools.particle_order + first, effect_pools.particle_order + n, [&](int a, int b) {
        return depth[a] > depth[b] || (depth[a] == depth[b] && a < b);
    });
    effect_pools.particle_order[n] = -1;
}

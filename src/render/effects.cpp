/*
 * Draws effects as two-triangle fans, each with its own world matrix and four vertices built on
 * the stack. Particles take their order and texture from effect_pools but their pose from
 * drawn_particle, and are turned by drawn_camera's angles. Decals keep the orientation stored in
 * their own axes. The last world matrix and texture set stay current afterwards.
 */
#include "render/effects.h"

#include "core/constants.h"
#include "core/matrix.h"
#include "core/shell.h"
#include "render/gfx.h"
#include "render/smooth_motion.h"

namespace {

uint32_t argb_of(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t)a << 24 | (uint32_t)r << 16 | (uint32_t)g << 8 | b;
}

}  // namespace

void draw_particles() {
    const Camera& c = drawn_camera();
    // Pitch and yaw are shared by the whole list, so this is built once; roll joins each
    // particle's own turn below.
    glm::mat4 billboard =
        matrix_multiply(matrix_rotation_x(c.pitch + PI), matrix_rotation_y(c.yaw + PI));
    int current_texture = 1000;  // no particle texture set yet
    // A negative entry ends the list early.
    for (int k = 0; k < MAX_PARTICLES && effect_pools.particle_order[k] >= 0; k++) {
        const Particle& p = effect_pools.particles[effect_pools.particle_order[k]];
        const ParticlePose at = drawn_particle(effect_pools.particle_order[k]);
        glm::mat4 world = matrix_multiply(matrix_rotation_z(at.at.turn - c.roll + PI), billboard);
        world = matrix_multiply(world, matrix_translation(at.at.x, at.at.y, at.at.z));
        gfx_set_world(world);
        // Half the side: size 2 gives a quad 4 units wide.
        float h = at.size;
        // Shade darkens: 0 gives white, 255 black, rounded to the nearest step.
        uint8_t grey = (uint8_t)(255 - uint8_t(at.shade + 0.5f));
        uint32_t colour = argb_of(uint8_t(at.alpha + 0.5f), grey, grey, grey);
        WorldVertex v[4] = {
            {h, h, 0.0f, colour, 1.0f, 0.0f},
            {h, -h, 0.0f, colour, 1.0f, 1.0f},
            {-h, -h, 0.0f, colour, 0.0f, 1.0f},
            {-h, h, 0.0f, colour, 0.0f, 0.0f},
        };
        if (p.texture != current_texture) {
            current_texture = p.texture;
            gfx_set_texture(p.texture);
        }
        gfx_draw_world(Primitive::TriangleFan, v, 2);
    }
}

void draw_decals() {
    for (const Decal& d : effect_pools.decals) {
        if (d.life == 0) continue;
        gfx_set_world(matrix_translation(d.position.x, d.position.y, d.position.z));
        // The scaled axes reach the corners, not the edge midpoints, so size is measured from
        // centre to corner.
        Vec3 u = d.axis_u * d.size;
        Vec3 w = d.axis_v * d.size;
        uint32_t colour = argb_of(d.alpha, 255, 255, 255);
        WorldVertex v[4] = {
            {u.x, u.y, u.z, colour, 0.0f, 0.0f},
            {w.x, w.y, w.z, colour, 0.0f, 1.0f},
            {-u.x, -u.y, -u.z, colour, 1.0f, 1.0f},
            {-w.x, -w.y, -w.z, colour, 1.0f, 0.0f},
        };
        gfx_set_texture(d.texture);
        gfx_draw_world(Primitive::TriangleFan, v, 2);
    }
}

#pragma once
// Small worlds for the actor tests: boxes in world units, and a new world for each test.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "core/effects.h"
#include "mission/world.h"

// Axis-aligned box in world units: corners 0..3 the top ring, 4..7 the bottom ring, so every
// face normal points out. Faces: 0 top, 1 bottom, 2 -z, 3 +x, 4 +z, 5 -x.
inline Block world_box(float x0, float y0, float z0, float x1, float y1, float z1) {
    Block b{};
    const float xs[4] = {x0, x1, x1, x0};
    const float zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = xs[k] * 10;
        b.corner_z[k] = b.corner_z[k + 4] = zs[k] * 10;
        b.corner_y[k] = y1 * 10;
        b.corner_y[k + 4] = y0 * 10;
    }
    return b;
}

// A wedge whose top falls from y_high at z0 to y_low at z1 (slope facing +z).
inline Block world_ramp(float x0, float z0, float x1, float z1, float y_bottom, float y_high,
                        float y_low) {
    Block b = world_box(x0, y_bottom, z0, x1, y_high, z1);
    b.corner_y[2] = b.corner_y[3] = y_low * 10;
    return b;
}

inline void set_blocks(std::initializer_list<Block> blocks) {
    release_block_map();
    loaded_map.block_count = 0;
    for (const Block& b : blocks) loaded_map.blocks[loaded_map.block_count++] = b;
    prepare_block_geometry();
}

// A new run's world in a mission being played: empty pools, no blocks, no player, an
// all-zero configuration (no effects), a fixed seed.
inline void reset_world() {
    world_reset(WORLD_RUN);
    config = Config{};
    set_blocks({});
    game::srand(12345);
}

// A wide floor whose top is y = 0.
inline void flat_floor() { set_blocks({world_box(-20, -1, -20, 20, 0, 20)}); }

// Spawns a human of the given type and team at (x, y, z) facing yaw; returns the slot.
inline int put_human(float x, float y, float z, float yaw = 0, int type = HUMAN_RIIMAN_G, int team = 0) {
    return spawn_human(x, y, z, yaw, static_cast<int8_t>(type), static_cast<int8_t>(team), -1, -1,
                       -1);
}

inline int noise_count() {
    int n = 0;
    for (const NoiseEvent& e : shot.noises) n += e.source != 0;
    return n;
}

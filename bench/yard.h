#pragma once
// The 160-block yard of the crowd and fight benchmarks: a floor of 120 x 120 with rows of cover
// 1 wide and 0.4 deep, 1.2 high (with `steps`, every third one only 0.2 high, to step onto),
// and the armed soldiers of the two armies that fight on it.
#include "actors/actors.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "mission/world.h"

// A new world on the yard: empty pools, no player.
inline void make_yard(bool steps) {
    world_reset(WORLD_RUN);
    int n = 0;
    auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
        loaded_map.blocks[n++] = box_block(x0 * 10, y0 * 10, z0 * 10, x1 * 10, y1 * 10, z1 * 10, 0);
    };
    box(-60, -1, -60, 60, 0, 60);
    for (int i = 0; n < MAX_BLOCKS; ++i) {
        float x = -55 + (i % 20) * 5.5f, z = -20 + (i / 20) * 6.0f;
        box(x, 0, z, x + 1.0f, (steps && i % 3 == 0) ? 0.2f : 1.2f, z + 0.4f);
    }
    loaded_map.block_count = n;
    prepare_block_geometry();
}

// Soldier i of the fight on its feet with a full AK47: even numbers team 1, odd team 2.
inline void arm_fighter(Human& h, int i) {
    h.state = HUMAN_READY;
    h.team = static_cast<int8_t>(i % 2 + 1);
    h.type = HUMAN_SOLDIER_GREEN_AK47;
    h.ai_level = 3;
    h.hit_points = 110;
    h.tilt = 0;
    h.slot = 1;
    h.weapon[1] = WEAPON_AK47;
    h.rounds[1] = 30;
    h.spare[1] = 60;
}

// The two armies lined up facing each other across the yard, 25 units out on either side,
// every soldier armed and walking no path.
inline void line_up_fighters() {
    for (int i = 0; i < MAX_HUMANS; ++i) {
        Human& h = actor_pools.humans[i];
        arm_fighter(h, i);
        h.x = -50.0f + (i / 2) * 2.1f;
        h.z = (i % 2) ? 25.0f : -25.0f;
        h.yaw = (i % 2) ? 3.14159f : 0.0f;
        h.ai_point = -1;
        h.hit_direction = -180;
    }
}

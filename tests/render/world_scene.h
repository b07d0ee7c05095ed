#pragma once
// Small scenes for the world-drawing tests: box-shaped blocks, a block map made of them,
// and a reset of every pool the world drawing reads.
#include <cstring>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "mission/mission.h"
#include "render/effects.h"

namespace scene {

// An axis-aligned box from (x0, y0, z0) to (x1, y1, z1) in file units; every face uses
// `texture`, with the texture once over each face.
inline Block box(float x0, float y0, float z0, float x1, float y1, float z1, int texture) {
    return box_block(x0, y0, z0, x1, y1, z1, texture);
}

// Replaces the block map by the given blocks (vertex buffers made on the current back end).
inline void load_blocks(const Block* blocks, int count) {
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        if (bmap.vertex_buffer[t] >= 0) gfx_release_vertex_buffer(bmap.vertex_buffer[t]);
        bmap.vertex_buffer[t] = -1;
    }
    for (int i = 0; i < count; i++) bmap.blocks[i] = blocks[i];
    bmap.block_count = count;
    prepare_block_geometry();
}

// Empties every pool the world drawing reads and puts the camera at the origin.
inline void clear_world() {
    for (Human& h : act.humans) h = Human{};
    for (Grenade& g : act.grenades) g = Grenade{};
    for (WeaponPickup& p : act.pickups) p = WeaponPickup{};
    for (Article& a : act.articles) a = Article{};
    for (Bullet& b : cmb.bullets) b = Bullet{};
    clear_effects();
    std::memset(skins.texture_slot, -1, sizeof skins.texture_slot);
    msn.first_person = 0;
    viewer.show_own_body = 0;
    msn.scope_on = 0;
    msn.player_index = -1;
    msn.camera = Camera{};
    shell.sky_number = 0;
    shell.game_state = Playing;
    config.effects = 1;
}

}  // namespace scene

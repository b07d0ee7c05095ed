#pragma once
// Small scenes for the world-drawing tests: box-shaped blocks, a block map made of them,
// and a new world for each scene.
#include "actors/actors.h"
#include "combat/combat.h"
#include "core/captions.h"
#include "core/config.h"
#include "core/effects.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "mission/mission.h"
#include "mission/world.h"
#include "render/effects.h"
#include "screens/front.h"

namespace scene {

// An axis-aligned box from (x0, y0, z0) to (x1, y1, z1) in file units; every face uses
// `texture`, with the texture once over each face.
inline Block box(float x0, float y0, float z0, float x1, float y1, float z1, int texture) {
    return box_block(x0, y0, z0, x1, y1, z1, texture);
}

// Replaces the block map by the given blocks (vertex buffers made on the current back end).
inline void load_blocks(const Block* blocks, int count) {
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        if (loaded_map.vertex_buffer[t] >= 0) gfx_release_vertex_buffer(loaded_map.vertex_buffer[t]);
        loaded_map.vertex_buffer[t] = -1;
    }
    for (int i = 0; i < count; i++) loaded_map.blocks[i] = blocks[i];
    loaded_map.block_count = count;
    prepare_block_geometry();
}

// A new run's world on the suite's pictures (the block map and the textures stay loaded):
// empty pools, no skins, no captions, no player, the camera at the origin, seen from behind
// in a mission being played, effects on.
inline void clear_world() {
    world_reset(WORLD_RUN_KEEP_MAP);
    front_reset();
    mission_state.first_person = 0;
    front.game_state = GAME_PLAYING;
    config.effects = 1;
}

// A new world as clear_world makes it with every screen faded in (no black over the picture),
// the full HUD, full speed (no speed warning) and no brightness veil.
inline void clear_world_faded_in() {
    clear_world();
    mission_state.play_fade = 255;
    front.list_fade = 255;
    front.opening_frame = 255;
    front.hud_mode = 2;
    front.fps = 33;
    config.brightness = 0;
}

}  // namespace scene

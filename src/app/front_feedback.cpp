/*
 * Points the world's feedback table at the sound and graphics functions, through two small
 * adapters where the table's entry is not the device function itself.
 */
#include "app/front_feedback.h"

#include <cstddef>

#include "audio/sound.h"
#include "core/feedback.h"
#include "map/block_map.h"
#include "render/device.h"
#include "render/gfx.h"

// create_block_buffer casts the vertex pointer and converts nothing, so with a different size or
// offset the device would read colours and texture coordinates from the wrong bytes.
static_assert(sizeof(BlockVertex) == sizeof(WorldVertex) &&
                  offsetof(BlockVertex, colour) == offsetof(WorldVertex, color) &&
                  offsetof(BlockVertex, u) == offsetof(WorldVertex, u),
              "block vertices are world vertices");
// load passes mip_levels on untranslated, so a caller's ALL_MIP_LEVELS has to equal the device's
// own value.
static_assert(ALL_MIP_LEVELS == FULL_MIP_CHAIN, "the world and the device mean the same chain");

namespace {

void load(int slot, const char* path, int mip_levels) { load_texture(slot, path, mip_levels); }

int create_block_buffer(const BlockVertex* vertices, int count) {
    return gfx_create_vertex_buffer_from(reinterpret_cast<const WorldVertex*>(vertices), count);
}

}  // namespace

void install_front_feedback() {
    feedback.sound_at = play_sound_at;
    feedback.load_texture = load;
    feedback.release_texture = release_texture;
    feedback.create_block_buffer = create_block_buffer;
    feedback.release_block_buffer = gfx_release_vertex_buffer;
}

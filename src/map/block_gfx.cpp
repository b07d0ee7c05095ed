#include "map/block_gfx.h"

#include <cstddef>

#include "core/path_resolve.h"
#include "render/device.h"
#include "render/gfx.h"

static_assert(sizeof(BlockVertex) == sizeof(WorldVertex) &&
                  offsetof(BlockVertex, colour) == offsetof(WorldVertex, color) &&
                  offsetof(BlockVertex, u) == offsetof(WorldVertex, u),
              "block vertices are world vertices");

// Block textures have four mip levels. The name comes from the map file, so its case and
// separators are resolved first; a path that cannot be resolved leaves the slot empty.
void block_texture_load(int slot, const char* path) {
    char resolved[512];
    if (resolve_game_path(path, resolved, sizeof resolved)) load_texture(slot, resolved, 4);
}

void block_texture_release(int slot) {
    if (texture_loaded(slot)) release_texture(slot);
}

int block_buffer_create(const BlockVertex* vertices, int count) {
    return gfx_create_vertex_buffer_from(reinterpret_cast<const WorldVertex*>(vertices), count);
}

void block_buffer_release(int handle) { gfx_release_vertex_buffer(handle); }

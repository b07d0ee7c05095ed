#pragma once
// Pictures for the faces of map blocks: 128 x 128, tiling seamlessly in both directions,
// 24-bit BMP. The map writer picks a kind per texture number of a map and a seed per map, so
// maps that share a kind still differ a little.
#include <cstdint>

#include "image.h"

enum class BlockTexture {
    Concrete,
    Brick,
    MetalPlate,
    WoodPlanks,
    FloorTiles,
    Grass,
    Sand,
    Snow,
    Asphalt,
    Glass,
    Stone,
    Plaster,
    Dirt,
    Crate,
    Count
};

// The name used in file names ("concrete", "brick", ...).
const char* block_texture_name(BlockTexture kind);
// tint multiplies the colours (white keeps them).
DataImage make_block_texture(BlockTexture kind, uint32_t seed, Rgba tint = rgb(255, 255, 255));
bool write_block_texture(const char* out_dir, const char* rel_path, BlockTexture kind, uint32_t seed,
                         Rgba tint = rgb(255, 255, 255));

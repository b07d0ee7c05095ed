#pragma once
// The few graphics-layer calls the block map makes: block textures into texture slots 0..9,
// and one static vertex buffer per block texture.
#include "map/block_map.h"

// Loads the image file into texture slot `slot` (empty slot when it cannot be loaded).
void block_texture_load(int slot, const char* path);
// Releases texture slot `slot` if it holds a texture.
void block_texture_release(int slot);
// Creates a static buffer holding `count` vertices; returns its handle (>= 0) or -1.
int block_buffer_create(const BlockVertex* vertices, int count);
// Releases a buffer made by block_buffer_create.
void block_buffer_release(int handle);

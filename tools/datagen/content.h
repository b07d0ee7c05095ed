#pragma once
// Hook for the maps and missions of the data pack (block maps, point files, message files,
// briefings and their images, block textures, the sample add-on). The content writer
// replaces content_stub.cpp with the real thing; datagen calls this after every other asset.
//
// Helpers the content writer may use from the rest of datagen:
//   image.h       Image, drawing helpers, write_bmp / write_dds (bmp_write.h, dds_write.h)
//   block_textures.h  write_block_texture: concrete, brick, metal, wood, tiles, grass, ...
void write_maps_and_missions(const char* out_dir);

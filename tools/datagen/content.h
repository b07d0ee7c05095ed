#pragma once
// Hook for the maps and missions of the data pack (block maps, point files, message files,
// briefings and their images, block textures, the sample add-on), written by content.cpp;
// datagen calls this after every other asset.
//
// Helpers the content writer uses from the rest of datagen:
//   image.h           DataImage, drawing helpers, write_bmp / write_dds
//   block_textures.h  make_block_texture / write_block_texture: seamless 128 x 128 block
//                     pictures (concrete, brick, metal, wood, tiles, grass, sand, snow,
//                     asphalt, glass, stone, plaster, dirt, crate), seeded and tintable
//   pack.h            write_pack_file / write_pack_text (folders made on the way), Rng
//   mesh.h            solids and write_x_file, for an add-on article model
void write_maps_and_missions(const char* out_dir);

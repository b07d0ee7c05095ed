#pragma once
// Mip levels made ahead of time. The data generator writes, beside each of the pack's .bmp
// textures, a DDS file holding the levels below the top one ("name.mips.dds" beside
// "name.bmp"), stamped with the size and a hash of the .bmp's bytes. The texture loader takes
// those levels only when the stamp matches the .bmp it has just read, so a picture that was
// replaced or edited loads as it always did, with its chain built by the driver. This part has
// no picture type of its own, so the data generator and the game's loader (render/mip_side.h)
// share it.
#include <cstddef>
#include <cstdint>

// The side file's stamp, in the DDS header's reserved words (file offset 32): tag, size of
// the .bmp in bytes, then the 64-bit hash of its bytes, low word first.
constexpr uint32_t MIP_SIDE_TAG = 0x434D4753;  // "SGMC"
constexpr size_t MIP_SIDE_STAMP_OFFSET = 32;

// A 64-bit hash of the bytes (FNV-1a's steps over eight bytes at a time, then mixed).
uint64_t mip_source_hash(const uint8_t* data, size_t size);

// The next level of an RGBA picture (sides powers of two): each texel the mean of the 2 x 2
// texels above it, taken as the driver's bilinear mip generation does in 8 bits: the mean of
// each row's two texels, then of the two rows, each rounded half up (a side of one texel
// counts its texel twice). dst holds max(1, w / 2) x max(1, h / 2) texels.
void half_mip_level(const uint8_t* src, int w, int h, uint8_t* dst);

// "dir/name.mips.dds" for "dir/name.bmp"; false when the path does not end in ".bmp" or the
// result does not fit.
bool mip_side_path(const char* bmp_path, char* out, size_t size);

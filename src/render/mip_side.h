#pragma once
// The texture loader's side of the mip levels made ahead of time (picture/mip_chain.h): taking
// the stamped levels of a .bmp from its side file.
#include <cstddef>
#include <cstdint>

#include "render/image.h"

// The levels below the top of the decoded .bmp `image` (one level, read from `source`, the
// file's bytes) from the side file's bytes: appended to image->levels up to max_levels in all
// (0 = the whole chain). False, with the image left as it was, when the side file is not the
// stamped chain of exactly this .bmp.
bool take_mip_side(const uint8_t* source, size_t source_size, const uint8_t* side,
                   size_t side_size, int max_levels, Image* image);

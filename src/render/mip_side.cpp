/*
 * Adds ready-made lower mip levels to a freshly decoded one-level image. The side file must carry
 * the size and hash of the source bytes, then decode to exactly the sizes and number of levels
 * wanted. Only after that is the image changed.
 */
#include "render/mip_side.h"

#include <algorithm>
#include <cstring>

#include "picture/mip_chain.h"

namespace {
uint32_t rd32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
}  // namespace

bool take_mip_side(const uint8_t* source, size_t source_size, const uint8_t* side,
                   size_t side_size, int max_levels, Image* image) {
    if (!source || !side || image->level_count != 1) return false;
    const int full = full_mip_count(image->width, image->height);
    const int wanted = max_levels > 0 ? std::min(max_levels, full) : full;
    if (wanted < 2 || side_size < 128 || std::memcmp(side, "DDS ", 4) != 0) return false;
    const uint8_t* stamp = side + MIP_SIDE_STAMP_OFFSET;
    const uint64_t hash = mip_source_hash(source, source_size);
    if (rd32(stamp) != MIP_SIDE_TAG || rd32(stamp + 4) != source_size ||
        rd32(stamp + 8) != uint32_t(hash) || rd32(stamp + 12) != uint32_t(hash >> 32))
        return false;
    Image below;
    if (!decode_dds(side, side_size, wanted - 1, &below)) return false;
    // The side file starts one level down: for a 64 x 16 image its top must be 32 x 8.
    const int w = image->width > 1 ? image->width / 2 : 1;
    const int h = image->height > 1 ? image->height / 2 : 1;
    if (below.width != w || below.height != h || below.level_count != wanted - 1) {
        free_image(&below);
        return false;
    }
    // Ownership of the levels moves to image here, so below is freed only on the refusal above.
    for (int i = 0; i < below.level_count; ++i) image->levels[1 + i] = below.levels[i];
    image->level_count = wanted;
    return true;
}

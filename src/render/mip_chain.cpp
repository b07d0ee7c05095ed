/*
 * Makes mip levels by halving, names the side file that holds them, and takes such a file back
 * into a decoded image. The hash of the source's bytes ties the two together: a side file is
 * accepted only if its stamp carries the same size and hash. The image is changed only after the
 * last check, so a refusal leaves it untouched.
 */
#include "render/mip_chain.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
uint32_t rd32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
}  // namespace

uint64_t mip_source_hash(const uint8_t* data, size_t size) {
    // FNV-1a's steps over eight bytes at a time (little-endian words), then the rest byte by
    // byte, and a final mix so that every input bit reaches every output bit.
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied because data + i need not be aligned for a 64-bit read.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

void half_mip_level(const uint8_t* src, int w, int h, uint8_t* dst) {
    const int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
    // Along a side of one texel the same texel is taken twice.
    const int step_x = w > 1 ? 4 : 0;
    // A step of 0 makes the second row the first again, so a level one texel high is never read
    // past its end.
    const size_t step_y = h > 1 ? size_t(w) * 4 : 0;
    for (int y = 0; y < dh; ++y) {
        const uint8_t* row = src + size_t(h > 1 ? 2 * y : 0) * w * 4;
        uint8_t* out = dst + size_t(y) * dw * 4;
        for (int x = 0; x < dw; ++x) {
            // An odd last column is left out: a width of 5 gives 2 texels, made from columns 0 to
            // 3.
            const uint8_t* a = row + size_t(w > 1 ? 2 * x : 0) * 4;
            for (int c = 0; c < 4; ++c) {
                // The two texels of each row, then the two rows, each mean rounded half up.
                unsigned top = (a[c] + a[c + step_x] + 1u) / 2u;
                unsigned bottom = (a[c + step_y] + a[c + step_y + step_x] + 1u) / 2u;
                // Rounding twice can lift a value: 0 and 1 over 0 and 0 give 1, then 0, then 1.
                out[x * 4 + c] = uint8_t((top + bottom + 1u) / 2u);
            }
        }
    }
}

bool mip_side_path(const char* bmp_path, char* out, size_t size) {
    if (!bmp_path) return false;
    size_t n = std::strlen(bmp_path);
    if (n < 4 || std::strcmp(bmp_path + n - 4, ".bmp") != 0) return false;
    int written = std::snprintf(out, size, "%.*s.mips.dds", int(n - 4), bmp_path);
    // snprintf returns the length the whole name needs, so a result of size or more means it was
    // cut.
    return written > 0 && size_t(written) < size;
}

bool take_mip_side(const uint8_t* source, size_t source_size, const uint8_t* side,
                   size_t side_size, int max_levels, Image* image) {
    if (!source || !side || image->level_count != 1) return false;
    const int full = full_mip_count(image->width, image->height);
    const int wanted = max_levels > 0 ? std::min(max_levels, full) : full;
    // With fewer than two levels wanted there is nothing to add, as for a 1 x 1 picture.
    if (wanted < 2 || side_size < 128 || std::memcmp(side, "DDS ", 4) != 0) return false;
    const uint8_t* stamp = side + MIP_SIDE_STAMP_OFFSET;
    const uint64_t hash = mip_source_hash(source, source_size);
    if (rd32(stamp) != MIP_SIDE_TAG || rd32(stamp + 4) != source_size ||
        rd32(stamp + 8) != uint32_t(hash) || rd32(stamp + 12) != uint32_t(hash >> 32))
        return false;
    Image below;
    if (!decode_dds(side, side_size, wanted - 1, &below)) return false;
    const int w = image->width > 1 ? image->width / 2 : 1;
    const int h = image->height > 1 ? image->height / 2 : 1;
    if (below.width != w || below.height != h || below.level_count != wanted - 1) {
        free_image(&below);
        return false;
    }
    // The pointers pass to image, which now owns the levels, so below must not be freed after
    // this.
    for (int i = 0; i < below.level_count; ++i) image->levels[1 + i] = below.levels[i];
    image->level_count = wanted;
    return true;
}

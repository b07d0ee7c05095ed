#include "picture/mip_chain.h"

#include <cstdio>
#include <cstring>

uint64_t mip_source_hash(const uint8_t* data, size_t size) {
    // FNV-1a's steps over eight bytes at a time (little-endian words), then the rest byte by
    // byte, and a final mix so that every input bit reaches every output bit.
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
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
    const size_t step_y = h > 1 ? size_t(w) * 4 : 0;
    for (int y = 0; y < dh; ++y) {
        const uint8_t* row = src + size_t(h > 1 ? 2 * y : 0) * w * 4;
        uint8_t* out = dst + size_t(y) * dw * 4;
        for (int x = 0; x < dw; ++x) {
            const uint8_t* a = row + size_t(w > 1 ? 2 * x : 0) * 4;
            for (int c = 0; c < 4; ++c) {
                // The two texels of each row, then the two rows, each mean rounded half up.
                unsigned top = (a[c] + a[c + step_x] + 1u) / 2u;
                unsigned bottom = (a[c + step_y] + a[c + step_y + step_x] + 1u) / 2u;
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
    return written > 0 && size_t(written) < size;
}

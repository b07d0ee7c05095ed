// PNG files of 8-bit RGBA pictures: one IDAT of the rows (filter type 0), deflated by zlib.
#include "icons.h"

#include <zlib.h>

namespace {

void put_be32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}

// Length, tag, data, then the CRC of the tag and the data.
void put_chunk(Bytes& out, const char* tag, const Bytes& data) {
    put_be32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), tag, tag + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    put_be32(out, uint32_t(crc));
}

}  // namespace

Bytes png_bytes(const uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0) return {};
    Bytes rows;
    rows.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[size_t(y) * width + x];
            rows.push_back(uint8_t(p >> 16));
            rows.push_back(uint8_t(p >> 8));
            rows.push_back(uint8_t(p));
            rows.push_back(uint8_t(p >> 24));
        }
    }
    uLongf packed_size = compressBound(uLong(rows.size()));
    Bytes packed(packed_size);
    if (compress2(packed.data(), &packed_size, rows.data(), uLong(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packed_size);

    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes out(SIGNATURE, SIGNATURE + 8);
    Bytes header;
    put_be32(header, uint32_t(width));
    put_be32(header, uint32_t(height));
    header.push_back(8);  // bits per channel
    header.push_back(6);  // RGBA
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filters (every row says "none")
    header.push_back(0);  // not interlaced
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

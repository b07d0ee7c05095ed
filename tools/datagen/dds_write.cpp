// DirectDraw surface files: uncompressed, rows top-down; 32-bit A8R8G8B8 pictures, with or
// without their mip chain, and the 24-bit side files that carry a .bmp's lower mip levels.
#include "image.h"

#include "picture/mip_chain.h"

namespace {

using Level = std::vector<uint8_t>;  // RGBA bytes

Level rgba_of(const DataImage& img, bool keep_alpha) {
    Level out(size_t(img.w) * img.h * 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Rgba& p = img.px[i];
        out[i * 4] = p.r;
        out[i * 4 + 1] = p.g;
        out[i * 4 + 2] = p.b;
        out[i * 4 + 3] = keep_alpha ? p.a : 255;
    }
    return out;
}

// The top level and every level below it down to 1 x 1.
std::vector<Level> chain_from(const Level& top, int w, int h) {
    std::vector<Level> chain{top};
    while (w > 1 || h > 1) {
        int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
        Level next(size_t(dw) * dh * 4);
        half_mip_level(chain.back().data(), w, h, next.data());
        chain.push_back(std::move(next));
        w = dw;
        h = dh;
    }
    return chain;
}

// The file: its levels from the top, 32 bits (A8R8G8B8) or 24 (R8G8B8, opaque), and the four
// reserved header words the loader reads as a stamp (all zero for none).
Bytes dds_file(int w, int h, const std::vector<Level>& levels, bool alpha, const uint32_t stamp[4]) {
    const bool chain = levels.size() > 1;
    const int bits = alpha ? 32 : 24;
    Bytes b;
    put_tag(b, "DDS ");
    put_u32(b, 124);                          // header size
    // caps, height, width, pitch, pixel format, and the mip count when there is a chain
    put_u32(b, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | (chain ? 0x20000 : 0));
    put_u32(b, uint32_t(h));
    put_u32(b, uint32_t(w));
    put_u32(b, uint32_t(w) * uint32_t(bits / 8));   // pitch
    put_u32(b, 0);                                  // depth
    put_u32(b, chain ? uint32_t(levels.size()) : 0);
    for (int i = 0; i < 4; ++i) put_u32(b, stamp[i]);
    for (int i = 4; i < 11; ++i) put_u32(b, 0);
    put_u32(b, 32);                           // pixel format size
    put_u32(b, (alpha ? 0x1 : 0) | 0x40);     // alpha pixels, RGB
    put_u32(b, 0);                            // no FourCC
    put_u32(b, uint32_t(bits));
    put_u32(b, 0x00FF0000); put_u32(b, 0x0000FF00); put_u32(b, 0x000000FF);
    put_u32(b, alpha ? 0xFF000000 : 0);
    put_u32(b, 0x1000 | (chain ? 0x8 | 0x400000 : 0));   // texture (complex, mip map)
    put_u32(b, 0); put_u32(b, 0); put_u32(b, 0); put_u32(b, 0);
    for (const Level& l : levels)
        for (size_t i = 0; i < l.size(); i += 4) {
            put_u8(b, l[i + 2]); put_u8(b, l[i + 1]); put_u8(b, l[i]);
            if (alpha) put_u8(b, l[i + 3]);
        }
    return b;
}

const uint32_t NO_STAMP[4] = {0, 0, 0, 0};

}  // namespace

Bytes dds_bytes(const DataImage& img) {
    return dds_file(img.w, img.h, {rgba_of(img, true)}, true, NO_STAMP);
}

Bytes dds_bytes_with_mips(const DataImage& img) {
    return dds_file(img.w, img.h, chain_from(rgba_of(img, true), img.w, img.h), true, NO_STAMP);
}

Bytes mip_side_bytes(const DataImage& img, const Bytes& bmp) {
    if (img.w <= 1 && img.h <= 1) return {};
    // The levels of the picture as the .bmp decodes: its colours, opaque.
    std::vector<Level> chain = chain_from(rgba_of(img, false), img.w, img.h);
    chain.erase(chain.begin());
    const uint64_t hash = mip_source_hash(bmp.data(), bmp.size());
    const uint32_t stamp[4] = {MIP_SIDE_TAG, uint32_t(bmp.size()), uint32_t(hash),
                               uint32_t(hash >> 32)};
    return dds_file(img.w > 1 ? img.w / 2 : 1, img.h > 1 ? img.h / 2 : 1, chain, false, stamp);
}

bool write_dds(const char* out_dir, const char* rel_path, const DataImage& img) {
    return write_pack_file(out_dir, rel_path, dds_bytes(img));
}

bool write_dds_with_mips(const char* out_dir, const char* rel_path, const DataImage& img) {
    return write_pack_file(out_dir, rel_path, dds_bytes_with_mips(img));
}

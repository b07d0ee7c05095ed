// DirectDraw surface files: uncompressed 32-bit A8R8G8B8, one level, rows top-down.
#include "image.h"

Bytes dds_bytes(const DataImage& img) {
    Bytes b;
    b.reserve(128 + size_t(img.w) * img.h * 4);
    put_tag(b, "DDS ");
    put_u32(b, 124);                          // header size
    put_u32(b, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);   // caps, height, width, pitch, pixel format
    put_u32(b, uint32_t(img.h));
    put_u32(b, uint32_t(img.w));
    put_u32(b, uint32_t(img.w) * 4);          // pitch
    put_u32(b, 0);                            // depth
    put_u32(b, 0);                            // mip map count
    for (int i = 0; i < 11; ++i) put_u32(b, 0);
    put_u32(b, 32);                           // pixel format size
    put_u32(b, 0x1 | 0x40);                   // alpha pixels, RGB
    put_u32(b, 0);                            // no FourCC
    put_u32(b, 32);
    put_u32(b, 0x00FF0000); put_u32(b, 0x0000FF00); put_u32(b, 0x000000FF); put_u32(b, 0xFF000000);
    put_u32(b, 0x1000);                       // texture
    put_u32(b, 0); put_u32(b, 0); put_u32(b, 0); put_u32(b, 0);
    for (const Rgba& p : img.px) {
        put_u8(b, p.b); put_u8(b, p.g); put_u8(b, p.r); put_u8(b, p.a);
    }
    return b;
}

bool write_dds(const char* out_dir, const char* rel_path, const DataImage& img) {
    return write_pack_file(out_dir, rel_path, dds_bytes(img));
}

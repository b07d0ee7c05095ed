// Windows bitmap files: 24 bits per pixel, rows bottom-up, padded to four bytes.
#include "image.h"

#include "picture/mip_chain.h"

// Serialises an image into a complete bitmap in memory and writes it to the pack, followed, when
// the mip helpers give both data and a path, by a second file made from the same image and bytes.
Bytes bmp_bytes(const DataImage& img) {
    // Rounds the row length up to a multiple of four: 3 pixels take 9 bytes and are stored in 12,
    // while 4 pixels fill 12 exactly.
    int row = (img.w * 3 + 3) & ~3;
    uint32_t data_size = uint32_t(row) * uint32_t(img.h);
    Bytes b;
    b.reserve(54 + data_size);
    put_u8(b, 'B'); put_u8(b, 'M');
    put_u32(b, 54 + data_size);
    put_u32(b, 0);
    put_u32(b, 54);
    put_u32(b, 40);                 // BITMAPINFOHEADER
    put_u32(b, uint32_t(img.w));
    put_u32(b, uint32_t(img.h));    // positive: bottom-up rows
    put_u16(b, 1);
    put_u16(b, 24);
    put_u32(b, 0);                  // BI_RGB
    put_u32(b, data_size);
    put_u32(b, 2835); put_u32(b, 2835);   // 72 dpi
    put_u32(b, 0); put_u32(b, 0);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            const Rgba& p = img.at(x, y);
            put_u8(b, p.b); put_u8(b, p.g); put_u8(b, p.r);
        }
        for (int pad = img.w * 3; pad < row; ++pad) put_u8(b, 0);
    }
    return b;
}

bool write_bmp(const char* out_dir, const char* rel_path, const DataImage& img) {
    Bytes bmp = bmp_bytes(img);
    if (!write_pack_file(out_dir, rel_path, bmp)) return false;
    Bytes side = mip_side_bytes(img, bmp);
    char side_path[4096];
    // Missing side data or side path still counts as success, because the bitmap itself is already
    // written.
    if (side.empty() || !mip_side_path(rel_path, side_path, sizeof side_path)) return true;
    return write_pack_file(out_dir, side_path, side);
}


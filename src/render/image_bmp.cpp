// Our BMP reader: palette images of 1, 2, 4 and 8 bits (plain and run-length coded), 16, 24 and
// 32 bits with or without bit masks, Windows and OS/2 headers, bottom-up and top-down rows.
// A file whose header contradicts itself or its size, or whose pixel data points outside the
// image or the palette, is refused whole.
#include <cstdlib>
#include <cstring>

#include "render/image.h"

namespace {

constexpr int32_t MAX_DENSITY = 1000000;  // pixels per metre; anything above is garbage

// Assembles little-endian values byte by byte, so fields may sit at unaligned addresses.
uint32_t rd16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
uint32_t rd32(const uint8_t* p) { return rd16(p) | rd16(p + 2) << 16; }

// One channel of a texel: mask 0x7C00 gives shift 10 and max 31, the largest value the channel can
// hold.
struct Mask {
    uint32_t mask;
    int shift;
    uint32_t max;
};

// A mask must be one run of set bits.
bool make_mask(uint32_t m, Mask* out) {
    *out = Mask{m, 0, 0};
    // An absent channel is accepted, and must leave here because the loop below needs a set bit to
    // stop at.
    if (!m) return true;
    while (!((m >> out->shift) & 1)) out->shift++;
    out->max = m >> out->shift;
    // A solid run plus one shares no bit with itself: 31 & 32 is 0, while a gapped 5 & 6 is 4 and
    // is refused.
    return (out->max & (out->max + 1)) == 0;
}

// Scales a channel to 0..255 with rounding: 16 of 31 gives (4080 + 15) / 31 = 132. The product
// needs 64 bits because a mask may be up to 32 bits wide.
uint8_t take(uint32_t px, const Mask& m) {
    // max is 0 here too, so the division below must not be reached.
    if (!m.mask) return 0;
    uint64_t v = (px & m.mask) >> m.shift;
    return (uint8_t)((v * 255 + m.max / 2) / m.max);
}

struct Bmp {
    int width, height;
    bool top_down;
    int bpp;
    uint32_t compression;
    uint8_t palette[256][4];
    int palette_count;
    Mask r, g, b, a;
    bool has_alpha;
};

// row counts in file order; in a bottom-up image 480 high, row 0 lands on y 479.
void put(uint8_t* img, const Bmp& h, int x, int row, const uint8_t* rgba) {
    int y = h.top_down ? row : h.height - 1 - row;
    std::memcpy(img + ((size_t)y * h.width + x) * 4, rgba, 4);
}

// Reads byte pairs: a nonzero count repeats a value, a zero count makes the second byte an escape
// code. Succeeds only at the end-of-bitmap code.
bool decode_rle(const Bmp& h, const uint8_t* p, const uint8_t* end, uint8_t* img) {
    // Pixels the stream never sets stay transparent black.
    std::memset(img, 0, (size_t)h.width * h.height * 4);
    int x = 0, row = 0;
    bool four = h.bpp == 4;
    // Refuses a pixel outside the image or palette instead of clipping it. x never wraps by
    // itself; the stream must end each line.
    auto emit = [&](int index) -> bool {
        if (index >= h.palette_count || x >= h.width || row >= h.height) return false;
        put(img, h, x++, row, h.palette[index]);
        return true;
    };
    while (true) {
        if (end - p < 2) return false;  // no end-of-bitmap marker
        int count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; i++) {
                // Four-bit runs alternate two colours, high nibble first: count 5 with value 0x12
                // gives 1, 2, 1, 2, 1.
                int idx = four ? ((i & 1) ? value & 15 : value >> 4) : value;
                if (!emit(idx)) return false;
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            row++;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // move
            if (end - p < 2) return false;
            x += p[0];
            row += p[1];
            p += 2;
            // Standing just past the last column or row is allowed, since emit refuses any pixel
            // written there.
            if (x > h.width || row > h.height) return false;
        } else {  // literal run, padded to 16 bits
            int n = value;
            size_t bytes = four ? (size_t)(n + 1) / 2 : (size_t)n;
            // Five 4-bit pixels take 3 bytes, padded to 4; the padding must be present in the data
            // as well.
            size_t padded = (bytes + 1) & ~(size_t)1;
            if ((size_t)(end - p) < padded) return false;
            for (int i = 0; i < n; i++) {
                int idx = four ? ((i & 1) ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i];
                if (!emit(idx)) return false;
            }
            p += padded;
        }
        // row may equal the height: the last line can have its own end-of-line code before the
        // end-of-bitmap code.
        if (row > h.height) return false;
    }
}

bool byte_channel(const Mask& m, int n) { return whole_byte_channel(m.max, m.shift, n); }

bool decode_plain(const Bmp& h, const uint8_t* p, const uint8_t* end, uint8_t* img) {
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
    size_t row_bytes = (((size_t)h.width * h.bpp + 31) / 32) * 4;
    // Proves every row is present before any is read; dividing avoids an overflowing product.
    if ((size_t)(end - p) / row_bytes < (size_t)h.height) return false;
    const int n = h.bpp / 8;
    if (h.bpp > 8 && byte_channel(h.r, n) && byte_channel(h.g, n) && byte_channel(h.b, n) &&
        (!h.has_alpha || byte_channel(h.a, n))) {
        // The usual 24- and 32-bit files: the bytes copied, the values the masks would give.
        const int a = h.has_alpha ? h.a.shift / 8 : -1;
        for (int row = 0; row < h.height; row++) {
            int y = h.top_down ? row : h.height - 1 - row;
            copy_byte_texels(p + row_bytes * row, h.width, n, h.r.shift / 8, h.g.shift / 8,
                             h.b.shift / 8, a, img + (size_t)y * h.width * 4);
        }
        return true;
    }
    for (int row = 0; row < h.height; row++) {
        const uint8_t* s = p + row_bytes * row;
        for (int x = 0; x < h.width; x++) {
            uint8_t px[4];
            if (h.bpp <= 8) {
                int bit = x * h.bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, so
                // byte 1 shifted by 0, its low nibble.
                int idx = (s[bit / 8] >> (8 - h.bpp - bit % 8)) & ((1 << h.bpp) - 1);
                // The palette may hold fewer colours than the bit depth can index.
                if (idx >= h.palette_count) return false;
                std::memcpy(px, h.palette[idx], 4);
            } else {
                int n = h.bpp / 8;
                uint32_t v = 0;
                for (int k = 0; k < n; k++) v |= (uint32_t)s[x * n + k] << (8 * k);
                px[0] = take(v, h.r);
                px[1] = take(v, h.g);
                px[2] = take(v, h.b);
                px[3] = h.has_alpha ? take(v, h.a) : 255;
            }
            put(img, h, x, row, px);
        }
    }
    return true;
}

}  // namespace

// Checks headers, masks and palette before allocating the picture, and fills *out only after the
// pixels decode, so every failure leaves it empty.
bool decode_bmp(const uint8_t* data, size_t size, Image* out) {
    *out = Image{};
    // 26 bytes cover the 14-byte file header and the smallest info header, so the reads below stay
    // in bounds.
    if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    uint32_t file_size = rd32(data + 2), offset = rd32(data + 10), hs = rd32(data + 14);
    if (file_size > size) return false;  // the file was cut short
    if (hs != 12 && hs != 16 && hs != 40 && hs != 52 && hs != 56 && hs != 64 && hs != 108 &&
        hs != 124)
        return false;
    if (size < 14 + (size_t)hs) return false;
    const uint8_t* ih = data + 14;
    Bmp h{};
    int32_t w, ht;
    uint32_t planes, colours_used = 0, image_size = 0;
    bool os2_v1 = hs == 12;
    if (os2_v1) {
        // These dimensions are unsigned 16-bit, so such a file is never top-down.
        w = (int32_t)rd16(ih + 4);
        ht = (int32_t)rd16(ih + 6);
        planes = rd16(ih + 8);
        h.bpp = (int)rd16(ih + 10);
    } else {
        w = (int32_t)rd32(ih + 4);
        ht = (int32_t)rd32(ih + 8);
        planes = rd16(ih + 12);
        h.bpp = (int)rd16(ih + 14);
        // A 16-byte header ends before these fields, so its compression stays 0, meaning plain
        // pixels.
        if (hs >= 40) {
            h.compression = rd32(ih + 16);
            image_size = rd32(ih + 20);
            int32_t dx = (int32_t)rd32(ih + 24), dy = (int32_t)rd32(ih + 28);
            if (dx > MAX_DENSITY || dy > MAX_DENSITY || dx < -MAX_DENSITY || dy < -MAX_DENSITY)
                return false;
            colours_used = rd32(ih + 32);
        } else if (hs >= 20) {
            h.compression = rd32(ih + 16);
        }
    }
    // INT32_MIN has no positive counterpart, so it must go before the height is negated.
    if (planes != 1 || w <= 0 || ht == 0 || ht == INT32_MIN) return false;
    h.top_down = ht < 0;
    h.width = w;
    h.height = ht < 0 ? -ht : ht;
    // With both sides capped at 4096, the RGBA buffer is at most 64 MB.
    if (h.width > MAX_IMAGE_SIDE || h.height > MAX_IMAGE_SIDE) return false;
    int bpp = h.bpp;
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    // 0 is plain, 1 and 2 are run-length coded at 8 and 4 bits, 3 and 6 carry bit masks.
    // Run-length data must be bottom-up.
    switch (h.compression) {
    case 0: break;
    case 1: if (bpp != 8 || h.top_down) return false; break;
    case 2: if (bpp != 4 || h.top_down) return false; break;
    case 3:
    case 6: if (bpp != 16 && bpp != 32) return false; break;
    default: return false;  // embedded JPEG / PNG, OS/2 Huffman and RLE24
    }
    // Both bounds matter later: size - offset and offset - after_header are unsigned and would
    // wrap.
    if (offset >= size || offset < 14 + hs) return false;
    if (image_size != 0 && image_size > size - offset) return false;

    // Bit masks: in the header from 52 bytes on, else after a 40-byte header.
    size_t after_header = 14 + hs;
    uint32_t masks[4] = {0, 0, 0, 0};
    if (h.compression == 3 || h.compression == 6) {
        int n = h.compression == 6 ? 4 : 3;
        if (hs >= 52) {
            // A 52-byte header has room for three masks; from 56 bytes on the fourth, alpha, is
            // read too.
            for (int k = 0; k < 4 && 40 + 4 * k + 4 <= (int)hs; k++) masks[k] = rd32(ih + 40 + 4 * k);
        } else {
            if (after_header + 4 * n > offset) return false;
            for (int k = 0; k < n; k++) masks[k] = rd32(data + after_header + 4 * k);
            // The palette is looked for after the masks, so the start moves past them.
            after_header += 4 * n;
        }
        if (!masks[0] || !masks[1] || !masks[2]) return false;
        uint64_t limit = bpp == 32 ? 0xFFFFFFFFull : 0xFFFFull;
        uint32_t seen = 0;
        for (uint32_t m : masks) {
            // Channels may not share bits or reach beyond the texel; a zero alpha mask passes.
            if (m > limit || (seen & m)) return false;
            seen |= m;
        }
    } else if (bpp == 16) {
        // Without masks, 16-bit texels are 5-5-5 and the top bit is ignored.
        masks[0] = 0x7C00, masks[1] = 0x3E0, masks[2] = 0x1F;
    } else if (bpp >= 24) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    if (!make_mask(masks[0], &h.r) || !make_mask(masks[1], &h.g) || !make_mask(masks[2], &h.b) ||
        !make_mask(masks[3], &h.a))
        return false;
    // With no alpha mask the decoders write 255, so the image is opaque.
    h.has_alpha = masks[3] != 0;

    // The palette sits between the header (and masks) and the pixels.
    size_t entry = os2_v1 ? 3 : 4;
    size_t room = offset - after_header;
    uint64_t entries;
    if (os2_v1) entries = bpp <= 8 ? (1u << bpp) : 0;
    else entries = colours_used ? colours_used : (bpp <= 8 ? (1u << bpp) : 0);
    // With 48 bytes of room, an 8-bit image gets 16 colours instead of 256; pixels that index
    // beyond them are refused later.
    if (os2_v1 && entries * entry > room) entries = room / entry;  // a short palette
    if (entries * entry > room) return false;
    if (bpp <= 8) {
        // Colours beyond what the bit depth can index are dropped, which also keeps the count
        // within the 256-entry table.
        h.palette_count = entries > (1u << bpp) ? (1 << bpp) : (int)entries;
        for (int i = 0; i < h.palette_count; i++) {
            const uint8_t* e = data + after_header + entry * i;
            // Entries are stored blue, green, red; a fourth byte, if there, is ignored.
            h.palette[i][0] = e[2];
            h.palette[i][1] = e[1];
            h.palette[i][2] = e[0];
            h.palette[i][3] = 255;
        }
    }

    uint8_t* img = static_cast<uint8_t*>(std::malloc((size_t)h.width * h.height * 4));
    if (!img) return false;
    const uint8_t* p = data + offset;
    const uint8_t* end = data + size;
    // The stated size limits only run-length streams; plain rows are checked against the end of
    // the data.
    if (image_size != 0 && h.compression != 0 && h.compression != 3 && h.compression != 6)
        end = p + image_size;
    bool ok = h.compression == 1 || h.compression == 2 ? decode_rle(h, p, end, img)
                                                       : decode_plain(h, p, end, img);
    if (!ok) {
        std::free(img);
        return false;
    }
    out->width = h.width;
    out->height = h.height;
    out->level_count = 1;
    // The malloc'd block now belongs to *out.
    out->levels[0] = img;
    return true;
}

// Our own small DDS reader. Every header value is checked before it is used: sizes, the
// pixel format, the mip count and the data each level needs.
#include <cstdlib>
#include <cstring>

#include "render/image.h"

namespace {

constexpr uint32_t DDSD_MIPMAPCOUNT = 0x20000;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_ALPHA = 0x2;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDPF_LUMINANCE = 0x20000;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
constexpr uint32_t DDSCAPS2_VOLUME = 0x200000;
constexpr size_t HEADER_BYTES = 128;  // magic + 124-byte header

// Built byte by byte, so neither alignment nor the host's byte order matters. Each byte is widened
// to uint32_t before its shift, which keeps a high top byte out of a signed int.
uint32_t rd32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
// Packs four characters just as rd32 packs the header field, so the two compare directly: "DXT1"
// gives 0x31545844. The string must hold at least four characters.
uint32_t fourcc(const char* s) { return rd32(reinterpret_cast<const uint8_t*>(s)); }

enum class Kind { Masks, Dxt1, Dxt3, Dxt5 };

// One colour channel of an uncompressed texel. For mask 0xF800 shift is 11 and max, the largest
// value after shifting, is 31; a mask of 0 means the channel is absent.
struct Channel {
    uint32_t mask;
    int shift;
    uint32_t max;
};

Channel channel_of(uint32_t mask) {
    Channel c{mask, 0, 0};
    // Without this return the loop below would look for a set bit forever.
    if (!mask) return c;
    while (!((mask >> c.shift) & 1)) c.shift++;
    c.max = mask >> c.shift;
    return c;
}

// Scales a channel to 0..255, with half of max added to round to nearest: 16 of 31 gives (4080 +
// 15) / 31 = 132. The early return for an absent channel also avoids dividing by a max of 0.
uint8_t extract(uint32_t px, const Channel& c) {
    if (!c.mask) return 0;
    uint32_t v = (px & c.mask) >> c.shift;
    return (uint8_t)((v * 255 + c.max / 2) / c.max);
}

// Repeats each channel's top bits in the low bits it lacks, so full scale reaches 255: 31 becomes
// 248 | 7.
void rgb565(uint16_t c, uint8_t* out) {
    uint8_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    out[0] = (uint8_t)(r << 3 | r >> 2);
    out[1] = (uint8_t)(g << 2 | g >> 4);
    out[2] = (uint8_t)(b << 3 | b >> 2);
    out[3] = 255;
}

// Colour block of 8 bytes into 16 RGBA texels; four_colour forces the 4-colour mode.
void colour_block(const uint8_t* b, bool four_colour, uint8_t px[16][4]) {
    uint16_t c0 = (uint16_t)(b[0] | b[1] << 8), c1 = (uint16_t)(b[2] | b[3] << 8);
    uint8_t pal[4][4];
    rgb565(c0, pal[0]);
    rgb565(c1, pal[1]);
    // The order of the two stored colours selects the mode: a larger c0 means four opaque colours,
    // otherwise three and a transparent one. DXT3 and DXT5 force the first, since their alpha has
    // its own block.
    if (four_colour || c0 > c1) {
        for (int k = 0; k < 3; k++) {
            // The added 1 rounds to nearest: between 0 and 255 the two steps are 85 and 170.
            pal[2][k] = (uint8_t)((2 * pal[0][k] + pal[1][k] + 1) / 3);
            pal[3][k] = (uint8_t)((pal[0][k] + 2 * pal[1][k] + 1) / 3);
        }
        pal[2][3] = pal[3][3] = 255;
    } else {
        for (int k = 0; k < 3; k++) pal[2][k] = (uint8_t)((pal[0][k] + pal[1][k]) / 2);
        pal[2][3] = 255;
        pal[3][0] = pal[3][1] = pal[3][2] = pal[3][3] = 0;  // transparent black
    }
    // Two index bits per texel, row by row from the lowest bit, so texel 5 uses bits 10 and 11.
    uint32_t idx = rd32(b + 4);
    for (int i = 0; i < 16; i++) std::memcpy(px[i], pal[(idx >> (2 * i)) & 3], 4);
}

// Four alpha bits per texel, the low half of each byte first; times 17 takes 15 to 255. Only the
// alpha byte is written, so this must follow colour_block, which sets all four.
void explicit_alpha(const uint8_t* b, uint8_t px[16][4]) {
    for (int i = 0; i < 16; i++) {
        uint8_t a = (b[i / 2] >> ((i & 1) * 4)) & 15;
        px[i][3] = (uint8_t)(a * 17);
    }
}

void interpolated_alpha(const uint8_t* b, uint8_t px[16][4]) {
    uint8_t a[8];
    a[0] = b[0];
    a[1] = b[1];
    // As with the colours, the order of the two ends picks the table: six steps between them, or
    // four steps plus fixed 0 and 255. With ends 210 and 0 the first step is (1260 + 3) / 7 = 180.
    if (a[0] > a[1]) {
        for (int i = 1; i < 7; i++) a[i + 1] = (uint8_t)(((7 - i) * a[0] + i * a[1] + 3) / 7);
    } else {
        for (int i = 1; i < 5; i++) a[i + 1] = (uint8_t)(((5 - i) * a[0] + i * a[1] + 2) / 5);
        a[6] = 0;
        a[7] = 255;
    }
    // Sixteen 3-bit indices fill these 48 bits, and some cross a byte border, so they are gathered
    // into one word first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; i++) bits |= (uint64_t)b[2 + i] << (8 * i);
    for (int i = 0; i < 16; i++) px[i][3] = a[(bits >> (3 * i)) & 7];
}

// Red, green, blue (and alpha when used) each one whole byte of a texel of `bytes` bytes.
bool whole_bytes(const Channel ch[4], bool has_alpha, int bytes) {
    for (int k = 0; k < (has_alpha ? 4 : 3); k++)
        if (!whole_byte_channel(ch[k].max, ch[k].shift, bytes)) return false;
    return true;
}

// Bytes one level takes in the file. Block formats round each side up to whole blocks: a 5 x 5
// DXT1 level takes 2 x 2 x 8 = 32 bytes, and a 1 x 1 level still takes 8.
size_t level_bytes(Kind kind, int w, int h, int bpp) {
    if (kind == Kind::Masks) return (size_t)((w * bpp + 7) / 8) * h;
    size_t blocks = (size_t)((w + 3) / 4) * ((h + 3) / 4);
    return blocks * (kind == Kind::Dxt1 ? 8 : 16);
}

// Writes tightly packed RGBA. It checks no bounds itself: src must hold level_bytes for the same
// arguments and dst w * h * 4 bytes, which decode_dds ensures before the call.
void decode_level(Kind kind, const uint8_t* src, int w, int h, int bpp, const Channel ch[4],
                  bool has_alpha, bool luminance, uint8_t* dst) {
    if (kind == Kind::Masks) {
        int bytes = bpp / 8;
        size_t pitch = (size_t)((w * bpp + 7) / 8);
        if (!luminance && whole_bytes(ch, has_alpha, bytes)) {
            // Each channel one byte of the texel: copied as it is, with the same values the
            // masks would give.
            const int a = has_alpha ? ch[3].shift / 8 : -1;
            for (int y = 0; y < h; y++)
                copy_byte_texels(src + pitch * y, w, bytes, ch[0].shift / 8, ch[1].shift / 8,
                                 ch[2].shift / 8, a, dst + (size_t)y * w * 4);
            return;
        }
        for (int y = 0; y < h; y++) {
            const uint8_t* row = src + pitch * y;
            for (int x = 0; x < w; x++) {
                uint32_t px = 0;
                for (int k = 0; k < bytes; k++) px |= (uint32_t)row[x * bytes + k] << (8 * k);
                uint8_t* o = dst + ((size_t)y * w + x) * 4;
                if (luminance) {
                    o[0] = o[1] = o[2] = extract(px, ch[0]);
                } else {
                    o[0] = extract(px, ch[0]);
                    o[1] = extract(px, ch[1]);
                    o[2] = extract(px, ch[2]);
                }
                o[3] = has_alpha ? extract(px, ch[3]) : 255;
            }
        }
        return;
    }
    int bw = (w + 3) / 4, bh = (h + 3) / 4;
    size_t block = kind == Kind::Dxt1 ? 8 : 16;
    uint8_t px[16][4];
    for (int by = 0; by < bh; by++)
        for (int bx = 0; bx < bw; bx++) {
            const uint8_t* b = src + ((size_t)by * bw + bx) * block;
            if (kind == Kind::Dxt1) {
                colour_block(b, false, px);
            } else {
                // The alpha half is stored first, so the colours start at byte 8. They are decoded
                // first because colour_block also writes alpha, which the next step replaces.
                colour_block(b + 8, true, px);
                if (kind == Kind::Dxt3) explicit_alpha(b, px);
                else interpolated_alpha(b, px);
            }
            for (int i = 0; i < 16; i++) {
                int x = bx * 4 + (i & 3), y = by * 4 + (i >> 2);
                // Blocks at the right and bottom edges may reach past the level; a level 5 texels
                // wide has two blocks across, and columns 5 to 7 are dropped.
                if (x < w && y < h) std::memcpy(dst + ((size_t)y * w + x) * 4, px[i], 4);
            }
        }
}

}  // namespace

// Counts the levels down to 1 x 1, halving each side downwards and holding it at 1: 8 x 2, 4 x 1,
// 2 x 1, 1 x 1 makes 4. The cap keeps the count within an image's level slots.
int full_mip_count(int width, int height) {
    int n = 1;
    while ((width > 1 || height > 1) && n < MAX_IMAGE_LEVELS) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        n++;
    }
    return n;
}

// Goes through every slot rather than level_count, so a partly filled image is released too.
// Unused slots must be null, which free accepts.
void free_image(Image* image) {
    for (int i = 0; i < MAX_IMAGE_LEVELS; i++) std::free(image->levels[i]);
    *image = Image{};
}

// Clears out without freeing it, so it must not own levels on entry. After success the caller owns
// the levels and releases them with free_image; after failure out is empty.
bool decode_dds(const uint8_t* data, size_t size, int max_levels, Image* out) {
    *out = Image{};
    if (!data || size < HEADER_BYTES || std::memcmp(data, "DDS ", 4) != 0) return false;
    const uint8_t* h = data + 4;
    if (rd32(h) != 124) return false;
    uint32_t flags = rd32(h + 4);
    uint32_t height = rd32(h + 8), width = rd32(h + 12);
    uint32_t mips = rd32(h + 24);
    const uint8_t* pf = h + 72;
    if (rd32(pf) != 32) return false;
    uint32_t pf_flags = rd32(pf + 4), cc = rd32(pf + 8), bpp = rd32(pf + 12);
    uint32_t caps2 = rd32(h + 108);
    if (width == 0 || height == 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) return false;
    if (caps2 & (DDSCAPS2_CUBEMAP | DDSCAPS2_VOLUME)) return false;

    Kind kind = Kind::Masks;
    Channel ch[4] = {};
    bool has_alpha = false, luminance = false;
    if (pf_flags & DDPF_FOURCC) {
        if (cc == fourcc("DXT1")) kind = Kind::Dxt1;
        else if (cc == fourcc("DXT2") || cc == fourcc("DXT3")) kind = Kind::Dxt3;
        else if (cc == fourcc("DXT4") || cc == fourcc("DXT5")) kind = Kind::Dxt5;
        else return false;
        has_alpha = true;
    } else if (pf_flags & (DDPF_RGB | DDPF_LUMINANCE | DDPF_ALPHA)) {
        if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
        // A mask may not reach beyond the texel's own bits: for 16 bits per texel the limit is
        // 0xFFFF.
        uint64_t limit = bpp == 32 ? 0xFFFFFFFFull : ((1ull << bpp) - 1);
        for (int k = 0; k < 4; k++) {
            uint32_t m = rd32(pf + 16 + 4 * k);
            if (m > limit) return false;
            ch[k] = channel_of(m);
        }
        luminance = (pf_flags & DDPF_LUMINANCE) != 0;
        // Alpha needs both a flag and a non-empty mask; otherwise decode_level writes 255.
        has_alpha = (pf_flags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) && ch[3].mask;
        if (pf_flags & DDPF_ALPHA && !(pf_flags & (DDPF_RGB | DDPF_LUMINANCE))) {
            // Alpha only: white with the file's alpha.
            ch[0] = ch[1] = ch[2] = Channel{};
            luminance = false;
        }
        if (!(pf_flags & DDPF_ALPHA) && !ch[0].mask && !ch[1].mask && !ch[2].mask) return false;
    } else {
        return false;
    }

    int levels = 1;
    if ((flags & DDSD_MIPMAPCOUNT) && mips > 1) {
        // A count larger than the size allows is cut, not refused: a 4 x 4 picture claiming 20
        // levels gets 3.
        int full = full_mip_count((int)width, (int)height);
        levels = mips > (uint32_t)full ? full : (int)mips;
    }
    if (max_levels > 0 && levels > max_levels) levels = max_levels;

    size_t offset = HEADER_BYTES;
    int w = (int)width, hh = (int)height;
    bool alpha_only = (pf_flags & DDPF_ALPHA) && !(pf_flags & (DDPF_RGB | DDPF_LUMINANCE));
    for (int i = 0; i < levels; i++) {
        size_t need = level_bytes(kind, w, hh, (int)bpp);
        // Compared by subtraction, so no sum can overflow. offset starts at no more than size and
        // grows only by amounts checked here, so the difference cannot wrap.
        if (need > size - offset) {
            free_image(out);
            return false;
        }
        uint8_t* dst = static_cast<uint8_t*>(std::malloc((size_t)w * hh * 4));
        if (!dst) {
            free_image(out);
            return false;
        }
        if (alpha_only) std::memset(dst, 255, (size_t)w * hh * 4);
        decode_level(kind, data + offset, w, hh, (int)bpp, ch, has_alpha, luminance, dst);
        if (alpha_only) {
            // The empty colour masks decode to 0, so white has to be written after decode_level.
            for (size_t p = 0; p < (size_t)w * hh; p++) dst[p * 4] = dst[p * 4 + 1] = dst[p * 4 + 2] = 255;
        }
        // Stored as soon as it is decoded, so that free_image releases it if a later level fails.
        out->levels[i] = dst;
        out->level_count = i + 1;
        offset += need;
        w = w > 1 ? w / 2 : 1;
        hh = hh > 1 ? hh / 2 : 1;
    }
    out->width = (int)width;
    out->height = (int)height;
    return true;
}

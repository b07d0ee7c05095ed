// Image and mesh loading without a display: our DDS, BMP and .x readers, the corpus files,
// in-between meshes, and the resource tables on the null back end.
#include <gtest/gtest.h>
#include <zlib.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "core/slots.h"
#include "fixtures.h"
#include "core/text_convert.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/image.h"
#include "render/startup_prefetch.h"
#include "render/xfile.h"
#include "x_fixtures.h"

using namespace fixtures;

namespace {

// Finds a texel in tightly packed rows of four bytes, red first. The width of a level is the full
// width halved level times and held at 1, since a narrow picture reaches width 0 before its height
// is used up: 2 >> 2 would be 0. The pointer leads into the image's own memory, so it must not be
// used after free_image.
const uint8_t* px(const Image& img, int x, int y, int level = 0) {
    int w = img.width >> level;
    if (w < 1) w = 1;
    return img.levels[level] + ((size_t)y * w + x) * 4;
}

// The default tolerance of 0 demands exact bytes. Tests on interpolated block colours pass 1,
// because thirds and halves may be rounded either way.
void expect_rgba(const uint8_t* p, int r, int g, int b, int a, int tol = 0) {
    EXPECT_NEAR(p[0], r, tol);
    EXPECT_NEAR(p[1], g, tol);
    EXPECT_NEAR(p[2], b, tol);
    EXPECT_NEAR(p[3], a, tol);
}

// Compares the last four characters, case included, so ext has to be four long with its dot, and a
// name needs at least one character before it. A folder that can't be opened gives an empty list,
// which is why the callers check the count before looping. The order is whatever readdir returns.
std::vector<std::string> list_dir(const std::string& dir, const char* ext) {
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > 4 && n.substr(n.size() - 4) == ext) out.push_back(n);
    }
    closedir(d);
    return out;
}

}  // namespace

// --- DDS ------------------------------------------------------------------------------------

TEST(Dds, UncompressedFormatsKeepColourAndAlpha) {
    // Each value reads 0xAARRGGBB and the rows run from the top: the first two are (0, 0) and (1,
    // 0), the last two the row below. The same values serve both formats, so the X8 case shows
    // that its fourth byte is ignored and read as 255.
    std::vector<uint32_t> argb = {0x80FF0000, 0x4000FF00, 0x000000FF, 0xFF123456};
    struct Case {
        const char* name;
        bool alpha;
        int expected_alpha[4];
    } cases[] = {
        {"A8R8G8B8", true, {0x80, 0x40, 0x00, 0xFF}},
        {"X8R8G8B8", false, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> f = dds_argb(2, 2, argb, c.alpha);
        Image img;
        ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
        EXPECT_EQ(img.width, 2);
        EXPECT_EQ(img.height, 2);
        EXPECT_EQ(img.level_count, 1);
        expect_rgba(px(img, 0, 0), 255, 0, 0, c.expected_alpha[0]);
        expect_rgba(px(img, 1, 0), 0, 255, 0, c.expected_alpha[1]);
        expect_rgba(px(img, 0, 1), 0, 0, 255, c.expected_alpha[2]);
        expect_rgba(px(img, 1, 1), 0x12, 0x34, 0x56, c.expected_alpha[3]);
        free_image(&img);
    }

    // 24-bit R8G8B8 with odd width (rows are not padded) and 16-bit A1R5G5B5.
    std::vector<uint8_t> f = dds_header(3, 1, 1, 0x40, nullptr, 24, 0xFF0000, 0xFF00, 0xFF);
    // Texels are stored low byte first, so with a red mask of 0xFF0000 the bytes come as blue,
    // green, red. Three texels take exactly 9 bytes; a reader that rounded rows up to 12 would
    // find the file too short.
    for (uint8_t b : {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x56, 0x34, 0x12}) f.push_back(b);
    Image img;
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    expect_rgba(px(img, 0, 0), 255, 0, 0, 255);
    expect_rgba(px(img, 1, 0), 0, 255, 0, 255);
    expect_rgba(px(img, 2, 0), 0x12, 0x34, 0x56, 255);
    free_image(&img);

    // Five bits for each colour and the top bit for alpha. A full five-bit value of 31 has to
    // widen to 255, not 248, and the single alpha bit to 0 or 255.
    f = dds_header(2, 1, 1, 0x41, nullptr, 16, 0x7C00, 0x3E0, 0x1F, 0x8000);
    for (uint8_t b : {0x00, 0xFC, 0x1F, 0x00}) f.push_back(b);  // 0xFC00 red opaque, 0x001F blue clear
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    expect_rgba(px(img, 0, 0), 255, 0, 0, 255);
    expect_rgba(px(img, 1, 0), 0, 0, 255, 0);
    free_image(&img);
}

// Each block is built by hand so that its indices name the palette entries in order. That way one
// 4 x 4 picture shows every entry the mode can produce.
TEST(Dds, CompressedBlocksDecode) {
    // DXT1, four-colour mode: c0 red > c1 blue; texels 0, 1, 2, 3 by index.
    std::vector<uint8_t> f = dds_header(4, 4, 1, 0x4, "DXT1");
    // The end colours are 0xF800 (red) and 0x001F (blue), low byte first. The index byte 0xE4 is
    // 11 10 01 00 in bits and is read from the low end, so the top row uses entries 0, 1, 2, 3.
    // Entry 2 is two thirds red, 255 x 2 / 3 = 170, with 85 of blue. The remaining index bytes are
    // 0, so the other rows show c0.
    for (uint8_t b : {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00}) f.push_back(b);
    Image img;
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    expect_rgba(px(img, 0, 0), 255, 0, 0, 255);
    expect_rgba(px(img, 1, 0), 0, 0, 255, 255);
    expect_rgba(px(img, 2, 0), 170, 0, 85, 255, 1);
    expect_rgba(px(img, 3, 0), 85, 0, 170, 255, 1);
    expect_rgba(px(img, 0, 1), 255, 0, 0, 255);
    free_image(&img);

    // DXT1, three-colour mode (c0 <= c1): index 3 is transparent black.
    f = dds_header(4, 4, 1, 0x4, "DXT1");
    // The same two colours swapped, so c0 = 0x001F is below c1 = 0xF800. That order alone switches
    // the mode: entry 2 becomes the half-way mix and entry 3 has alpha 0.
    for (uint8_t b : {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0x00, 0x00, 0x00}) f.push_back(b);
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    expect_rgba(px(img, 0, 0), 0, 0, 255, 255);
    expect_rgba(px(img, 2, 0), 128, 0, 127, 255, 1);
    expect_rgba(px(img, 3, 0), 0, 0, 0, 0);
    free_image(&img);

    // DXT3: explicit 4-bit alpha 0, 1, ..., 15 across the block; colour block white.
    f = dds_header(4, 4, 1, 0x4, "DXT3");
    // Two texels share a byte, the first in the low half: i = 0 gives 0x10 and i = 7 gives 0xFE.
    // Multiplying by 17 widens four bits to eight, so 15 becomes 255.
    for (int i = 0; i < 8; i++) f.push_back((uint8_t)((2 * i) | (2 * i + 1) << 4));
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}) f.push_back(b);
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    for (int i = 0; i < 16; i++) EXPECT_EQ(px(img, i % 4, i / 4)[3], i * 17) << "texel " << i;
    expect_rgba(px(img, 0, 0), 255, 255, 255, 0);
    free_image(&img);

    // DXT5: eight-value mode (a0 255 > a1 0) and six-value mode (a0 0 <= a1 255).
    struct Case {
        uint8_t a0, a1;
        // Expected alpha for indices 0 to 7. With a0 > a1 the six in-between values are sevenths:
        // index 2 is 255 x 6 / 7 = 219. Otherwise only four are mixed, in fifths, so index 2 is
        // 255 / 5 = 51, and indices 6 and 7 are fixed at 0 and 255.
        int expected[8];
    } cases[] = {
        {255, 0, {255, 0, 219, 182, 146, 109, 73, 36}},
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
    };
    for (const Case& c : cases) {
        f = dds_header(4, 4, 1, 0x4, "DXT5");
        f.push_back(c.a0);
        f.push_back(c.a1);
        // Texels 0..7 use alpha indices 0..7, texels 8..15 index 0.
        uint64_t bits = 0;
        // Three bits per texel, the first texel lowest, so index 7 lands at bit 21. Eight texels
        // fill 24 bits; the other 24 stay 0, and the 48 together go out as six bytes, low byte
        // first.
        for (int i = 0; i < 8; i++) bits |= (uint64_t)i << (3 * i);
        for (int i = 0; i < 6; i++) f.push_back((uint8_t)(bits >> (8 * i)));
        for (uint8_t b : {0x00, 0xF8, 0x00, 0xF8, 0x00, 0x00, 0x00, 0x00}) f.push_back(b);
        ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
        for (int i = 0; i < 8; i++) EXPECT_NEAR(px(img, i % 4, i / 4)[3], c.expected[i], 1) << i;
        // Texel 12 is in the half of the block with index 0, so it must show a0 itself, together
        // with the red of the colour block.
        expect_rgba(px(img, 0, 3), 255, 0, 0, c.expected[0], 1);
        free_image(&img);
    }
}

TEST(Dds, MipLevelsAsAsked) {
    // 4 x 2 with three levels: 4x2, 2x1, 1x1, each level one colour.
    std::vector<uint8_t> f = dds_header(4, 2, 3, 0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    // Texels per level: 4 x 2, 2 x 1 and 1 x 1. The levels follow each other without gaps, so a
    // wrong size for one level would shift the colours of those after it.
    int counts[3] = {8, 2, 1};
    for (int l = 0; l < 3; l++)
        for (int i = 0; i < counts[l]; i++)
            for (int k = 0; k < 4; k++) f.push_back((uint8_t)(colours[l] >> (8 * k)));
    Image img;
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    EXPECT_EQ(img.level_count, 3);
    expect_rgba(px(img, 1, 0, 1), 0, 255, 0, 255);
    expect_rgba(px(img, 0, 0, 2), 0, 0, 255, 255);
    free_image(&img);
    // The third argument limits the levels: 0 takes the whole chain in the file, 1 just the
    // largest picture.
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 1, &img));
    EXPECT_EQ(img.level_count, 1);
    free_image(&img);
    // A mip count beyond the full chain is cut to the chain.
    put32(f, 28, 40);
    // Offset 28 holds the mip count, now 40 for a file that still has three levels of data.
    // Loading must succeed, because three is all a 4 x 2 picture can have.
    ASSERT_TRUE(decode_dds(f.data(), f.size(), 0, &img));
    EXPECT_EQ(img.level_count, 3);
    free_image(&img);
    // Halvings of the longer side down to 1, plus the full size itself: 256 takes 8 halvings and
    // so has 9 levels, and 128 x 64 follows the 128 and has 8.
    EXPECT_EQ(full_mip_count(256, 256), 9);
    EXPECT_EQ(full_mip_count(128, 64), 8);
    EXPECT_EQ(full_mip_count(1, 1), 1);
}

TEST(Dds, MalformedFilesAreRefused) {
    // A 4 x 4 DXT1 picture is a single block: 128 bytes of header and 8 of data. It is shown to
    // load first, so that in the cases below the one changed field is the reason for the refusal.
    std::vector<uint8_t> good = dds_header(4, 4, 1, 0x4, "DXT1");
    good.resize(128 + 8, 0);
    Image img;
    ASSERT_TRUE(decode_dds(good.data(), good.size(), 0, &img));
    free_image(&img);
    // Every cut of the file is refused.
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_FALSE(decode_dds(good.data(), n, 0, &img)) << "length " << n;

    struct Case {
        const char* what;
        // Byte offset in the file. The four-byte magic comes first, so the header size is at 4,
        // height at 12 and width at 16, height before width. The pixel format starts at 76 with
        // its own size, its four-character code is at 84, and the cube and volume flags are at
        // 112.
        size_t at;
        uint32_t value;
    } cases[] = {
        {"header size", 4, 100},      {"zero height", 12, 0},    {"zero width", 16, 0},
        {"huge width", 16, 1u << 20}, {"huge height", 12, 0xFFFFFFFF},
        {"pixel format size", 76, 0}, {"unknown fourcc", 84, 0x30315844 /* DX10 */},
        {"cube map", 112, 0x200},     {"volume", 112, 0x200000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> f = good;
        put32(f, c.at, c.value);
        EXPECT_FALSE(decode_dds(f.data(), f.size(), 0, &img)) << c.what;
        // A refused image must leave no level behind, because the tests do not free it after a
        // failure.
        EXPECT_EQ(img.levels[0], nullptr);
    }
    // A declared mip chain whose later levels are missing.
    std::vector<uint8_t> f = dds_header(8, 8, 4, 0x4, "DXT1");
    // The full chain needs 4 + 1 + 1 + 1 blocks of 8 bytes, 56 in total. Only the 32 bytes of the
    // first level are there, so a check of the first level alone would let this through.
    f.resize(128 + 4 * 8, 0);
    EXPECT_FALSE(decode_dds(f.data(), f.size(), 0, &img));
    // Uncompressed with a bit count that is not a whole number of bytes, and masks too wide.
    f = dds_header(2, 2, 1, 0x40, nullptr, 12, 0xF00, 0xF0, 0xF);
    // 64 bytes are more than four texels need, so the refusal can't come from the length and must
    // come from the format.
    f.resize(128 + 64, 0);
    EXPECT_FALSE(decode_dds(f.data(), f.size(), 0, &img));
    // A red mask of 0xFF0000 starts at bit 16, just above the 16 bits a texel has.
    f = dds_header(2, 2, 1, 0x40, nullptr, 16, 0xFF0000, 0xFF00, 0xFF);
    f.resize(128 + 64, 0);
    EXPECT_FALSE(decode_dds(f.data(), f.size(), 0, &img));
}

// Files written by other programs, checked for size and level count. No reference pictures are
// needed for the mip levels, since each level can be compared with the one before it.
TEST(Dds, CorpusFilesLoadAsMeant) {
    struct Case {
        const char* file;
        int w, h, levels;
    } cases[] = {
        {"dds_A8R8G8B8.dds", 256, 256, 1},        {"dds_A8R8G8B8_mipmap.dds", 256, 256, 9},
        {"dds_DXT1.dds", 256, 256, 1},            {"dds_DXT1_mipmap.dds", 256, 256, 9},
        {"dds_DXT3.dds", 256, 256, 1},            {"dds_DXT3_mipmap.dds", 256, 256, 9},
        {"dds_DXT5.dds", 256, 256, 1},            {"dds_DXT5_mipmap.dds", 256, 256, 9},
        {"dds_X8R8G8B8_mipmap.dds", 256, 256, 9}, {"pfim_32-bit-uncompressed-odd.dds", 5, 9, 1},
        {"pfim_dxt1-alpha.dds", 128, 64, 8},      {"pfim_dxt5-simple-odd.dds", 5, 9, 1},
    };
    std::string dir = corpus_dir() + "/dds/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Image img;
        ASSERT_TRUE(decode_image_file((dir + c.file).c_str(), 0, &img));
        EXPECT_EQ(img.width, c.w);
        EXPECT_EQ(img.height, c.h);
        EXPECT_EQ(img.level_count, c.levels);
        // Each mip level is the level above scaled down: a wrong level offset would not be.
        for (int l = 1; l < img.level_count && (img.width >> l) >= 4; l++) {
            // uw is the row width of the level above, which its offsets need. Reading row 2y + 1
            // and column 2x + 1 stays inside that level because the files with several levels have
            // sides that are powers of two, and the loop ends before a side would drop below 2.
            int w = img.width >> l, h = img.height >> l, uw = img.width >> (l - 1);
            long diff = 0;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    for (int k = 0; k < 3; k++) {
                        const uint8_t* up = img.levels[l - 1];
                        int avg = (up[((2 * y) * uw + 2 * x) * 4 + k] + up[((2 * y) * uw + 2 * x + 1) * 4 + k] +
                                   up[((2 * y + 1) * uw + 2 * x) * 4 + k] +
                                   up[((2 * y + 1) * uw + 2 * x + 1) * 4 + k]) / 4;
                        diff += std::abs(avg - img.levels[l][(y * w + x) * 4 + k]);
                    }
            // The mean difference per colour byte, out of 255. The bound is loose enough for
            // another scaling filter and for block compression losses, which is why it is an
            // average and not a limit on single texels.
            EXPECT_LT(diff / (double)(w * h * 3), 25.0) << "level " << l;
        }
        free_image(&img);
    }
    // The transparent texels of the DXT1 file with alpha come out with alpha 0.
    Image img;
    ASSERT_TRUE(decode_image_file((dir + "pfim_dxt1-alpha.dds").c_str(), 0, &img));
    // Counts texels with alpha exactly 0. The result must lie strictly between none and all 8192,
    // so neither an opaque nor an empty decode can pass.
    int clear = 0;
    for (int i = 0; i < 128 * 64; i++) clear += img.levels[0][i * 4 + 3] == 0;
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, 128 * 64);
    free_image(&img);
}

// --- BMP --------------------------------------------------------------------------------------

namespace {
// 24-bit bottom-up BMP of 3 x 2: top row red, green, blue; bottom row white, black, grey.
std::vector<uint8_t> small_bmp24() {
    // 14 bytes of file header and 40 of picture header. The fields set below are the file size (54
    // + 24 = 78) at 2, the start of the pixels at 10, the header size at 14, width at 18, height
    // at 22, planes at 26 and bits per pixel at 28. A positive height means that the bottom row is
    // stored first.
    std::vector<uint8_t> d(54, 0);
    d[0] = 'B';
    d[1] = 'M';
    int row = 12;  // 9 bytes padded to 12
    put32(d, 2, 54 + 2 * row);
    put32(d, 10, 54);
    put32(d, 14, 40);
    put32(d, 18, 3);
    put32(d, 22, 2);
    d[26] = 1;
    d[28] = 24;
    // Colours are stored blue, green, red. The last three bytes of each row are padding and must
    // not appear as a fourth texel.
    uint8_t bottom[12] = {255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0};
    uint8_t top[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    d.insert(d.end(), bottom, bottom + 12);
    d.insert(d.end(), top, top + 12);
    return d;
}
}  // namespace

TEST(Bmp, SmallFileMadeInTheTest) {
    std::vector<uint8_t> f = small_bmp24();
    Image img;
    ASSERT_TRUE(decode_image(f.data(), f.size(), 0, &img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    expect_rgba(px(img, 0, 0), 255, 0, 0, 255);
    expect_rgba(px(img, 1, 0), 0, 255, 0, 255);
    expect_rgba(px(img, 2, 0), 0, 0, 255, 255);
    expect_rgba(px(img, 0, 1), 255, 255, 255, 255);
    expect_rgba(px(img, 2, 1), 128, 128, 128, 255);
    free_image(&img);
    // Runs up to 77 of the 78 bytes, so the file is refused even when just the last padding byte
    // is missing.
    for (size_t n = 0; n < f.size(); n++) EXPECT_FALSE(decode_image(f.data(), n, 0, &img)) << n;
    // Through the file path as the texture loader reads it.
    std::string p = write_file("small.bmp", f);
    ASSERT_TRUE(decode_image_file(p.c_str(), 0, &img));
    EXPECT_EQ(img.width, 3);
    free_image(&img);
    std::remove(p.c_str());
}

TEST(Bmp, BitMasksGiveTheirScaledValuesInEveryRowOrder) {
    // 32-bit BMPs with four masks: whole bytes in the usual and in an unusual order (read
    // byte by byte), and masks of other widths; each channel is its field scaled to 0..255.
    struct Case {
        const char* name;
        uint32_t masks[4];  // red, green, blue, alpha
    } cases[] = {
        {"A8R8G8B8", {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {"A8B8G8R8", {0xFF, 0xFF00, 0xFF0000, 0xFF000000}},
        {"R8G8B8 over an unused byte", {0xFF000000, 0xFF0000, 0xFF00, 0}},
        {"A2R10G10B10", {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}},
        {"R8 G8 across bytes", {0xFF0, 0xFF000, 0xF, 0}},
    };
    const int w = 3, h = 2;
    uint32_t pixels[w * h];
    uint32_t seed = 12345;
    for (uint32_t& v : pixels) v = seed = seed * 1103515245u + 12345u;
    for (const Case& c : cases) {
        for (bool top_down : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (top_down ? " top-down" : " bottom-up"));
            std::vector<uint8_t> f(54 + 16, 0);
            f[0] = 'B';
            f[1] = 'M';
            put32(f, 2, uint32_t(f.size() + sizeof pixels));
            put32(f, 10, uint32_t(f.size()));
            put32(f, 14, 40);
            put32(f, 18, w);
            put32(f, 22, uint32_t(top_down ? -h : h));
            f[26] = 1;
            f[28] = 32;
            put32(f, 30, 6);  // bit fields with alpha
            for (int k = 0; k < 4; ++k) put32(f, 54 + 4 * k, c.masks[k]);
            for (uint32_t v : pixels)
                for (int k = 0; k < 4; ++k) f.push_back(uint8_t(v >> (8 * k)));
            Image img;
            ASSERT_TRUE(decode_image(f.data(), f.size(), 0, &img));
            for (int row = 0; row < h; ++row)
                for (int x = 0; x < w; ++x) {
                    uint32_t v = pixels[row * w + x];
                    int rgba[4];
                    for (int k = 0; k < 4; ++k) {
                        uint32_t m = c.masks[k];
                        if (!m) {
                            rgba[k] = 255;  // no alpha: opaque
                            continue;
                        }
                        int shift = 0;
                        while (!((m >> shift) & 1)) ++shift;
                        uint64_t max = m >> shift, field = (v & m) >> shift;
                        rgba[k] = int((field * 255 + max / 2) / max);
                    }
                    int y = top_down ? row : h - 1 - row;
                    expect_rgba(px(img, x, y), rgba[0], rgba[1], rgba[2], rgba[3]);
                }
            free_image(&img);
        }
    }
}

// The good folder has to load completely and the bad one has to be refused completely. Selected
// good files are then compared texel by texel with rgb24.bmp.
TEST(Bmp, CorpusGoodLoadBadRefused) {
    std::string base = corpus_dir() + "/bmp/";
    std::vector<std::string> good = list_dir(base + "good", ".bmp");
    std::vector<std::string> bad = list_dir(base + "bad", ".bmp");
    // Exact counts, because the loops below would pass without testing anything if the corpus were
    // absent or cut short.
    ASSERT_EQ(good.size(), 27u);
    ASSERT_EQ(bad.size(), 20u);
    Image ref;
    ASSERT_TRUE(decode_image_file((base + "good/rgb24.bmp").c_str(), 0, &ref));
    for (const std::string& n : good) {
        Image img;
        EXPECT_TRUE(decode_image_file((base + "good/" + n).c_str(), 0, &img)) << n;
        free_image(&img);
    }
    for (const std::string& n : bad) {
        Image img;
        EXPECT_FALSE(decode_image_file((base + "bad/" + n).c_str(), 0, &img)) << n;
        EXPECT_EQ(img.levels[0], nullptr);
    }
    // Files showing the reference picture in other encodings decode to it.
    struct Case {
        const char* file;
        // Largest difference allowed in any byte, alpha included. 24 and 32-bit files must match
        // exactly, 16-bit ones lose the low bits of each colour, and palette files can only come
        // near the picture with at most 256 colours.
        int max_diff;
    } same[] = {
        {"rgb24pal.bmp", 0}, {"rgb32.bmp", 0},    {"rgb32bf.bmp", 0},     {"rgb32bfdef.bmp", 0},
        {"rgb16.bmp", 4},    {"rgb16-565.bmp", 4}, {"rgb16bfdef.bmp", 4}, {"rgb16-565pal.bmp", 4},
        {"pal8.bmp", 50},    {"pal8rle.bmp", 50}, {"pal8topdown.bmp", 50}, {"pal8os2.bmp", 50},
        {"pal8v4.bmp", 50},  {"pal8v5.bmp", 50},  {"pal8-0.bmp", 50},
    };
    for (const Case& c : same) {
        Image img;
        ASSERT_TRUE(decode_image_file((base + "good/" + c.file).c_str(), 0, &img)) << c.file;
        // Sizes are compared with ASSERT because the loop below walks both pictures with one index
        // and would run past a smaller reference.
        ASSERT_EQ(img.width, ref.width);
        ASSERT_EQ(img.height, ref.height);
        int worst = 0;
        for (int i = 0; i < img.width * img.height * 4; i++)
            worst = std::max(worst, std::abs(img.levels[0][i] - ref.levels[0][i]));
        EXPECT_LE(worst, c.max_diff) << c.file;
        free_image(&img);
    }
    free_image(&ref);
}

// These files bend the format, so there is no single right picture for them. The test fixes which
// ones load, and a change in either direction fails it: a file newly refused as well as one newly
// accepted.
TEST(Bmp, QuestionableFilesNeverCrashAndTheListIsKnown) {
    std::string base = corpus_dir() + "/bmp/questionable/";
    std::vector<std::string> files = list_dir(base, ".bmp");
    ASSERT_EQ(files.size(), 41u);
    // Refused: Huffman and 24-bit run-length coding, embedded JPEG/PNG, 64 bits per pixel.
    std::set<std::string> refused = {"pal1huffmsb.bmp", "rgb24jpeg.bmp", "rgb24png.bmp",
                                      "rgb24rle24.bmp", "rgba64.bmp"};
    for (const std::string& n : files) {
        Image img;
        bool ok = decode_image_file((base + n).c_str(), 0, &img);
        EXPECT_EQ(ok, refused.count(n) == 0) << n;
        // Called after a refusal too, so free_image has to accept an image that holds no levels.
        free_image(&img);
    }
    // The alpha of 32-bit files with an alpha mask is kept.
    Image img;
    ASSERT_TRUE(decode_image_file((base + "rgba32-1.bmp").c_str(), 0, &img));
    std::set<int> alphas;
    for (int i = 0; i < img.width * img.height; i++) alphas.insert(img.levels[0][i * 4 + 3]);
    // A reader that dropped the mask would give 255 everywhere, a single value; more than two
    // values show real, graded alpha.
    EXPECT_GT(alphas.size(), 2u);
    free_image(&img);
}

// --- .x meshes --------------------------------------------------------------------------------

namespace {
// The binary .x form is a run of 16-bit tokens, some followed by data, with all numbers low byte
// first. This and the next helpers write one token or number each to the end of d.
void bin_word(std::vector<uint8_t>& d, uint16_t v) {
    d.push_back((uint8_t)v);
    d.push_back((uint8_t)(v >> 8));
}
void bin_dword(std::vector<uint8_t>& d, uint32_t v) {
    for (int i = 0; i < 4; i++) d.push_back((uint8_t)(v >> (8 * i)));
}
// Token 1 is a name: a 32-bit length and then the characters, without a terminating zero.
void bin_name(std::vector<uint8_t>& d, const char* s) {
    bin_word(d, 1);
    bin_dword(d, (uint32_t)std::strlen(s));
    d.insert(d.end(), s, s + std::strlen(s));
}
// Token 6 is a list of integers with its count in front. Values of different fields may share one
// list, so the list boundaries say nothing about the fields.
void bin_ints(std::vector<uint8_t>& d, std::initializer_list<uint32_t> v) {
    bin_word(d, 6);
    bin_dword(d, (uint32_t)v.size());
    for (uint32_t x : v) bin_dword(d, x);
}
// Token 7 is a list of floats. The 0032 in the file header declares 32-bit floats, so each one is
// written as its four raw bytes, taken with memcpy to avoid reading a float through an integer
// pointer.
void bin_floats(std::vector<uint8_t>& d, std::initializer_list<float> v) {
    bin_word(d, 7);
    bin_dword(d, (uint32_t)v.size());
    for (float x : v) {
        uint32_t u;
        std::memcpy(&u, &x, 4);
        bin_dword(d, u);
    }
}
// One triangle with texture coordinates, no material list, in binary form.
std::vector<uint8_t> binary_triangle() {
    std::vector<uint8_t> d;
    const char* hdr = "xof 0303bin 0032";
    // The header is exactly 16 characters and is copied without its terminator; the tokens start
    // directly after it.
    d.insert(d.end(), hdr, hdr + 16);
    bin_name(d, "Mesh");
    bin_name(d, "Tri");
    // 0x0a is the opening brace and 0x0b the closing one. The two closings at the end belong to
    // the texture coordinates and to the mesh around them.
    bin_word(d, 0x0a);
    bin_ints(d, {3});
    bin_floats(d, {0.f, 0.f, 1.f, 0.f, 2.f, 1.f, 3.f, 0.f, 1.f});
    // One face with three corners, 0, 1 and 2: the face count, the corner count and the indices
    // all sit in a single list.
    bin_ints(d, {1, 3, 0, 1, 2});
    bin_name(d, "MeshTextureCoords");
    bin_word(d, 0x0a);
    bin_ints(d, {3});
    bin_floats(d, {0.f, 1.f, 0.5f, 0.f, 1.f, 1.f});
    bin_word(d, 0x0b);
    bin_word(d, 0x0b);
    return d;
}
// The same file body in the compressed form: blocks of deflate data after "CK".
std::vector<uint8_t> compress_x(const std::vector<uint8_t>& bin) {
    std::vector<uint8_t> out;
    const char* hdr = "xof 0303bzip0032";
    out.insert(out.end(), hdr, hdr + 16);
    // The size of the file once unpacked, counting the 16-byte header that is itself left
    // uncompressed: 184 here for a body of 168 bytes.
    bin_dword(out, (uint32_t)bin.size());
    std::vector<uint8_t> body(bin.begin() + 16, bin.end());
    // The 64 spare bytes leave room for data that does not shrink, so a single deflate call with
    // Z_FINISH can complete.
    std::vector<uint8_t> z(body.size() + 64);
    z_stream s{};
    // Window bits of -15 ask zlib for bare deflate data without its own header and checksum, since
    // the "CK" mark stands in that place.
    deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    s.next_in = body.data();
    s.avail_in = (uInt)body.size();
    s.next_out = z.data();
    s.avail_out = (uInt)z.size();
    deflate(&s, Z_FINISH);
    size_t n = z.size() - s.avail_out;
    deflateEnd(&s);
    // Each block starts with its unpacked size and its packed size, the latter counting the two
    // bytes of "CK". Both are 16-bit, so this one-block writer works only for bodies below 64 KB.
    bin_word(out, (uint16_t)body.size());
    bin_word(out, (uint16_t)(n + 2));
    out.push_back('C');
    out.push_back('K');
    out.insert(out.end(), z.begin(), z.begin() + n);
    return out;
}
}  // namespace

TEST(XFile, TextMeshKeepsOrderTransformsAndSubsets) {
    std::string t = x_text_two_materials();
    XMesh m;
    ASSERT_TRUE(parse_x_mesh(reinterpret_cast<const uint8_t*>(t.data()), t.size(), &m));
    ASSERT_EQ(m.vertices.size(), 7u);
    EXPECT_EQ(m.subset_count, 2);
    // Position x, y, z and then u, v for each vertex. The first four rows are the quad and the
    // last three the triangle, in the order in which they must come out.
    float expect[7][5] = {{-1, -1, 10, 0, 1}, {-1, 1, 10, 0, 0}, {1, 1, 10, 1, 0}, {1, -1, 10, 1, 1},
                          {3, 0, 10, 0.25f, 0.5f}, {4, 1, 10, 0.5f, 0.25f}, {5, 0, 10, 0.75f, 0.5f}};
    for (int i = 0; i < 7; i++) {
        const MeshVertex& v = m.vertices[i];
        EXPECT_FLOAT_EQ(v.x, expect[i][0]) << i;
        EXPECT_FLOAT_EQ(v.y, expect[i][1]) << i;
        EXPECT_FLOAT_EQ(v.z, expect[i][2]) << i;
        EXPECT_FLOAT_EQ(v.u, expect[i][3]) << i;
        EXPECT_FLOAT_EQ(v.v, expect[i][4]) << i;
    }
    // The quad becomes a fan of two triangles; faces keep their materials.
    std::vector<uint32_t> tris = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    // Both halves of the quad start at vertex 0, (0, 1, 2) and (0, 2, 3), which keeps the winding.
    // The single triangle follows with its own vertices 4 to 6.
    EXPECT_EQ(m.triangles, tris);
    // The quad has material 1, so its two triangles both carry it. The parser keeps the file's
    // order here; sorting by material happens when the mesh goes into a slot.
    EXPECT_EQ(m.triangle_subset, (std::vector<int>{1, 1, 0}));
}

// The compressed file is made from the binary one, so both must give the same mesh, and a
// difference points at the unpacking.
TEST(XFile, BinaryAndCompressedForms) {
    std::vector<uint8_t> bin = binary_triangle();
    std::vector<uint8_t> zip = compress_x(bin);
    for (const auto* f : {&bin, &zip}) {
        XMesh m;
        ASSERT_TRUE(parse_x_mesh(f->data(), f->size(), &m));
        ASSERT_EQ(m.vertices.size(), 3u);
        EXPECT_EQ(m.subset_count, 1);  // no material list: one subset with every face
        EXPECT_FLOAT_EQ(m.vertices[1].x, 0.0f);
        EXPECT_FLOAT_EQ(m.vertices[1].y, 2.0f);
        EXPECT_FLOAT_EQ(m.vertices[1].z, 1.0f);
        EXPECT_FLOAT_EQ(m.vertices[2].x, 3.0f);
        EXPECT_FLOAT_EQ(m.vertices[1].u, 0.5f);
        EXPECT_FLOAT_EQ(m.vertices[2].v, 1.0f);
        EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 1, 2}));
    }
    // Every cut of either form is refused without reading past the end.
    for (const auto* f : {&bin, &zip})
        for (size_t n = 0; n + 1 < f->size(); n++) {
            // A fresh mesh for each cut. The longest cut tried lacks two bytes, which in the
            // binary form is the whole token of the last closing brace.
            XMesh m;
            EXPECT_FALSE(parse_x_mesh(f->data(), n, &m)) << n;
        }
}

// Each case replaces one piece of a text that is known to parse, so the change itself must cause
// the refusal. The face case is off by one: the mesh has 7 vertices, so 6 is the highest index
// allowed and 7 is not.
TEST(XFile, BadIndicesAndCountsAreRefused) {
    std::string base = x_text_two_materials();
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"face index past the vertices", "3;4,5,6;;", "3;4,5,7;;"},
        {"vertex count larger than the data", "  7;\n  -1.00", "  70;\n  -1.00"},
        {"material index past the list", "   1,\n   0;;", "   5,\n   0;;"},
        {"missing closing brace", "  }\n }\n}\n", "  }\n }\n"},
        {"unknown format", "0303txt", "0303xyz"},
    };
    for (const Case& c : cases) {
        std::string t = base;
        size_t at = t.find(c.from);
        // Guards against a change in the shared text: without a match, replace would throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << c.what;
        t.replace(at, std::strlen(c.from), c.to);
        XMesh m;
        EXPECT_FALSE(parse_x_mesh(reinterpret_cast<const uint8_t*>(t.data()), t.size(), &m)) << c.what;
    }
}

TEST(XFile, CorpusModels) {
    struct Case {
        const char* file;
        bool loads;
        // Vertices and subsets are compared only for files that load; the zeros of the damaged
        // file are never looked at.
        size_t vertices;
        int subsets;
    } cases[] = {
        {"test_cube_text.x", true, 24, 1},
        {"test_cube_binary.x", true, 24, 1},
        {"test_cube_compressed.x", true, 24, 1},
        {"test.x", true, 24, 1},
        {"TestFormatDetection", true, 24, 1},
        {"kwxport_test_cubewithvcolors.x", true, 24, 3},
        {"anim_test.x", true, 1720, 1},
        {"Testwuson.X", true, 3205, 1},
        {"BCN_Epileptic.X", true, 3014, 3},
        {"fromtruespace_bin32.x", true, 4132, 1},
        // Skin weights pointing outside the mesh are skipped with the rest of the skin data.
        {"malformed_skinweights_oob.x", true, 24, 1},
        // A compressed file with damaged deflate data.
        {"OV_GetNextToken", false, 0, 0},
    };
    std::string dir = corpus_dir() + "/x/";
    std::vector<uint8_t> text_cube = read_file(dir + "test_cube_text.x");
    XMesh ref;
    ASSERT_TRUE(parse_x_mesh(text_cube.data(), text_cube.size(), &ref));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> d = read_file(dir + c.file);
        // An empty buffer would be refused as well, so without this check the damaged-file case
        // could pass without its data.
        ASSERT_FALSE(d.empty());
        XMesh m;
        ASSERT_EQ(parse_x_mesh(d.data(), d.size(), &m), c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.subset_count, c.subsets);
    }
    // The three encodings of the cube give the same mesh, vertex for vertex.
    for (const char* f : {"test_cube_binary.x", "test_cube_compressed.x"}) {
        std::vector<uint8_t> d = read_file(dir + f);
        XMesh m;
        ASSERT_TRUE(parse_x_mesh(d.data(), d.size(), &m));
        ASSERT_EQ(m.vertices.size(), ref.vertices.size());
        for (size_t i = 0; i < m.vertices.size(); i++) {
            // The text form holds rounded decimals while the binary forms hold floats, so a small
            // tolerance is needed. The indices have no such excuse and must be equal.
            EXPECT_NEAR(m.vertices[i].x, ref.vertices[i].x, 1e-5) << f << " " << i;
            EXPECT_NEAR(m.vertices[i].y, ref.vertices[i].y, 1e-5);
            EXPECT_NEAR(m.vertices[i].z, ref.vertices[i].z, 1e-5);
            EXPECT_NEAR(m.vertices[i].u, ref.vertices[i].u, 1e-5);
        }
        EXPECT_EQ(m.triangles, ref.triangles);
    }
    // The text cube's first vertex (-1, -1, 1) under the root frame's y/z swap.
    EXPECT_FLOAT_EQ(ref.vertices[0].x, -1.0f);
    // (-1, -1, 1) becomes (-1, 1, -1), which shows that the matrix of the surrounding frame is
    // applied to the vertices and not just read.
    EXPECT_FLOAT_EQ(ref.vertices[0].y, 1.0f);
    EXPECT_FLOAT_EQ(ref.vertices[0].z, -1.0f);
}

// --- tables on the null back end ---------------------------------------------------------------

class NullDevice : public ::testing::Test {
protected:
    // Without a window create_device picks the null back end, so the tables of meshes, textures
    // and buffers work on a machine with no display.
    void SetUp() override { ASSERT_EQ(create_device(nullptr), 1); }
    // The tables are global, so they are emptied after each test. Otherwise a slot filled by one
    // test would still look loaded to the next.
    void TearDown() override {
        release_meshes();
        release_device();
    }
};

TEST_F(NullDevice, MeshSlotsAndInBetweens) {
    std::string a = write_text("a.x", x_text_two_materials());
    // A second frame: every vertex moved up by 2, one vertex fewer.
    std::string b = write_text("b.x", x_text_two_materials(2.0f, true));

    ASSERT_EQ(load_mesh(a.c_str(), 17), 1);
    ASSERT_EQ(load_mesh(b.c_str(), 18), 1);
    EXPECT_EQ(mesh_subset_count(17), 2);
    EXPECT_EQ(device_state.mesh_table[17].vertex_count, 7);
    EXPECT_EQ(device_state.mesh_table[18].vertex_count, 6);
    // Indices grouped by subset: the triangle (material 0) first, then the quad.
    const Mesh& m = device_state.mesh_table[17];
    ASSERT_EQ(m.range_count, 2);
    EXPECT_EQ(m.ranges[0].subset, 0);
    EXPECT_EQ(m.ranges[0].index_count, 3);
    EXPECT_EQ(m.ranges[1].subset, 1);
    EXPECT_EQ(m.ranges[1].index_count, 6);
    EXPECT_EQ(m.indices[0], 4u);

    tween_mesh(17, 18, 47, 0.5f);
    ASSERT_TRUE(mesh_loaded(47));
    const Mesh& w = device_state.mesh_table[47];
    EXPECT_EQ(w.vertex_count, 7);
    EXPECT_EQ(w.subset_count, 2);
    for (int i = 0; i < 6; i++) {
        EXPECT_FLOAT_EQ(w.vertices[i].y, m.vertices[i].y + 1.0f) << i;  // midpoint
        EXPECT_FLOAT_EQ(w.vertices[i].u, m.vertices[i].u);              // from the first
    }
    EXPECT_FLOAT_EQ(w.vertices[6].y, m.vertices[6].y);  // past the shorter mesh: unchanged
    // Weight 1 keeps the first, weight 0 takes the second.
    tween_mesh(17, 18, 48, 0.25f);
    EXPECT_FLOAT_EQ(device_state.mesh_table[48].vertices[0].y, 0.25f * -1.0f + 0.75f * 1.0f);

    // Drawing counts one call per non-empty run of the subset; unknown subsets draw nothing.
    gfx_begin_frame();
    draw_mesh_subset(17, 0);
    draw_mesh_subset(17, 1);
    draw_mesh_subset(17, 2);
    draw_mesh_subset(62, 0);
    EXPECT_EQ(gfx.stats.draw_calls, 2);
    EXPECT_EQ(gfx.stats.primitives, 3);

    // Missing and broken files leave the slot empty.
    EXPECT_EQ(load_mesh("./no/such/file.x", 1), 0);
    EXPECT_FALSE(mesh_loaded(1));
    EXPECT_EQ(load_mesh(a.c_str(), 63), 0);
    EXPECT_EQ(mesh_subset_count(-1), 0);
    release_meshes();
    for (int i = 0; i < MESH_SLOTS; i++) EXPECT_FALSE(mesh_loaded(i));
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST_F(NullDevice, TextureSlotsAndVertexBuffers) {
    EXPECT_TRUE(gfx_is_null());
    std::string p = write_file("atlas.dds", glyph_atlas_dds());
    ASSERT_EQ(load_texture(30, p.c_str(), 1), 1);
    EXPECT_TRUE(texture_loaded(30));
    EXPECT_EQ(device_state.texture_table[30].width, 256);
    EXPECT_EQ(device_state.texture_table[30].levels, 1);
    ASSERT_EQ(load_texture(31, p.c_str(), FULL_MIP_CHAIN), 1);
    EXPECT_EQ(device_state.texture_table[31].levels, 9);
    std::vector<uint8_t> cut = glyph_atlas_dds();
    cut.resize(cut.size() - 1);
    std::string q = write_file("cut.dds", cut);
    EXPECT_EQ(load_texture(31, q.c_str(), 1), 0);
    EXPECT_FALSE(texture_loaded(31));  // the old texture is gone too
    EXPECT_EQ(load_texture(59, p.c_str(), 1), 0);
    EXPECT_EQ(load_texture(12, "./data/none.dds", 1), 0);
    release_device();
    for (int i = 0; i < TEXTURE_SLOTS; i++) EXPECT_FALSE(texture_loaded(i));
    release_device();  // twice is harmless
    ASSERT_EQ(create_device(nullptr), 1);

    // Vertex buffers are plain arrays on the null back end.
    int vb = gfx_create_vertex_buffer(6);
    ASSERT_GE(vb, 0);
    WorldVertex* v = gfx_lock_vertex_buffer(vb);
    ASSERT_NE(v, nullptr);
    v[5].x = 3.0f;
    gfx_unlock_vertex_buffer(vb);
    EXPECT_FLOAT_EQ(gfx_lock_vertex_buffer(vb)[5].x, 3.0f);
    gfx_begin_frame();
    gfx_draw_vertex_buffer(vb, Primitive::TriangleList, 0, 2);
    gfx_draw_vertex_buffer(vb, Primitive::TriangleList, 3, 2);  // would read past the end
    gfx_draw_vertex_buffer(vb + 1, Primitive::TriangleList, 0, 1);
    EXPECT_EQ(gfx.stats.draw_calls, 1);
    gfx_release_vertex_buffer(vb);
    EXPECT_EQ(gfx_lock_vertex_buffer(vb), nullptr);
    EXPECT_EQ(gfx_create_vertex_buffer(0), -1);
    int all = 0;
    while (gfx_create_vertex_buffer(3) >= 0) all++;
    EXPECT_EQ(all, MAX_VERTEX_BUFFERS);
    // Nothing to read back, nothing written.
    static uint32_t pixels[640 * 480];
    EXPECT_FALSE(gfx_read_pixels(pixels));
    EXPECT_FALSE(save_screenshot(temp_path("none.png").c_str()));
    std::remove(p.c_str());
    std::remove(q.c_str());
}

// The start-up files decoded on the worker thread fill the slots as the loads on their own
// do, and every file that is missing or broken is reported in the loads' order: the textures
// by slot, the font atlas, then the meshes by slot.
TEST(StartupPrefetch, SameSlotsAndSameWarningsInOrder) {
    namespace fs = std::filesystem;
    const fs::path top = temp_path("prefetch_folder");
    fs::remove_all(top);
    fs::create_directories(top / "data/model");
    char old_dir[4096];
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    std::vector<uint8_t> cut = glyph_atlas_dds();
    cut.resize(cut.size() - 1);
    auto put = [&](const char* name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((top / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    const std::string good_x = x_text_two_materials(), moved_x = x_text_two_materials(2.0f, true);
    put("data/scope.dds", glyph_atlas_dds());
    put("data/smoke.dds", cut);
    put("data/char.dds", glyph_atlas_dds());
    put("data/model/up0.x", std::vector<uint8_t>(good_x.begin(), good_x.end()));
    put("data/model/run01.x", std::vector<uint8_t>(moved_x.begin(), moved_x.end()));
    put("data/model/leg.x", std::vector<uint8_t>(good_x.begin(), good_x.begin() + 40));
    ASSERT_EQ(chdir(top.c_str()), 0);

    std::string expected;
    auto warned = [&](const char* kind, const std::string& path) {
        bool there = fs::exists(top / path);
        expected += std::string("stellgard: warning: ") + kind + " " + path + " " +
                    (there ? "cannot be read" : "is missing") + "; the game goes on without it\n";
    };
    int levels = 0;
    for (int i = 0; i < TEXTURE_SLOTS; i++)
        if (i != TEX_FONT_ATLAS && startup_texture_file(i, &levels) &&
            std::string(startup_texture_file(i, &levels)) != "./data/scope.dds")
            warned("texture", startup_texture_file(i, &levels));
    char path[128];
    for (int i = 0; i < MESH_SLOTS; i++)
        if (startup_mesh_path(i, path, sizeof path) && std::string(path) != "./data/model/up0.x" &&
            std::string(path) != "./data/model/run01.x")
            warned("model", path);

    begin_startup_prefetch(false);
    testing::internal::CaptureStderr();
    ASSERT_EQ(create_device(nullptr), 1);
    load_startup_meshes();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, expected);
    EXPECT_GT(startup_prefetch_times().thread_ms, 0.0);

    const Texture scope = device_state.texture_table[TEX_SCOPE], font = device_state.texture_table[TEX_FONT_ATLAS];
    EXPECT_TRUE(scope.loaded);
    EXPECT_EQ(scope.levels, 9);
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ(font.levels, 1);
    std::vector<std::vector<MeshVertex>> vertices(MESH_SLOTS);
    std::vector<std::vector<uint32_t>> indices(MESH_SLOTS);
    std::vector<bool> textures(TEXTURE_SLOTS);
    for (int i = 0; i < TEXTURE_SLOTS; i++) textures[i] = texture_loaded(i);
    for (int i = 0; i < MESH_SLOTS; i++) {
        const Mesh& m = device_state.mesh_table[i];
        if (m.loaded) vertices[i].assign(m.vertices, m.vertices + m.vertex_count);
        if (m.loaded) indices[i].assign(m.indices, m.indices + m.index_count);
    }
    EXPECT_TRUE(mesh_loaded(MESH_BODY_UP0));
    EXPECT_FALSE(mesh_loaded(MESH_LEGS));
    EXPECT_TRUE(mesh_loaded(51));  // the in-between of the first two running frames
    release_meshes();
    release_device();

    // The same loads without the worker.
    testing::internal::CaptureStderr();
    ASSERT_EQ(create_device(nullptr), 1);
    load_startup_meshes();
    testing::internal::GetCapturedStderr();  // already reported above: said once only
    for (int i = 0; i < TEXTURE_SLOTS; i++) EXPECT_EQ(texture_loaded(i), textures[i]) << i;
    EXPECT_EQ(device_state.texture_table[TEX_SCOPE].levels, scope.levels);
    EXPECT_EQ(device_state.texture_table[TEX_SCOPE].opaque, scope.opaque);
    for (int i = 0; i < MESH_SLOTS; i++) {
        const Mesh& m = device_state.mesh_table[i];
        ASSERT_EQ(m.loaded ? m.vertex_count : 0, (int)vertices[i].size()) << i;
        ASSERT_EQ(m.loaded ? m.index_count : 0, (int)indices[i].size()) << i;
        if (!m.loaded) continue;
        EXPECT_EQ(std::memcmp(m.vertices, vertices[i].data(), vertices[i].size() * sizeof(MeshVertex)), 0) << i;
        EXPECT_EQ(std::memcmp(m.indices, indices[i].data(), indices[i].size() * 4), 0) << i;
    }
    release_meshes();
    release_device();
    ASSERT_EQ(chdir(old_dir), 0);
    fs::remove_all(top);
}

// A run that makes no picture reads each texture's header alone: the slot gets the size and
// the mip count a full decode gives, and is not called opaque (no pixel was read). A file whose
// header is refused is refused the same; one cut inside its pixels loads, as nothing reads them.
TEST_F(NullDevice, HeaderOnlyTexturesHoldTheSizeOfADecode) {
    std::vector<std::string> files;
    for (const std::string& n : list_dir(corpus_dir() + "/bmp/good", ".bmp"))
        files.push_back(corpus_dir() + "/bmp/good/" + n);
    for (const std::string& n : list_dir(corpus_dir() + "/dds", ".dds"))
        files.push_back(corpus_dir() + "/dds/" + n);
    ASSERT_GT(files.size(), 30u);
    int compared = 0;
    for (const std::string& f : files) {
        for (int mips : {1, 4, FULL_MIP_CHAIN}) {
            use_texture_headers_only(false);
            int decoded = load_texture(40, f.c_str(), mips);
            use_texture_headers_only(true);
            int header = load_texture(41, f.c_str(), mips);
            use_texture_headers_only(false);
            if (!decoded) continue;  // a corpus file this loader refuses
            ASSERT_EQ(header, 1) << f;
            const Texture &a = device_state.texture_table[40], &b = device_state.texture_table[41];
            EXPECT_TRUE(texture_loaded(41)) << f;
            EXPECT_EQ(b.width, a.width) << f;
            EXPECT_EQ(b.height, a.height) << f;
            EXPECT_EQ(b.levels, a.levels) << f << " " << mips;
            EXPECT_FALSE(texture_opaque(41)) << f;
            ++compared;
        }
    }
    EXPECT_GT(compared, 60);

    use_texture_headers_only(true);
    std::vector<uint8_t> cut = glyph_atlas_dds();
    cut.resize(cut.size() / 2);
    std::string q = write_file("half.dds", cut);
    EXPECT_EQ(load_texture(42, q.c_str(), 1), 1);
    EXPECT_EQ(device_state.texture_table[42].width, 256);
    std::string r = write_file("text.dds", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_EQ(load_texture(42, r.c_str(), 1), 0);
    EXPECT_FALSE(texture_loaded(42));
    EXPECT_EQ(load_texture(43, "./data/none.dds", 1), 0);
    use_texture_headers_only(false);
    std::remove(q.c_str());
    std::remove(r.c_str());
}

TEST(PrimitiveCounts, VerticesPerDraw) {
    // Lists use three vertices for each triangle and two for each line. Fans and strips share
    // vertices, so they need just two more than the number of triangles, and a line strip one more
    // than the number of lines.
    EXPECT_EQ(primitive_vertex_count(Primitive::TriangleList, 2), 6);
    EXPECT_EQ(primitive_vertex_count(Primitive::TriangleFan, 2), 4);
    EXPECT_EQ(primitive_vertex_count(Primitive::TriangleStrip, 3), 5);
    EXPECT_EQ(primitive_vertex_count(Primitive::LineStrip, 1), 2);
    EXPECT_EQ(primitive_vertex_count(Primitive::LineList, 3), 6);
    EXPECT_EQ(primitive_vertex_count(Primitive::TriangleList, 0), 0);
}

TEST(XFile, SeveralMeshesAddTheirVerticesAndMaterials) {
    // Two meshes with two materials each; the second mesh's face uses its second material.
    const char* t = R"(xof 0303txt 0032
Mesh First {
 4;
 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
 2;
 3;0,1,2;,
 3;0,2,3;;
 MeshMaterialList { 2; 2; 1, 0;; Material A { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } Material B { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }
}
Frame Moved {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1;; }
 Mesh Second {
  3;
  0;0;0;, 1;0;0;, 0;1;0;;
  1;
  3;0,1,2;;
  MeshMaterialList { 2; 1; 1;; {A} {B} }
 }
}
)";
    XMesh m;
    ASSERT_TRUE(parse_x_mesh(reinterpret_cast<const uint8_t*>(t), std::strlen(t), &m));
    EXPECT_EQ(m.vertices.size(), 7u);
    // The second mesh refers to A and B by name, yet they are counted again: 2 + 2 = 4. Materials
    // of the same name in different meshes are not merged.
    EXPECT_EQ(m.subset_count, 4);
    // Material numbers of the second mesh move up by the 2 of the first, so its material 1 becomes
    // 3. Its vertex indices move up by 4 in the same way, turning 0, 1, 2 into 4, 5, 6.
    EXPECT_EQ(m.triangle_subset, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    // Vertex 5 is the second mesh's (1, 0, 0), and its frame adds 5 along x. The first mesh stands
    // outside that frame.
    EXPECT_FLOAT_EQ(m.vertices[5].x, 6.0f);  // moved by its frame
}

TEST(SdlImage, PngAndTgaLoadWithAlpha) {
    // PNG written by SDL2_image from a 2 x 1 surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // One red opaque texel and one blue with alpha 7. The nearly clear blue must come back as a
    // full 255, so colour that was multiplied by alpha on the way would fail.
    uint8_t two[8] = {255, 0, 0, 255, 0, 0, 255, 7};
    std::memcpy(s->pixels, two, 8);
    std::string png = temp_path("two.png");
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    Image img;
    ASSERT_TRUE(decode_image_file(png.c_str(), 0, &img));
    expect_rgba(px(img, 0, 0), 255, 0, 0, 255);
    expect_rgba(px(img, 1, 0), 0, 0, 255, 7);
    free_image(&img);
    std::remove(png.c_str());

    // Uncompressed 32-bit TGA, bottom-up, 2 x 2 (BGRA texels).
    std::vector<uint8_t> tga(18, 0);
    // Type 2 is uncompressed true colour; bytes 12 and 14 are the low halves of width and height,
    // and byte 16 the bits per texel.
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 32;
    tga[17] = 8;  // eight alpha bits, origin bottom left
    uint8_t texels[16] = {0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 100, 255, 0, 0, 100};
    tga.insert(tga.end(), texels, texels + 16);
    ASSERT_TRUE(decode_image(tga.data(), tga.size(), 0, &img));
    expect_rgba(px(img, 0, 0), 0, 0, 255, 100);  // the top row is the second in the file
    expect_rgba(px(img, 0, 1), 0, 255, 0, 255);
    free_image(&img);
    // Bytes that are no image at all.
    const uint8_t junk[] = "<svg xmlns='http://www.w3.org/2000/svg'/>";
    // The bytes are SVG text, and a picture format that the header check does not know has to be
    // refused.
    EXPECT_FALSE(decode_image(junk, sizeof junk, 0, &img));
}

namespace {
// PNG stores its numbers high byte first. This overwrites four bytes that must already exist; it
// does not lengthen the vector.
void put_be32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (24 - 8 * i));
}
// The counterpart for TGA, BMP and DDS, low byte first. With bytes = 2 the upper half of v is
// dropped, so larger values do not fit.
void put_le(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) b[at + i] = uint8_t(v >> (8 * i));
}
// Headers of each format stating the given size, followed by a little filler.
std::vector<uint8_t> png_header(uint32_t w, uint32_t h) {
    // IHDR (13 bytes) and IEND, the checksums left zero: only the reader would check them.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 8 bytes of signature, then length, type, 13 bytes of data and checksum: 8 + 4 + 4 + 13 + 4 =
    // 33. Width and height open the data at 16 and 20, followed by 8 bits per channel and colour
    // type 6, which is RGBA.
    b.resize(33, 0);
    put_be32(b, 16, w);
    put_be32(b, 20, h);
    b[24] = 8;
    b[25] = 6;
    const uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0};
    b.insert(b.end(), iend, iend + 12);
    return b;
}
std::vector<uint8_t> jpeg_header(uint32_t w, uint32_t h) {
    // The start mark, a short APP0 segment and then the frame header with the size. The reader has
    // to step over the first segment by its length to get there. Height comes before width, both
    // high byte first.
    std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 0, 1, 1, 0x11, 0};
    b[13] = uint8_t(h >> 8), b[14] = uint8_t(h);
    b[15] = uint8_t(w >> 8), b[16] = uint8_t(w);
    b.resize(64, 0);
    return b;
}
std::vector<uint8_t> tga_header(uint32_t w, uint32_t h, int kind) {
    std::vector<uint8_t> b(18, 0);
    // Kind 2 is plain true colour and kind 10 the run-length form. TGA has no magic bytes at its
    // start, so these few fields are what a reader has to go by.
    b[2] = uint8_t(kind);
    put_le(b, 12, w, 2);
    put_le(b, 14, h, 2);
    b[16] = 24;
    return b;
}
std::vector<uint8_t> bmp_header(int32_t w, int32_t h) {
    std::vector<uint8_t> b(64, 0);
    b[0] = 'B', b[1] = 'M';
    put_le(b, 10, 54, 4);
    put_le(b, 14, 40, 4);
    put_le(b, 18, uint32_t(w), 4);
    // A negative height marks a picture stored from the top. The cast keeps its bit pattern, and
    // the reader must report the size without the sign.
    put_le(b, 22, uint32_t(h), 4);
    put_le(b, 26, 1, 2);
    put_le(b, 28, 24, 2);
    return b;
}
// The two-argument form, picked by its argument count beside the longer dds_header used in the DDS
// tests. It fills in the size but no pixel format, which is enough for reading the header.
std::vector<uint8_t> dds_header(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    put_le(b, 4, 124, 4);
    put_le(b, 12, h, 4);
    put_le(b, 16, w, 4);
    return b;
}
}  // namespace

// The header's dimensions decide before any pixel is decoded; the format comes from the
// content, so bytes that are no TGA never reach the TGA reader.
TEST(ImageHeader, SizeAndFormatFromTheHeaderAlone) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ImageFormat format;  // Unknown: no header recognised
        int width, height;
        bool allowed;
    };
    std::vector<uint8_t> not_tga(18, 0x41);  // an 18-byte text file named .bmp
    // Uncompressed 64 x 64 at 24 bits would need 12288 bytes after the header. Having none, it
    // isn't taken for a TGA at all, whereas the run-length case is recognised, since its packed
    // length can't be told from the size.
    std::vector<uint8_t> short_tga = tga_header(64, 64, 2);  // 64 x 64 promised, no pixels
    std::vector<uint8_t> cut_png = png_header(8, 8);
    // Drops the 12 bytes of the closing chunk and leaves the signature and IHDR intact, so the
    // size could still be read and yet the file must not count as a PNG.
    cut_png.resize(cut_png.size() - 12);                  // no IEND
    std::vector<uint8_t> long_chunk = png_header(8, 8);
    put_be32(long_chunk, 33, 9000000);                    // a chunk running past the end
    const Case cases[] = {
        {"png 16000 x 16000", png_header(16000, 16000), ImageFormat::Png, 16000, 16000, false},
        {"png 0x80000000 wide", png_header(0x80000000u, 4), ImageFormat::Png, 0x7FFFFFFF, 4, false},
        {"png 64 x 32", png_header(64, 32), ImageFormat::Png, 64, 32, true},
        {"png without IEND", cut_png, ImageFormat::Unknown, 0, 0, false},
        {"png chunk past the end", long_chunk, ImageFormat::Unknown, 0, 0, false},
        {"jpeg 20000 x 100", jpeg_header(20000, 100), ImageFormat::Jpg, 20000, 100, false},
        {"jpeg 3000 x 3000", jpeg_header(3000, 3000), ImageFormat::Jpg, 3000, 3000, false},
        {"jpeg 640 x 480", jpeg_header(640, 480), ImageFormat::Jpg, 640, 480, true},
        {"tga rle 65535 x 65535", tga_header(65535, 65535, 10), ImageFormat::Tga, 65535, 65535, false},
        {"tga without its pixels", short_tga, ImageFormat::Unknown, 0, 0, false},
        {"eighteen letters", not_tga, ImageFormat::Unknown, 0, 0, false},
        {"bmp 3000 x 3000", bmp_header(3000, -3000), ImageFormat::Bmp, 3000, 3000, false},
        {"bmp 4096 x 1024", bmp_header(4096, 1024), ImageFormat::Bmp, 4096, 1024, true},
        {"dds 8192 x 8", dds_header(8192, 8), ImageFormat::Dds, 8192, 8, false},
        {"dds 2048 x 2048", dds_header(2048, 2048), ImageFormat::Dds, 2048, 2048, true},
    };
    for (const Case& c : cases) {
        ImageHeader h;
        // The cases pin down two limits. A side of 4096 passes but 8192 x 8 fails in spite of its
        // few texels, and 2048 x 2048 (about 4.2 million texels) passes while 3000 x 3000 (9
        // million) fails. A PNG width of 0x80000000 comes back as 0x7FFFFFFF, so that it can't
        // turn negative and slip under the limit.
        bool known = read_image_header(c.bytes.data(), c.bytes.size(), &h);
        EXPECT_EQ(known, c.format != ImageFormat::Unknown) << c.what;
        EXPECT_EQ(h.format, c.format) << c.what;
        EXPECT_EQ(h.width, c.width) << c.what;
        EXPECT_EQ(h.height, c.height) << c.what;
        // The size is asked about only for a recognised header, so an unknown file counts as not
        // allowed whatever its size fields hold.
        EXPECT_EQ(known && image_size_allowed(h), c.allowed) << c.what;
        Image img;
        // Allowed cases are not decoded: they consist of headers with no real picture behind them,
        // so a failure there would say nothing about the size check.
        if (!c.allowed) {
            EXPECT_FALSE(decode_image(c.bytes.data(), c.bytes.size(), 0, &img)) << c.what;
            EXPECT_EQ(img.levels[0], nullptr) << c.what;
        }
    }
}

// Without OpenGL 3.3 the player reads why in plain words, with what the driver said or offered,
// before the game's own text.
TEST(DeviceError, SaysInPlainWordsWhatIsMissing) {
    struct Case {
        // Step 1 stands for a context that could not be made, step 2 for one whose version is too
        // low.
        int step;
        // May be empty or null. The text then has to read as a whole sentence still, without empty
        // brackets or a gap where the driver's words would go.
        const char* detail;
        const char* starts;
    } cases[] = {
        {1, "Could not create GL context: GLXBadFBConfig",
         "No OpenGL 3.3 context could be made (Could not create GL context: GLXBadFBConfig). Update the graphics driver"},
        {1, "", "No OpenGL 3.3 context could be made. Update"},
        {2, "OpenGL 2.1 Mesa 22.3.6 on llvmpipe", "The graphics driver offers OpenGL 2.1 Mesa 22.3.6 on llvmpipe; the game needs OpenGL 3.3."},
        {2, nullptr, "The graphics driver offers less than OpenGL 3.3; the game needs OpenGL 3.3."},
    };
    for (const Case& c : cases) {
        char text[480];
        device_error_text(c.step, c.detail, text, sizeof text);
        // rfind with position 0 can match only at the very start, so this tests for a prefix; the
        // rest of the message is left open.
        EXPECT_EQ(std::string(text).rfind(c.starts, 0), 0u) << text;
        EXPECT_NE(std::strstr(text, "--headless"), nullptr) << text;
        EXPECT_NE(std::strstr(text, "\n\nDirect3D\x82\xcc"), nullptr) << text;  // the game's own words follow
    }
}

// The file tables are laid out by slot name: the named slots hold their files, the ones a
// mission, a briefing or an add-on fills and the built frames hold none.
TEST(SlotFiles, EachNamedSlotHoldsItsFile) {
    struct { int slot; const char* file; } meshes[] = {
        {MESH_BODY_UP0, "model/up0.x"},       {MESH_RUN_FIRST + 5, "model/run06.x"},
        {MESH_ARMS_EMPTY, "model/arm00.x"},   {MESH_BODY_UP5, "model/up5.x"},
        {MESH_MK23_SD, "model/weapon/mk23sd.x"}, {MESH_CONE, "article/cone.x"},
        {MESH_WALK_TWEEN_FIRST, nullptr},     {MESH_RUN_TWEEN_LAST, nullptr},
        {MESH_ADDON_ARTICLE, nullptr},
    };
    for (const auto& m : meshes) EXPECT_STREQ(MESH_FILES[m.slot], m.file) << m.slot;
    struct { int slot; const char* file; } textures[] = {
        {TEX_BLOCK_FIRST, nullptr},           {TEX_SCOPE, "./data/scope.dds"},
        {TEX_SKIN_LAST, nullptr},             {TEX_FONT_ATLAS, nullptr},
        {TEX_SKY, nullptr},                   {TEX_BRIEFING_2, nullptr},
        {TEX_CONE, "./data/article/cone.bmp"}, {TEX_ADDON_ARTICLE, nullptr},
    };
    for (const auto& t : textures) EXPECT_STREQ(STARTUP_TEXTURES[t.slot], t.file) << t.slot;
    EXPECT_STREQ(SOUND_FILES[SOUND_EXPLOSION], "./data/sound/bang.wav");
    EXPECT_STREQ(SOUND_FILES[SOUND_SHOT_5], "./data/sound/bang5.wav");
}

// --- Work bounded by what the game needs ------------------------------------------------------

namespace {
// A text .x file: `flat` empty frames, then under `nested` frames `empty` meshes with no faces
// whose material lists declare `materials` each, and one mesh with a face.
std::string x_counts(int empty, int materials, int nested, int flat) {
    std::string t = "xof 0303txt 0032\n";
    for (int i = 0; i < flat; i++) t += "Frame { }\n";
    for (int i = 0; i < nested; i++) t += "Frame {\n";
    for (int i = 0; i < empty; i++)
        t += "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 0;; MeshMaterialList { " +
             std::to_string(materials) + "; 0;; } }\n";
    t += "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
    for (int i = 0; i < nested; i++) t += "}\n";
    return t;
}

// A progressive greyscale JPEG of side x side pixels: its DC scan, then `ac_scans` scans of the
// first AC coefficient, each a few bytes (end-of-band runs over every block).
std::vector<uint8_t> progressive_jpeg(int side, int ac_scans) {
    std::vector<uint8_t> d = {0xFF, 0xD8};
    auto segment = [&](uint8_t marker, std::vector<uint8_t> body) {
        d.push_back(0xFF);
        d.push_back(marker);
        d.push_back((uint8_t)((body.size() + 2) >> 8));
        d.push_back((uint8_t)(body.size() + 2));
        d.insert(d.end(), body.begin(), body.end());
    };
    std::vector<uint8_t> dqt(65, 1);
    dqt[0] = 0;
    segment(0xDB, dqt);
    segment(0xC2, {8, (uint8_t)(side >> 8), (uint8_t)side, (uint8_t)(side >> 8), (uint8_t)side, 1,
                   1, 0x11, 0});
    // One code of one bit in each table: DC difference 0, AC end-of-band run of 2^14 + bits.
    std::vector<uint8_t> dht = {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00,
                                0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0};
    segment(0xC4, dht);
    segment(0xDA, {1, 1, 0x00, 0, 0, 0});
    d.insert(d.end(), (size_t)(side / 8) * (side / 8) / 8, 0x00);
    for (int s = 0; s < ac_scans; s++) {
        segment(0xDA, {1, 1, 0x01, 1, 1, 0});
        // Three runs of 32767 blocks: "0" and fourteen ones, three times, padded with ones.
        for (uint8_t b : {0x7F, 0xFE, 0xFF, 0x00, 0xFD, 0xFF, 0x00, 0xFF, 0x00}) d.push_back(b);
    }
    d.push_back(0xFF);
    d.push_back(0xD9);
    return d;
}
}  // namespace

// Every drawn frame loops over a mesh's subsets: a file that declares more than the cap is
// refused however few faces it has, and so is one of too many frames.
TEST(XFile, SubsetsAndFramesAreCapped) {
    struct Case {
        const char* what;
        int empty, materials, nested, flat;
        bool loads;
    } cases[] = {
        {"one mesh", 0, 0, 0, 0, true},
        {"63 empty meshes of one material and the real one", 63, 1, 0, 0, true},
        {"64 empty meshes and the real one", 64, 1, 0, 0, false},
        {"one list of 63 materials", 1, 63, 0, 0, true},
        {"one list of 64 materials and the real mesh", 1, 64, 0, 0, false},
        {"one list of 65535 materials", 1, 65535, 0, 0, false},
        {"999 lists of 65535 materials", 999, 65535, 0, 0, false},
        {"63 nested frames", 0, 0, 63, 0, true},
        {"1023 frames side by side and one around the mesh", 0, 0, 1, 1023, true},
        {"1024 frames side by side and one around the mesh", 0, 0, 1, 1024, false},
    };
    for (const Case& c : cases) {
        std::string t = x_counts(c.empty, c.materials, c.nested, c.flat);
        XMesh m;
        EXPECT_EQ(parse_x_mesh(reinterpret_cast<const uint8_t*>(t.data()), t.size(), &m), c.loads)
            << c.what;
        if (c.loads) EXPECT_LE(m.subset_count, MAX_X_SUBSETS) << c.what;
    }
}

// A progressive JPEG's cost grows with its scans: beyond the cap it is refused from its
// markers, before the decoder sees it, and its header reads as no image.
TEST(SdlImage, ProgressiveJpegScansAreCapped) {
    struct Case {
        int side, ac_scans;
        bool decodes;
    } cases[] = {
        {64, 0, true}, {64, 9, true}, {2048, 9, true}, {64, 63, true},
        {64, 64, false}, {64, 200000, false}, {2048, 200000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " pixels, " + std::to_string(c.ac_scans + 1) + " scans");
        std::vector<uint8_t> d = progressive_jpeg(c.side, c.ac_scans);
        ImageHeader h;
        EXPECT_EQ(read_image_header(d.data(), d.size(), &h), c.decodes);
        Image img;
        ASSERT_EQ(decode_image(d.data(), d.size(), 0, &img), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(img.width, c.side);
            free_image(&img);
        }
    }
}

// Mip levels made ahead of time: the filter itself, the side file a .bmp of the pack carries
// and when the loader takes it, the .dds pictures written with their chains, and every .bmp
// of the built pack loading with its whole chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "datagen/image.h"
#include "datagen/pack.h"
#include "pack_reader.h"
#include "render/image.h"
#include "picture/mip_chain.h"

namespace {

// A folder of this test process only (tests run side by side).
std::string scratch_dir(const char* name) {
    std::string dir = std::string(STELLGARD_BINARY_DIR) + "/test_mip_side_" + name + "_" +
                      std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

DataImage pattern(int w, int h, bool alpha) {
    DataImage img(w, h, rgb(0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = rgb((x * 37 + y * 11) & 255, (x * x + 3 * y) & 255, (x ^ (y * 5)) & 255,
                               alpha ? (x * 29 + y * 7) & 255 : 255);
    return img;
}

// The chain the loader should end with: the decoded top level, each next level made from
// the one above by the shared filter.
std::vector<std::vector<uint8_t>> expected_chain(const Image& top, int levels) {
    std::vector<std::vector<uint8_t>> chain;
    int w = top.width, h = top.height;
    chain.emplace_back(top.levels[0], top.levels[0] + size_t(w) * h * 4);
    for (int l = 1; l < levels; ++l) {
        int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
        std::vector<uint8_t> next(size_t(dw) * dh * 4);
        half_mip_level(chain.back().data(), w, h, next.data());
        chain.push_back(std::move(next));
        w = dw;
        h = dh;
    }
    return chain;
}

}  // namespace

TEST(MipFilter, MeansOfRowsThenOfTheRowPairRoundedUp) {
    struct Case {
        int w, h;
        std::vector<uint8_t> src;  // one channel value per texel, the same in all four
        std::vector<uint8_t> want;
    } cases[] = {
        {2, 2, {10, 20, 30, 40}, {25}},
        // The first row's mean 0.5 rounds up to 1, then (1 + 0) / 2 up to 1 again, where one
        // mean of all four (0.25) would give 0.
        {2, 2, {0, 1, 0, 0}, {1}},
        {2, 2, {1, 2, 2, 2}, {2}},
        {2, 2, {255, 255, 255, 254}, {255}},
        {4, 1, {0, 10, 100, 101}, {5, 101}},        // a one-texel side counts its texel twice
        {1, 4, {7, 9, 200, 0}, {8, 100}},
        {1, 1, {42}, {42}},
        {4, 2, {0, 2, 4, 6, 8, 10, 12, 14}, {5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::vector<uint8_t> src;
        for (uint8_t v : c.src) src.insert(src.end(), {v, v, v, v});
        std::vector<uint8_t> dst(c.want.size() * 4, 0xEE);
        half_mip_level(src.data(), c.w, c.h, dst.data());
        for (size_t i = 0; i < c.want.size(); ++i)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(dst[i * 4 + k], c.want[i]) << "texel " << i;
    }
}

TEST(MipSideFile, TakenOnlyBesideTheBmpItWasMadeFrom) {
    const std::string dir = scratch_dir("side");
    const DataImage img = pattern(16, 8, false), other = pattern(8, 16, false);
    ASSERT_TRUE(write_bmp(dir.c_str(), "a.bmp", img));
    ASSERT_TRUE(file_exists(dir + "/a.mips.dds"));
    const Bytes bmp = read_bytes(dir + "/a.bmp"), side = read_bytes(dir + "/a.mips.dds");
    Bytes edited = bmp;
    edited[60] ^= 1;  // one colour byte of the picture
    Bytes cut(side.begin(), side.end() - 3);
    Bytes retagged = side;
    retagged[MIP_SIDE_STAMP_OFFSET] ^= 1;
    Bytes other_bmp = bmp_bytes(other);
    // Side files that carry the right stamp but not the levels the picture needs: another
    // picture's levels (8 x 4 wanted, 4 x 8 given), and the levels' count cut to two.
    ASSERT_TRUE(write_bmp(dir.c_str(), "b.bmp", other));
    Bytes other_size = read_bytes(dir + "/b.mips.dds");
    std::copy(side.begin() + MIP_SIDE_STAMP_OFFSET, side.begin() + MIP_SIDE_STAMP_OFFSET + 16,
              other_size.begin() + MIP_SIDE_STAMP_OFFSET);
    Bytes few_levels = side;
    few_levels[28] = 2, few_levels[29] = few_levels[30] = few_levels[31] = 0;  // mip map count

    struct Case {
        const char* name;
        const Bytes* bmp;
        const Bytes* side;  // null: none beside it
        int max_levels;
        int levels;         // what the loader ends with
    } cases[] = {
        {"whole chain", &bmp, &side, 0, 5},
        {"as many as asked", &bmp, &side, 3, 3},
        {"one level asked: the side file is not read", &bmp, &side, 1, 1},
        {"more asked than the picture has", &bmp, &side, 12, 5},
        {"no side file", &bmp, nullptr, 0, 1},
        {"the .bmp was edited", &edited, &side, 0, 1},
        {"the side file of another picture", &other_bmp, &side, 0, 1},
        {"a side file cut short", &bmp, &cut, 0, 1},
        {"no stamp", &bmp, &retagged, 0, 1},
        {"stamped, but another picture's size", &bmp, &other_size, 0, 1},
        {"stamped, but too few levels", &bmp, &few_levels, 0, 1},
        {"stamped, too few levels, fewer asked for", &bmp, &few_levels, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir + "/t.mips.dds");
        ASSERT_TRUE(write_pack_file(dir.c_str(), "t.bmp", *c.bmp));
        if (c.side) ASSERT_TRUE(write_pack_file(dir.c_str(), "t.mips.dds", *c.side));
        Image got;
        ASSERT_TRUE(decode_image_file((dir + "/t.bmp").c_str(), c.max_levels, &got));
        EXPECT_EQ(got.level_count, c.levels);
        // Whatever was taken is exactly the chain of the picture as it decodes.
        auto want = expected_chain(got, got.level_count);
        for (int l = 0; l < got.level_count; ++l)
            EXPECT_EQ(std::vector<uint8_t>(got.levels[l], got.levels[l] + want[l].size()), want[l])
                << "level " << l;
        free_image(&got);
    }
    // A one-texel picture has no levels below its top: no side file is written.
    ASSERT_TRUE(write_bmp(dir.c_str(), "dot.bmp", DataImage(1, 1, rgb(1, 2, 3))));
    EXPECT_FALSE(file_exists(dir + "/dot.mips.dds"));
    std::filesystem::remove_all(dir);
}

TEST(MipSideFile, DdsPicturesCarryTheirChainWithAlpha) {
    const std::string dir = scratch_dir("dds");
    const DataImage img = pattern(8, 32, true);
    ASSERT_TRUE(write_dds_with_mips(dir.c_str(), "a.dds", img));
    Image got;
    ASSERT_TRUE(decode_image_file((dir + "/a.dds").c_str(), 0, &got));
    ASSERT_EQ(got.level_count, full_mip_count(8, 32));
    for (int i = 0; i < 8 * 32; ++i) EXPECT_EQ(got.levels[0][i * 4 + 3], img.px[i].a);
    auto want = expected_chain(got, got.level_count);
    for (int l = 1; l < got.level_count; ++l)
        EXPECT_EQ(std::vector<uint8_t>(got.levels[l], got.levels[l] + want[l].size()), want[l])
            << "level " << l;
    free_image(&got);
    std::filesystem::remove_all(dir);
}

TEST(MipSideFile, EveryBmpOfThePackLoadsWithItsWholeChain) {
    int pictures = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(shared_pack_dir())) {
        if (!e.is_regular_file() || e.path().extension() != ".bmp") continue;
        SCOPED_TRACE(e.path().string());
        Image got;
        ASSERT_TRUE(decode_image_file(e.path().c_str(), 0, &got));
        EXPECT_EQ(got.level_count, full_mip_count(got.width, got.height));
        free_image(&got);
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

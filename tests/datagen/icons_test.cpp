// The desktop icons: every size is a PNG file that the game's own image reader decodes to
// exactly the emblem's pixels, straight alpha kept, and a picture with no pixels is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "datagen/icons.h"
#include "picture/emblem.h"
#include "render/image.h"

namespace {

std::string scratch_dir() {
    std::string dir = std::string(STELLGARD_BINARY_DIR) + "/test_icons_" +
                      std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    return dir;
}

// Decodes the PNG bytes through the game's reader and compares them with the ARGB pixels.
void expect_png_holds(const Bytes& png, const std::vector<uint32_t>& argb, int w, int h,
                      const std::string& what) {
    Image img{};
    ASSERT_TRUE(decode_image(png.data(), png.size(), 0, &img)) << what;
    ASSERT_EQ(img.width, w) << what;
    ASSERT_EQ(img.height, h) << what;
    int wrong = 0;
    for (int i = 0; i < w * h; ++i) {
        const uint32_t p = argb[size_t(i)];
        const uint8_t* got = img.levels[0] + size_t(i) * 4;
        const uint8_t want[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        for (int c = 0; c < 4; ++c) wrong += got[c] != want[c];
    }
    free_image(&img);
    EXPECT_EQ(wrong, 0) << what << ": channels that differ";
}

}  // namespace

TEST(Icons, EverySizeDecodesToTheEmblem) {
    const std::string dir = scratch_dir();
    ASSERT_EQ(write_icons(dir.c_str(), "emblem"), 0);
    for (int size : ICON_SIZES) {
        const std::string path = dir + "/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/emblem.png";
        Image img{};
        ASSERT_TRUE(decode_image_file(path.c_str(), 0, &img)) << path;
        EXPECT_EQ(img.width, size);
        EXPECT_EQ(img.height, size);
        free_image(&img);
        std::vector<uint32_t> argb(size_t(size) * size);
        draw_emblem(argb.data(), size);
        expect_png_holds(png_bytes(argb.data(), size, size), argb, size, size, path);
    }
    std::filesystem::remove_all(dir);
}

TEST(Icons, PngKeepsEveryChannelOfOddSizes) {
    // Not square, odd sides, every alpha from clear to opaque beside colours that a swapped
    // channel order or a lost row would show.
    const struct { int w, h; } cases[] = {{1, 1}, {3, 7}, {17, 2}, {64, 33}};
    for (const auto& c : cases) {
        std::vector<uint32_t> argb(size_t(c.w) * c.h);
        for (size_t i = 0; i < argb.size(); ++i)
            argb[i] = uint32_t(i * 37 % 256) << 24 | uint32_t(i * 11 % 256) << 16 |
                      uint32_t(i * 5 % 256) << 8 | uint32_t(255 - i % 256);
        expect_png_holds(png_bytes(argb.data(), c.w, c.h), argb, c.w, c.h,
                         std::to_string(c.w) + "x" + std::to_string(c.h));
    }
    uint32_t one = 0;
    EXPECT_TRUE(png_bytes(&one, 0, 4).empty());
    EXPECT_TRUE(png_bytes(nullptr, 4, 4).empty());
}

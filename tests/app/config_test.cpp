#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "core/config.h"
#include "platform/window.h"

namespace {

std::string write_file(const char* name, const std::vector<uint8_t>& bytes) {
    std::string path = std::string(testing::TempDir()) + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

std::vector<uint8_t> counting(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i + 1);
    return v;
}

TEST(ReadConfig, EmptyFileGivesAllZeroSettings) {
    std::memset(&config, 0x55, sizeof config);  // what a previous read left
    ASSERT_EQ(read_config(write_file("cfg_empty.dat", {}).c_str()), 1);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&config);
    for (size_t i = 0; i < sizeof config; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    // Every action on the first key of the table, the up arrow.
    EXPECT_EQ(key_code(config.key_fire), 0x26);
}

TEST(ReadConfig, ShortLongAndExactFiles) {
    struct Case {
        size_t size;
        const char* name;
    } cases[] = {{10, "cfg_short.dat"}, {47, "cfg_exact.dat"}, {200, "cfg_long.dat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read_config(write_file(c.name, counting(c.size)).c_str()), 1);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&config);
        for (size_t i = 0; i < sizeof config; ++i)
            EXPECT_EQ(bytes[i], i < c.size ? uint8_t(i + 1) : 0) << "byte " << i;
    }
    // The named fields sit at their byte positions.
    EXPECT_EQ(config.key_look_up, 1);
    EXPECT_EQ(config.key_fire, 18);
    EXPECT_EQ(config.mouse_sensitivity, 19);
    EXPECT_EQ(config.full_screen, 20);
    EXPECT_EQ(config.sound, 21);
    EXPECT_EQ(config.crosshair_style, 26);
    EXPECT_EQ(config.reserved[20], 47);
}

TEST(ReadConfig, MissingFileShowsTheMessageAndFails) {
    plat.message_boxes = 0;
    plat.last_message[0] = 0;
    std::string path = std::string(testing::TempDir()) + "no_such_config.dat";
    std::remove(path.c_str());
    EXPECT_EQ(read_config(path.c_str()), 0);
    EXPECT_STREQ(plat.last_message, "error: config data open failed");
}

TEST(KeyCodes, IndexOutsideTheTableIsNoKey) {
    struct Case {
        uint8_t index, vk;
    } cases[] = {{0, 0x26}, {15, 0x0D}, {18, 0x01}, {19, 0x02}, {22, 0x30}, {32, 0x41},
                 {57, 0x5A}, {65, 0xE2}, {74, 0x6E}, {75, 0x00}, {76, 0x00}, {200, 0x00},
                 {255, 0x00}};
    for (const Case& c : cases) EXPECT_EQ(key_code(c.index), c.vk) << int(c.index);
}

}  // namespace

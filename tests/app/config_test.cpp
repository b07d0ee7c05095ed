/*
 * Exercises the settings record end to end: reading it from a file, writing it back, assigning
 * fields by text, and translating between key indexes, key names and virtual-key codes. Files with
 * known bytes go into the test temp folder, and read_config fills the global config, which the
 * tests then view as raw bytes. That global outlives each test, so a test that checks it loads its
 * own contents first. Key bindings are stored as indexes into a key table, which ties the lookup
 * tests to the record tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/config_file.h"
#include "platform/message_box.h"
#include "core/config.h"
#include "platform/window.h"

namespace {

// Opening with "wb" truncates, so a file left by an earlier run cannot leak into this one. An
// empty vector still creates the file, with length zero.
std::string write_file(const char* name, const std::vector<uint8_t>& bytes) {
    std::string path = std::string(testing::TempDir()) + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// Byte i holds i + 1, so a value read back reveals its offset. The cast wraps: byte 255 holds 0
// and byte 256 holds 1.
std::vector<uint8_t> counting(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i + 1);
    return v;
}

TEST(ReadConfig, EmptyFileGivesAllZeroSettings) {
    // Without this fill, a config that was already zero would pass even if the read left it
    // untouched.
    std::memset(&config, 0x55, sizeof config);  // what a previous read left
    ASSERT_EQ(read_config(write_file("cfg_empty.dat", {}).c_str(), config_error_on_stderr), 1);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&config);
    for (size_t i = 0; i < sizeof config; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    // Every action on the first key of the table, the up arrow.
    EXPECT_EQ(key_code(config.key_fire), 0x26);
}

TEST(ReadConfig, ShortLongAndExactFiles) {
    struct Case {
        size_t size;
        const char* name;
    } cases[] = {{10, "cfg_short.dat"}, {47, "cfg_exact.dat"}, {200, "cfg_long.dat"},
                 {100000, "cfg_very_long.dat"}};  // what follows the record is never read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read_config(write_file(c.name, counting(c.size)).c_str(), config_error_on_stderr), 1);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&config);
        // For the 10-byte file, bytes 0 to 9 must be 1 to 10 and the remaining ones 0.
        for (size_t i = 0; i < sizeof config; ++i)
            EXPECT_EQ(bytes[i], i < c.size ? uint8_t(i + 1) : 0) << "byte " << i;
    }
    // The named fields sit at their byte positions.
    EXPECT_EQ(config.key_look_up, 1);
    // Each expected value is the field's offset plus one: 18 puts key_fire at offset 17, the
    // offset ConfigAssign uses too.
    EXPECT_EQ(config.key_fire, 18);
    EXPECT_EQ(config.mouse_sensitivity, 19);
    EXPECT_EQ(config.full_screen, 20);
    EXPECT_EQ(config.sound, 21);
    EXPECT_EQ(config.crosshair_style, 26);
    EXPECT_EQ(config.key_by_position, 27);
    EXPECT_EQ(config.show_own_body, 32);
    EXPECT_EQ(config.difficulty, 33);
    EXPECT_EQ(config.screenshot_key, 37);
    EXPECT_EQ(config.reserved, 47);
}

TEST(ReadConfig, MissingFileShowsTheMessageAndFails) {
    platform_state.message_boxes = 0;
    platform_state.last_message[0] = 0;
    std::string path = std::string(testing::TempDir()) + "no_such_config.dat";
    // Deletes any leftover so that the open must fail; the result is ignored because the file is
    // normally absent.
    std::remove(path.c_str());
    EXPECT_EQ(read_config(path.c_str(), message_box_report), 0);
    EXPECT_STREQ(platform_state.last_message, "error: config data open failed");
}

TEST(KeyCodes, IndexOutsideTheTableIsNoKey) {
    struct Case {
        uint8_t index, vk;
    } cases[] = {{0, 0x26}, {15, 0x0D}, {18, 0x01}, {19, 0x02}, {22, 0x30}, {32, 0x41},
                 {57, 0x5A}, {65, 0xE2}, {74, 0x6E}, {75, 0x00}, {76, 0x00}, {200, 0x00},
                 {255, 0x00}};
    // The cast to int makes a failure print the index as a number, not as a character.
    for (const Case& c : cases) EXPECT_EQ(key_code(c.index), c.vk) << int(c.index);
}

TEST(KeyNames, EveryIndexHasOneNameThatReadsBack) {
    // Also proves the names distinct: if two indexes shared one, the lookup could return only one
    // of them.
    for (int i = 0; i < KEY_CODE_COUNT; ++i) EXPECT_EQ(key_index_of_name(KEY_NAMES[i]), i) << i;
    EXPECT_STREQ(key_name(75), "NONE");
    EXPECT_STREQ(key_name(76), "NONE");  // outside the table: no key
    EXPECT_STREQ(key_name(200), "NONE");
}

TEST(KeyNames, OtherSpellingsAndUnknownNames) {
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"w", 54},      {"Space", 17},   {"LSHIFT", 20}, {"rshift", 20},
                 {"LCTRL", 21},  {"ENTER", 15},   {"lbutton", 18}, {"MOUSE2", 19},
                 {"0", 22},      {"9", 31},       {"kp_plus", 72}, {"NUMPAD7", 11},
                 {"", -1},       {"WW", -1},      {"F1", -1},      {"SHIFTY", -1}};
    for (const Case& c : cases) EXPECT_EQ(key_index_of_name(c.name), c.index) << c.name;
    struct Vk {
        int vk, index;
    } vks[] = {{0x26, 0}, {0x57, 54}, {0xA0, 20}, {0xA3, 21}, {0x01, 18}, {0x70, -1}, {0, -1}};
    // Left shift (0xA0) and right control (0xA3) map to the shared SHIFT and CTRL indexes. Code 0
    // gives -1, although index 75 has that code.
    for (const Vk& v : vks) EXPECT_EQ(key_index_of_vk(v.vk), v.index) << v.vk;
}

TEST(ConfigAssign, NamesValuesAndErrors) {
    // One record serves all the rows, so their order matters: the rejected mouse_sensitivity rows
    // expect the 200 stored earlier.
    Config c{};
    char error[200];
    struct Case {
        const char* assignment;
        // For a rejected row, value is what the byte must still hold. pause_key and screenshot_key
        // store a named key as its index plus one, so K, index 42, becomes 43, while a number is
        // stored as given.
        int ok, offset, value;
    } cases[] = {
        {"key_forward=UP", 1, 4, 0},       {"key_walk=LSHIFT", 1, 8, 20},
        {"key_fire=LBUTTON", 1, 17, 18},   {"key_slot_0=1", 1, 15, 23},
        {"mouse_sensitivity=200", 1, 18, 200}, {"full_screen=on", 1, 19, 1},
        {"sound=off", 1, 20, 0},           {"vsync=1", 1, 28, 1},
        {"show_own_body=on", 1, 31, 1},    {"volume=255", 1, 29, 255},
        {"key_forward=NOPE", 0, 4, 0},     {"key_forward=", 0, 4, 0},
        {"mouse_sensitivity=256", 0, 18, 200}, {"mouse_sensitivity=-1", 0, 18, 200},
        {"mouse_sensitivity=1x", 0, 18, 200}, {"brightness", 0, 22, 0},
        {"=5", 0, 22, 0},                  {"reserved=1", 0, 32, 0},
        {"difficulty=2", 1, 32, 2},        {"escape_pauses=on", 1, 34, 1},
        {"pause_key=K", 1, 35, 43},        {"pause_key=0", 1, 35, 0},
        {"screenshot_key=f9", 0, 36, 0},   {"screenshot_key=P", 1, 36, 48},
        {"screenshot_key=7", 1, 36, 7},    {"hud_extras=15", 1, 33, 15},
    };
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&c);
    for (const Case& k : cases) {
        // Cleared for each row, so that any text found afterwards comes from this call; a message
        // must appear exactly when the assignment is refused.
        error[0] = 0;
        EXPECT_EQ(config_assign(&c, k.assignment, error, sizeof error), k.ok) << k.assignment;
        EXPECT_EQ(bytes[k.offset], k.value) << k.assignment;
        EXPECT_EQ(error[0] != 0, k.ok == 0) << k.assignment << ": " << error;
    }
}

TEST(WriteConfig, WritesTheWholeRecordAndReadsBack) {
    Config c{};
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&c);
    // Gives 250 down to 204, all different and nonzero, so a skipped, swapped or zeroed byte shows
    // up in the comparison.
    for (size_t i = 0; i < sizeof c; ++i) bytes[i] = uint8_t(250 - i);
    std::string path = write_file("cfg_written.dat", counting(100));  // longer: cut to 47
    ASSERT_EQ(write_config(path.c_str(), c), 1);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), 47);
    std::fclose(f);
    ASSERT_EQ(read_config(path.c_str(), config_error_on_stderr), 1);
    EXPECT_EQ(std::memcmp(&config, &c, sizeof c), 0);
    // A folder that cannot be written leaves nothing behind and says so.
    EXPECT_EQ(write_config("/nonexistent-dir/config.dat", c), 0);
}

}  // namespace

/*
 * Records short runs, loads them back, and checks that damaged or foreign files are refused. The
 * order of calls is replay_start_now, replay_record_open, a replay_record_frame for each frame,
 * replay_record_close, then replay_load, after which replay_frame and replay_frame_count answer
 * from the loaded file. Settings pass through the global config: replay_start_now takes them from
 * it and apply_replay_settings puts them back, so the tests reset config in between to prove that
 * the values came from the file. command() makes the frames and same() compares them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/replay.h"
#include "core/config.h"

namespace {

// The process id keeps test programs running at the same time from writing to each other's files.
std::string temp_file(const char* name) {
    return std::string(testing::TempDir()) + "replay_" + std::to_string(getpid()) + "_" + name;
}

// A file that cannot be opened gives an empty vector, the same as an empty file; the callers' size
// checks tell that something went wrong.
std::vector<uint8_t> read_file(const std::string& path) {
    std::vector<uint8_t> d;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return d;
    // An int, not a char, so that a byte of 0xFF is not taken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) d.push_back(uint8_t(c));
    std::fclose(f);
    return d;
}

// An ASSERT leaves only this function, which must return void for it; the caller carries on. Empty
// data still creates the file, which the sparse files below start from.
void write_file(const std::string& path, const std::vector<uint8_t>& d) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
}

// Every k gives a different frame, so a lost or swapped one shows. The values begin near the
// limits and below zero to catch a lost sign or a field stored too narrow: k = 0 has mouse -127
// and 127, pointer_x -5 and scroll -24, while k = 9 has pointer_x 868 and scroll 3.
FrameCommand command(int k) {
    FrameCommand f{};
    f.player.controls = uint16_t(0x7FFF - k);
    f.player.mouse_dx = int8_t(-127 + k);
    f.player.mouse_dy = int8_t(127 - k);
    f.player.actions = PA_ALL >> (k % 13);
    f.ui.actions = UI_ALL >> (k % 8);
    f.ui.pointer_x = -5 + 97 * k;
    f.ui.pointer_y = 479 - 13 * k;
    f.ui.scroll_rows = -24 + 3 * k;
    return f;
}

// Goes field by field, because comparing raw memory would take in any padding. A field added to
// FrameCommand has to be added here and in command(), or its loss in a recording goes unseen.
bool same(const FrameCommand& a, const FrameCommand& b) {
    return a.player.controls == b.player.controls && a.player.mouse_dx == b.player.mouse_dx &&
           a.player.mouse_dy == b.player.mouse_dy && a.player.actions == b.player.actions &&
           a.ui.actions == b.ui.actions && a.ui.pointer_x == b.ui.pointer_x &&
           a.ui.pointer_y == b.ui.pointer_y && a.ui.scroll_rows == b.ui.scroll_rows;
}

// A recording of 10 frames of mission 7 with some settings, returned as bytes.
std::vector<uint8_t> recording(const std::string& path) {
    // Starts from defaults so that nothing leaks in from an earlier test, then sets a few values
    // for the round trip to bring back.
    config = Config{};
    config.mouse_sensitivity = 33;
    config.effects = 1;
    config.frame_skip = 1;
    ReplayStart s = replay_start_now(4242, 7, "addon\\x.mif");
    char error[200];
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(replay_record_open(path.c_str(), s, error, sizeof error)) << error;
    for (int k = 0; k < 10; ++k) replay_record_frame(command(k));
    // The eight bytes of the digest all differ, so a mistake in their order cannot pass.
    EXPECT_TRUE(replay_record_close(0x1234567890ABCDEFull, error, sizeof error));
    return read_file(path);
}

TEST(Replay, RecordedStartAndFramesComeBack) {
    std::string path = temp_file("round.replay");
    std::vector<uint8_t> bytes = recording(path);
    EXPECT_EQ(bytes.size(), size_t(REPLAY_HEADER_SIZE_1 + 10 * REPLAY_FRAME_SIZE + REPLAY_END_SIZE));
    // Without this reset the settings checks at the end would pass even if nothing had been
    // restored.
    config = Config{};
    ReplayStart s{};
    char error[200] = "";
    ASSERT_TRUE(replay_load(path.c_str(), &s, error, sizeof error)) << error;
    EXPECT_EQ(s.seed, 4242u);
    EXPECT_EQ(s.mission, 7);
    EXPECT_STREQ(s.addon, "addon\\x.mif");
    EXPECT_STREQ(s.version, STELLGARD_VERSION);
    EXPECT_EQ(replay_frame_count(), 10);
    EXPECT_EQ(replay_final_digest(), 0x1234567890ABCDEFull);
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(same(replay_frame(k), command(k))) << k;
    EXPECT_TRUE(same(replay_frame(10), FrameCommand{})) << "past the end: no command";
    apply_replay_settings(s);
    EXPECT_EQ(config.mouse_sensitivity, 33);
    EXPECT_EQ(config.effects, 1);
    EXPECT_EQ(config.frame_skip, 1);
    std::remove(path.c_str());
}

// The difficulty travels in the file: a run at normal is written as format 1, the bytes every
// earlier program wrote (so their replays and ours read alike), one at easy or hard as
// format 2 with the difficulty byte after the header; both come back with their frames.
TEST(Replay, DifficultyIsRecordedAndOldFilesStayNormal) {
    struct Case {
        uint8_t difficulty;
        uint32_t format;
        // The expected header length: format 2 has one byte more, so its frames start one byte
        // later.
        size_t header;
    } cases[] = {{0, 1, REPLAY_HEADER_SIZE_1}, {1, 2, REPLAY_HEADER_SIZE_1 + 1},
                 {2, 2, REPLAY_HEADER_SIZE_1 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.difficulty));
        std::string path = temp_file("difficulty.replay");
        config = Config{};
        config.difficulty = c.difficulty;
        ReplayStart start = replay_start_now(99, 3, "");
        char error[200] = "";
        ASSERT_TRUE(replay_record_open(path.c_str(), start, error, sizeof error)) << error;
        for (int k = 0; k < 4; ++k) replay_record_frame(command(k));
        ASSERT_TRUE(replay_record_close(77, error, sizeof error)) << error;
        std::vector<uint8_t> bytes = read_file(path);
        ASSERT_EQ(bytes.size(), c.header + 4 * REPLAY_FRAME_SIZE + REPLAY_END_SIZE);
        // The format follows the 16 characters of the file's opening text, its lowest byte first.
        EXPECT_EQ(bytes[16], c.format);
        config = Config{};
        ReplayStart s{};
        ASSERT_TRUE(replay_load(path.c_str(), &s, error, sizeof error)) << error;
        EXPECT_EQ(s.difficulty, c.difficulty);
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(same(replay_frame(k), command(k))) << k;
        apply_replay_settings(s);
        EXPECT_EQ(config.difficulty, c.difficulty);
        std::remove(path.c_str());
    }
}

// Damaged files of every kind: one line that names what is wrong, never a crash, no frames.
TEST(Replay, DamagedFilesAreRefusedWithAReason) {
    std::string good_path = temp_file("good.replay");
    const std::vector<uint8_t> good = recording(good_path);
    // Keeps the first n bytes.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    // Turns over a single bit, so the byte is sure to change whatever it held.
    auto flip = [&](size_t at) {
        std::vector<uint8_t> d = good;
        d[at] ^= 0x40;
        return d;
    };
    std::vector<uint8_t> other_format = good;
    // One above the formats written here. The sum at the end is left as it was, yet the reason
    // must be the format, so that has to be looked at before the sum.
    other_format[16] = 3;
    // Another program's recording: a whole, sound file whose version differs.
    std::vector<uint8_t> other_version = good;
    // The version has 16 bytes from offset 20. They are cleared first so that no tail of a longer
    // version is left behind 0.0.9.
    std::memset(other_version.data() + 20, 0, 16);
    std::memcpy(other_version.data() + 20, "0.0.9", 5);
    // The last 8 bytes are a sum over all those before them, lowest byte first: each byte is xored
    // in, then the whole is multiplied. It is worked out again here because the version bytes it
    // covers have changed.
    uint64_t sum = 1469598103934665603ull;
    for (size_t i = 0; i + 8 < other_version.size(); ++i)
        sum = (sum ^ other_version[i]) * 1099511628211ull;
    for (int b = 0; b < 8; ++b) other_version[other_version.size() - 8 + b] = uint8_t(sum >> (8 * b));
    std::vector<uint8_t> longer = good;
    // Put in before the end record, so that the record itself stays whole and last. Five bytes are
    // less than a frame, so the length no longer fits a whole number of them.
    longer.insert(longer.end() - REPLAY_END_SIZE, 5, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // A piece of the expected message, which also shows which check speaks first. Sixteen
        // bytes of correct opening text are still "not a replay file", and only a longer piece
        // counts as truncated. Offset 36 is where the seed begins, right after the version, and 12
        // from the end falls in the digest, ahead of the 8-byte sum.
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a replay file"},
        {"other file", std::vector<uint8_t>(300, 'x'), "not a replay file"},
        {"magic only", cut(16), "not a replay file"},
        {"inside the header", cut(REPLAY_HEADER_SIZE_1 - 1), "truncated"},
        {"no frames, no end", cut(REPLAY_HEADER_SIZE_1), "truncated"},
        {"inside a frame", cut(REPLAY_HEADER_SIZE_1 + 3 * REPLAY_FRAME_SIZE + 5), "truncated"},
        {"end record cut", cut(good.size() - 1), "truncated"},
        {"bytes added", longer, "truncated"},
        {"a frame byte changed", flip(REPLAY_HEADER_SIZE_1 + 20), "corrupt"},
        {"the seed changed", flip(36), "corrupt"},
        {"the final digest changed", flip(good.size() - 12), "corrupt"},
        {"other format", other_format, "format 3"},
        {"other version", other_version, "recorded by stellgard 0.0.9"},
    };
    for (const Case& c : cases) {
        std::string path = temp_file("bad.replay");
        write_file(path, c.bytes);
        ReplayStart s{};
        char error[200] = "";
        EXPECT_FALSE(replay_load(path.c_str(), &s, error, sizeof error)) << c.name;
        EXPECT_NE(std::strstr(error, c.reason), nullptr) << c.name << ": " << error;
        EXPECT_EQ(std::strchr(error, '\n'), nullptr) << c.name;
        EXPECT_FALSE(replay_playing()) << c.name;
        std::remove(path.c_str());
    }
    ReplayStart s{};
    char error[200] = "";
    // Here the reason comes from the system's own text for a file that does not exist.
    EXPECT_FALSE(replay_load(temp_file("missing.replay").c_str(), &s, error, sizeof error));
    EXPECT_NE(std::strstr(error, "No such file"), nullptr) << error;
    std::remove(good_path.c_str());
}

// What is not a replay is told from the file's head and size before the rest is read: a FIFO
// is never waited on, and a file of a gigabyte (sparse here, no bytes on disk) is refused at
// once, with or without a replay's head.
TEST(Replay, TheHeadAndTheSizeAreCheckedBeforeTheRest) {
    namespace fs = std::filesystem;
    alarm(60);  // a wait on the FIFO fails the program instead of stalling the run
    std::string fifo = temp_file("fifo.replay");
    // mkfifo fails if the name is already taken, so a leftover goes first.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string zeros = temp_file("zeros.replay");
    write_file(zeros, {});
    // Grows the empty file to 1073741824 bytes that read as zeros, so it has the size but not the
    // opening text.
    fs::resize_file(zeros, uintmax_t(1) << 30);
    std::string headed = temp_file("headed.replay");
    // Just enough of a header to be recognised: the opening text and the current format, with
    // zeros for the rest. What remains to be refused is the length.
    std::vector<uint8_t> head(REPLAY_HEADER_SIZE, 0);
    std::memcpy(head.data(), "STELLGARD REPLAY", 16);
    head[16] = uint8_t(REPLAY_FORMAT);
    write_file(headed, head);
    fs::resize_file(headed, uintmax_t(1) << 30);
    std::string longest = temp_file("longest.replay");
    write_file(longest, head);
    // One byte more than a header, the greatest number of frames and the end record, so a limit
    // that is off by one shows here, while the gigabyte file is far beyond it.
    fs::resize_file(longest, uintmax_t(REPLAY_HEADER_SIZE) +
                                 uintmax_t(REPLAY_MAX_FRAMES) * REPLAY_FRAME_SIZE + REPLAY_END_SIZE + 1);
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo, "not a regular file"},
        {std::string(testing::TempDir()), "not a regular file"},  // a folder
        {zeros, "not a replay file"},
        {headed, "longer than a replay can be"},
        {longest, "longer than a replay can be"},
    };
    for (const Case& c : cases) {
        ReplayStart start{};
        char error[200] = "";
        EXPECT_FALSE(replay_load(c.path.c_str(), &start, error, sizeof error)) << c.path;
        EXPECT_NE(std::strstr(error, c.reason), nullptr) << c.path << ": " << error;
        EXPECT_FALSE(replay_playing()) << c.path;
    }
    for (const std::string& p : {fifo, zeros, headed, longest}) std::remove(p.c_str());
    // Cancels the alarm, which would otherwise end the program during a later test.
    alarm(0);
}

}  // namespace

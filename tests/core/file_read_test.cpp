// The one reader of outside files: what it takes, what it refuses and why, and that nothing it
// refuses is waited on or read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_read.h"

namespace fs = std::filesystem;

namespace {

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("sg_file_read_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "folder");
        std::ofstream(root_ / "small.txt", std::ios::binary) << "line one\r\nline two\n";
        std::ofstream(root_ / "empty.txt", std::ios::binary);
        ASSERT_EQ(mkfifo((root_ / "fifo").c_str(), 0644), 0);
        // A file far larger than any bound, without the bytes on disk: it must be refused from
        // its size, never read.
        std::ofstream(root_ / "huge.bin", std::ios::binary);
        fs::resize_file(root_ / "huge.bin", (uintmax_t)8 << 30);
        alarm(30);  // a wait on the FIFO fails the program instead of stalling the run
    }
    void TearDown() override {
        alarm(0);
        fs::remove_all(root_);
    }
    std::string at(const char* name) const { return (root_ / name).string(); }
    fs::path root_;
};

TEST_F(FileReadTest, EachKindOfPathGivesItsAnswer) {
    struct Case {
        std::string path;
        size_t bound;
        FileRead want;
        size_t bytes;
    } cases[] = {
        {at("small.txt"), 1024, FileRead::Ok, 19},
        {at("small.txt"), 19, FileRead::Ok, 19},          // exactly the bound
        {at("small.txt"), 18, FileRead::TooLarge, 0},     // one byte over
        {at("empty.txt"), 1024, FileRead::Ok, 0},
        {at("none.txt"), 1024, FileRead::Missing, 0},
        {at("folder/none/deeper.txt"), 1024, FileRead::Missing, 0},
        {at("small.txt/below"), 1024, FileRead::Missing, 0},  // a file taken for a folder
        {"", 1024, FileRead::Missing, 0},
        {at("fifo"), 1024, FileRead::NotRegular, 0},      // no writer: an open that waited would hang
        {at("folder"), 1024, FileRead::NotRegular, 0},
        {"/dev/zero", 1024, FileRead::NotRegular, 0},     // endless
        {"/dev/null", 1024, FileRead::NotRegular, 0},
        {at("huge.bin"), MAX_DATA_FILE_BYTES, FileRead::TooLarge, 0},
        // A regular file of size 0 whose first read fails.
        {"/proc/self/mem", 1024, FileRead::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(read_outside_file(c.path.c_str(), c.bound, &bytes), c.want);
        EXPECT_EQ(bytes.size(), c.bytes);
        std::string text = "stale";
        EXPECT_EQ(read_outside_text(c.path.c_str(), c.bound, &text), c.want);
        EXPECT_EQ(text.size(), c.bytes);
        EXPECT_EQ(is_regular_file(c.path.c_str()),
                  c.want == FileRead::Ok || c.want == FileRead::TooLarge ||
                      c.want == FileRead::Unreadable);
    }
    std::vector<uint8_t> bytes;
    ASSERT_EQ(read_outside_file(at("small.txt").c_str(), 1024, &bytes), FileRead::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "line one\r\nline two\n");
}

// The head of a file is read without the rest, whatever size the file has.
TEST_F(FileReadTest, TheHeadAloneIsReadWithTheWholeSize) {
    std::vector<uint8_t> head;
    uint64_t size = 0;
    ASSERT_EQ(read_outside_head(at("huge.bin").c_str(), 20, &head, &size), FileRead::Ok);
    EXPECT_EQ(head.size(), 20u);
    EXPECT_EQ(size, (uint64_t)8 << 30);
    ASSERT_EQ(read_outside_head(at("small.txt").c_str(), 20, &head, &size), FileRead::Ok);
    EXPECT_EQ(head.size(), 19u);  // a shorter file gives what it has
    EXPECT_EQ(read_outside_head(at("fifo").c_str(), 20, &head, &size), FileRead::NotRegular);
    EXPECT_TRUE(head.empty());
}

// A stream over the bytes read reads them line by line, and an empty file reads as its end.
TEST_F(FileReadTest, TheStreamReadsTheBytesAlreadyRead) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(read_outside_file(at("small.txt").c_str(), 1024, &bytes), FileRead::Ok);
    FILE* f = bytes_stream(bytes);
    ASSERT_NE(f, nullptr);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "line one\r\n");
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "line two\n");
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
    std::vector<uint8_t> none;
    f = bytes_stream(none);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
}

}  // namespace

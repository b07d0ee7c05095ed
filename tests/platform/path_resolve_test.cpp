/*
 * Checks how game paths written with backslashes and in any case are turned into real paths, and
 * that they can't lead out of the game folder. The fixture builds a small tree in the temporary
 * folder and makes its game folder the current directory, since the paths are relative to it. The
 * tests resolve a path and compare the spelling, and several also read it through read_game_file
 * to see that both agree. The current directory and the second folder are process-wide, so each
 * must be put back after use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_read.h"
#include "core/path_resolve.h"

namespace fs = std::filesystem;

// Runs each test inside a fresh game folder with data/Map5/TEMP.bd1 and a link pointing out.
class PathResolve : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("sg_paths_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "game/data/Map5");
        fs::create_directories(root_ / "outside");
        std::ofstream(root_ / "game/data/Map5/TEMP.bd1") << "x";
        std::ofstream(root_ / "outside/secret.txt") << "s";
        // A link inside the game folder to a real file outside it, so a refusal can't be explained
        // by the file being absent.
        fs::create_symlink(root_ / "outside", root_ / "game/data/escape");
        fs::current_path(root_ / "game");
    }
    void TearDown() override {
        // Leaves the folder before deleting it; otherwise the process would be left in a directory
        // that no longer exists.
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    fs::path old_, root_;
};

TEST_F(PathResolve, BackslashesAndCaseResolve) {
    char out[256];
    ASSERT_TRUE(resolve_game_path(".\\data\\map5\\temp.bd1", out, sizeof out));
    // The result stays relative, with the leading ".\" dropped and each part spelled as on disk.
    EXPECT_STREQ(out, "data/Map5/TEMP.bd1");
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_game_file("DATA\\MAP5\\Temp.BD1", MAX_TEXT_FILE_BYTES, &bytes), FileRead::Ok);
}

TEST_F(PathResolve, MissingFileKeepsItsSpelling) {
    char out[256];
    ASSERT_TRUE(resolve_game_path("data\\map5\\none.pd1", out, sizeof out));
    // Folders that exist take their spelling on disk; the part that isn't found stays as it was
    // typed.
    EXPECT_STREQ(out, "data/Map5/none.pd1");
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_game_file("data\\map5\\none.pd1", MAX_TEXT_FILE_BYTES, &bytes), FileRead::Missing);
}

TEST_F(PathResolve, PathsLeavingTheFolderAreRefused) {
    const char* refused[] = {
        "/etc/passwd", "C:\\windows\\win.ini", "..\\outside\\secret.txt",
        "data\\..\\..\\outside\\secret.txt", "data/escape/secret.txt", "", ".",
    };
    char out[256];
    for (const char* p : refused) {
        EXPECT_FALSE(resolve_game_path(p, out, sizeof out)) << p;
        // A refusal also empties the buffer, so no path from an earlier call stays in it.
        EXPECT_STREQ(out, "") << p;
        std::vector<uint8_t> bytes;
        // Readers see a refused path as Missing, the same as a file that isn't there.
        EXPECT_EQ(read_game_file(p, MAX_TEXT_FILE_BYTES, &bytes), FileRead::Missing) << p;
    }
    // A ".." that stays inside is fine.
    EXPECT_TRUE(resolve_game_path("data\\Map5\\..\\map5\\temp.bd1", out, sizeof out));
    EXPECT_STREQ(out, "data/Map5/TEMP.bd1");
}

TEST_F(PathResolve, TooLongForTheBufferIsRefused) {
    // The resolved path has 18 characters and needs 19 bytes with its terminator; it must be
    // refused, not cut to fit.
    char small[8];
    EXPECT_FALSE(resolve_game_path("data\\map5\\temp.bd1", small, sizeof small));
    EXPECT_STREQ(small, "");
}

// The player's folder as the second folder: it answers only for what the game folder lacks,
// under the same rules.
TEST_F(PathResolve, SecondFolderAnswersWhatTheGameFolderLacks) {
    fs::path own = root_ / "player";
    fs::create_directories(root_ / "game/addon");
    fs::create_directories(own / "addon/mine");
    fs::create_directories(own / "data/Map5");
    std::ofstream(own / "addon/Mine.mif") << "m";
    std::ofstream(own / "addon/mine/map.bd1") << "b";
    // The same name exists in both folders, which shows that the game folder wins.
    std::ofstream(own / "data/Map5/TEMP.bd1") << "shadowed";
    fs::create_symlink(root_ / "outside", own / "addon/out");
    set_second_game_folder(own.c_str());
    struct Case {
        const char* path;
        std::string resolved;  // "" = refused
    } cases[] = {
        {".\\addon\\mine.mif", (own / "addon/Mine.mif").string()},
        {"ADDON\\MINE\\MAP.BD1", (own / "addon/mine/map.bd1").string()},
        {"data\\map5\\temp.bd1", "data/Map5/TEMP.bd1"},           // the game folder's first
        {"addon\\none.mif", "addon/none.mif"},                    // in neither: its own spelling
        {"addon\\out\\secret.txt", "addon/out/secret.txt"},       // the link out is not followed
        {"..\\player\\addon\\Mine.mif", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char out[512];
        // An empty expected string stands for a refusal, so it sets both the expected return value
        // and the expected buffer.
        EXPECT_EQ(resolve_game_path(c.path, out, sizeof out), !c.resolved.empty());
        EXPECT_EQ(out, c.resolved);
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_game_file("addon\\out\\secret.txt", MAX_TEXT_FILE_BYTES, &bytes), FileRead::Missing);
    // An empty name switches the second folder off. The same request then falls back to the typed
    // spelling, because the game's own addon folder is empty.
    set_second_game_folder("");
    char out[512];
    ASSERT_TRUE(resolve_game_path("addon\\mine.mif", out, sizeof out));
    EXPECT_STREQ(out, "addon/mine.mif");
}

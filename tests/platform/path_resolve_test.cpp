#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/path_resolve.h"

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
        fs::create_symlink(root_ / "outside", root_ / "game/data/escape");
        fs::current_path(root_ / "game");
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    fs::path old_, root_;
};

TEST_F(PathResolve, BackslashesAndCaseResolve) {
    char out[256];
    ASSERT_TRUE(resolve_game_path(".\\data\\map5\\temp.bd1", out, sizeof out));
    EXPECT_STREQ(out, "data/Map5/TEMP.bd1");
    FILE* f = open_game_file("DATA\\MAP5\\Temp.BD1", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST_F(PathResolve, MissingFileKeepsItsSpelling) {
    char out[256];
    ASSERT_TRUE(resolve_game_path("data\\map5\\none.pd1", out, sizeof out));
    EXPECT_STREQ(out, "data/Map5/none.pd1");
    EXPECT_EQ(open_game_file("data\\map5\\none.pd1", "rb"), nullptr);
}

TEST_F(PathResolve, PathsLeavingTheFolderAreRefused) {
    const char* refused[] = {
        "/etc/passwd", "C:\\windows\\win.ini", "..\\outside\\secret.txt",
        "data\\..\\..\\outside\\secret.txt", "data/escape/secret.txt", "", ".",
    };
    char out[256];
    for (const char* p : refused) {
        EXPECT_FALSE(resolve_game_path(p, out, sizeof out)) << p;
        EXPECT_STREQ(out, "") << p;
        EXPECT_EQ(open_game_file(p, "rb"), nullptr) << p;
    }
    // A ".." that stays inside is fine.
    EXPECT_TRUE(resolve_game_path("data\\Map5\\..\\map5\\temp.bd1", out, sizeof out));
    EXPECT_STREQ(out, "data/Map5/TEMP.bd1");
}

TEST_F(PathResolve, TooLongForTheBufferIsRefused) {
    char small[8];
    EXPECT_FALSE(resolve_game_path("data\\map5\\temp.bd1", small, sizeof small));
    EXPECT_STREQ(small, "");
}

// The player's folder: its add-ons listed beside the game folder's, the screenshot caption,
// and one warning a run for each file the game goes on without.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/player_screenshot.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "platform/game_folders.h"
#include "platform/message_box.h"
#include "render/device.h"
#include "screens/menu.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a game folder and a player's folder under one temporary root, with the globals
// folders and menu reset to match. The working directory is the game folder, so names such as
// ./data/absent.bmp are looked up there.
class PlayerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept before the move below, as TearDown needs it to get back. The process id in the
        // root's name keeps two runs at the same time apart, and remove_all clears what a run with
        // the same id may have left.
        old_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("sg_player_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "game/addon");
        fs::create_directories(root_ / "own/addon");
        fs::current_path(root_ / "game");
        folders = GameFolders{};
        std::snprintf(folders.data, sizeof folders.data, "%s", (root_ / "game").c_str());
        std::snprintf(folders.player, sizeof folders.player, "%s", (root_ / "own").c_str());
        // Has to follow the line that fills folders.player, whose text it passes on.
        set_second_game_folder(folders.player);
        menu = MenuGlobals{};
    }
    // Undoes the process-wide state, so later tests do not look in a deleted folder. The working
    // directory is moved out of root_ before root_ is removed.
    void TearDown() override {
        set_second_game_folder("");
        folders = GameFolders{};
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    // The first line is the title that scan_addons is expected to list; the line ends are CR LF.
    void mif(const char* folder, const char* file, const char* title) {
        std::ofstream(root_ / folder / "addon" / file) << title << "\r\nrest\r\n";
    }
    fs::path old_, root_;
};

// Four .mif files give three entries: Same.mif and same.mif differ only in case and count as one,
// under the game folder's title. notes.txt is passed over for its ending.
TEST_F(PlayerFolder, AddonsOfBothFoldersAreListedTheGameFoldersNameFirst) {
    mif("game", "shipped.mif", "Shipped");
    mif("game", "Same.mif", "Same from the game");
    mif("own", "mine.mif", "Mine");
    mif("own", "same.mif", "Same from the player");  // its name opens the game folder's file
    std::ofstream(root_ / "own/addon/notes.txt") << "not a mission";
    scan_addons();
    ASSERT_EQ(menu.addon_count, 3);
    std::string names;
    // Opens every listed path and checks that its first line starts with the listed name, so a
    // title from one folder cannot be paired with a file from the other. rfind at position 0 is a
    // prefix test, which leaves the line end out of the comparison.
    for (int i = 0; i < menu.addon_count; i++) {
        names += std::string(menu.addon_names[i]) + ";";
        std::vector<uint8_t> bytes;
        FILE* f = read_game_file_stream(menu.addon_paths[i], MAX_TEXT_FILE_BYTES, &bytes);
        ASSERT_NE(f, nullptr) << menu.addon_paths[i];
        char line[40] = {};
        ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
        std::fclose(f);
        EXPECT_EQ(std::string(line).rfind(menu.addon_names[i], 0), 0u) << menu.addon_paths[i];
    }
    // Each name is searched for by itself, so the order of the list is free.
    EXPECT_NE(names.find("Mine;"), std::string::npos) << names;
    EXPECT_NE(names.find("Shipped;"), std::string::npos) << names;
    EXPECT_NE(names.find("Same from the game;"), std::string::npos) << names;

    // Started with --dir the folder is the game folder itself: listed once.
    std::snprintf(folders.player, sizeof folders.player, "%s", folders.data);
    set_second_game_folder("");
    scan_addons();
    // Only shipped.mif and Same.mif are left, as the own folder is no longer looked in.
    EXPECT_EQ(menu.addon_count, 2);
}

TEST(ScreenshotCaption, SaysWhereOrWhyAndFitsTheLine) {
    // 106 characters, which with "saved " in front would need 112 where the caption has room for
    // 63. The last 54 are 29 of the d's and the 25 of /screenshots/shot0001.png.
    std::string long_path = "/" + std::string(80, 'd') + "/screenshots/shot0001.png";
    struct Case {
        bool saved;
        std::string path;
        const char* reason;
        const char* home;
        std::string caption;
    } cases[] = {
        {true, "/home/ann/.local/share/stellgard/screenshots/shot0003.png", "", "/home/ann",
         "saved ~/.local/share/stellgard/screenshots/shot0003.png"},
        {true, "/srv/game/screenshots/shot0000.png", "", "/home/ann",
         "saved /srv/game/screenshots/shot0000.png"},
        {true, "/home/annie/screenshots/shot0000.png", "", "/home/ann",  // not inside home
         "saved /home/annie/screenshots/shot0000.png"},
        {true, long_path, "", nullptr,  // 63 characters: "saved ...", the path's last 54
         "saved ..." + long_path.substr(long_path.size() - 54)},
        {false, "/ro/screenshots", "Read-only file system", "/home/ann",
         "screenshot failed: Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // 63 characters and the closing zero: the shortened row fills it exactly, with 9 for
        // "saved ..." and 54 of path.
        char out[64];
        screenshot_caption(out, sizeof out, c.saved, c.path.c_str(), c.reason, c.home);
        EXPECT_EQ(std::string(out), c.caption);
        EXPECT_LE(std::strlen(out), sizeof out - 1);
    }
}

TEST_F(PlayerFolder, AMissingFileIsWarnedAboutOnceARun) {
    // The folder must exist, so that ./data/ and data name a real directory and not a missing
    // file. broken.bmp is there but is no image, which calls for "cannot be read" instead of "is
    // missing".
    fs::create_directories(root_ / "game/data");
    std::ofstream(root_ / "game/data/broken.bmp") << "not an image";
    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; round++) {
        EXPECT_EQ(load_texture(3, "./data/absent.bmp", 1), 0);
        EXPECT_EQ(load_texture(3, "./data/broken.bmp", 1), 0);
        EXPECT_EQ(load_mesh("./data/absent.x", 5), 0);
        EXPECT_EQ(load_texture(3, "./data/", 1), 0);  // a slot with no file name
        EXPECT_EQ(load_texture(3, "data", 1), 0);     // the same, its slash resolved away
        EXPECT_EQ(load_texture(3, folders.player, 1), 0);  // resolved into the player's folder
    }
    // Twelve loads must leave just three lines. The whole text is compared, so a repeat, another
    // order or a warning about a folder fails the test.
    std::string err = testing::internal::GetCapturedStderr();
    const char* lines[] = {
        "stellgard: warning: texture ./data/absent.bmp is missing; the game goes on without it\n",
        "stellgard: warning: texture ./data/broken.bmp cannot be read; the game goes on without it\n",
        "stellgard: warning: model ./data/absent.x is missing; the game goes on without it\n",
    };
    std::string expected;
    for (const char* l : lines) expected += l;
    EXPECT_EQ(err, expected);
}

}  // namespace

namespace {

// The settings file the game reads and the options screen writes: the player's own once it
// exists, never the data pack's while there is a player's folder with one.
TEST_F(PlayerFolder, SettingsAreThePlayersOnceTheyExist) {
    // The extra 16 leave room for /config.dat, 11 characters, and the closing zero.
    char path[FOLDER_PATH_MAX + 16];
    config_path(path, sizeof path);
    EXPECT_EQ(std::string(path), (root_ / "game/config.dat").string()) << "none of the player's yet";
    std::ofstream(root_ / "own/config.dat") << std::string(47, '\0');
    // Only the new file differs from the first call, so the choice has to be made afresh each time
    // and not remembered.
    config_path(path, sizeof path);
    EXPECT_EQ(std::string(path), (root_ / "own/config.dat").string());
    folders.player[0] = 0;  // no player's folder could be made
    // own/config.dat is still on disk, so it is the empty folders.player alone that sends the path
    // back to the game folder.
    config_path(path, sizeof path);
    EXPECT_EQ(std::string(path), (root_ / "game/config.dat").string());
}

}  // namespace

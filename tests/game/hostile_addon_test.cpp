// Hostile add-ons: files that are not regular files where an add-on names one. A FIFO must be
// refused at once (never waited on), as if the file were missing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "app/game.h"
#include "core/config.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/game_folders.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/gfx.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace fs = std::filesystem;

namespace {

// A copy of the data pack's sample add-on in a private game folder; the test runs inside it.
class SampleCopy : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path pack = fs::path(STELLGARD_BINARY_DIR) / "game" / "addon";
        if (!fs::exists(pack / "sample.mif")) GTEST_SKIP() << "no data pack in " << pack;
        old_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("sg_hostile_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(pack, root_ / "addon", fs::copy_options::recursive);
        fs::current_path(root_);
        gfx_init_null();
        world_reset(WORLD_RUN);
        front_reset();
        front.running = 1;
        menu = MenuGlobals{};
        brief = BriefingGlobals{};
        // A hang fails the test program instead of stalling the run.
        alarm(60);
    }
    void TearDown() override {
        alarm(0);
        if (root_.empty()) return;
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    static void make_fifo(const std::string& path) {
        fs::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    }
    fs::path old_, root_;
};

TEST_F(SampleCopy, AFifoIsNeverOpenedAsAFile) {
    make_fifo("fifo");
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_outside_file("fifo", MAX_TEXT_FILE_BYTES, &bytes), FileRead::NotRegular);
    EXPECT_EQ(read_game_file("fifo", MAX_TEXT_FILE_BYTES, &bytes), FileRead::NotRegular);
    EXPECT_EQ(read_outside_file("addon", MAX_TEXT_FILE_BYTES, &bytes), FileRead::NotRegular);  // a folder
    EXPECT_EQ(read_outside_file("/dev/zero", MAX_TEXT_FILE_BYTES, &bytes), FileRead::NotRegular);
    ASSERT_EQ(read_game_file("addon\\SAMPLE.MIF", MAX_TEXT_FILE_BYTES, &bytes), FileRead::Ok);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 'H');  // the descriptor reads normally once it is known regular
}

// Each file the add-on names, in turn, replaced by a FIFO: the briefing and the mission start
// return, the slot stays empty, and only a missing map or point file stops the game. The files
// lie under folder ("" for the game folder), which the add-on's names are resolved into.
void fifo_in_each_path(const std::string& folder) {
    struct Case {
        const char* file;
        bool game_goes_on;
        const char* message;
    };
    const Case cases[] = {
        {"addon/sample/stage.bd1", false, "error: block data open failed"},
        {"addon/sample/sample.pd1", false, "error: point data open failed"},
        {"addon/sample/sample.msg", true, ""},
        {"addon/sample/drum.txt", true, ""},
        {"addon/sample/drum.x", true, ""},
        {"addon/sample/drum.bmp", true, ""},
        {"addon/sample/drum.mips.dds", true, ""},
        {"addon/sample/drum.wav", true, ""},
        {"addon/sample/sample_a.bmp", true, ""},
        {"addon/sample/sample_b.bmp", true, ""},
        {"addon/sample/concrete.bmp", true, ""},
        {"addon/sample/concrete.mips.dds", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(folder + c.file);
        const std::string file = folder + c.file;
        fs::copy(file, file + ".keep", fs::copy_options::overwrite_existing);
        fs::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0) << file;
        world_reset(WORLD_RUN);
        front_reset();
        front.running = 1;
        platform_state.last_message[0] = 0;
        config.sound = 1;
        scan_addons();
        ASSERT_EQ(menu.addon_count, 1);
        menu.addon_mode = 1;
        select_mission(0);
        ASSERT_EQ(front.running, 1);
        EXPECT_EQ(texture_loaded(42), std::strcmp(c.file, "addon/sample/sample_a.bmp") != 0);
        EXPECT_EQ(texture_loaded(43), std::strcmp(c.file, "addon/sample/sample_b.bmp") != 0);
        bool article = std::strcmp(c.file, "addon/sample/drum.txt") != 0;
        EXPECT_EQ(mesh_loaded(62), article && std::strcmp(c.file, "addon/sample/drum.x") != 0);
        EXPECT_EQ(texture_loaded(58), article && std::strcmp(c.file, "addon/sample/drum.bmp") != 0);
        launch_mission(START_CHOSEN);
        EXPECT_EQ(front.running, c.game_goes_on ? 1 : 0);
        EXPECT_STREQ(platform_state.last_message, c.message);
        if (c.game_goes_on) {
            EXPECT_GE(mission_state.player_index, 0);
            bool messages = std::strcmp(c.file, "addon/sample/sample.msg") != 0;
            EXPECT_EQ(point_file.mission_messages[0][0] != 0, messages);
        }
        fs::remove(file);
        fs::rename(file + ".keep", file);
    }
    config.sound = 0;
    menu.addon_mode = 0;
}

TEST_F(SampleCopy, AFifoInEachPathTheAddonNames) { fifo_in_each_path(""); }

// The same add-on in the player's folder: its files are reached by absolute path there, and
// each is refused as at once.
TEST_F(SampleCopy, AFifoInEachPathOfAnAddonInThePlayersFolder) {
    fs::create_directories(root_ / "own");
    fs::create_directories(root_ / "game");
    fs::rename(root_ / "addon", root_ / "own" / "addon");
    fs::current_path(root_ / "game");
    folders = GameFolders{};
    std::snprintf(folders.data, sizeof folders.data, "%s", (root_ / "game").c_str());
    std::snprintf(folders.player, sizeof folders.player, "%s", (root_ / "own").c_str());
    set_second_game_folder(folders.player);
    fifo_in_each_path((root_ / "own").string() + "/");
    set_second_game_folder("");
    folders = GameFolders{};
}

// A FIFO named like an add-on is not listed, and the real add-ons still are.
TEST_F(SampleCopy, AFifoNamedMifIsNotListed) {
    make_fifo("addon/aaa.mif");
    fs::create_directories("addon/dir.mif");
    scan_addons();
    ASSERT_EQ(menu.addon_count, 1);
    EXPECT_STREQ(menu.addon_paths[0], ".\\addon\\sample.mif");
}

}  // namespace

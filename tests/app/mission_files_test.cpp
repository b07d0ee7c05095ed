#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/items.h"
#include "app/mission_start.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/mission_files.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace fs = std::filesystem;

// The briefing, the mission start and the demo start all take a mission's files from the one
// value its choice built: the briefing reads the file that value names, and the start loads
// the map and points it names. Every mission of the table below has its own number of blocks
// and of points, so a start that took another mission's files shows.
namespace {

struct Case {
    const char* what;
    int row;               // a row of the mission table, or -1 for an add-on
    const char* addon;     // the add-on's mission file (in addon/), or null
    const char* briefing;  // the file the briefing must read
    int sky;               // the sky that file gives
    int blocks, points;    // what the start must load
    int article_hit_points;
};

class MissionFilesAgree : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        char tmpl[] = "/tmp/stellgard_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
        world_reset(WORLD_RUN);
        front_reset();
        std::memset(&config, 0, sizeof config);
        front.running = 1;
        menu = MenuGlobals{};
        brief = BriefingGlobals{};
    }
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        menu = MenuGlobals{};
        world_reset(WORLD_RUN);
    }
    static void write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A map of n floor boxes and a point file of n path points.
    static void write_mission(const std::string& map, const std::string& points, int n) {
        fs::create_directories(fs::path(map).parent_path());
        std::vector<Block> blocks;
        std::vector<PointRecord> records;
        for (int i = 0; i < n; i++) {
            blocks.push_back(box_block(i * 100.0f, -10, 0, i * 100.0f + 50, 0, 50, 0));
            records.push_back(PointRecord{i * 10.0f, 0, 0, 0, POINT_PATH, 0, 0,
                                          static_cast<int8_t>(i)});
        }
        char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
        ASSERT_EQ(write_block_map(map.c_str(), names, blocks.data(), n), 1);
        ASSERT_EQ(write_point_file(points.c_str(), records.data(), n), 1);
    }
    static std::string row_folder(int row) { return MISSIONS[row].directory + 2; }  // no "./"
    static std::string row_stem(int row) { return MISSIONS[row].point_stem; }
    fs::path old_, dir_;
};

TEST_F(MissionFilesAgree, TheBriefingAndTheStartUseTheFilesTheChoiceBuilt) {
    const Case cases[] = {
        {"a built-in row", 0, nullptr, "./data/map0/tr.txt", 3, 1, 1, 0},
        {"the opening", OPENING_MISSION, nullptr, "./data/map10/op.txt", 4, 2, 2, 0},
        {"a demo row", LAST_LIST_DEMO_ROW, nullptr, "./data/map16/demo.txt", 5, 3, 3, 0},
        {"an add-on with its own map and article", -1, "a.mif", ".\\addon\\a.mif", 2, 4, 4, 25},
        // A file that ends after its title keeps the map, the points and the article the
        // add-on before it named.
        {"an add-on without its own map or article", -1, "b.mif", ".\\addon\\b.mif", 2, 4, 4, 25},
    };
    for (const Case& c : cases) {
        if (c.row < 0) continue;
        const std::string folder = row_folder(c.row), stem = row_stem(c.row);
        write(folder + stem + ".txt",
              "pic\r\n!\r\n" + std::to_string(c.sky) + "\r\n" + c.what + "\r\n");
        write_mission(folder + "temp.bd1", folder + stem + ".pd1", c.blocks);
    }
    write("addon/a.mif", "A\r\nA title\r\naddon\\a\\map.bd1\r\naddon\\a\\pts.pd1\r\n2\r\n1\r\n"
                         "addon\\a\\article.txt\r\n!\r\n!\r\nan add-on with its own map\r\n");
    write("addon/a/article.txt", "thing.x\r\nthing.bmp\r\n40\r\n25\r\n!\r\n9\r\n");
    write_mission("addon/a/map.bd1", "addon/a/pts.pd1", 4);
    write("addon/b.mif", "B\r\nB title\r\n");
    scan_addons();
    ASSERT_EQ(menu.addon_count, 2);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.addon_mode = c.addon ? 1 : 0;
        int row = c.row;
        if (c.addon)
            for (int i = 0; i < menu.addon_count; i++)
                if (std::string(menu.addon_paths[i]) == c.briefing) row = i;
        select_mission(row);
        ASSERT_EQ(front.running, 1);
        const MissionFiles& chosen = front.mission_files;
        // The briefing read the file the value names.
        EXPECT_STREQ(chosen.briefing, c.briefing);
        EXPECT_EQ(shell.sky_number, c.sky);
        // The value is what the one builder makes of the row or of the add-on's paths.
        const MissionFiles built =
            c.addon ? mission_files(-1, c.briefing, brief.addon_map_path, brief.addon_point_path)
                    : mission_files(c.row);
        EXPECT_EQ(chosen.source, c.addon ? MissionSource::Addon : MissionSource::Row);
        EXPECT_STREQ(chosen.map_directory, built.map_directory);
        EXPECT_STREQ(chosen.map_name, built.map_name);
        EXPECT_STREQ(chosen.points_directory, built.points_directory);
        EXPECT_STREQ(chosen.points_name, built.points_name);
        if (c.addon) {
            EXPECT_STREQ(chosen.map_directory, "addon\\a\\");
            EXPECT_STREQ(chosen.map_name, "map.bd1");
            EXPECT_EQ(shell.extra_collision, 1);  // the add-on's flags line
        } else {
            EXPECT_EQ(shell.extra_collision, MISSIONS[c.row].extra_collision_flag != '0');
        }
        // The start loads the map and points of that value, and keeps the briefing's settings.
        loaded_map.block_count = 0;
        EXPECT_EQ(start_mission(START_CHOSEN), 0);
        EXPECT_EQ(loaded_map.block_count, c.blocks);
        EXPECT_EQ(point_file.point_count, c.points);
        EXPECT_EQ(shell.sky_number, c.sky);
        EXPECT_EQ(ARTICLE_TYPES[ARTICLE_ADDON].hit_points, c.article_hit_points);
        if (!c.addon) {
            // The same row as the computer's demo: the same files, with no briefing read.
            front.demo_mission = c.row;
            front.mission_files = MissionFiles{};
            loaded_map.block_count = 0;
            EXPECT_EQ(start_mission(START_DEMO), 0);
            EXPECT_EQ(loaded_map.block_count, c.blocks);
            EXPECT_EQ(point_file.point_count, c.points);
        }
    }
}

}  // namespace

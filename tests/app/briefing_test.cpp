#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actors/items.h"
#include "app/briefing.h"
#include "app/menu.h"
#include "core/shell.h"
#include <cstring>

namespace fs = std::filesystem;

namespace {

// A game folder in a temporary directory; the test runs inside it.
class BriefingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("sg_brief_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data/map0");
        fs::create_directories(root_ / "data/map11");
        fs::create_directories(root_ / "data/briefing");
        fs::create_directories(root_ / "addon");
        fs::current_path(root_);
        shell = ShellGlobals{};
        shell.running = 1;
        menu = MenuGlobals{};
        brief = BriefingGlobals{};
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path old_, root_;
};

}  // namespace

TEST_F(BriefingFiles, BuiltInWithTwoImagesAndCrLf) {
    write("data/map11/ext.txt", "school1\r\nschool2\r\n3\r\nClear the school.\r\nGood luck.\r\n");
    shell.screen_timer = 12;  // the list's top row, kept in menu_fade
    select_mission(55);
    EXPECT_EQ(shell.game_state, Briefing);
    EXPECT_EQ(shell.menu_fade, 12);
    EXPECT_EQ(shell.screen_timer, 1);  // second image present
    EXPECT_EQ(shell.sky_number, 3);
    EXPECT_STREQ(brief.briefing_text, "Clear the school.\r\nGood luck.\r\n");
    EXPECT_EQ(shell.extra_collision, 1);
    EXPECT_EQ(shell.dark_mission, 0);
    EXPECT_EQ(shell.running, 1);
}

TEST_F(BriefingFiles, OneImageAndSkyZero) {
    write("data/map0/tr.txt", "yard\r\n!\r\n0\r\nTrain.");
    shell.extra_collision = 1;
    shell.dark_mission = 1;
    select_mission(0);
    EXPECT_EQ(shell.screen_timer, 0);
    EXPECT_EQ(shell.sky_number, 0);
    EXPECT_STREQ(brief.briefing_text, "Train.");
    EXPECT_EQ(shell.extra_collision, 0);
    EXPECT_EQ(shell.dark_mission, 0);
}

TEST_F(BriefingFiles, FileEndingEarlyKeepsEarlierValues) {
    const char* cases[] = {"", "yard", "yard\r\n", "yard\r\nsecond\r\n"};
    for (const char* bytes : cases) {
        write("data/map0/tr.txt", bytes);
        shell.sky_number = 4;
        std::strcpy(brief.briefing_text, "old text");
        select_mission(0);  // must return, not hang
        EXPECT_EQ(shell.sky_number, 4) << bytes;
        EXPECT_STREQ(brief.briefing_text, "old text") << bytes;
        EXPECT_EQ(shell.running, 1);
    }
}

TEST_F(BriefingFiles, LongTextIsCut) {
    write("data/map0/tr.txt", "a\r\n!\r\n1\r\n" + std::string(2000, 'x'));
    select_mission(0);
    EXPECT_EQ(std::strlen(brief.briefing_text), 799u);
}

TEST_F(BriefingFiles, MissingFileEndsTheGame) {
    select_mission(0);
    EXPECT_EQ(shell.running, 0);
}

TEST_F(BriefingFiles, AddonMissionFile) {
    write("addon/Test.MIF",
          "List name\r\nA Title\r\naddon\\test\\map.bd1\r\naddon\\test\\pts.pd1\r\n2\r\n3\r\n"
          "addon\\test\\article.txt\r\naddon\\test\\b1.bmp\r\n!\r\nLine one\r\nLine two\r\n");
    fs::create_directories("addon/test");
    write("addon/test/article.txt", "addon\\test\\thing.x\r\naddon\\test\\thing.bmp\r\n40\r\n25\r\n"
                                    "addon\\test\\thing.wav\r\n9\r\n");
    scan_addons();
    ASSERT_EQ(menu.addon_count, 1);
    EXPECT_STREQ(menu.addon_names[0], "List name");
    EXPECT_STREQ(menu.addon_paths[0], ".\\addon\\Test.MIF");
    menu.addon_mode = 1;
    select_mission(0);
    EXPECT_EQ(shell.running, 1);
    EXPECT_STREQ(brief.addon_title, "A Title");
    EXPECT_STREQ(brief.addon_map_path, "addon\\test\\map.bd1");
    EXPECT_STREQ(brief.addon_point_path, "addon\\test\\pts.pd1");
    EXPECT_EQ(shell.sky_number, 2);
    EXPECT_EQ(shell.extra_collision, 1);
    EXPECT_EQ(shell.dark_mission, 1);
    EXPECT_EQ(shell.screen_timer, 0);
    EXPECT_STREQ(brief.briefing_text, "Line one\nLine two\n");
    const ArticleType& t = ARTICLE_TYPES[ADDON_ARTICLE_TYPE];
    EXPECT_EQ(t.mesh, 62);
    EXPECT_EQ(t.texture, 58);
    EXPECT_EQ(t.size, 40);
    EXPECT_EQ(t.hit_points, 25);
    EXPECT_EQ(t.sound, 14);
    EXPECT_EQ(t.jump, 9);
}

TEST_F(BriefingFiles, AddonWithNoArticleKeepsThePreviousDefinition) {
    ARTICLE_TYPES[ADDON_ARTICLE_TYPE].hit_points = 33;
    write("addon/b.mif", "B\nB title\nm.bd1\np.pd1\n1\n0\n!\nimg.bmp\nimg2.bmp\n");
    scan_addons();
    menu.addon_mode = 1;
    select_mission(0);
    EXPECT_EQ(ARTICLE_TYPES[ADDON_ARTICLE_TYPE].hit_points, 33);
    EXPECT_EQ(shell.screen_timer, 1);
    EXPECT_EQ(shell.extra_collision, 0);
}

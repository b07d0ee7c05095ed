/*
 * Runs select_mission and scan_addons on real files that the tests write into a temporary game
 * folder, then reads the results from the front, shell, brief and menu globals. Paths are
 * relative, so the fixture makes that folder current before a test begins. Built-in missions are
 * chosen by number alone. Add-on missions need the file written first, then scan_addons, then
 * addon_mode set to 1, after which the number is an index into the scanned list.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actors/items.h"
#include "core/shell.h"
#include "core/slots.h"
#include "mission/world.h"
#include "render/device.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"
#include <cstring>

namespace fs = std::filesystem;

namespace {

// A game folder in a temporary directory; the test runs inside it.
class BriefingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the folder changes, so that TearDown can return to it.
        old_ = fs::current_path();
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("sg_brief_" + std::to_string(getpid()));
        // Clears anything left by an earlier run that had the same process id.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data/map0");
        fs::create_directories(root_ / "data/map11");
        fs::create_directories(root_ / "data/briefing");
        fs::create_directories(root_ / "addon");
        fs::current_path(root_);
        world_reset(WORLD_RUN);
        front_reset();
        // Set to 1 beforehand because a failed selection shows itself by clearing it.
        front.running = 1;
        menu = MenuGlobals{};
        brief = BriefingGlobals{};
    }
    void TearDown() override {
        // Leave the folder before deleting it, or the process would be left with a current
        // directory that no longer exists.
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    static void write(const std::string& path, const std::string& bytes) {
        // Binary mode keeps the CR LF pairs exactly as given. The temporary stream closes at the
        // end of the statement, so the file is complete before the code under test opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path old_, root_;
};

}  // namespace

TEST_F(BriefingFiles, BuiltInWithTwoImagesAndCrLf) {
    // The order is first image, second image, sky number, then the text up to the end of the file.
    write("data/map11/ext.txt", "school1\r\nschool2\r\n3\r\nClear the school.\r\nGood luck.\r\n");
    front.list_top_row = 12;  // the list's top row is kept while away from the list
    select_mission(55);
    EXPECT_EQ(front.game_state, GAME_BRIEFING);
    EXPECT_EQ(front.list_top_row, 12);
    EXPECT_EQ(front.briefing_pictures, 2);  // second image present
    EXPECT_EQ(shell.sky_number, 3);
    // Text of a built-in mission keeps its CR LF, unlike add-on text, where the line ends arrive
    // as a single LF.
    EXPECT_STREQ(brief.briefing_text, "Clear the school.\r\nGood luck.\r\n");
    EXPECT_EQ(shell.extra_collision, 1);
    EXPECT_EQ(shell.dark_mission, 0);
    EXPECT_EQ(front.running, 1);
}

TEST_F(BriefingFiles, OneImageAndSkyZero) {
    // "!" in the second line means that there is no second image. The text needs no line end after
    // it.
    write("data/map0/tr.txt", "yard\r\n!\r\n0\r\nTrain.");
    // Both flags start at 1 to show that mission 0 clears them and does not just leave them alone.
    shell.extra_collision = 1;
    shell.dark_mission = 1;
    select_mission(0);
    EXPECT_EQ(front.briefing_pictures, 1);
    EXPECT_EQ(shell.sky_number, 0);
    EXPECT_STREQ(brief.briefing_text, "Train.");
    EXPECT_EQ(shell.extra_collision, 0);
    EXPECT_EQ(shell.dark_mission, 0);
}

TEST_F(BriefingFiles, FileEndingEarlyKeepsEarlierValues) {
    // Each file stops before the sky number, at a different point: nothing at all, inside the
    // first line, after it, and after the second.
    const char* cases[] = {"", "yard", "yard\r\n", "yard\r\nsecond\r\n"};
    for (const char* bytes : cases) {
        write("data/map0/tr.txt", bytes);
        // Known old values, set again for each case, so that a value that was kept can be told
        // from one that was read.
        shell.sky_number = 4;
        shell.extra_collision = 1;
        shell.dark_mission = 1;
        std::strcpy(brief.briefing_text, "old text");
        select_mission(0);  // must return, not hang
        EXPECT_EQ(shell.sky_number, 4) << bytes;
        // The mission's own flags are set all the same.
        EXPECT_EQ(shell.extra_collision, 0) << bytes;
        EXPECT_EQ(shell.dark_mission, 0) << bytes;
        EXPECT_STREQ(brief.briefing_text, "old text") << bytes;
        EXPECT_EQ(front.running, 1);
    }
}

TEST_F(BriefingFiles, LongTextIsCut) {
    write("data/map0/tr.txt", "a\r\n!\r\n1\r\n" + std::string(2000, 'x'));
    select_mission(0);
    // 799 characters and the terminator make 800 bytes.
    EXPECT_EQ(std::strlen(brief.briefing_text), 799u);
}

TEST_F(BriefingFiles, MissingFileEndsTheGame) {
    // No test file was written, so the mission's text cannot be opened and running goes from 1 to
    // 0.
    select_mission(0);
    EXPECT_EQ(front.running, 0);
}

TEST_F(BriefingFiles, AddonMissionFile) {
    // The order is list name, title, map, points, sky number, flags, article file, two images and
    // the text. The flags value 3 turns on both extra collision and the dark mission; further
    // down, 2 turns on the dark one and 0 leaves extra collision off.
    write("addon/Test.MIF",
          "List name\r\nA Title\r\naddon\\test\\map.bd1\r\naddon\\test\\pts.pd1\r\n2\r\n3\r\n"
          "addon\\test\\article.txt\r\naddon\\test\\b1.bmp\r\n!\r\nLine one\r\nLine two\r\n");
    // Opening a file for writing does not create its folder.
    fs::create_directories("addon/test");
    // The order is mesh, texture, size, hit points, sound and jump.
    write("addon/test/article.txt", "addon\\test\\thing.x\r\naddon\\test\\thing.bmp\r\n40\r\n25\r\n"
                                    "addon\\test\\thing.wav\r\n9\r\n");
    scan_addons();
    ASSERT_EQ(menu.addon_count, 1);
    EXPECT_STREQ(menu.addon_names[0], "List name");
    EXPECT_STREQ(menu.addon_paths[0], ".\\addon\\Test.MIF");
    menu.addon_mode = 1;
    select_mission(0);
    // The map and point files named above do not exist here, and that does not end the game at
    // this stage.
    EXPECT_EQ(front.running, 1);
    EXPECT_STREQ(brief.addon_title, "A Title");
    EXPECT_STREQ(brief.addon_map_path, "addon\\test\\map.bd1");
    EXPECT_STREQ(brief.addon_point_path, "addon\\test\\pts.pd1");
    EXPECT_EQ(shell.sky_number, 2);
    EXPECT_EQ(shell.extra_collision, 1);
    EXPECT_EQ(shell.dark_mission, 1);
    EXPECT_EQ(front.briefing_pictures, 1);
    EXPECT_STREQ(brief.briefing_text, "Line one\nLine two\n");
    const ArticleType& t = ARTICLE_TYPES[ARTICLE_ADDON];
    // The add-on article uses fixed slots, mesh 62, texture 58 and sound 14, while size, hit
    // points and jump come from its file.
    EXPECT_EQ(t.mesh, 62);
    EXPECT_EQ(t.texture, 58);
    EXPECT_EQ(t.size, 40);
    EXPECT_EQ(t.hit_points, 25);
    EXPECT_EQ(t.sound, 14);
    EXPECT_EQ(t.jump, 9);
}

TEST_F(BriefingFiles, AddonWithNoArticleKeepsThePreviousDefinition) {
    ARTICLE_TYPES[ARTICLE_ADDON].hit_points = 33;
    // Plain LF line ends work too. The "!" in the seventh line means no article, so the table row
    // is left as it was.
    write("addon/b.mif", "B\nB title\nm.bd1\np.pd1\n1\n0\n!\nimg.bmp\nimg2.bmp\n");
    scan_addons();
    menu.addon_mode = 1;
    select_mission(0);
    EXPECT_EQ(ARTICLE_TYPES[ARTICLE_ADDON].hit_points, 33);
    // Pictures are counted from the names in the mission file: neither image exists in this
    // folder.
    EXPECT_EQ(front.briefing_pictures, 2);
    EXPECT_EQ(shell.extra_collision, 0);
}

namespace {
// A 1 x 1 24-bit BMP and a one-triangle .x mesh, small enough to write inline.
std::string tiny_bmp() {
    std::string b = "BM";
    // BMP numbers are little-endian, so the low byte goes first.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 255); };
    auto u16 = [&](uint16_t v) { b += char(v & 255); b += char(v >> 8); };
    // 14 bytes of file header and 40 of info header put the pixels at offset 54; 4 pixel bytes
    // make 58 in all.
    u32(58); u32(0); u32(54);
    u32(40); u32(1); u32(1); u16(1); u16(24); u32(0); u32(4); u32(2835); u32(2835); u32(0); u32(0);
    // Three colour bytes and one of padding, because BMP rows fill multiples of four bytes. The
    // explicit length keeps the final zero byte, where a plain string literal would end.
    b += std::string("\x10\x20\x30\x00", 4);
    return b;
}
const char* TINY_X =
    "xof 0303txt 0032\nMesh m {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n"
    " 1;\n 3;0,1,2;;\n MeshTextureCoords {\n  3;\n  0.0;0.0;,\n  1.0;0.0;,\n  0.0;1.0;;\n }\n}\n";
}  // namespace

// Whatever an add-on names (briefing images, article mesh and texture) is looked for inside the
// game folder only: an absolute path or one climbing above the folder leaves the slot empty.
TEST_F(BriefingFiles, AddonFilesStayInsideTheGameFolder) {
    // Placed beside the game folder, so that one step up from it reaches these files.
    const fs::path outside = root_.parent_path() / ("sg_brief_outside_" + std::to_string(getpid()));
    fs::create_directories(outside);
    fs::create_directories("addon/in");
    // Both folders get the same valid files, so a difference in loading can only come from the
    // path.
    for (const fs::path& dir : {outside, root_ / "addon/in"}) {
        write((dir / "img.bmp").string(), tiny_bmp());
        write((dir / "thing.x").string(), TINY_X);
    }
    struct Case { std::string img, mesh; bool loads; };
    const std::string out = outside.string();
    const std::string up = "..\\" + outside.filename().string();
    const Case cases[] = {
        {"addon\\in\\img.bmp", "addon\\in\\thing.x", true},
        {out + "/img.bmp", out + "/thing.x", false},
        {up + "\\img.bmp", up + "\\thing.x", false},
    };
    for (const Case& c : cases) {
        write("addon/in/article.txt", c.mesh + "\r\n" + c.img + "\r\n10\r\n20\r\n!\r\n3\r\n");
        // The article file itself stays inside in every case; what changes is the mesh and image
        // it names. One image serves as both briefing pictures, slots 42 and 43.
        write("addon/a.mif", "A\r\nTitle\r\nm.bd1\r\np.pd1\r\n1\r\n0\r\naddon\\in\\article.txt\r\n" +
                                 c.img + "\r\n" + c.img + "\r\nText\r\n");
        menu = MenuGlobals{};
        scan_addons();
        ASSERT_EQ(menu.addon_count, 1);
        menu.addon_mode = 1;
        select_mission(0);
        // A refused file leaves the game running.
        EXPECT_EQ(front.running, 1);
        // The first case fills the slots, so the later ones also show that a new selection empties
        // what the previous one loaded.
        EXPECT_EQ(texture_loaded(42), c.loads) << c.img;
        EXPECT_EQ(texture_loaded(43), c.loads) << c.img;
        EXPECT_EQ(texture_loaded(58), c.loads) << c.img;
        EXPECT_EQ(mesh_loaded(62), c.loads) << c.mesh;
    }
    // Textures and meshes are global and would otherwise stay loaded for the tests that follow.
    for (int slot : {42, 43, 58}) release_texture(slot);
    release_mesh(MESH_ADDON_ARTICLE);
    // This folder is not under root_, so TearDown would not remove it.
    fs::remove_all(outside);
}

// The add-on file is read as text: a CR LF line end is one character, so a path of 126
// characters and its line end fill the 127 characters of a line exactly and the next line is
// still the next value; a 127-character path is cut and leaves an empty line after it.
TEST_F(BriefingFiles, AddonLinesOfTheFullLengthWithCrLf) {
    // 6 + 116 + 4 = 126 characters.
    const std::string path126 = "addon\\" + std::string(116, 'm') + ".bd1";
    ASSERT_EQ(path126.size(), 126u);
    write("addon/a.mif", "A\r\nTitle\r\n" + path126 + "\r\npoints.pd1\r\n3\r\n2\r\n!\r\nimg.bmp\r\n!\r\n"
                         "One\r\nTwo\r\n");
    scan_addons();
    menu.addon_mode = 1;
    select_mission(0);
    EXPECT_EQ(std::string(brief.addon_map_path), path126);
    EXPECT_STREQ(brief.addon_point_path, "points.pd1");
    EXPECT_EQ(shell.sky_number, 3);
    EXPECT_EQ(shell.dark_mission, 1);
    EXPECT_STREQ(brief.briefing_text, "One\nTwo\n");

    AddonMission m;
    const std::string path127 = path126 + "x";
    write("addon/a.mif", "A\r\nTitle\r\n" + path127 + "\r\npoints.pd1\r\n");
    // Reads the file directly, without the scan and the selection, to get at lines_read.
    ASSERT_TRUE(read_addon_mission_file("addon/a.mif", &m));
    EXPECT_EQ(std::string(m.map_path), path127);
    EXPECT_STREQ(m.point_path, "");  // the rest of line 3: its line end
    // List name, title, the cut path, its leftover line end and points.pd1 make five. The points
    // name is thus read one value late, where the sky number belongs.
    EXPECT_EQ(m.lines_read, 5);
}

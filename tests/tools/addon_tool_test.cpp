// stellgard-tool mif and validate on a small add-on written in the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "map/block_map.h"
#include "map/points.h"

namespace fs = std::filesystem;

namespace {

// What one run of the tool left behind: its exit code, already unpacked from the wait status, and
// its standard output. Error output is thrown away, so a test can hand out straight to the JSON
// parser.
struct ToolRun {
    int status;
    std::string out;
};

// `env` is a shell prefix such as "XDG_DATA_HOME=/somewhere".
ToolRun tool(const std::string& args, const std::string& env = "") {
    // popen runs this through the shell, which is why a prefix such as XDG_DATA_HOME=/somewhere
    // sets the variable for this one command and leaves the test process alone. The arguments go
    // in unquoted, so paths passed by the tests must hold no spaces or shell characters.
    std::string cmd = env + " " + std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool " + args +
                      " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // The loop above has read to the end of the output before the pipe is closed; closing earlier
    // could stop the tool in the middle of a write. pclose waits for the tool and returns a wait
    // status, from which WEXITSTATUS takes the exit code.
    int status = pclose(p);
    return {WEXITSTATUS(status), out};
}

// Gives each test a game folder of its own with one block map in it. SetUp writes only that map; a
// test adds the point file and the .mif it needs through the helpers, and whatever it leaves out
// is missing for the tool as well.
class AddonTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // The folder is removed first in case an earlier process with the same id left one behind.
        root_ = fs::temp_directory_path() / ("sg_addon_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "addon/Yard");
        // All names start empty and only slot 0 is filled. No floor.bmp is written to disk, which
        // ValidateListsEveryProblem relies on for its complaint about block texture 0.
        char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
        std::snprintf(names[0], TEXTURE_NAME_SIZE, "floor.bmp");
        Block floor{};
        // The four pairs go round a square of 200 by 200. Corners k and k + 4 share x and z, with
        // y 0 for the first four and -10 for the others, so the block is a slab 10 thick.
        const float xs[4] = {-100, 100, 100, -100}, zs[4] = {-100, -100, 100, 100};
        for (int k = 0; k < 4; ++k) {
            floor.corner_x[k] = floor.corner_x[k + 4] = xs[k];
            floor.corner_z[k] = floor.corner_z[k + 4] = zs[k];
            floor.corner_y[k] = 0;
            floor.corner_y[k + 4] = -10;
        }
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its map.
        ASSERT_EQ(write_block_map((root_ / "addon/Yard/yard.bd1").c_str(), names, &floor, 1), 1);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Writes the records in the order given, under the name that GOOD_MIF uses on its fourth line.
    // ASSERT_EQ returns from the function it stands in, so a failure here ends this helper and
    // marks the test as failed.
    void write_points(std::initializer_list<PointRecord> points) {
        std::vector<PointRecord> v(points);
        ASSERT_EQ(write_point_file((root_ / "addon/Yard/yard.pd1").c_str(), v.data(),
                                   static_cast<int>(v.size())), 1);
    }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the tool
    // started next reads the complete file.
    void write_mif(const std::string& text) { std::ofstream(root_ / "addon/yard.mif") << text; }
    std::string mif() const { return (root_ / "addon/yard.mif").string(); }
    fs::path root_;
};

const char* GOOD_MIF =
    "Yard\r\nThe Yard\r\nADDON\\yard\\YARD.BD1\r\naddon\\Yard\\yard.pd1\r\n1\r\n2\r\n!\r\n"
    "addon\\Yard\\yard.bd1\r\n!\r\nWin.\r\n";

}  // namespace

TEST_F(AddonTool, MifPrintsWhatTheGameReads) {
    write_mif(GOOD_MIF);
    ToolRun r = tool("mif " + mif());
    ASSERT_EQ(r.status, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["title"], "The Yard");
    // The path comes out as it is spelled in the .mif; the case and the backslashes are not
    // changed to match the disk.
    EXPECT_EQ(j["map"], "ADDON\\yard\\YARD.BD1");
    EXPECT_EQ(j["dark_mission"], 1);
    EXPECT_EQ(j["extra_collision"], 0);
    EXPECT_TRUE(j["article"].is_null());
    // The text after the second ! ends in \r\n in the file and in a plain \n here.
    EXPECT_EQ(j["briefing"], "Win.\n");
    EXPECT_EQ(tool("mif " + (root_ / "addon/none.mif").string()).status, 1);
}

// In each record the first four numbers are the position and angle, followed by kind, param1,
// param2 and number. The first is thus kind 1 with param1 5 and number 0, and the second has
// param2 9 and number 7.
TEST_F(AddonTool, ValidateListsEveryProblem) {
    // Player spawn (number 0) pointing at a setup point that is missing; a path link to
    // number 9 that no point carries; a message number out of range.
    write_points({
        PointRecord{0, 0, 0, 0, 1, 5, -1, 0},
        PointRecord{10, 0, 10, 0, 3, 0, 9, 7},
        PointRecord{0, 0, 0, 0, 18, 20, -1, -100},
    });
    write_mif(GOOD_MIF);
    ToolRun r = tool("validate " + mif());
    // Problems in the add-on give exit code 1, yet the report is still printed in full, so it can
    // be parsed after a failed run.
    EXPECT_EQ(r.status, 1);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["ok"]);
    // Searching the dumped list as one text leaves the order and the number of problems open, so a
    // further problem does not break these checks.
    std::string all = j["problems"].dump();
    EXPECT_NE(all.find("param1 5 refers to no point"), std::string::npos) << all;
    EXPECT_NE(all.find("param2 9 refers to no point"), std::string::npos) << all;
    EXPECT_NE(all.find("message number 20"), std::string::npos) << all;
    EXPECT_NE(all.find("block texture 0"), std::string::npos) << all;  // floor.bmp is missing
    EXPECT_NE(all.find("briefing image"), std::string::npos) << all;   // a .bd1 is no image
    // The yard has no walls: the player walks off its edge.
    EXPECT_NE(j["warnings"].dump().find("a human can leave the world at"), std::string::npos) << r.out;
}

// compile names a way out of the world at the source line of the block next to it, and says
// when the reachable floor is too large for the proof: a warning for an add-on, an error when
// the map must be closed.
TEST_F(AddonTool, CompileReportsWaysOut) {
    // One map source and the finding it must lead to. The message is a format with a single %s for
    // the severity, because the same finding is looked for once as a warning and once as an error.
    struct Case {
        const char* map;
        bool proven;
        const char* message;  // after "yard.txt:LINE: error|warning: "
    } cases[] = {
        {"texture c c.bmp\nfloor -5 -5 5 5 c\nroom -5 -5 5 5 0 3 c n=3:1.2:3\n", true,
         "3: %s: a human can leave the world at"},
        {"texture c c.bmp\nfloor -500 -500 500 500 c\nroom -500 -500 500 500 0 3 c\n", false,
         "0: %s: the floor reachable from the starts of yard is larger than the enclosure proof covers"},
    };
    // Both maps are compiled with this one mission source, so only the map text differs between
    // the cases.
    std::ofstream(root_ / "yard.mis") << "briefing yard\nplayer you 0 ~ 0 0 type=9 team=0\n";
    for (const Case& c : cases) {
        // Opening the file again empties it, so the second map replaces the first completely.
        std::ofstream(root_ / "yard.txt") << c.map;
        std::string args = "compile " + (root_ / "yard.txt").string() + " " + (root_ / "yard.mis").string() +
                           " -o " + (root_ / "out").string();
        // The option changes only how the finding is graded: without it the finding is listed
        // under warnings and the exit code is 0, with it the same text is listed under errors and
        // the exit code is 1.
        for (bool strict : {false, true}) {
            ToolRun r = tool(args + (strict ? " --require-enclosed" : ""));
            EXPECT_EQ(r.status, strict ? 1 : 0) << r.out;
            auto j = nlohmann::json::parse(r.out);
            // One flag serves both checks. In the small room the search finishes and finds a way
            // out, so the count is at least 1 and enclosure_proven is true. On the floor of 1000
            // by 1000 it does not finish, so no way out is counted and nothing is proven. A true
            // enclosure_proven therefore does not mean that the map is closed.
            EXPECT_EQ(j["map"]["ways_out"].get<int>() >= 1, c.proven) << r.out;
            EXPECT_EQ(j["map"]["enclosure_proven"].get<bool>(), c.proven) << r.out;
            char expected[200];
            std::snprintf(expected, sizeof expected, c.message, strict ? "error" : "warning");
            std::string listed = j[strict ? "errors" : "warnings"].dump();
            EXPECT_NE(listed.find("yard.txt:" + std::string(expected)), std::string::npos) << r.out;
        }
    }
}

// The .mif stops after its fourth line, its map path climbs out of the game folder and its point
// file does not exist. All three must be reported in one run, so the first problem may not end the
// check.
TEST_F(AddonTool, ValidateReportsMissingFilesAndEscapes) {
    write_mif("Bad\r\nBad\r\n..\\..\\etc\\map.bd1\r\naddon\\Yard\\none.pd1\r\n");
    ToolRun r = tool("validate " + mif());
    EXPECT_EQ(r.status, 1);
    auto j = nlohmann::json::parse(r.out);
    std::string all = j["problems"].dump();
    // The backslashes are doubled twice, once by the C++ literal and once by dump(): four here are
    // two in the dumped JSON and one in the .mif.
    EXPECT_NE(all.find("block map ..\\\\..\\\\etc\\\\map.bd1 is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("none.pd1 is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("ends at line 4"), std::string::npos) << all;
}

// validate warns about what the game cuts short (the 31-character name, the 799-character
// briefing) and about a sky it does not have; a path the list's 63 characters cannot hold and
// a line the game splits are problems.
TEST_F(AddonTool, ValidateWarnsAboutCutNamesAndSkies) {
    // The parts of a .mif that vary, and the text expected in the report; an empty warning means
    // that nothing is cut. The cases stand in pairs around each limit: 31 and 32 characters of
    // name, skies 5 and 6, 51 and 52 letters of file name. For the briefing, 797 letters and a
    // line end make 798 characters, which fit in 799, while 798 + 1 + 1 + 1 make the 801 of the
    // message.
    struct Case {
        std::string file, name, sky, text, warning;
    } cases[] = {
        {"yard.mif", "Yard", "1", "Win.", ""},
        {"yard.mif", "Yard", "0", "Win.", ""},
        {"yard.mif", "Yard", "5", "Win.", ""},
        {"yard.mif", "Yard", "6", "Win.", "sky number 6 is outside 0..5"},
        {"yard.mif", "Yard", "-1", "Win.", "sky number -1 is outside 0..5"},
        {"yard.mif", std::string(31, 'n'), "1", "Win.", ""},
        {"yard.mif", std::string(32, 'n'), "1", "Win.", "line 1 has 32 characters; the game keeps the first 31"},
        {"yard.mif", "Yard", "1", std::string(797, 'w'), ""},
        {"yard.mif", "Yard", "1", std::string(798, 'w') + "\r\nx", "the briefing has 801 characters"},
        {std::string(51, 'f') + ".mif", "Yard", "1", "Win.", ""},
        {std::string(52, 'f') + ".mif", "Yard", "1", "Win.", "the file name is too long"},
    };
    for (const Case& c : cases) {
        std::ofstream(root_ / "addon" / c.file) << c.name + "\r\nThe Yard\r\naddon\\Yard\\yard.bd1\r\n"
                                                   "addon\\Yard\\yard.pd1\r\n" + c.sky + "\r\n0\r\n!\r\n"
                                                   "addon\\Yard\\yard.bd1\r\n!\r\n" + c.text + "\r\n";
        ToolRun r = tool("validate " + (root_ / "addon" / c.file).string());
        auto j = nlohmann::json::parse(r.out);
        // Gathers the warnings that belong to the case. The one about leaving the world comes from
        // the fixture's floor without walls and says nothing about names or skies, so it is passed
        // over.
        std::string cut;
        for (const auto& w : j["warnings"])
            if (w.get<std::string>().find("a human can leave") == std::string::npos) cut += w.get<std::string>() + "|";
        std::string all = cut + j["problems"].dump();  // the file name the list cannot hold is a problem
        // No point file is written in this test, so the problems are not empty even for a good
        // .mif. A case without a warning is therefore judged by cut alone, and the exit code is
        // not looked at.
        if (c.warning.empty()) EXPECT_EQ(cut, "") << c.file << " " << c.name.size() << " " << c.sky;
        else EXPECT_NE(all.find(c.warning), std::string::npos) << all;
        // Some cases use another file name, so each removes its own .mif and the next one finds
        // the folder without it.
        fs::remove(root_ / "addon" / c.file);
    }
    // A long path line is split: the game reads 126 characters and takes the rest for line 4.
    std::ofstream(root_ / "addon/yard.mif") << "Yard\nThe Yard\naddon\\Yard\\" + std::string(120, 'y') +
                                                   ".bd1\nx.pd1\n1\n0\n!\nx\n!\nWin.\n";
    auto j = nlohmann::json::parse(tool("validate " + mif()).out);
    EXPECT_NE(j["problems"].dump().find("line 3 has 135 characters; the game reads 126"),
              std::string::npos) << j.dump();
}

namespace {

// The data pack's sample add-on, whole and valid, copied into a private game folder; each case
// spoils one thing in it.
class SampleAddonTool : public ::testing::Test {
protected:
    // The skip returns before root_ is set, so without the data pack nothing is created. Otherwise
    // the whole addon folder is copied, and the cases spoil the copy while the pack stays as it
    // is.
    void SetUp() override {
        const fs::path pack = fs::path(STELLGARD_BINARY_DIR) / "game" / "addon";
        if (!fs::exists(pack / "sample.mif")) GTEST_SKIP() << "no data pack in " << pack;
        root_ = fs::temp_directory_path() / ("sg_sample_tool_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(pack, root_ / "addon", fs::copy_options::recursive);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, and root_ is still empty then.
        if (!root_.empty()) fs::remove_all(root_);
    }
    std::string file(const char* name) const { return (root_ / "addon" / name).string(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the bytes as they are, line ends included, so that writing them back restores the
        // file exactly. A file that cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Rewrites the block map with one block changed through the game's own loader and writer.
    void change_block(void (*change)(Block&)) {
        // The current folder belongs to the whole process, so it is put back right after the load,
        // before anything else uses a relative path. The change is a plain function pointer, so a
        // lambda passed in cannot capture anything.
        fs::path old = fs::current_path();
        fs::current_path(root_);  // the loader reads inside the game folder
        load_block_map("addon\\sample\\", "stage.bd1");
        fs::current_path(old);
        ASSERT_GT(loaded_map.block_count, 0);
        // The change is made on a copy. The texture names are still taken from loaded_map when the
        // file is written, so release_block_map has to come last.
        std::vector<Block> blocks(loaded_map.blocks, loaded_map.blocks + loaded_map.block_count);
        change(blocks[0]);
        ASSERT_EQ(write_block_map(file("sample/stage.bd1").c_str(), loaded_map.texture_names, blocks.data(),
                                  (int)blocks.size()), 1);
        release_block_map();
    }
    // Rewrites the point file with its records changed.
    void change_points(void (*change)(std::vector<PointRecord>&)) {
        // The file is a 16-bit count followed by the records back to back, so record 3 starts at
        // byte 2 + 3 * sizeof(PointRecord). memcpy is used because the records begin at an offset
        // that need not suit their alignment. The writer gets the new size, so a change may add or
        // drop records.
        std::string bytes = read(file("sample/sample.pd1"));
        int16_t count;
        std::memcpy(&count, bytes.data(), 2);
        std::vector<PointRecord> rec(count);
        std::memcpy(rec.data(), bytes.data() + 2, count * sizeof(PointRecord));
        change(rec);
        ASSERT_EQ(write_point_file(file("sample/sample.pd1").c_str(), rec.data(), (int)rec.size()), 1);
    }
    fs::path root_;
};

}  // namespace

// Each fault is one problem line, and the untouched add-on has none.
TEST_F(SampleAddonTool, ValidateNamesEachFaultTheGameWouldMeet) {
    // The sample has to pass first; otherwise the single problem expected from each case could not
    // be put down to its fault.
    ASSERT_EQ(tool("validate " + file("sample.mif")).status, 0);
    const std::string mif = read(file("sample.mif"));
    const std::string article = read(file("sample/drum.txt"));
    const std::string messages = read(file("sample/sample.msg"));
    const std::string map = read(file("sample/stage.bd1"));
    const std::string points = read(file("sample/sample.pd1"));
    const std::string wav = read(file("sample/drum.wav"));
    const std::string mesh = read(file("sample/drum.x"));
    // A fault, the action that puts it in and a piece of the one problem it must cause. spoil is a
    // std::function because the actions capture the saved texts and the fixture.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* problem;
    };
    auto replace_line = [](std::string text, int line, const std::string& with) {
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
        return text.replace(at, text.find('\n', at) - at, with + "\r");
    };
    // The number in the first case follows from keeping one signed byte: 100000 is 390 * 256 +
    // 160, and 160 read as signed is 160 - 256 = -96.
    const Case cases[] = {
        {"article hit points beyond a byte",
         [&] { write(file("sample/drum.txt"), replace_line(article, 4, "100000")); },
         "hit points \"100000\" on line 4 is outside 1..127; the game stores -96"},
        {"article sound that is no sound",
         [&] { write(file("sample/drum.wav"), "no sound here"); }, "article sound addon\\sample\\drum.wav does not load"},
        {"block corner NaN", [&] { change_block([](Block& b) { b.corner_x[0] = NAN; }); },
         "block 0 has a corner that is not a finite number"},
        {"block corner +inf", [&] { change_block([](Block& b) { b.corner_x[0] = INFINITY; }); },
         "block 0 has a corner that is not a finite number"},
        {"block corner -inf", [&] { change_block([](Block& b) { b.corner_z[5] = -INFINITY; }); },
         "block 0 has a corner that is not a finite number"},
        {"article mesh of 999 empty meshes, each of 65535 materials", [&] {
             // Each of the 999 meshes has three corners, no faces and a list that announces 65535
             // materials, over 65 million in total from a short file. The last mesh has a real
             // triangle, so the file is not refused merely for being empty.
             std::string x = "xof 0303txt 0032\n";
             for (int i = 0; i < 999; ++i)
                 x += "Mesh{3;0;0;0;,1;0;0;,0;1;0;;0;;MeshMaterialList{65535;0;;}}\n";
             write(file("sample/drum.x"), x + "Mesh{3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;}\n");
         },
         "article mesh addon\\sample\\drum.x does not load (a .x file of at most"},
        {"block flat", [&] { change_block([](Block& b) { for (float& y : b.corner_y) y = 0; }); },
         "block 0 is collapsed (no extent along y)"},
        {"point at infinity", [&] { change_points([](std::vector<PointRecord>& r) { r[3].x = INFINITY; }); },
         "point 3: a position or angle that is not a finite number"},
        {"player behind a full pool", [&] {
             change_points([](std::vector<PointRecord>& r) {
                 // The loop keeps the last human that is not the player; copies of it are put in
                 // front of every other record.
                 PointRecord enemy{};
                 for (const PointRecord& p : r)
                     if (p.kind == 1 && p.number != 0) enemy = p;
                 r.insert(r.begin(), 96, enemy);  // the player's point comes after 96 humans
             });
         },
         "the mission starts without a player"},
        {"title line of 200 characters", [&] { write(file("sample.mif"), replace_line(mif, 2, std::string(200, 'T'))); },
         "line 2 has 200 characters; the game reads 126"},
        {"message of 90 characters", [&] { write(file("sample/sample.msg"), replace_line(messages, 1, std::string(90, 'm'))); },
         "line 1 has 90 characters; the game splits it at 72"},
    };
    for (const Case& c : cases) {
        c.spoil();
        ToolRun r = tool("validate " + file("sample.mif"));
        EXPECT_EQ(r.status, 1) << c.what;
        auto j = nlohmann::json::parse(r.out);
        // Exactly one problem shows that a fault brings no others with it and that the previous
        // case was fully undone. It is an ASSERT because element 0 is read next.
        ASSERT_EQ(j["problems"].size(), 1u) << c.what << ": " << r.out;
        EXPECT_NE(j["problems"][0].get<std::string>().find(c.problem), std::string::npos) << c.what << ": " << r.out;
        // All seven files are put back, whichever one the case touched. A case that spoils another
        // file needs that file saved above and restored here too.
        write(file("sample.mif"), mif);
        write(file("sample/drum.txt"), article);
        write(file("sample/sample.msg"), messages);
        write(file("sample/stage.bd1"), map);
        write(file("sample/sample.pd1"), points);
        write(file("sample/drum.wav"), wav);
        write(file("sample/drum.x"), mesh);
    }
    // A file name longer than the list's field: the game leaves the add-on out.
    const std::string long_name = std::string(56, 'n') + ".mif";
    // The sample is whole again at this point, so the name of 60 characters is the only fault
    // left.
    fs::rename(file("sample.mif"), file(long_name.c_str()));
    ToolRun r = tool("validate " + file(long_name.c_str()));
    auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["problems"].size(), 1u) << r.out;
    EXPECT_NE(j["problems"][0].get<std::string>().find("so the game leaves the add-on out"), std::string::npos) << r.out;
}

// An add-on in the player's folder that names the data pack's map, points and picture plays
// (the game reads them from the data pack first, then from the player's folder): validate
// finds them the same way. The same add-on in any other folder finds none of them.
TEST(PlayersAddonTool, ValidateReadsTheDataPackFirstAsTheGameDoes) {
    const fs::path pack = fs::path(STELLGARD_BINARY_DIR) / "game";
    if (!fs::exists(pack / "data/map0/temp.bd1")) GTEST_SKIP() << "no data pack in " << pack;
    const fs::path home = fs::temp_directory_path() / ("sg_player_" + std::to_string(getpid()));
    fs::remove_all(home);
    // XDG_DATA_HOME will point at home, which makes home/stellgard the player's folder. Its
    // neighbour gets the same .mif, so the place is the only difference between the two runs.
    const fs::path player = home / "stellgard", other = home / "elsewhere";
    for (const fs::path& p : {player, other}) {
        fs::create_directories(p / "addon");
        std::ofstream(p / "addon/mine.mif", std::ios::binary)
            << "MINE\r\nMine\r\ndata\\map0\\temp.bd1\r\ndata\\map0\\tr.pd1\r\n1\r\n0\r\n!\r\n"
               "data\\map0\\brick.bmp\r\n!\r\nGo.\r\n";
    }
    const std::string env = "XDG_DATA_HOME=" + home.string();
    ToolRun own = tool("validate " + (player / "addon/mine.mif").string(), env);
    EXPECT_EQ(own.status, 0) << own.out;
    EXPECT_TRUE(nlohmann::json::parse(own.out)["ok"]) << own.out;
    ToolRun elsewhere = tool("validate " + (other / "addon/mine.mif").string(), env);
    EXPECT_EQ(elsewhere.status, 1);
    auto j = nlohmann::json::parse(elsewhere.out);
    // The .mif names three files of the data pack, the map, the points and the picture, and each
    // is missing here. The map must come first in the list.
    ASSERT_EQ(j["problems"].size(), 3u) << elsewhere.out;
    EXPECT_NE(j["problems"][0].get<std::string>().find("block map data\\map0\\temp.bd1 is missing"),
              std::string::npos) << elsewhere.out;
    fs::remove_all(home);
}

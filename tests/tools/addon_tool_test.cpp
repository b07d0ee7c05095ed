// stellgard-tool mif and validate on a small add-on written in the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "map/block_map.h"
#include "map/points.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status;
    std::string out;
};

ToolRun tool(const std::string& args) {
    std::string cmd = std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    return {WEXITSTATUS(status), out};
}

class AddonTool : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("sg_addon_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "addon/Yard");
        char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
        std::snprintf(names[0], TEXTURE_NAME_SIZE, "floor.bmp");
        Block floor{};
        const float xs[4] = {-100, 100, 100, -100}, zs[4] = {-100, -100, 100, 100};
        for (int k = 0; k < 4; ++k) {
            floor.corner_x[k] = floor.corner_x[k + 4] = xs[k];
            floor.corner_z[k] = floor.corner_z[k + 4] = zs[k];
            floor.corner_y[k] = 0;
            floor.corner_y[k + 4] = -10;
        }
        ASSERT_EQ(write_block_map((root_ / "addon/Yard/yard.bd1").c_str(), names, &floor, 1), 1);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write_points(std::initializer_list<PointRecord> points) {
        std::vector<PointRecord> v(points);
        ASSERT_EQ(write_point_file((root_ / "addon/Yard/yard.pd1").c_str(), v.data(),
                                   static_cast<int>(v.size())), 1);
    }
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
    EXPECT_EQ(j["map"], "ADDON\\yard\\YARD.BD1");
    EXPECT_EQ(j["dark_mission"], 1);
    EXPECT_EQ(j["extra_collision"], 0);
    EXPECT_TRUE(j["article"].is_null());
    EXPECT_EQ(j["briefing"], "Win.\n");
    EXPECT_EQ(tool("mif " + (root_ / "addon/none.mif").string()).status, 1);
}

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
    EXPECT_EQ(r.status, 1);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["ok"]);
    std::string all = j["problems"].dump();
    EXPECT_NE(all.find("param1 5 refers to no point"), std::string::npos) << all;
    EXPECT_NE(all.find("param2 9 refers to no point"), std::string::npos) << all;
    EXPECT_NE(all.find("message number 20"), std::string::npos) << all;
    EXPECT_NE(all.find("block texture 0"), std::string::npos) << all;  // floor.bmp is missing
    EXPECT_NE(all.find("briefing image"), std::string::npos) << all;   // a .bd1 is no image
    // The yard has no walls: the player walks off its edge.
    EXPECT_NE(j["warnings"].dump().find("a human can leave the world at"), std::string::npos) << r.out;
}

// compile names a way out of the world at the source line of the block next to it: a warning
// for an add-on, an error when the map must be closed.
TEST_F(AddonTool, CompileReportsWaysOut) {
    std::ofstream(root_ / "yard.txt") << "texture c c.bmp\nfloor -5 -5 5 5 c\n"
                                         "room -5 -5 5 5 0 3 c n=3:1.2:3\n";
    std::ofstream(root_ / "yard.mis") << "briefing yard\nplayer you 0 ~ 0 0 type=9 team=0\n";
    std::string args = "compile " + (root_ / "yard.txt").string() + " " + (root_ / "yard.mis").string() +
                       " -o " + (root_ / "out").string();
    for (bool strict : {false, true}) {
        ToolRun r = tool(args + (strict ? " --require-enclosed" : ""));
        EXPECT_EQ(r.status, strict ? 1 : 0) << r.out;
        auto j = nlohmann::json::parse(r.out);
        EXPECT_GE(j["map"]["ways_out"].get<int>(), 1);
        std::string listed = j[strict ? "errors" : "warnings"].dump();
        EXPECT_NE(listed.find("yard.txt:3: " + std::string(strict ? "error" : "warning") +
                              ": a human can leave the world at"), std::string::npos) << r.out;
    }
}

TEST_F(AddonTool, ValidateReportsMissingFilesAndEscapes) {
    write_mif("Bad\r\nBad\r\n..\\..\\etc\\map.bd1\r\naddon\\Yard\\none.pd1\r\n");
    ToolRun r = tool("validate " + mif());
    EXPECT_EQ(r.status, 1);
    auto j = nlohmann::json::parse(r.out);
    std::string all = j["problems"].dump();
    EXPECT_NE(all.find("block map ..\\\\..\\\\etc\\\\map.bd1 is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("none.pd1 is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("ends at line 4"), std::string::npos) << all;
}

// validate warns about what the game cuts short (the list's 63-character path, the 31-character
// name, 127-character lines, the 799-character briefing) and about a sky it does not have.
TEST_F(AddonTool, ValidateWarnsAboutCutNamesAndSkies) {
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
        std::string cut;
        for (const auto& w : j["warnings"])
            if (w.get<std::string>().find("a human can leave") == std::string::npos) cut += w.get<std::string>() + "|";
        if (c.warning.empty()) EXPECT_EQ(cut, "") << c.file << " " << c.name.size() << " " << c.sky;
        else EXPECT_NE(cut.find(c.warning), std::string::npos) << cut;
        fs::remove(root_ / "addon" / c.file);
    }
    // A long path line is kept to 127 characters.
    std::ofstream(root_ / "addon/yard.mif") << "Yard\nThe Yard\naddon\\Yard\\" + std::string(120, 'y') +
                                                   ".bd1\nx.pd1\n1\n0\n!\nx\n!\nWin.\n";
    auto j = nlohmann::json::parse(tool("validate " + mif()).out);
    EXPECT_NE(j["warnings"].dump().find("line 3 has 135 characters; the game keeps the first 127"),
              std::string::npos) << j.dump();
}

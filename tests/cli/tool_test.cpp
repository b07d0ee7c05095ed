// stellgard-tool on files written by the library's writers: the JSON must match what the
// game itself holds after loading the same files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/config.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "map/points.h"
#include "screens/front.h"

namespace fs = std::filesystem;

// Runs the command-line tool as a child process and checks its exit status, its JSON on stdout and
// its error lines on stderr. The Tool fixture gives a test a fresh folder and makes it the current
// one; the test writes its input there, run_tool runs a command on it and hands back what came
// out, and the test parses that. Some expected values are written out by hand, others come from
// library code linked into the test, such as the global loaded_map that load_block_map fills. The
// current folder and that map belong to the whole process, so two of these tests cannot run at
// once in one process.
struct ToolRun {
    int status;
    std::string out, err;
};

// Runs stellgard-tool with the arguments, or (when they start with "timeout") the command given.
static ToolRun run_tool(const std::string& args) {
    // The process id keeps test programs running side by side from sharing the file. Within one
    // process the calls follow each other and the file is removed at the end of each, so one name
    // is enough.
    fs::path err_file = fs::temp_directory_path() / ("stellgard_tool_err_" + std::to_string(getpid()));
    // rfind with position 0 is a test for the prefix only. A command starting with "timeout " is
    // run as given and has to name its program itself, which also lets a caller run a copy of the
    // tool from another folder.
    std::string prog = args.rfind("timeout ", 0) == 0 ? "" : std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool ";
    // stderr goes to a file because popen gives only one pipe: this way the two streams stay apart
    // and a child with much to say on stderr cannot block while only stdout is read. The shell
    // parses the whole text, so odd names need quotes, and in a pipeline both the redirection and
    // the exit status belong to the last command.
    std::string cmd = prog + args + " 2>" + err_file.string();
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the child, so stderr is complete in its file before it is read below.
    int st = pclose(p);
    // -1 stands for an end that was no normal exit, so it can never equal a status a test expects.
    // A run that timeout stops exits with 124, which no test expects either.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    FILE* e = std::fopen(err_file.c_str(), "rb");
    if (e) {
        while ((n = std::fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
        std::fclose(e);
    }
    fs::remove(err_file);
    return r;
}

// Builds an upright box with one texture on its six faces. Corners 0 to 3 are the top at y1 and 4
// to 7 the bottom at y0, both going round in the order (x0,z0), (x1,z0), (x1,z1), (x0,z1), so
// corner k + 4 lies straight below corner k.
static Block box(float x0, float y0, float z0, float x1, float y1, float z1, int texture) {
    Block b{};
    const float xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = xs[k];
        b.corner_z[k] = b.corner_z[k + 4] = zs[k];
        b.corner_y[k] = y1;
        b.corner_y[k + 4] = y0;
    }
    for (int f = 0; f < 6; f++) b.face_texture[f] = texture;
    return b;
}

// Gives a test its own empty folder as the current one. Library writers are called with bare file
// names and the tool with path(), and both reach the same files only because of that change of
// folder.
class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be an array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/stellgard_tool_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_ = fs::current_path();
        fs::current_path(dir_);
        front.running = 1;
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is never left standing in a folder
        // that is gone. The error code keeps a failed removal from throwing.
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const char* name) { return (dir_ / name).string(); }
    fs::path dir_, old_;
};

TEST_F(Tool, MapMatchesTheLoadedMap) {
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    std::strcpy(names[0], "floor.bmp");
    std::strcpy(names[4], "wall.dds");
    // Textures 0 and 4 are slots with a name in the table; 12 lies past the ten slots, so the
    // third block covers faces that belong to no texture list.
    Block blocks[3] = {box(-100, -100, -100, 100, 0, 100, 0), box(200, 0, 0, 300, 30, 100, 4),
                       box(-50, 0, -400, 50, 10, -300, 12)};
    // Corner 0 of this block is x 200, z 0; it goes from 30 to 45 while the other three top
    // corners stay at 30.
    blocks[1].corner_y[0] = 45;  // a sloped top
    ASSERT_EQ(write_block_map("m.bd1", names, blocks, 3), 1);
    ToolRun r = run_tool("map " + path("m.bd1"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);

    // The library reads the same file inside the test process; what it leaves in loaded_map is the
    // expected value for the tool's JSON below.
    load_block_map("", "m.bd1");
    ASSERT_EQ(j["block_count"], loaded_map.block_count);
    ASSERT_EQ(j["texture_names"].size(), 10u);
    EXPECT_EQ(j["texture_names"][0], "floor.bmp");
    EXPECT_EQ(j["texture_names"][4], "wall.dds");
    EXPECT_EQ(j["texture_names"][9], "");
    // Floats are compared exactly, so the tool has to print enough digits for a value to come back
    // as the same float.
    EXPECT_EQ(j["grid_split_x"].get<float>(), loaded_map.grid_split_x);
    EXPECT_EQ(j["grid_split_z"].get<float>(), loaded_map.grid_split_z);
    for (int t = 0; t < 10; t++) EXPECT_EQ(j["face_count"][t], loaded_map.face_count[t]);
    // The six faces of the second block, the only one with texture 4.
    EXPECT_EQ(j["face_count"][4], 6);
    for (int i = 0; i < 3; i++) {
        auto& b = j["blocks"][i];
        EXPECT_EQ(b["band_mask_x"], loaded_map.block_band_mask_x[i]);
        EXPECT_EQ(b["band_mask_z"], loaded_map.block_band_mask_z[i]);
        ASSERT_EQ(b["faces"].size(), 6u);
        for (int f = 0; f < 6; f++) {
            auto& face = b["faces"][f];
            // Face arrays run over the whole map, six to a block: face 2 of block 1 is entry 8.
            int id = i * 6 + f;
            EXPECT_EQ(face["texture"], blocks[i].face_texture[f]);
            EXPECT_EQ(face["normal"][1].get<float>(), loaded_map.face_normal[id].y);
            EXPECT_EQ(face["centre"][0].get<float>(), loaded_map.face_centre[id].x);
            EXPECT_EQ(face["plane"][3].get<float>(), loaded_map.face_plane[id].d);
            EXPECT_EQ(face["brightness"], face_brightness_of(id));
            // Texture 12 fails this test, so the third block's faces are left out of the vertex
            // check; using 12 as an index into vertex_start would read past the ten slots.
            if (blocks[i].face_texture[f] >= 0 && blocks[i].face_texture[f] <= 9) {
                // The same value the vertex colours carry.
                int t = blocks[i].face_texture[f];
                // Vertices are grouped by texture, six to a face (two triangles), in block and
                // then face order. Counting the earlier faces with the same texture gives the
                // place in the group: for block 1, face 2, two faces come before it, so its
                // vertices start at first + 12.
                int first = loaded_map.vertex_start[t];
                int c = -1;
                int seen = 0;
                for (int k = 0; k < i; k++)
                    for (int g = 0; g < 6; g++) seen += loaded_map.blocks[k].face_texture[g] == t;
                for (int g = 0; g < f; g++) seen += blocks[i].face_texture[g] == t;
                // The low byte of the colour is taken as the brightness.
                c = loaded_map.vertices[first + seen * 6].colour & 0xFF;
                EXPECT_EQ(face["brightness"], c);
            }
        }
    }
    // A fixed number for the top of the first block. The checks above compare the tool with the
    // library, so a change of the lighting that moved both together would pass them and fail only
    // here.
    EXPECT_EQ(j["blocks"][0]["faces"][0]["brightness"], 233);
}

TEST_F(Tool, Queries) {
    // The top face lies at y = 0, and the cases are built round it: a point 0.01 below it is
    // inside, a point exactly on it is not. The segment falling from y = 2 to -2 meets it half
    // way, at (1, 0, 1); the same line upwards starts within the block and leaves through the top,
    // which does not count as blocked.
    Block b = box(-100, -100, -100, 100, 0, 100, 0);
    ASSERT_EQ(write_block_map("q.bd1", nullptr, &b, 1), 1);
    struct Case {
        std::string args;
        std::string expected;
    } cases[] = {
        {"inside 0.5 -0.01 0.5", R"({"inside":1})"},
        {"inside 0.5 0 0.5", R"({"inside":0})"},
        {"segment 1 2 1 1 -2 1", R"({"blocked":1,"face":0,"hit":[1.0,0.0,1.0]})"},
        {"segment 1 -2 1 1 2 1", R"({"blocked":0,"face":-1,"hit":null})"},
    };
    for (const Case& k : cases) {
        ToolRun r = run_tool("query " + path("q.bd1") + " " + k.args);
        EXPECT_EQ(r.status, 0) << k.args << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(k.expected)) << k.args;
    }
    // One coordinate short: a failure that prints no partial answer on stdout.
    ToolRun bad = run_tool("query " + path("q.bd1") + " inside 1 2");
    EXPECT_NE(bad.status, 0);
    EXPECT_EQ(bad.out, "");
    // A point that is not a number is inside nothing and outside nothing: no answer, one line.
    for (const char* args : {"inside nan nan nan", "inside 0 nan 0", "inside inf 0 0",
                             "inside 0 0 infinity", "segment 0 0 0 nan 0 0", "segment inf 2 1 1 -2 1",
                             "segment 1 2 1 1 -2 NAN"}) {
        // The usual C number parsers accept nan, inf and infinity in either case, so checking that
        // the text is a number is not enough to refuse these; the value itself has to be tested.
        ToolRun r = run_tool("query " + path("q.bd1") + " " + args);
        EXPECT_EQ(r.status, 1) << args << ": " << r.out;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_NE(r.err.find("finite"), std::string::npos) << args << ": " << r.err;
    }
}

TEST_F(Tool, PointsWithMessages) {
    // The last value of a record is its number and the one before it, param2, can name another
    // point by that number. Loading turns the number into an index: 7 leads to record 2, 0 to
    // record 0 and -100 to record 1. Records 1 and 2 have numbers unlike their index, so a link
    // left unresolved shows.
    PointRecord recs[3] = {};
    recs[0] = {10, 20, 30, 1.5f, 3, 0, 7, 0};
    recs[1] = {-10, 0, 5, 0, 18, 2, 0, -100};
    recs[2] = {0, 0, 0, -0.5f, 3, 1, -100, 7};
    ASSERT_EQ(write_point_file("ext.pd1", recs, 3), 1);
    const char* lines[] = {"first message", "second"};
    // Only the .pd1 path is passed to the tool; it finds the messages by the same base name.
    ASSERT_EQ(write_mission_messages("ext.msg", lines, 2), 1);
    ToolRun r = run_tool("points " + path("ext.pd1"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["point_count"], 3);
    EXPECT_EQ(j["event_chain"], nlohmann::json::parse("[1,-1,-1]"));
    ASSERT_EQ(j["points"].size(), 3u);
    // Positions are stored in tenths, so 10 comes out as 1. The expected value is computed in
    // float, as the comparison is exact.
    EXPECT_EQ(j["points"][0]["x"].get<float>(), 10 * 0.1f);
    EXPECT_EQ(j["points"][0]["param2"], 2);   // number 7 is point 2
    EXPECT_EQ(j["points"][1]["param2"], 0);   // number 0 is point 0
    EXPECT_EQ(j["points"][1]["param1"], 2);   // a message number, not a link
    EXPECT_EQ(j["points"][2]["param2"], 1);   // number -100 is point 1
    EXPECT_EQ(j["points"][2]["angle"].get<float>(), -0.5f);
    EXPECT_EQ(j["points"][1]["number"], -100);
    // The list always has 16 places; the 14 without a message here are empty strings.
    ASSERT_EQ(j["messages"].size(), 16u);
    EXPECT_EQ(j["messages"][0], "first message");
    EXPECT_EQ(j["messages"][1], "second");
    EXPECT_EQ(j["messages"][2], "");
}

TEST_F(Tool, Config) {
    // One byte a field. Bytes 0 to 17 are key bindings, each an index into the key table and not a
    // key code; bytes 18 to 25 are the other named fields. For key_forward, 54 - 32 = 22 letters
    // after A is W, code 0x57.
    uint8_t bytes[47] = {};
    bytes[0] = 0;     // VK_UP
    bytes[4] = 54;    // 'W' (letters start at 32)
    bytes[9] = 17;    // space
    bytes[17] = 18;   // left button
    bytes[5] = 200;   // outside the table: no key
    bytes[18] = 45;
    bytes[25] = 1;
    FILE* f = std::fopen("config.dat", "wb");
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    ToolRun r = run_tool("config " + path("config.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    // The fields give the stored bytes and the keys give the codes they lead to, so key_forward
    // appears as 54 in one and 0x57 in the other.
    EXPECT_EQ(j["fields"].size(), 26u);
    EXPECT_EQ(j["keys"].size(), 18u);
    EXPECT_EQ(j["fields"]["key_forward"], 54);
    EXPECT_EQ(j["fields"]["mouse_sensitivity"], 45);
    EXPECT_EQ(j["fields"]["crosshair_style"], 1);
    EXPECT_EQ(j["keys"]["key_look_up"], 0x26);
    EXPECT_EQ(j["keys"]["key_forward"], 0x57);
    EXPECT_EQ(j["keys"]["key_jump"], 0x20);
    EXPECT_EQ(j["keys"]["key_fire"], 0x01);
    EXPECT_EQ(j["keys"]["key_back"], 0);

    // An empty file is a valid all-zero record.
    std::fclose(std::fopen("empty.dat", "wb"));
    ToolRun e = run_tool("config " + path("empty.dat"));
    ASSERT_EQ(e.status, 0);
    // Index 0 is the first key of the table and not "no key", so a zero byte binds the up arrow,
    // 0x26. Only an index outside the table, like the 200 above, gives code 0.
    EXPECT_EQ(nlohmann::json::parse(e.out)["keys"]["key_fire"], 0x26);
}

// config set writes every field and option; config show gives back the same values, and
// the file holds exactly the record.
TEST_F(Tool, ConfigSetRoundTripsEveryField) {
    std::string args = "config set " + path("set.dat");
    nlohmann::json want_names;
    for (int i = 0; i < CONFIG_KEY_BINDINGS; ++i) {
        // Steps of 7 give neighbouring bindings different keys (3, 10, 17 for the first three), so
        // a value written to the wrong field is noticed. The base of 100 for the other fields and
        // 200 for the options keeps those groups apart too.
        const char* name = KEY_NAMES[(i * 7 + 3) % KEY_CODE_COUNT];
        args += std::string(" ") + CONFIG_FIELD_NAMES[i] + "=" + name;
        want_names[CONFIG_FIELD_NAMES[i]] = name;
    }
    for (int i = CONFIG_KEY_BINDINGS; i < CONFIG_NAMED_FIELDS; ++i)
        args += std::string(" ") + CONFIG_FIELD_NAMES[i] + "=" + std::to_string(100 + i);
    // A null name marks an option that config set cannot address; it is skipped here and again in
    // the check below.
    for (int i = 0; i < CONFIG_OPTION_FIELDS; ++i)
        if (CONFIG_OPTION_NAMES[i])
            args += std::string(" ") + CONFIG_OPTION_NAMES[i] + "=" + std::to_string(200 + i);
    ToolRun r = run_tool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // set.dat did not exist before: config set creates it, at the full record size.
    ASSERT_EQ(fs::file_size(path("set.dat")), 47u);

    ToolRun s = run_tool("config show " + path("set.dat"));
    ASSERT_EQ(s.status, 0) << s.err;
    auto j = nlohmann::json::parse(s.out);
    EXPECT_EQ(j, nlohmann::json::parse(r.out));  // set prints what it wrote
    EXPECT_EQ(j["key_names"], want_names);
    for (int i = 0; i < CONFIG_KEY_BINDINGS; ++i) {
        // One binding is reported in three forms that have to agree: its name, its index in the
        // table, and the key code found at that index.
        int index = (i * 7 + 3) % KEY_CODE_COUNT;
        EXPECT_EQ(j["fields"][CONFIG_FIELD_NAMES[i]], index);
        EXPECT_EQ(j["keys"][CONFIG_FIELD_NAMES[i]], KEY_CODES[index]);
    }
    for (int i = CONFIG_KEY_BINDINGS; i < CONFIG_NAMED_FIELDS; ++i)
        EXPECT_EQ(j["fields"][CONFIG_FIELD_NAMES[i]], 100 + i);
    for (int i = 0; i < CONFIG_OPTION_FIELDS; ++i) {
        if (CONFIG_OPTION_NAMES[i]) {
            EXPECT_EQ(j["options"][CONFIG_OPTION_NAMES[i]], 200 + i);
        }
    }
    // The plain form prints the same.
    EXPECT_EQ(run_tool("config " + path("set.dat")).out, s.out);

    // One change keeps every other byte, the unnamed ones too.
    FILE* f = std::fopen(path("set.dat").c_str(), "r+b");
    std::fseek(f, 37, SEEK_SET);
    std::fputc(0x5A, f);
    std::fclose(f);
    // The name is given in lower case and comes back as RBUTTON, so key names are matched without
    // regard to case.
    ASSERT_EQ(run_tool("config set " + path("set.dat") + " key_fire=rbutton").status, 0);
    auto k = nlohmann::json::parse(run_tool("config show " + path("set.dat")).out);
    EXPECT_EQ(k["key_names"]["key_fire"], "RBUTTON");
    // Puts the three forms of the changed binding back to their old values, after which the rest
    // has to equal the earlier output. Byte 37 does not appear in that output, which is why it is
    // read from the file itself below.
    k["key_names"]["key_fire"] = j["key_names"]["key_fire"];
    k["keys"]["key_fire"] = j["keys"]["key_fire"];
    k["fields"]["key_fire"] = j["fields"]["key_fire"];
    EXPECT_EQ(k, j);
    f = std::fopen(path("set.dat").c_str(), "rb");
    std::fseek(f, 37, SEEK_SET);
    EXPECT_EQ(std::fgetc(f), 0x5A);
    std::fclose(f);

    // A bad assignment changes nothing.
    ToolRun bad = run_tool("config set " + path("set.dat") + " key_jump=SPACE key_fire=NOKEY");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("NOKEY"), std::string::npos) << bad.err;
    EXPECT_EQ(run_tool("config show " + path("set.dat")).out,
              run_tool("config " + path("set.dat")).out);
    EXPECT_EQ(nlohmann::json::parse(run_tool("config " + path("set.dat")).out)["key_names"]["key_jump"],
              j["key_names"]["key_jump"]);
}

TEST_F(Tool, MissingFiles) {
    struct Case {
        std::string args, message;
    } cases[] = {
        {"map " + path("none.bd1"), "block data open failed"},
        {"query " + path("none.bd1") + " inside 0 0 0", "block data open failed"},
        {"points " + path("none.pd1"), "point data open failed"},
        {"config " + path("none.dat"), "config data open failed"},
    };
    for (const Case& k : cases) {
        ToolRun r = run_tool(k.args);
        EXPECT_EQ(r.status, 1) << k.args;
        EXPECT_EQ(r.out, "") << k.args;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << k.args << ": " << r.err;
    }
}

// stellgard-tool on its own, without the programs that come with it: the commands on the
// simulation run as they do beside them, and validate, which loads pictures and sounds in
// stellgard-tool-media, says that it cannot run it and fails.
TEST_F(Tool, ALoneToolRunsItsOwnCommandsAndSaysValidateCannotRun) {
    fs::create_directories(path("alone"));
    // Only this one program is copied, so the folder it runs from has no stellgard-tool-media
    // beside it.
    fs::copy_file(std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool", path("alone/stellgard-tool"));
    fs::create_directories(path("addon"));
    FILE* f = std::fopen(path("addon/a.mif").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The third line names the block map, map.bd1, which is never created: mif only reads the text
    // and succeeds, while validate has a missing map to report.
    std::fputs("A\nTitle\nmap.bd1\npoints.pd1\n2\n0\n!\nimage.bmp\n!\nThe briefing.\n", f);
    std::fclose(f);
    const std::string alone = "timeout 20 " + path("alone/stellgard-tool") + " ";
    ToolRun mif = run_tool(alone + "mif " + path("addon/a.mif"));
    EXPECT_EQ(mif.status, 0) << mif.err;
    EXPECT_EQ(mif.out, run_tool("mif " + path("addon/a.mif")).out);
    EXPECT_EQ(nlohmann::json::parse(mif.out)["map"], "map.bd1");

    // Both validate runs end with 1, so the streams tell them apart: being unable to run goes to
    // stderr with stdout empty, a problem found in the add-on goes into the report on stdout.
    ToolRun validate = run_tool(alone + "validate " + path("addon/a.mif"));
    EXPECT_EQ(validate.status, 1);
    EXPECT_EQ(validate.out, "");
    EXPECT_NE(validate.err.find("validate: cannot run"), std::string::npos) << validate.err;
    EXPECT_NE(validate.err.find("stellgard-tool-media"), std::string::npos) << validate.err;

    // Beside it, validate runs and finds the missing map.
    ToolRun beside = run_tool("validate " + path("addon/a.mif"));
    EXPECT_EQ(beside.status, 1);
    EXPECT_NE(beside.out.find("block map map.bd1 is missing"), std::string::npos) << beside.out;
}

// Hostile input never aborts a tool and never makes it wait: one line on stderr naming the
// problem, the command's error status, and stdout either empty or whole JSON.
TEST_F(Tool, HostileInputGivesOneLineAndTheErrorStatus) {
    fs::create_directories("addon");
    auto write = [](const std::string& name, const std::string& bytes) {
        FILE* f = std::fopen(name.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // 1e400 is well-formed JSON but too large for a double, whose limit is near 1.8e308.
    write("huge.json", "{\"frames\": 1e400}");
    auto nested = [](const std::string& key, int depth) {
        // As many closing brackets as opening ones, so the text is valid JSON and its depth is the
        // only thing wrong with it.
        return "{\"frames\": 1, \"" + key + "\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    write("deep_trace.json", nested("trace", 100000));
    // 40 levels are no strain on the stack but still past the tool's limit, so this checks the
    // limit itself and not just survival of the extreme case.
    write("deep_humans.json", nested("humans", 40));
    std::string deep_object = "{\"config\": ";
    for (int i = 0; i < 100000; ++i) deep_object += "{\"a\": ";
    // 100000 inner objects and the outer one need 100001 closing braces.
    write("deep_object.json", deep_object + "1" + std::string(100001, '}'));
    // Three levels pass the depth limit and fail later, on the value: the list's one element is
    // [[]], which is what the message quotes.
    write("shallow.json", nested("trace", 3));
    write("over_bound.json", "");
    // 9 << 20 is 9,437,184 bytes. Growing the file this way fills it with zeros without writing
    // them out.
    fs::resize_file("over_bound.json", (9u << 20));  // refused from its size, never read
    const std::string sjis = "\x83\x65\x83\x58\x83\x67";  // not UTF-8
    // The same bytes stand in the file name, the title and the map path. JSON text has to be UTF-8
    // and the parser below rejects anything else, so the report cannot pass them through
    // unchanged.
    write("addon/" + sjis + ".mif", "A\r\n" + sjis + "\r\naddon\\" + sjis + ".bd1\r\n");
    // Opening a FIFO to read waits until someone opens it to write, and nobody does here, so the
    // tool has to look at the kind of file before it opens it.
    ASSERT_EQ(mkfifo("addon/fifo.mif", 0644), 0);
    ASSERT_EQ(mkfifo("fifo.txt", 0644), 0);
    struct Case {
        std::string args, message;
        int status;
        bool json_out;
    } cases[] = {
        {"sim " + path("huge.json"), "not valid JSON", 2, false},
        {"sim " + path("fifo.txt"), "not a regular file", 2, false},
        {"sim " + path("deep_trace.json"), "nested deeper than", 2, false},
        {"sim " + path("deep_humans.json"), "nested deeper than", 2, false},
        {"sim " + path("deep_object.json"), "nested deeper than", 2, false},
        {"sim " + path("shallow.json"), "bad value in \"trace\": [[]]", 2, false},
        {"sim " + path("over_bound.json"), "larger than a scenario can be", 2, false},
        {"config set " + path("fifo.txt") + " effects=1", "not a regular file", 1, false},
        {"mif " + path("addon/fifo.mif"), "briefing data open failed", 1, false},
        {"compile " + path("fifo.txt"), "cannot read", 1, false},
        {"validate '" + path(("addon/" + sjis + ".mif").c_str()) + "'", "", 1, true},
        {"validate " + path("addon/fifo.mif"), "", 1, true},
    };
    for (const Case& k : cases) {
        // A tool that hangs is stopped after 20 seconds and fails the status check with 124,
        // instead of holding up the whole test run.
        ToolRun r = run_tool("timeout 20 " + std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool " + k.args);
        EXPECT_EQ(r.status, k.status) << k.args << ": " << r.err;
        if (k.json_out) {
            // With exceptions turned off, bad JSON gives a discarded value, so the failure can
            // show the text that did not parse.
            nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << k.args << ": " << r.out;
            EXPECT_EQ(j["ok"], false) << k.args;
            EXPECT_FALSE(j["problems"].empty()) << k.args;
        } else {
            EXPECT_EQ(r.out, "") << k.args;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << k.args << ": " << r.err;
            EXPECT_NE(r.err.find(k.message), std::string::npos) << k.args << ": " << r.err;
        }
    }
    struct stat st{};
    ASSERT_EQ(stat("fifo.txt", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // nothing was written in its place
}

// sim writes each frame's line as the frame is done: the first line of a long run arrives while
// the run goes on, so the trace never waits whole in memory.
TEST_F(Tool, SimStreamsItsTrace) {
    FILE* f = std::fopen("long.json", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"boxes\": [[-20, -1, -20, 20, 0, 20]], \"humans\": [{\"type\": 3, \"team\": 1}],"
               " \"frames\": 1000000, \"trace\": [\"humans\"]}", f);
    std::fclose(f);
    // The shell prints its process id, then becomes the tool.
    std::string cmd = "echo $$; exec " + std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool sim " +
                      path("long.json") + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char* line = nullptr;
    size_t cap = 0;
    // getline allocates the buffer and grows it as needed; both calls use the same one, and it is
    // freed once at the end.
    ASSERT_GT(getline(&line, &cap, p), 0);
    pid_t pid = (pid_t)std::atol(line);
    ASSERT_GT(pid, 0);
    ASSERT_GT(getline(&line, &cap, p), 0);
    nlohmann::json first = nlohmann::json::parse(line);
    EXPECT_EQ(first["frame"], 0);
    EXPECT_EQ(kill(pid, 0), 0) << "the run had ended before its first line came";
    // pclose waits for the process to end, so the million-frame run is stopped first.
    kill(pid, SIGKILL);
    std::free(line);
    pclose(p);
}

// A long list of scripted controls or looks costs its length once, not its length at every
// frame: 200,000 entries over 200,000 frames run in a moment, and the later entry for a frame
// still wins.
TEST_F(Tool, LongScriptListsAreWalkedOnce) {
    std::string s = "{\"boxes\": [[-20, -1, -20, 20, 0, 20]], \"humans\": [{\"type\": 3, \"team\": 1}],"
                    " \"frames\": 200000, \"trace\": [\"humans\"], \"controls\": [";
    // The list runs backwards, from frame 199999 to 0, so it cannot be followed by simply moving
    // forward with the frames. Only its last entry, for frame 0, has bits set. Searching the whole
    // list at every frame would take 200,000 x 200,000 = 40 billion steps.
    for (int i = 0; i < 200000; ++i)
        s += (i ? "," : "") + std::string("{\"frame\":") + std::to_string(199999 - i) + ",\"bits\":" +
             std::to_string(i == 199999 ? 4 : 0) + "}";
    s += ",{\"frame\":0,\"bits\":8}], \"mouse\": [";
    for (int i = 0; i < 200000; ++i) s += (i ? "," : "") + std::string("{\"frame\":") + std::to_string(i) + "}";
    s += "]}";
    FILE* f = std::fopen("long_lists.json", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(s.c_str(), f);
    std::fclose(f);
    // head ends the pipeline after two lines, and the first is all the check needs. The status is
    // head's, so a tool stopped by timeout before it printed anything shows as the missing line
    // break below.
    ToolRun r = run_tool("timeout 20 " + std::string(STELLGARD_BINARY_DIR) + "/stellgard-tool sim " +
                         path("long_lists.json") + " | head -n 2");
    EXPECT_EQ(r.status, 0) << r.err;
    size_t cut = r.out.find('\n');
    ASSERT_NE(cut, std::string::npos) << r.out;
    nlohmann::json first = nlohmann::json::parse(r.out.substr(0, cut));
    // Frame 0 has two entries, 4 (turn left) listed first and 8 (turn right) after it.
    EXPECT_EQ(first["humans"][0]["controls"], 8) << first.dump();
}

// autoplay: a mission played through the game program at the difficulty asked for, and the
// words it refuses before it starts anything.
TEST_F(Tool, AutoplayTakesADifficultyAndRefusesWhatItCannotDo) {
    const std::string game = std::string(STELLGARD_BINARY_DIR) + "/game";
    ToolRun won = run_tool("autoplay --mission 0 --difficulty easy --dir " + game);
    EXPECT_EQ(won.status, 0) << won.out << won.err;
    auto j = nlohmann::json::parse(won.out, nullptr, false);
    // value() throws on anything but an object, so this has to hold first. The defaults below are
    // all wrong answers, so a missing field fails its check.
    ASSERT_TRUE(j.is_object()) << won.out;
    EXPECT_EQ(j.value("mission", -1), 0);
    EXPECT_TRUE(j.value("won", false));
    EXPECT_EQ(j.value("difficulty", ""), "easy");
    ToolRun plain = run_tool("autoplay --mission 0 --dir " + game);
    EXPECT_EQ(plain.out.find("difficulty"), std::string::npos) << "no field when none was asked for";
    // These are refused with status 2 and nothing on stdout. Missions end at 57, so 58 is the
    // first one past the range. 58 missions with 4,294,967,296 seeds each make about 249 billion
    // runs; counted in 32 bits that product would wrap to 0 and slip under the limit of 100000.
    const struct {
        const char* args;
        const char* says;
    } refused[] = {
        {"autoplay", "give --mission N or --missions A-B"},
        {"autoplay --mission 0 --difficulty nightmare", "--difficulty needs easy, normal or hard"},
        {"autoplay --missions 0-1 --jobs 100000", "--jobs needs 1 to 256"},
        {"autoplay --missions 0-57 --seeds 0-4294967295", "at most 100000 runs at once"},
        {"autoplay --mission 58", "--mission needs 0 to 57"},
    };
    for (const auto& c : refused) {
        ToolRun r = run_tool(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

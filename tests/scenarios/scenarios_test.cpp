// Runs the scenario files of this folder through the scenario runner and checks the facts
// each one is meant to show in its trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/constants.h"
#include "core/feedback.h"
#include "inspect/scenario.h"

using nlohmann::json;

namespace {

const std::string DIR = STELLGARD_SOURCE_DIR "/tests/scenarios/";

std::vector<json> run(const std::string& file) {
    std::ostringstream out, err;
    int status = run_scenario((DIR + file).c_str(), out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::vector<json> frames;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) frames.push_back(json::parse(line));
    return frames;
}

const json& first_human(const json& frame) { return frame["humans"][0]; }

}  // namespace

TEST(Scenarios, Mp5FiresOnEveryFourthFrame) {
    auto frames = run("mp5_burst.json");
    ASSERT_EQ(frames.size(), 14u);
    std::vector<int> shot_frames;
    int fired_before = 0;
    for (const json& f : frames) {
        int fired = f["stats"]["rounds_fired"];
        if (fired > fired_before) shot_frames.push_back(f["frame"]);
        fired_before = fired;
    }
    EXPECT_EQ(shot_frames, (std::vector<int>{0, 4, 8, 12}));
    EXPECT_EQ(first_human(frames.back())["rounds"][1], 26);
    // A bullet is alive in each frame a shot was fired.
    EXPECT_EQ(frames[0]["bullets"].size(), 1u);
}

// A script's fire bit held from frame 0 is the controls word as the human's update reads it:
// the M92F (semi-automatic) fires at its rate, and the zombie strikes its neighbour each frame.
TEST(Scenarios, ScriptedFireHeldIsTheControlsWordAsItIs) {
    auto frames = run("trigger_held.json");
    ASSERT_EQ(frames.size(), 20u);
    std::vector<int> shots, struck;
    int rounds = 15, hit_points = 120;  // both soldiers start with 120
    for (const json& f : frames) {
        const json& shooter = f["humans"][0];
        const json& victim = f["humans"][2];
        if (shooter["rounds"][1] != rounds) shots.push_back(f["frame"]);
        if (victim["hit_points"] < hit_points) struck.push_back(f["frame"]);
        rounds = shooter["rounds"][1];
        hit_points = victim["hit_points"];
        EXPECT_EQ(shooter["controls"], 512) << f["frame"];
        EXPECT_FALSE(shooter.contains("fire_latch")) << f["frame"];
    }
    EXPECT_EQ(shots, (std::vector<int>{0, 5, 10, 15}));
    // Struck in every frame until it falls (15 to 19 a blow).
    EXPECT_EQ(struck, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(Scenarios, ReloadRefillsTheMagazineFromTheSpareRounds) {
    auto frames = run("reload.json");
    const json& before = first_human(frames[9]);
    EXPECT_EQ(before["rounds"][1], 27);
    EXPECT_EQ(before["spare"][1], 60);
    EXPECT_EQ(first_human(frames[10])["state"], 3);  // Reloading
    // The MP5 reloads for 50 frames, then a whole magazine comes from the spare.
    EXPECT_EQ(first_human(frames[59])["state"], 3);
    const json& after = first_human(frames[60]);
    EXPECT_EQ(after["state"], 2);
    EXPECT_EQ(after["rounds"][1], 30);
    EXPECT_EQ(after["spare"][1], 30);  // the rounds left in the old magazine are lost
}

TEST(Scenarios, GrenadeBouncesOffTheWallAndExplodes) {
    auto frames = run("grenade_wall.json");
    bool towards_wall = false, bounced_back = false, exploded = false;
    int explosion_frame = -1;
    for (const json& f : frames) {
        if (!f["grenades"].empty()) {
            float vz = f["grenades"][0]["vz"];
            float z = f["grenades"][0]["z"];
            EXPECT_LT(z, 6.0f);  // never inside the wall
            if (vz > 0) towards_wall = true;
            if (towards_wall && vz < 0) bounced_back = true;
        } else if (towards_wall && !exploded) {
            exploded = true;
            explosion_frame = f["frame"];
            EXPECT_EQ(f["noises"].size(), 1u);
            EXPECT_EQ(f["noises"][0]["radius"], 8.0);
        }
    }
    EXPECT_TRUE(bounced_back);
    EXPECT_TRUE(exploded);
    EXPECT_EQ(explosion_frame, 99);  // the 100th frame of the fuse
    // The thrower stood four units from the blast and was hurt by it.
    EXPECT_LT(first_human(frames.back())["hit_points"].get<int>(), 115);
}

TEST(Scenarios, FallFromAHeightKills) {
    auto frames = run("fall.json");
    float last_y = 100;
    int landed = -1;
    for (const json& f : frames) {
        float y = first_human(f)["y"];
        if (landed < 0) {
            EXPECT_LE(y, last_y);
            if (first_human(f)["state"] == 4) landed = f["frame"];
        }
        last_y = y;
    }
    ASSERT_GT(landed, 20);
    // Terminal speed on landing costs about 120 hit points; a soldier has 110.
    EXPECT_LE(first_human(frames[landed])["hit_points"].get<int>(), 0);
    EXPECT_EQ(first_human(frames.back())["state"], 1);  // Dead
}

TEST(Scenarios, TwoArmiesFightItOut) {
    auto frames = run("armies.json");
    int dead[3] = {0, 0, 0};
    for (const json& h : frames.back()["humans"])
        if (h["state"] == 1) dead[h["team"].get<int>()]++;
    EXPECT_GT(dead[1] + dead[2], 3);
    // Somebody fired and somebody got hit: hit directions were written.
    bool anyone_hit = false;
    for (const json& f : frames)
        for (const json& h : f["humans"]) anyone_hit = anyone_hit || h["hit_direction"] != -180;
    EXPECT_TRUE(anyone_hit);
}

// A scenario is the world alone in every program: its gunfire asks the front end for no
// sound, and the program's own table is back afterwards.
TEST(Scenarios, RunTheWorldAloneAndPutTheFeedbackTableBack) {
    static int requests;
    requests = 0;
    const WorldFeedback before = feedback;
    feedback.sound_at = [](float, float, float, int, uint8_t) { ++requests; };
    feedback.load_texture = [](int, const char*, int) { ++requests; };
    feedback.create_block_buffer = [](const BlockVertex*, int) { return ++requests, -1; };
    auto sound_at = feedback.sound_at;
    auto frames = run("mp5_burst.json");
    EXPECT_GT(frames.back()["stats"]["rounds_fired"].get<int>(), 0);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(feedback.sound_at, sound_at);
    feedback = before;
}

TEST(Scenarios, SameSeedSameTrace) {
    std::ostringstream a, b, err;
    run_scenario((DIR + "armies.json").c_str(), a, err);
    run_scenario((DIR + "armies.json").c_str(), b, err);
    EXPECT_EQ(a.str(), b.str());
}

TEST(Scenarios, ErrorsNameTheKeyAndPrintNothing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("sg_scen_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string crowd = R"({"humans": [)";  // one more than the pool holds
    for (int i = 0; i <= MAX_HUMANS; ++i) crowd += std::string(i ? ", " : "") + R"({"type": 13})";
    crowd += "]}";
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"frames": 3, "colour": 1})", "colour"},
        {crowd.c_str(), "96 humans"},
        {R"({"frames": "many"})", "frames"},
        {R"({"humans": [{"type": 99}]})", "type"},
        {R"({"humans": [{"type": 1, "hat": 2}]})", "hat"},
        {R"({"map": "nowhere.bd1"})", "nowhere.bd1"},
        {R"({"config": {"loudness": 3}})", "loudness"},
        {R"({"trace": ["people"]})", "people"},
        {R"({"player": 0})", "player"},
        {R"({"boxes": [[1, 2, 3]]})", "boxes"},
        {R"({"frames": 2)", "JSON"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "bad.json") << c.text;
        std::ostringstream out, err;
        EXPECT_EQ(run_scenario((dir / "bad.json").c_str(), out, err), 2) << c.text;
        EXPECT_EQ(out.str(), "") << c.text;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.text << " -> " << err.str();
        std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    fs::remove_all(dir);
}

// The game in a real window on the test display: keys and clicks sent with xdotool walk it
// from the opening to a running mission, and Print Screen saves the picture in the player's
// folder. The game is started as a player would, without --dir, from another folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

bool have(const char* program) {
    std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string capture(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(WindowWalk, ReturnAndClicksGoFromTheOpeningToAMission) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !have("xdotool")) GTEST_SKIP() << "needs a display and xdotool";
    struct stat st;
    std::string game = STELLGARD_BINARY_DIR "/game";
    if (stat((game + "/config.dat").c_str(), &st) != 0 || stat((game + "/data/map0/temp.bd1").c_str(), &st) != 0)
        GTEST_SKIP() << "needs the data pack with its maps";
    // Other tests open windows on the shared test display at the same time; this one needs the
    // focus and must find its own window, so it runs itself again on a display of its own.
    if (!std::getenv("STELLGARD_OWN_DISPLAY") && have("xvfb-run")) {
        std::string self = capture("readlink /proc/" + std::to_string(getpid()) + "/exe");
        while (!self.empty() && self.back() == '\n') self.pop_back();
        std::string out = capture("STELLGARD_OWN_DISPLAY=1 xvfb-run -a -s '-screen 0 1024x768x24' '" +
                                  self + "' --gtest_filter=WindowWalk.ReturnAndClicksGoFromTheOpeningToAMission"
                                  " 2>&1; echo \"exit=$?\"");
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        EXPECT_NE(out.find("exit=0"), std::string::npos) << out;
        return;
    }

    std::string home = std::string(testing::TempDir()) + "walk_" + std::to_string(getpid());
    std::string own = home + "/xdg/stellgard";
    std::system(("rm -rf " + home + " && mkdir -p " + home).c_str());
    // 450 frames (13.5 s): the opening alone would not reach the menu before the end.
    // A game that never gets the focus would never reach its frame count: timeout.
    std::string cmd = "cd " + home + " && env STELLGARD_DATA=" + game + " XDG_DATA_HOME=" +
                      home + "/xdg timeout 90 " STELLGARD_BINARY_DIR "/stellgard" +
                      " --window --frames 450 --seed 1 2>/dev/null";
    std::string report;
    std::thread game_thread([&] { report = capture(cmd); });

    std::string id;
    for (int i = 0; i < 50 && id.empty(); ++i) {
        pause_ms(100);
        id = capture("xdotool search --name '^Stellgard$' 2>/dev/null | head -n 1");
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    }
    ASSERT_FALSE(id.empty()) << "no window titled Stellgard";
    std::string geometry = capture("xdotool getwindowgeometry " + id);
    EXPECT_NE(geometry.find("640x480"), std::string::npos) << geometry;

    pause_ms(1500);
    std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());  // opening -> menu
    pause_ms(1500);
    // The first row of the mission list, then the briefing.
    std::system(("xdotool mousemove --window " + id + " 300 182 click 1").c_str());
    pause_ms(1500);
    std::system(("xdotool mousemove --window " + id + " 320 240 click 1").c_str());
    pause_ms(1000);
    std::system(("xdotool windowfocus --sync " + id + " key Print").c_str());
    game_thread.join();

    FILE* shot = std::fopen((own + "/screenshots/shot0000.png").c_str(), "rb");
    ASSERT_NE(shot, nullptr) << "Print Screen saved nothing in " << own;
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, shot), 8u);
    std::fclose(shot);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(magic) + 1, 3), "PNG");
    EXPECT_EQ(stat((home + "/screenshots").c_str(), &st), -1) << "written where it was started";

    ASSERT_FALSE(report.empty()) << "the game printed no summary";
    auto j = nlohmann::json::parse(report);
    EXPECT_EQ(j["frames"], 450);
    // Playing, or already the result screen if the mission was decided meanwhile.
    int state = j["game_state"];
    EXPECT_TRUE(state == 3 || state == 4) << report;
    EXPECT_EQ(j["mission_choice"], 0);
    EXPECT_GT(j["mission_frames"].get<int>(), 0);
    EXPECT_GE(j["player_index"].get<int>(), 0);
    std::system(("rm -rf " + home).c_str());
}

}  // namespace

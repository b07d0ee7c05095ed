#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct GameRun {
    int status;        // exit status of the program
    std::string out;   // stdout
    std::string err;   // stderr
};

std::string read_all(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the game program with a shell command prefix (environment) and arguments.
GameRun run_game(const std::string& env, const std::string& args) {
    // ctest runs tests in parallel processes: one stderr file per process and call.
    static int calls = 0;
    std::string err_path = std::string(testing::TempDir()) + "game_stderr_" +
                           std::to_string(getpid()) + "_" + std::to_string(calls++) + ".txt";
    std::string cmd = env + " " STELLGARD_BINARY_DIR "/stellgard " + args + " 2>" + err_path;
    GameRun r{-1, "", ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = read_all(err_path);
    std::remove(err_path.c_str());
    return r;
}

bool has_data_pack() {
    // the assets alone are not enough: the demo missions need the maps too
    struct stat st;
    return stat(STELLGARD_BINARY_DIR "/game/config.dat", &st) == 0 &&
           stat(STELLGARD_BINARY_DIR "/game/data/map0/temp.bd1", &st) == 0;
}

// The data pack when the build made one, else a folder that holds only a zeroed config.dat.
std::string game_folder() {
    if (has_data_pack()) return STELLGARD_BINARY_DIR "/game";
    std::string dir = std::string(testing::TempDir()) + "headless_game";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/config.dat", std::ios::binary) << std::string(47, '\0');
    return dir;
}

// The second run also draws every frame (--draw-headless): the picture only reads the world.
TEST(Headless, SameOptionsAndSeedGiveTheSameDigest) {
    std::string dir = game_folder();
    std::string args = "--dir " + dir + " --headless --frames 700 --seed 12345";
    GameRun a = run_game("", args);
    GameRun b = run_game("", args + " --draw-headless");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);

    auto j = nlohmann::json::parse(a.out);
    for (const char* key : {"frames", "game_state", "mission_choice", "mission_result",
                            "mission_frames", "player_index", "rand_state", "humans", "stats",
                            "digest"})
        EXPECT_TRUE(j.contains(key)) << key;
    if (has_data_pack()) {
        EXPECT_EQ(j["frames"], 700);
        EXPECT_EQ(j["game_state"], 1) << "after 550 frames the opening gives way to the menu";
    } else {
        // Without data the first menu demo cannot load its map: the game ends in that frame.
        EXPECT_EQ(j["frames"], 550);
    }
    EXPECT_EQ(j["player_index"], -1);
    EXPECT_TRUE(j["humans"].is_array());
    for (const char* key : {"rounds_fired", "rounds_on_target", "pellet_hits", "headshots",
                            "pellet_headshots", "kills"})
        EXPECT_TRUE(j["stats"].contains(key)) << key;
    for (const auto& h : j["humans"])
        for (const char* key : {"slot", "state", "type", "team", "hit_points", "x", "y", "z"})
            EXPECT_TRUE(h.contains(key)) << key;
    EXPECT_EQ(j["digest"].get<std::string>().size(), 16u);

    GameRun c = run_game("", "--dir " + dir + " --headless --frames 700 --seed 54321");
    ASSERT_EQ(c.status, 0) << c.err;
    auto k = nlohmann::json::parse(c.out);
    EXPECT_NE(j["rand_state"], k["rand_state"]);
    EXPECT_NE(j["digest"], k["digest"]);
}

TEST(Headless, FailedStartsExitNonZeroWithAReason) {
    std::string empty = std::string(testing::TempDir()) + "no_config_here";
    mkdir(empty.c_str(), 0755);
    std::remove((empty + "/config.dat").c_str());
    std::string dir = game_folder();
    struct Case {
        const char* what;
        std::string env, args;
        int status;
        const char* err_part;
    } cases[] = {
        {"no config.dat", "", "--dir " + empty + " --headless --frames 5", 1,
         "error: config data open failed"},
        {"unknown option", "", "--frobnicate", 2, "usage: stellgard"},
        {"headless without frames", "", "--dir " + dir + " --headless", 2, "--frames"},
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY", "--dir " + dir, 1, "--headless"},
        {"missing game folder", "", "--dir " + empty + "/nowhere --headless --frames 5", 1,
         "game folder"},
        {"add-on outside the game folder", "", "--dir " + dir + " --headless --frames 5 --addon /etc/hostname",
         1, "not a file inside the game folder"},
        {"missing add-on", "", "--dir " + dir + " --headless --frames 5 --addon addon/none.mif", 1,
         "briefing data open failed"},
        {"config.dat path named", "", "--dir " + empty + " --headless --frames 5", 1,
         "no_config_here/config.dat"},
        {"unreachable display", "env -u WAYLAND_DISPLAY DISPLAY=:12345", "--dir " + dir, 1,
         "--headless"},
        {"offscreen video driver", "env DISPLAY=:12345 SDL_VIDEODRIVER=offscreen", "--dir " + dir, 1,
         "'offscreen' video driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun r = run_game(c.env, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace

namespace {

// --addon shows the add-on's briefing at once (named from the game folder or from where the
// game was started); --nosound changes nothing in the world (the digest covers the settings
// record too, whose sound byte it clears).
// A headless run has no click to leave a briefing: the add-on's mission starts at once, as
// --mission does, and a recording of it plays back to the same end.
TEST(Headless, AddonOptionStartsItsMissionAtOnce) {
    if (!has_data_pack()) GTEST_SKIP() << "needs the data pack with its add-on";
    std::string dir = STELLGARD_BINARY_DIR "/game";
    for (std::string file : {std::string("addon/sample.mif"), dir + "/addon/sample.mif"}) {
        GameRun a = run_game("", "--dir " + dir + " --headless --frames 20 --seed 3 --addon " + file);
        ASSERT_EQ(a.status, 0) << a.err;
        auto j = nlohmann::json::parse(a.out);
        EXPECT_EQ(j["game_state"], 3) << file;  // playing
        EXPECT_EQ(j["mission_frames"], 20) << file;
    }
    std::string replay = ::testing::TempDir() + "addon_at_once.replay";
    GameRun rec = run_game("", "--dir " + dir + " --headless --frames 60 --seed 3 --addon addon/sample.mif --record " + replay);
    ASSERT_EQ(rec.status, 0) << rec.err;
    GameRun back = run_game("", "--dir " + dir + " --headless --replay " + replay);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(nlohmann::json::parse(back.out)["digest"], nlohmann::json::parse(rec.out)["digest"]);
    GameRun quiet = run_game("", "--dir " + dir + " --headless --frames 50 --seed 3 --nosound");
    GameRun plain = run_game("", "--dir " + dir + " --headless --frames 50 --seed 3");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    auto q = nlohmann::json::parse(quiet.out), p = nlohmann::json::parse(plain.out);
    q.erase("digest");
    p.erase("digest");
    EXPECT_EQ(q, p);
}

TEST(Headless, MissionOptionStartsTheMissionAtOnce) {
    if (!has_data_pack()) GTEST_SKIP() << "needs the data pack with its maps";
    std::string args = "--dir " STELLGARD_BINARY_DIR "/game --headless --frames 200 --seed 7 --mission 0";
    GameRun a = run_game("", args);
    GameRun b = run_game("", args);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    auto j = nlohmann::json::parse(a.out);
    int state = j["game_state"];
    EXPECT_TRUE(state == 3 || state == 4) << a.out;  // playing, or already decided
    EXPECT_EQ(j["mission_choice"], 0);
    EXPECT_GE(j["player_index"].get<int>(), 0);
    EXPECT_GT(j["mission_frames"].get<int>(), 0);
    EXPECT_FALSE(j["humans"].empty());
}

}  // namespace

namespace {

// Without --dir: the data pack is found from any working directory and the player's files go
// to the player's folder, never into the data pack.
TEST(Headless, WithoutDirTheDataIsFoundAndThePlayersFolderMade) {
    if (!has_data_pack()) GTEST_SKIP() << "needs the data pack";
    std::string tmp = std::string(testing::TempDir()) + "no_dir_" + std::to_string(getpid());
    std::string game = STELLGARD_BINARY_DIR "/game";
    std::string own = tmp + "/xdg/stellgard";
    std::string cd = "mkdir -p " + tmp + "/elsewhere && cd " + tmp + "/elsewhere && env -u STELLGARD_DATA XDG_DATA_HOME=" + tmp + "/xdg";
    struct stat st;
    bool shots_before = stat((game + "/screenshots").c_str(), &st) == 0;
    struct Case {
        const char* what;
        std::string env;
    } cases[] = {
        {"named by STELLGARD_DATA", cd + " STELLGARD_DATA=" + game},
        {"beside the program", cd},
        {"a STELLGARD_DATA without config.dat is passed over", cd + " STELLGARD_DATA=" + tmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -rf " + tmp + "/xdg").c_str());
        GameRun r = run_game(c.env, "--headless --frames 30 --seed 3");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read_all(own + "/config.dat"), read_all(game + "/config.dat"));
        EXPECT_EQ(stat((own + "/screenshots").c_str(), &st), 0);
        EXPECT_EQ(stat((own + "/addon").c_str(), &st), 0);
    }
    // The player's own settings are kept: read from there, not copied over again.
    std::string mine(47, '\0');
    std::ofstream(own + "/config.dat", std::ios::binary) << mine;
    GameRun r = run_game(cases[0].env, "--headless --frames 30 --seed 3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_all(own + "/config.dat"), mine);
    EXPECT_EQ(stat((game + "/screenshots").c_str(), &st) == 0, shots_before);
    std::system(("rm -rf " + tmp).c_str());
}

TEST(Headless, NoDataPackAnywhereNamesTheFoldersAndWhatToDo) {
    struct stat st;
    if (stat(STELLGARD_INSTALL_DATA_DIR "/config.dat", &st) == 0)
        GTEST_SKIP() << "a data pack is installed on this machine";
    // The program alone in a folder, nothing beside it.
    std::string tmp = std::string(testing::TempDir()) + "lone_" + std::to_string(getpid());
    std::system(("mkdir -p " + tmp + "/bin && cp " STELLGARD_BINARY_DIR "/stellgard " + tmp + "/bin/").c_str());
    std::string cmd = "env -u STELLGARD_DATA XDG_DATA_HOME=" + tmp + "/xdg " + tmp + "/bin/stellgard --headless --frames 5 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    for (const std::string& part : {std::string("no data pack found"), tmp + "/bin\n",
                                    tmp + "/bin/game\n", tmp + "/share/stellgard\n",
                                    std::string(STELLGARD_INSTALL_DATA_DIR "\n"),
                                    std::string("use --dir")})
        EXPECT_NE(out.find(part), std::string::npos) << part << " in:\n" << out;
    std::system(("rm -rf " + tmp).c_str());
}

// The frame-time mode runs a window on the virtual clock: the simulation must be the same frame
// for frame as a headless run, and the summary must hold the timed frames and their floor.
// With smooth motion at a cap of 120 pictures a second the virtual clock gives 3.6 pictures
// between each pair of frames, each timed: every picture after the first frame is either a
// frame's own or one of them. Without a cap they follow each other a clock step apart, more
// than the timed ones and all counted.
TEST(Headless, FrameTimeModeKeepsTheSimulationOfAHeadlessRun) {
    if (!has_data_pack()) GTEST_SKIP() << "needs the data pack with its maps";
    // A display of its own: a window shown on the shared one would take the focus from the
    // window walk-throughs running beside it.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xvfb-run";
    std::string tmp = std::string(testing::TempDir()) + "frame_times_" + std::to_string(getpid());
    std::string common = "--dir " STELLGARD_BINARY_DIR "/game --frames 40 --seed 3 --mission 5";
    GameRun plain = run_game("", common + " --headless --dump-digests " + tmp + ".plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    struct Timed {
        const char* options;
        int lowest_between, highest_between;  // pictures between the 39 timed frames
    };
    for (const Timed& t : {Timed{"", 0, 0}, Timed{" --smooth --frame-cap 120", 2 * 39, 4 * 39},
                           Timed{" --smooth", 9 * 39, 30 * 39}}) {
        SCOPED_TRACE(t.options);
        GameRun timed = run_game("xvfb-run -a -s '-screen 0 1280x1024x24'",
                                 common + t.options + " --window --frame-times " + tmp + ".json" +
                                     " --dump-digests " + tmp + ".timed");
        ASSERT_EQ(timed.status, 0) << timed.err;
        std::string timed_digests = read_all(tmp + ".timed");
        EXPECT_EQ(std::count(timed_digests.begin(), timed_digests.end(), '\n'), 40);
        EXPECT_EQ(timed_digests, read_all(tmp + ".plain"));
        auto j = nlohmann::json::parse(read_all(tmp + ".json"));
        EXPECT_EQ(j["frames"], 39);  // the first frame ends the start-up
        EXPECT_GT(j["draw_calls"].get<double>(), 0);
        EXPECT_GT(j["triangles"].get<double>(), 0);
        EXPECT_GT(j["floor"]["median_ms"].get<double>(), 0);
        EXPECT_GT(j["startup_ms"].get<double>(), j["startup_floor_ms"].get<double>());
        EXPECT_GT(j["startup_floor_ms"].get<double>(), 0);
        const int between = j["between_pictures"].get<int>();
        EXPECT_GE(between, t.lowest_between);
        EXPECT_LE(between, t.highest_between);
        EXPECT_EQ(j["pictures"].get<int>(), 39 + between);
        if (between > 0) {
            EXPECT_GT(j["between_picture"]["median_ms"].get<double>(), 0);
        }
    }
    for (const char* ext : {".json", ".timed", ".plain"}) std::remove((tmp + ext).c_str());
}

// The picture digests compare the drawing of two builds: one line per drawn frame, the same
// in two runs, a new picture as the world moves, and the simulation of a headless run.
TEST(Headless, PictureDigestsRepeatFrameForFrame) {
    if (!has_data_pack()) GTEST_SKIP() << "needs the data pack with its maps";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xvfb-run";
    std::string tmp = std::string(testing::TempDir()) + "pictures_" + std::to_string(getpid());
    std::string common = "--dir " STELLGARD_BINARY_DIR "/game --frames 30 --seed 2 --mission 53";
    std::string lines[2];
    for (int pass = 0; pass < 2; pass++) {
        std::string name = tmp + "." + std::to_string(pass);
        GameRun r = run_game("xvfb-run -a -s '-screen 0 1280x1024x24'",
                             common + " --window --nosound --picture-digests " + name +
                                 " --dump-digests " + name + ".state");
        ASSERT_EQ(r.status, 0) << r.err;
        lines[pass] = read_all(name);
        if (pass == 0) {
            GameRun plain = run_game("", common + " --headless --dump-digests " + tmp + ".plain");
            ASSERT_EQ(plain.status, 0) << plain.err;
            EXPECT_EQ(read_all(name + ".state"), read_all(tmp + ".plain"));
        }
        std::remove(name.c_str());
        std::remove((name + ".state").c_str());
    }
    std::remove((tmp + ".plain").c_str());
    EXPECT_EQ(lines[0], lines[1]);
    std::istringstream in(lines[0]);
    std::set<std::string> pictures;
    int frames = 0, frame = 0;
    std::string digest;
    while (in >> frame >> digest) {
        EXPECT_EQ(frame, ++frames);
        EXPECT_EQ(digest.size(), 16u);
        pictures.insert(digest);
    }
    EXPECT_EQ(frames, 30);
    EXPECT_GT(pictures.size(), 20u);  // the view moves: nearly every frame is a new picture
}

}  // namespace

namespace {

// SIGTERM and SIGINT end a run as closing the window does: the frame loop stops, the game
// shuts down in order and a run with a frame limit still reports how it ended.
TEST(Headless, StopSignalsEndTheRunInOrder) {
    const std::string folder = game_folder();
    for (int sig : {SIGTERM, SIGINT}) {
        std::string out_path = std::string(testing::TempDir()) + "signal_out_" + std::to_string(getpid());
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (!freopen(out_path.c_str(), "w", stdout)) _exit(99);
            execl(STELLGARD_BINARY_DIR "/stellgard", "stellgard", "--dir", folder.c_str(), "--headless",
                  "--frames", "2000000000", static_cast<char*>(nullptr));
            _exit(98);
        }
        usleep(500 * 1000);
        kill(pid, sig);
        int status = 0;
        for (int waited = 0; waited < 100 && waitpid(pid, &status, WNOHANG) == 0; ++waited) usleep(100 * 1000);
        if (waitpid(pid, &status, WNOHANG) == 0) {  // still running after ten seconds
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "signal " << sig << " did not end the run";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << sig << ", status " << status;
        std::string out = read_all(out_path);
        std::remove(out_path.c_str());
        auto j = nlohmann::json::parse(out, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << out;
        EXPECT_GT(j["frames"].get<int>(), 0);
        EXPECT_LT(j["frames"].get<int>(), 2000000000);
    }
}

}  // namespace

namespace {

// The replays recorded by playing in the window (tests/replays) end headless in the state the
// recording ended in: the game checks the digest in the file and exits 3 when it differs.
// They are drawn too (--draw-headless), so the menus, the briefing and the HUD they pass
// through are drawn from the states a player reached.
TEST(Headless, ReplaysRecordedInTheWindowEndInTheRecordedState) {
    if (!has_data_pack()) GTEST_SKIP() << "the replays were recorded on the data pack";
    const char* replays[] = {"training_walk", "fight_reload_switch", "menu_wheel_addons_back"};
    for (const char* name : replays) {
        std::string file = std::string(STELLGARD_SOURCE_DIR "/tests/replays/") + name + ".replay";
        GameRun r = run_game("", "--dir " + game_folder() + " --headless --draw-headless --replay " + file);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << name << ": " << r.err;
        ASSERT_FALSE(r.out.empty()) << name;
        EXPECT_GT(nlohmann::json::parse(r.out)["frames"].get<int>(), 400) << name;
    }
}

// Recording and replaying through the program: the same start and commands give the same
// report; a replay cut short is refused with one line and status 1, never a crash.
TEST(Headless, RecordThenReplayAndACutFile) {
    if (!has_data_pack()) GTEST_SKIP() << "needs a mission to play";
    std::string dir = game_folder();
    std::string file = std::string(testing::TempDir()) + "cli_" + std::to_string(getpid()) + ".replay";
    GameRun rec = run_game("", "--dir " + dir + " --headless --frames 300 --mission 2 --record " + file);
    ASSERT_EQ(rec.status, 0) << rec.err;
    GameRun play = run_game("", "--dir " + dir + " --headless --replay " + file);
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.out, rec.out);

    std::string bytes = read_all(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 30);
    GameRun cut = run_game("", "--dir " + dir + " --headless --replay " + file);
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("truncated replay"), std::string::npos) << cut.err;
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
    EXPECT_TRUE(cut.out.empty());

    GameRun both = run_game("", "--dir " + dir + " --headless --replay " + file + " --mission 3");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--replay plays the recorded start"), std::string::npos) << both.err;
    std::remove(file.c_str());
}

}  // namespace

namespace {

// A mission with a fight at each difficulty: normal (given or not) is the same run; easy and
// hard make another fight and say so in the state ("difficulty"); each one recorded plays
// back to the same end, the difficulty taken from the file.
TEST(Headless, DifficultyChangesTheFightAndReplaysKeepIt) {
    if (!has_data_pack()) GTEST_SKIP() << "needs a mission to play";
    const std::string dir = game_folder();
    const std::string run = "--dir " + dir + " --headless --frames 700 --seed 2 --mission 27";
    GameRun plain = run_game("", run);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(run_game("", run + " --difficulty normal").out, plain.out);
    for (const char* level : {"easy", "hard"}) {
        SCOPED_TRACE(level);
        const std::string file = std::string(testing::TempDir()) + "difficulty_" + level + "_" +
                                 std::to_string(getpid()) + ".replay";
        GameRun rec = run_game("", run + " --difficulty " + level + " --record " + file);
        ASSERT_EQ(rec.status, 0) << rec.err;
        // Another fight, not only another digest: the humans and the generator differ.
        auto a = nlohmann::json::parse(rec.out), b = nlohmann::json::parse(plain.out);
        a.erase("digest");
        b.erase("digest");
        EXPECT_NE(a, b);
        GameRun play = run_game("", "--dir " + dir + " --headless --replay " + file);
        EXPECT_EQ(play.status, 0) << play.err;
        EXPECT_EQ(play.out, rec.out);
        std::remove(file.c_str());
    }
}

}  // namespace


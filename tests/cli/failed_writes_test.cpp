// The game and stellgard-tool as a player's machine fails them: a full disk, a full stdout, a
// settings file that cannot be read or was cut short, writers at the same time, a run killed
// part way, relative XDG folders, thousands of add-ons. Each run is a real process; a full
// disk is a cap on the size of the files it writes (RLIMIT_FSIZE), the same EFBIG/ENOSPC
// path a full file system takes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/config_file.h"
#include "core/config.h"

namespace fs = std::filesystem;

namespace {

const std::string BIN = STELLGARD_BINARY_DIR;
const std::string GAME = BIN + "/stellgard";
const std::string TOOL = BIN + "/stellgard-tool";

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lines_with(const std::string& text, const std::string& word) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(word) != std::string::npos) out.push_back(line);
    return out;
}

struct Outcome {
    int status = -1;  // -1: killed (still running at the timeout, or by a signal)
    std::string out, err;
};

class Processes : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sg_writes_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "home");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs cmd through sh in the test's folder, HOME and XDG_DATA_HOME inside it, its stdout
    // and stderr read through pipes. file_cap >= 0 caps the size of every file it writes.
    Outcome run(const std::string& cmd, long long file_cap = -1, int timeout_s = 30) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return Outcome{};
        pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);  // its own group: a timeout ends everything it started
            if (chdir(dir_.c_str()) != 0) _exit(127);
            setenv("HOME", (dir_ / "home").c_str(), 1);
            setenv("XDG_DATA_HOME", (dir_ / "home/share").c_str(), 1);
            unsetenv("STELLGARD_DATA");
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]), close(err[0]), close(out[1]), close(err[1]);
            if (file_cap >= 0) {
                signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails (EFBIG) instead
                rlimit r{rlim_t(file_cap), rlim_t(file_cap)};
                setrlimit(RLIMIT_FSIZE, &r);
            }
            execl("/bin/sh", "sh", "-c", cmd.c_str(), (char*)nullptr);
            _exit(127);
        }
        close(out[1]), close(err[1]);
        Outcome r;
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        std::string* into[2] = {&r.out, &r.err};
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
        int open = 2;
        bool killed = false;
        while (open > 0) {
            if (!killed && std::chrono::steady_clock::now() > end) {
                kill(-pid, SIGKILL);
                killed = true;
                ADD_FAILURE() << "still running after " << timeout_s << " s: " << cmd;
            }
            if (poll(fds, 2, 50) < 0) break;
            for (int i = 0; i < 2; i++) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buf[4096];
                ssize_t n = read(fds[i].fd, buf, sizeof buf);
                if (n > 0) {
                    into[i]->append(buf, size_t(n));
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    open--;
                }
            }
        }
        for (pollfd& f : fds)
            if (f.fd >= 0) close(f.fd);
        int st = 0;
        waitpid(pid, &st, 0);
        if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
        return r;
    }

    // A data pack of the test's own (hard links to the build's, so a change of one file is its
    // own): config.dat, data/, addon/.
    fs::path pack() {
        fs::path p = dir_ / "pack";
        if (!fs::exists(p))
            fs::copy(BIN + "/game", p,
                     fs::copy_options::recursive | fs::copy_options::create_hard_links);
        return p;
    }
    std::string game_at(const fs::path& pack_dir) {
        return "STELLGARD_DATA=" + pack_dir.string() + " " + GAME;
    }
    fs::path player() { return dir_ / "home/share/stellgard"; }

    fs::path dir_;
};

// A map source of a few blocks with one mission on it, for compile.
void write_sources(const fs::path& dir) {
    std::ofstream(dir / "yard.txt") << "texture c concrete.bmp\n"
                                       "floor -10 -10 10 10 c depth=1\n"
                                       "wall -10 -10 10 -10 0 3 c t=0.4\n"
                                       "wall -10 10 10 10 0 3 c t=0.4\n"
                                       "wall -10 -10 -10 10 0 3 c t=0.4\n"
                                       "wall 10 -10 10 10 0 3 c t=0.4\n";
}

}  // namespace

TEST_F(Processes, EveryFailedWriteExitsNonZeroWithOneLine) {
    write_sources(dir_);
    fs::create_directories(dir_ / "out");
    const std::string pack_dir = BIN + "/game";
    const std::string headless = GAME + " --dir " + pack_dir + " --headless --frames 3 --seed 1 ";
    struct Case {
        std::string cmd;
        std::string names;  // what the one line names
    } cases[] = {
        {TOOL + " map " + pack_dir + "/data/map0/temp.bd1 > /dev/full", "the output"},
        {TOOL + " config show " + pack_dir + "/config.dat > /dev/full", "the output"},
        {TOOL + " config " + pack_dir + "/config.dat > /dev/full", "the output"},
        {TOOL + " validate " + pack_dir + "/addon/sample.mif > /dev/full", "the output"},
        {TOOL + " compile yard.txt --out out > /dev/full", "the output"},
        {TOOL + " --version > /dev/full", "the output"},
        {GAME + " --version > /dev/full", "the output"},
        {headless + "> /dev/full", "the output"},
        {headless + "--dump-digests /dev/full > /dev/null", "/dev/full"},
        {headless + "--dump-state /dev/full > /dev/null", "/dev/full"},
        {headless + "--frame-times /dev/full > /dev/null", "/dev/full"},
        {headless + "--record /dev/full > /dev/null", "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        Outcome r = run(c.cmd);
        EXPECT_NE(r.status, 0);
        EXPECT_GT(r.status, 0);  // an exit, not a crash
        std::vector<std::string> said = lines_with(r.err, "cannot write");
        ASSERT_EQ(said.size(), 1u) << r.err;
        EXPECT_NE(said[0].find(c.names), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("No space left on device"), std::string::npos) << said[0];
    }
}

TEST_F(Processes, AFullDiskLeavesTheOldFileWhole) {
    write_sources(dir_);
    fs::create_directories(dir_ / "addon");
    const std::string old = "the player's old file, whole";
    const std::string headless = GAME + " --dir " + BIN + "/game --headless --seed 1 ";
    struct Case {
        std::string cmd;
        std::string file;     // written over
        long long cap;        // bytes the disk still takes
    } cases[] = {
        {TOOL + " compile yard.txt --out addon --bd1 yard.bd1 > /dev/null", "addon/yard.bd1", 200},
        {headless + "--frames 300 --record old.rpl > /dev/null", "old.rpl", 1000},
        {headless + "--frames 20 --dump-state old.jsonl > /dev/null", "old.jsonl", 4000},
        {headless + "--frames 300 --dump-digests old.txt > /dev/null", "old.txt", 1000},
        {TOOL + " config set config.dat sound=1 > /dev/null", "config.dat", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        std::ofstream(dir_ / c.file) << old;
        Outcome r = run(c.cmd, c.cap);
        EXPECT_GT(r.status, 0) << r.err;
        EXPECT_EQ(lines_with(r.err, "cannot write").size(), 1u) << r.err;
        EXPECT_TRUE(slurp(dir_ / c.file) == old) << fs::file_size(dir_ / c.file) << " bytes";
        // Nothing of the failed write left beside it (a lock file is the lock's own).
        for (const auto& e : fs::directory_iterator((dir_ / c.file).parent_path())) {
            std::string n = e.path().filename().string();
            EXPECT_NE(n[0], '.') << n;
        }
    }
}

TEST_F(Processes, ASettingsFileThatCannotBeReadIsAnErrorNeverAReset) {
    const bool root = geteuid() == 0;  // root reads a file of mode 000 anyway
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }},
        {"no permission", [](const fs::path& p) {
             std::ofstream(p) << std::string(47, '\1');
             chmod(p.c_str(), 0);
         }},
    };
    for (const Case& c : cases) {
        if (root && !std::strcmp(c.what, "no permission")) continue;
        SCOPED_TRACE(c.what);
        const fs::path cfg = dir_ / "config.dat";
        fs::remove_all(cfg);
        c.make(cfg);
        Outcome set = run(TOOL + " config set config.dat sound=1", -1, 10);
        EXPECT_EQ(set.status, 1);
        std::vector<std::string> said = lines_with(set.err, "config set: cannot read");
        EXPECT_EQ(said.size(), 1u) << set.err;
        EXPECT_EQ(set.out, "");
        if (fs::is_regular_file(cfg)) {
            EXPECT_EQ(slurp(cfg), std::string(47, '\1'));
        } else if (!std::strcmp(c.what, "a folder")) {
            EXPECT_TRUE(fs::is_directory(cfg / "inside"));
        } else {
            EXPECT_TRUE(fs::is_fifo(cfg));
        }
        EXPECT_EQ(run(TOOL + " config show config.dat", -1, 10).status, 1);

        // The game's own copy in the player's folder: the start stops with the reason instead
        // of playing on the data pack's settings (and the options screen writing over it).
        fs::create_directories(player());
        fs::remove_all(player() / "config.dat");
        c.make(player() / "config.dat");
        Outcome game = run(game_at(BIN + "/game") + " --headless --frames 2", -1, 10);
        EXPECT_EQ(game.status, 1) << game.err;
        EXPECT_NE(game.err.find((player() / "config.dat").string()), std::string::npos)
            << game.err;
        EXPECT_EQ(game.out, "");
        fs::remove_all(player() / "config.dat");
    }
}

// config.dat cut short in the player's folder (an old crash, a full disk at the first start) is
// replaced from the data pack with a warning. The data pack's own file is read as it is: an
// empty one there means every setting 0, and a short copy of a short data pack file is no cut.
TEST_F(Processes, ACutSettingsFileIsReplacedFromTheDataPack) {
    const std::string pack_cfg = slurp(BIN + "/game/config.dat");
    ASSERT_EQ(pack_cfg.size(), 47u);
    struct Case {
        size_t size;           // bytes of the player's file before the start (-1: none)
        bool replaced;
    } cases[] = {{0, true}, {10, true}, {46, true}, {47, false}, {60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        fs::create_directories(player());
        const std::string before(c.size, '\2');
        std::ofstream(player() / "config.dat", std::ios::binary) << before;
        Outcome r = run(game_at(BIN + "/game") + " --headless --frames 2");
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> warned = lines_with(r.err, "replaced by the data pack's");
        EXPECT_EQ(warned.size(), c.replaced ? 1u : 0u) << r.err;
        EXPECT_EQ(slurp(player() / "config.dat"), c.replaced ? pack_cfg : before);
    }
    // The first start copies the data pack's file whole.
    fs::remove_all(player());
    EXPECT_EQ(run(game_at(BIN + "/game") + " --headless --frames 2").status, 0);
    EXPECT_EQ(slurp(player() / "config.dat"), pack_cfg);

    // A data pack with an empty config.dat: --dir plays it as all zero and leaves it empty;
    // without --dir its empty copy in the player's folder is the pack's own bytes, kept.
    const fs::path p = pack();
    fs::remove(p / "config.dat");
    std::ofstream(p / "config.dat").close();
    Outcome dir_run = run(GAME + " --dir " + p.string() + " --headless --frames 2");
    EXPECT_EQ(dir_run.status, 0) << dir_run.err;
    EXPECT_EQ(fs::file_size(p / "config.dat"), 0u);
    fs::remove_all(player());
    Outcome copy_run = run(game_at(p) + " --headless --frames 2");
    EXPECT_EQ(copy_run.status, 0) << copy_run.err;
    EXPECT_EQ(lines_with(copy_run.err, "replaced").size(), 0u) << copy_run.err;
    EXPECT_EQ(fs::file_size(player() / "config.dat"), 0u);
}

TEST_F(Processes, ConfigSetsAtOnceLoseNoChange) {
    std::ofstream(dir_ / "config.dat", std::ios::binary) << std::string(47, '\0');
    // The player's option settings, by the names config show lists them under.
    Outcome shown = run(TOOL + " config show config.dat");
    ASSERT_EQ(shown.status, 0);
    std::vector<std::string> fields;
    for (const char* group : {"\"fields\":{", "\"options\":{"}) {
        size_t at = shown.out.find(group);
        ASSERT_NE(at, std::string::npos) << shown.out;
        at += std::strlen(group);
        std::istringstream in(shown.out.substr(at, shown.out.find('}', at) - at));
        for (std::string item; std::getline(in, item, ',');) {
            std::string name = item.substr(1, item.find('"', 1) - 1);
            if (name.rfind("key_", 0) != 0) fields.push_back(name);  // bindings take key names
        }
    }
    ASSERT_GE(fields.size(), 8u) << shown.out;
    // One writer for each, all at once.
    std::string cmd;
    for (size_t i = 0; i < fields.size(); i++)
        cmd += TOOL + " config set config.dat " + fields[i] + "=" + std::to_string(i + 1) +
               " > /dev/null & ";
    cmd += "wait";
    for (int attempt = 0; attempt < 3; attempt++) {
        Outcome r = run(cmd);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        Outcome after = run(TOOL + " config show config.dat");
        for (size_t i = 0; i < fields.size(); i++)
            EXPECT_NE(after.out.find("\"" + fields[i] + "\":" + std::to_string(i + 1)),
                      std::string::npos)
                << fields[i] << " lost: " << after.out;
        std::ofstream(dir_ / "config.dat", std::ios::binary) << std::string(47, '\0');
    }
}

// The options screen reads, changes and writes config.dat under the same lock as config set:
// a config set while the screen is between its read and its write waits, and neither change
// is lost.
TEST_F(Processes, ConfigSetWaitsForTheOptionsScreensChange) {
    const fs::path cfg = dir_ / "config.dat";
    std::ofstream(cfg, std::ios::binary) << std::string(47, '\0');
    ConfigEdit edit;
    Config c{};
    char error[WRITE_PATH_MAX + 200];
    ASSERT_EQ(begin_config_edit(&edit, cfg.c_str(), &c, error, sizeof error), 1) << error;
    Outcome set;
    std::thread other([&] { set = run(TOOL + " config set config.dat effects=1 > /dev/null"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(slurp(cfg), std::string(47, '\0'));  // still waiting for the lock
    c.sound = 1;
    ASSERT_EQ(finish_config_edit(&edit, c, error, sizeof error), 1) << error;
    other.join();
    EXPECT_EQ(set.status, 0) << set.err;
    Config now{};
    ASSERT_EQ(read_stored_config(cfg.c_str(), &now, error, sizeof error), 1) << error;
    EXPECT_EQ(now.sound, 1);
    EXPECT_EQ(now.effects, 1);
}

TEST_F(Processes, KilledPartWayTheOldFileStays) {
    const std::string old = "the old file, whole";
    const std::string headless = GAME + " --dir " + BIN + "/game --headless --seed 1 --frames 10000000 ";
    struct Case {
        std::string option;
        std::string file;
    } cases[] = {
        {"--dump-state", "old.jsonl"},
        {"--dump-digests", "old.txt"},
        {"--record", "old.rpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::ofstream(dir_ / c.file) << old;
        // Killed once the run has gone on a while (its own files are then well under way).
        Outcome r = run("(" + headless + c.option + " " + c.file + " > /dev/null & pid=$!; " +
                    "sleep 1.5; kill -9 $pid; wait $pid; exit 0)");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(slurp(dir_ / c.file) == old) << fs::file_size(dir_ / c.file) << " bytes";
    }
}

TEST_F(Processes, RelativeXdgFoldersAreIgnored) {
    const fs::path p = pack();
    struct Case {
        const char* value;
        bool warned;
    } cases[] = {{"relative/share", true}, {"./share", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fs::remove_all(dir_ / "home/.local");
        Outcome r = run(std::string("XDG_DATA_HOME='") + c.value + "' " + game_at(p) +
                    " --headless --frames 2");
        EXPECT_EQ(r.status, 0) << r.err;
        // The player's folder is the default one, never inside the data pack or the root.
        EXPECT_TRUE(fs::is_regular_file(dir_ / "home/.local/share/stellgard/config.dat"));
        EXPECT_FALSE(fs::exists(p / "relative"));
        EXPECT_FALSE(fs::exists(p / "share"));
        EXPECT_FALSE(fs::exists(p / "stellgard"));
        EXPECT_EQ(lines_with(r.err, "is not an absolute path; ignored").size(),
                  c.warned ? 1u : 0u)
            << r.err;
    }
}

TEST_F(Processes, AddonsLeftOutAreCountedInOneLineAndNamedWithVerbose) {
    fs::create_directories(player() / "addon");
    const int shipped = [] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(BIN + "/game/addon"))
            n += e.path().extension() == ".mif";
        return n;
    }();
    for (int i = 0; i < 70; i++)
        std::ofstream(player() / "addon" / ("own" + std::to_string(100 + i) + ".mif"))
            << "Own " << i << "\r\nx\r\n";
    std::ofstream(player() / "addon" / (std::string(60, 'L') + ".mif")) << "Long\r\n";
    const int past_cap = shipped + 70 - 64;
    struct Case {
        const char* flags;
        size_t named;
    } cases[] = {{"", 0}, {"--verbose", size_t(past_cap + 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Outcome r = run(game_at(BIN + "/game") + " --headless --frames 2 " + c.flags);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> summary = lines_with(r.err, "add-on missions left out");
        ASSERT_EQ(summary.size(), 1u) << r.err;
        EXPECT_NE(summary[0].find(std::to_string(past_cap + 1) + " add-on missions"),
                  std::string::npos)
            << summary[0];
        EXPECT_NE(summary[0].find(std::to_string(past_cap) + " past the 64"), std::string::npos)
            << summary[0];
        EXPECT_NE(summary[0].find("1 with paths longer"), std::string::npos) << summary[0];
        EXPECT_EQ(lines_with(r.err, "add-on addon/").size(), c.named) << r.err;
    }
}

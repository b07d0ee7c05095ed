// The message box the game shows before it ends: what it says, and that a stop signal (a
// shutdown, `kill`) closes it instead of leaving the game waiting for a click nobody gives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/window.h"

extern char** environ;

namespace {

// Waits up to `seconds` for the child; its wait status, or -1 while it still runs.
int wait_for(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

// Whether `parent` has a child process (SDL forks one to draw its message box).
bool has_child(pid_t parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after the last ')'.
        size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long ppid = 0;
        if (rest >> state >> ppid && ppid == parent) return true;
    }
    return false;
}

}  // namespace

// A missing add-on at the start: the box is up (no window manager to close it, no click),
// SIGTERM arrives, the game is gone at once, ended by the signal, and so is the box (SDL
// shows it from a process of its own: this test takes the orphans in to see them end).
TEST(MessageBox, StopSignalClosesTheBox) {
    if (!display_available()) GTEST_SKIP() << "needs a display";
    struct stat st;
    const std::string game = STELLGARD_BINARY_DIR "/game";
    if (stat((game + "/config.dat").c_str(), &st) != 0) GTEST_SKIP() << "needs the data pack";
    const std::string program = STELLGARD_BINARY_DIR "/stellgard";
    const std::string xdg = std::string(testing::TempDir()) + "box_xdg_" + std::to_string(getpid());
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const char* argv[] = {program.c_str(), "--dir",     game.c_str(), "--window", "--nosound",
                          "--addon",       "addon/no_such_addon.mif", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &quiet, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    // The box is up once the game has its child (a slow start-up may take a while); the game
    // waits for it and does not end by itself.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!has_child(pid) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(has_child(pid)) << "no box came up";
    EXPECT_EQ(wait_for(pid, 1.0), -1) << "the game ended without waiting for the box";
    kill(pid, SIGTERM);
    int status = wait_for(pid, 5.0);
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the box kept the game after SIGTERM";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    // Every process the game left (the box's) ends too: waitpid runs out of children.
    until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    pid_t left = 0;
    while ((left = waitpid(-1, &status, WNOHANG)) >= 0 && std::chrono::steady_clock::now() < until)
        if (left == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LT(left, 0) << "a process of the game outlived it";
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

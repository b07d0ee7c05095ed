// Files written whole or not at all, on the faults a player's disk can have.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/file_write.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, so comparing with non-empty text also fails
// when the file is gone.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Entries of dir other than the ones named (no temporary file may stay behind).
std::vector<std::string> others(const fs::path& dir, const std::vector<std::string>& known) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads keep the walk from throwing; an error ends the loop and returns
    // what was gathered so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        bool listed = false;
        for (const std::string& k : known) listed = listed || k == n;
        if (!listed) out.push_back(n);
    }
    return out;
}

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // An id can come round again, hence the remove_all before the folder is made.
        dir_ = fs::temp_directory_path() / ("sg_write_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "ro");
    }
    void TearDown() override {
        // The simulated full disk is set by a free call, not on a writer, so it is switched off
        // here even when a test stopped early.
        file_write_fail_after(-1);
        // Without write permission on the folder, a user other than root could not delete an entry
        // left inside it.
        chmod((dir_ / "ro").c_str(), 0755);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(FileWrite, WholeOrNothingOnEveryFault) {
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    std::ofstream(dir_ / "old.png") << "the old picture";
    fs::create_directories(dir_ / "folder.png");
    mkfifo((dir_ / "nobody.fifo").c_str(), 0644);
    const bool root = geteuid() == 0;  // root writes into read-only folders anyway
    chmod((dir_ / "ro").c_str(), 0555);
    struct Case {
        std::string path;
        long long fail_after;  // bytes before the disk is full (-1 never)
        bool ok;
        int error;
        std::string old;       // what the file held before and must still hold on a failure
    } cases[] = {
        {(dir_ / "good.png").string(), -1, true, 0, ""},
        {(dir_ / "full.png").string(), 0, false, ENOSPC, ""},
        {(dir_ / "old.png").string(), 200000, false, ENOSPC, "the old picture"},
        {(dir_ / "missing" / "x.png").string(), -1, false, ENOENT, ""},
        {(dir_ / "plain" / "x.png").string(), -1, false, ENOTDIR, ""},
        {(dir_ / "ro" / "x.png").string(), -1, root, root ? 0 : EACCES, ""},
        {(dir_ / "folder.png").string(), -1, false, EISDIR, ""},
        {"/dev/full", -1, false, ENOSPC, ""},
        {(dir_ / "nobody.fifo").string(), -1, false, ENXIO, ""},  // refused, not waited on
    };
    // Larger than the 200000 byte limit of the old.png case, so that write breaks off part way,
    // while the limit of 0 in the full.png case allows no byte at all.
    const std::string bytes(300000, 'p');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        file_write_fail_after(c.fail_after);
        // Cleared so that the value compared below can only have been set during this case.
        errno = 0;
        char reason[WRITE_PATH_MAX + 100] = {};
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(write_whole_file(c.path.c_str(), bytes.data(), bytes.size(), reason,
                                   sizeof reason),
                  c.ok);
        // A plain blocking open of a FIFO for writing waits for a reader; the bound checks that
        // the refusal comes promptly.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        file_write_fail_after(-1);
        std::error_code ec;
        if (c.ok) {
            EXPECT_EQ(fs::file_size(c.path, ec), bytes.size());
        } else {
            EXPECT_EQ(errno, c.error);
            // rfind with position 0 can match only at the very start, so a result of 0 means the
            // reason begins with this prefix, path included.
            EXPECT_EQ(std::string(reason).rfind("cannot write " + c.path + ": ", 0), 0u) << reason;
            // For the unread FIFO the reason has its own wording; the other failures carry the
            // system's text for the errno.
            const char* says = c.error == ENXIO ? "a FIFO that nothing reads" : std::strerror(c.error);
            EXPECT_NE(std::string(reason).find(says), std::string::npos) << reason;
            // Three outcomes: old.png must keep its text, a path that is absent or a regular file
            // must not exist afterwards, and the folder, the device and the FIFO, which were there
            // before, are left out of the check.
            if (!c.old.empty()) EXPECT_EQ(slurp(c.path), c.old);
            else if (fs::is_regular_file(fs::symlink_status(c.path, ec)) || !fs::exists(c.path, ec))
                EXPECT_FALSE(fs::exists(c.path, ec));  // no cut or empty file
        }
    }
    // full.png is not in the list, so a partial target is caught here as well as a stray temporary
    // file.
    EXPECT_EQ(others(dir_, {"plain", "old.png", "folder.png", "nobody.fifo", "ro", "good.png"}),
              std::vector<std::string>{});
    EXPECT_EQ(others(dir_ / "ro", root ? std::vector<std::string>{"x.png"}
                                       : std::vector<std::string>{}),
              std::vector<std::string>{});
}

TEST_F(FileWrite, ReplacingKeepsTheFilesModeAndTheLinkToIt) {
    std::ofstream(dir_ / "real.cfg") << "old";
    // A mode narrower than new files usually get, so a replacement created with default
    // permissions would show in the check below.
    chmod((dir_ / "real.cfg").c_str(), 0600);
    fs::create_symlink(dir_ / "real.cfg", dir_ / "link.cfg");
    // Written through the link: the link itself must survive and the file it points to must get
    // the new bytes. The length 3 leaves out the terminating zero.
    ASSERT_TRUE(write_whole_file((dir_ / "link.cfg").c_str(), "new", 3));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.cfg"));
    EXPECT_EQ(slurp(dir_ / "real.cfg"), "new");
    struct stat st{};
    ASSERT_EQ(stat((dir_ / "real.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileWrite, AFifoWithAReaderAndAStreamOfPrintfs) {
    const fs::path fifo = dir_ / "reader.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string got;
    // Opening a FIFO for reading blocks until a writer opens it, so the reader needs a thread of
    // its own.
    std::thread reader([&] {
        int fd = open(fifo.c_str(), O_RDONLY);
        char buf[256];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) got.append(buf, size_t(n));
        close(fd);
    });
    FileWriter w;
    // The reader may not have opened yet: the open is tried until it has.
    bool open = false;
    // At most 500 tries with 5 ms between them, about 2.5 s, before the test gives up.
    for (int i = 0; i < 500 && !open; i++) {
        open = file_writer_open(&w, fifo.c_str());
        if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(open);
    for (int i = 0; i < 3; i++) std::fprintf(w.stream, "line %d\n", i);
    // The commit has to come before the join: the reader's loop ends only when read returns 0,
    // which needs the writing end closed.
    EXPECT_TRUE(file_writer_commit(&w));
    reader.join();
    EXPECT_EQ(got, "line 0\nline 1\nline 2\n");
    EXPECT_TRUE(fs::is_fifo(fifo));  // written in place, not replaced
}

// Writers of one file at once each get a temporary name of their own: every result is one
// whole file, never a mix or a cut one.
TEST_F(FileWrite, WritersAtOnceNeverShareATemporaryFile) {
    const fs::path target = dir_ / "shared.dat";
    std::vector<std::thread> writers;
    std::atomic<int> failed{0};
    for (int t = 0; t < 8; t++)
        writers.emplace_back([&, t] {
            // Length and letter both follow from t, so the size tells which writer won: 100003
            // bytes must all be 'd'. A mix of two writers can't pass.
            std::string bytes(100000 + t, char('a' + t));
            for (int i = 0; i < 20; i++)
                if (!write_whole_file(target.c_str(), bytes.data(), bytes.size())) failed++;
        });
    for (std::thread& w : writers) w.join();
    EXPECT_EQ(failed.load(), 0);
    std::string last = slurp(target);
    ASSERT_GE(last.size(), 100000u);
    // The size check above keeps this unsigned subtraction from wrapping round.
    const size_t t = last.size() - 100000;
    EXPECT_EQ(last, std::string(100000 + t, char('a' + t)));
    EXPECT_EQ(others(dir_, {"ro", "shared.dat"}), std::vector<std::string>{});
}

// A writer killed part way (SIGKILL: nothing of it runs any more) leaves the old file whole.
TEST_F(FileWrite, KilledPartWayTheOldFileStays) {
    const fs::path target = dir_ / "replay.rpl";
    std::ofstream(target) << "the old recording";
    // The child uses this pipe to tell the parent that it is part way through.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileWriter w;
        // _exit, unlike exit, skips the exit handlers and stdio buffers the child copied from the
        // test process.
        if (!file_writer_open(&w, target.c_str())) _exit(1);
        std::string chunk(1 << 16, 'n');
        for (int i = 0;; i++) {
            std::fwrite(chunk.data(), 1, chunk.size(), w.stream);
            // Moves the chunk out of the stdio buffer into the file, so that real data has been
            // written when the kill comes.
            std::fflush(w.stream);
            // Signals after the fifth chunk, 5 x 65536 = 327680 bytes; the loop then goes on
            // without ever committing.
            if (i == 4 && write(ready[1], "x", 1) != 1) _exit(1);
            usleep(1000);
        }
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);  // part of the new file is on disk
    kill(child, SIGKILL);
    int st = 0;
    // Waits until the child is really gone before the target is read, and collects its status.
    waitpid(child, &st, 0);
    close(ready[0]);
    close(ready[1]);
    // Tells death by the signal from an early _exit(1), which would prove nothing about the kill.
    EXPECT_TRUE(WIFSIGNALED(st));
    EXPECT_EQ(slurp(target), "the old recording");
}

TEST_F(FileWrite, TheLockMakesASecondWriterWait) {
    const fs::path target = dir_ / "config.dat";
    FileLock first, second;
    ASSERT_TRUE(lock_beside(target.c_str(), &first));
    char reason[WRITE_PATH_MAX + 100] = {};
    auto start = std::chrono::steady_clock::now();
    // Both locks belong to one process, so the lock must also exclude a second holder within the
    // same program. The attempt gives up after its 100 ms.
    EXPECT_FALSE(lock_beside(target.c_str(), &second, 100, reason, sizeof reason));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_NE(std::string(reason).find("another program holds its lock"), std::string::npos)
        << reason;
    // Releases the first lock after about 50 ms, well inside the 2000 ms the second attempt may
    // wait, so that attempt must succeed by waiting.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        unlock_beside(&first);
    });
    EXPECT_TRUE(lock_beside(target.c_str(), &second, 2000));
    later.join();
    unlock_beside(&second);
}

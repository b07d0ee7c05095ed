// Files written whole or not at all, on the faults a player's disk can have.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_write.h"

namespace fs = std::filesystem;

TEST(WriteWholeFile, WholeOrNothingOnEveryFault) {
    const fs::path dir = fs::temp_directory_path() / ("sg_write_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "ro");
    std::ofstream(dir / "plain") << "a file, not a folder";
    // A full disk: the temporary file is /dev/full, where every write fails with ENOSPC.
    fs::create_symlink("/dev/full", dir / "full.png.part");
    const bool root = geteuid() == 0;  // root writes into read-only folders anyway
    chmod((dir / "ro").c_str(), 0555);
    struct Case {
        std::string path;
        bool ok;
        int error;
    } cases[] = {
        {(dir / "good.png").string(), true, 0},
        {(dir / "full.png").string(), false, ENOSPC},
        {(dir / "missing" / "x.png").string(), false, ENOENT},
        {(dir / "plain" / "x.png").string(), false, ENOTDIR},
        {(dir / "ro" / "x.png").string(), root, root ? 0 : EACCES},
    };
    const std::string bytes(300000, 'p');
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_EQ(write_whole_file(c.path.c_str(), bytes.data(), bytes.size()), c.ok) << c.path;
        std::error_code ec;
        if (c.ok) {
            EXPECT_EQ(fs::file_size(c.path, ec), bytes.size()) << c.path;
        } else {
            EXPECT_EQ(errno, c.error) << c.path;
            EXPECT_FALSE(fs::exists(c.path, ec)) << c.path;  // no cut or empty file
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(c.path + ".part", ec))) << c.path;
    }
    chmod((dir / "ro").c_str(), 0755);
    fs::remove_all(dir);
}

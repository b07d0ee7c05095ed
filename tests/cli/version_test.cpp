// The three programs name their version, and the tool answers a bad command line with its
// usage and status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    int status;
    std::string out;
};

// Runs a program of the build with stderr joined to stdout.
ProgramRun run(const std::string& program, const std::string& args) {
    std::string cmd = std::string(STELLGARD_BINARY_DIR) + "/" + program + " " + args + " 2>&1";
    ProgramRun r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(Programs, VersionOptionPrintsNameAndVersion) {
    for (const char* program : {"stellgard", "stellgard-tool", "stellgard-datagen"}) {
        SCOPED_TRACE(program);
        ProgramRun r = run(program, "--version");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, std::string(program) + " " STELLGARD_VERSION "\n");
    }
}

TEST(Programs, ToolWithoutAKnownSubcommandPrintsUsageAndExits2) {
    struct Case {
        const char* args;
        int status;
        const char* out_part;
    } cases[] = {
        {"frobnicate", 2, "unknown subcommand: frobnicate"},
        {"", 2, "Subcommands:"},
        {"--frobnicate", 2, "Subcommands:"},
        {"--help", 0, "Subcommands:"},
        // a subcommand's own error is that subcommand's, not the top-level usage
        {"map", 106, "file is required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = run("stellgard-tool", c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.out_part), std::string::npos) << r.out;
    }
}

}  // namespace

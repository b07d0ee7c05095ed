// stellgard-tool: reads the game's files and prints what the game makes of them, as JSON.
#include "core/file_write.h"
#include "tool.h"

#include "core/text_convert.h"

#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

// One entry per subcommand; a subcommand file adds itself with a single line here.
#define TOOL_COMMANDS(X) \
    X(map)               \
    X(query)             \
    X(points)            \
    X(config)            \
    X(sim)               \
    X(compile)           \
    X(mif)               \
    X(validate)          \
    X(autoplay)

#define TOOL_DECLARE(name) void add_##name##_command(CLI::App& app, int* status);
TOOL_COMMANDS(TOOL_DECLARE)

void print_json(const nlohmann::json& doc) {
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

std::string enter_directory_of(const std::string& file) {
    std::filesystem::path p(file);
    std::filesystem::path dir = p.parent_path();
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", dir.c_str());
        return "";
    }
    return p.filename().string();
}

std::string program_beside_this(const char* name, const char* installed_dir) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path beside = self.parent_path() / name;
    if (!ec && std::filesystem::exists(beside, ec)) return beside.string();
    std::filesystem::path installed = std::filesystem::path(installed_dir) / name;
    if (installed_dir[0] && std::filesystem::exists(installed, ec)) return installed.string();
    return name;
}

nlohmann::json game_text(const char* text) {
    std::string s(text ? text : "");
    if (is_valid_utf8(s.data(), s.size())) return s;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd != (iconv_t)-1) {
        std::string out(s.size() * 4 + 4, '\0');
        char* in = s.data();
        size_t in_left = s.size();
        char* o = out.data();
        size_t out_left = out.size();
        size_t r = iconv(cd, &in, &in_left, &o, &out_left);
        iconv_close(cd);
        if (r != (size_t)-1 && in_left == 0) {
            out.resize(out.size() - out_left);
            return out;
        }
    }
    return s;  // dumped with undecodable bytes replaced
}

int main(int argc, char** argv) {
    CLI::App app{"Reads Stellgard's game files and prints them as JSON."};
    app.name("stellgard-tool");
    app.set_version_flag("--version", "stellgard-tool " STELLGARD_VERSION);
    app.require_subcommand(1);
    int status = 0;
#define TOOL_ADD(name) add_##name##_command(app, &status);
    TOOL_COMMANDS(TOOL_ADD)
    // Whatever a command meets (a bad file name, a value beyond a number's range, memory) ends
    // it with one line naming the problem and the error status, never an abort.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // No subcommand, or one that does not exist: the usage, and the status of a bad
        // command line. Errors inside a subcommand keep their own report.
        if (e.get_exit_code() != 0 && app.get_subcommands().empty()) {
            if (argc > 1 && argv[1][0] != '-')
                std::fprintf(stderr, "stellgard-tool: unknown subcommand: %s\n", argv[1]);
            else
                std::fprintf(stderr, "stellgard-tool: %s\n", e.what());
            std::fputs(app.help().c_str(), stderr);
            return 2;
        }
        // --help and --version print here, through stdio like every other output, so that a
        // failed write is seen with its reason.
        std::ostringstream out, err;
        int code = app.exit(e, out, err);
        std::fputs(out.str().c_str(), stdout);
        std::fputs(err.str().c_str(), stderr);
        if (!stdout_written("stellgard-tool")) return code ? code : 1;
        // The autoplayer's scripts tell a bad command line by status 2, as the game's own.
        for (const CLI::App* sub : app.get_subcommands())
            if (code != 0 && sub->get_name() == "autoplay") return 2;
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stellgard-tool: %s\n", e.what());
        return 1;
    }
    // Output that never reached its file is a failure, whatever the command found.
    if (!stdout_written("stellgard-tool")) return status ? status : 1;
    return status;
}

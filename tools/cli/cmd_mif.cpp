// mif FILE.mif: the add-on mission file as the game reads it.
// validate FILE.mif: loads everything the add-on names and lists what is missing or broken;
// the loading is the game's own, run by stellgard-tool-media (tools/tool-media).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "mission/addon_file.h"
#include "tool.h"

namespace fs = std::filesystem;

// Enters the game folder of an add-on file (the folder above its "addon" folder, or the one
// given) and returns the file's path inside it, or "" when that is not possible.
static std::string enter_game_folder(const std::string& file, const std::string& dir) {
    // Both paths are made absolute before the current directory changes, because a relative path
    // given by the user counts from the starting folder.
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    // Without a given folder, two steps up are taken: /g/addon/x.mif gives /g, and the returned
    // path is then addon/x.mif.
    fs::path game = dir.empty() ? abs.parent_path().parent_path() : fs::absolute(dir, ec);
    fs::current_path(game, ec);
    if (ec) {
        std::fprintf(stderr, "cannot enter %s\n", game.c_str());
        return "";
    }
    fs::path rel = fs::relative(abs, fs::current_path(), ec);
    // A relative path that begins with .. leads out of the game folder, which can happen when the
    // folder was given explicitly.
    if (ec || rel.empty() || *rel.begin() == "..") {
        std::fprintf(stderr, "%s is not inside the game folder %s\n", file.c_str(), game.c_str());
        return "";
    }
    return rel.string();
}

// Bit 0 of flags is printed as extra_collision and bit 1 as dark_mission, so flags 2 gives 0 and
// 1. A leading exclamation mark in article or image_2 means that none is named and prints as null.
static nlohmann::json mission_json(const AddonMission& m) {
    return {{"lines_read", m.lines_read},
            {"name", game_text(m.name)},
            {"title", game_text(m.title)},
            {"map", game_text(m.map_path)},
            {"points", game_text(m.point_path)},
            {"sky_number", m.sky_number},
            {"flags", m.flags},
            {"extra_collision", m.flags & 1},
            {"dark_mission", (m.flags >> 1) & 1},
            {"article", m.article[0] == '!' ? nlohmann::json() : game_text(m.article)},
            {"image_1", game_text(m.image_1)},
            {"image_2", m.image_2[0] == '!' ? nlohmann::json() : game_text(m.image_2)},
            {"briefing", game_text(m.text)}};
}

void add_mif_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("mif", "Print an add-on mission file (.mif) as the game reads it");
    auto file = std::make_shared<std::string>();
    auto dir = std::make_shared<std::string>();
    cmd->add_option("file", *file, "add-on mission file")->required();
    cmd->add_option("--dir", *dir, "game folder (default: the folder above the file's folder)");
    cmd->callback([file, dir, status] {
        std::string rel = enter_game_folder(*file, *dir);
        AddonMission m;
        // An empty path means the folder could not be entered, and the test order then keeps the
        // reader from being called.
        if (rel.empty() || !read_addon_mission_file(rel.c_str(), &m)) {
            std::fprintf(stderr, "briefing data open failed\n");
            *status = 1;
            return;
        }
        print_json(mission_json(m));
    });
}

void add_validate_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("validate", "Check that everything an add-on mission names loads");
    auto file = std::make_shared<std::string>();
    auto dir = std::make_shared<std::string>();
    cmd->add_option("file", *file, "add-on mission file")->required();
    cmd->add_option("--dir", *dir, "game folder (default: the folder above the file's folder)");
    cmd->callback([file, dir, status] {
        std::string rel = enter_game_folder(*file, *dir);
        // The rest runs in the program that loads pictures and sounds: it reports and ends
        // as this command does, in the game folder entered here.
        std::string media = program_beside_this("stellgard-tool-media", STELLGARD_TOOL_MEDIA_DIR);
        std::fflush(stdout);
        std::fflush(stderr);
        execl(media.c_str(), "stellgard-tool-media", "validate", file->c_str(), rel.c_str(),
              dir->empty() ? "1" : "0", static_cast<char*>(nullptr));
        std::fprintf(stderr, "stellgard-tool validate: cannot run %s: %s\n", media.c_str(),
                     std::strerror(errno));
        *status = 1;
    });
}

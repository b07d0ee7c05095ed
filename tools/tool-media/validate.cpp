// stellgard-tool-media: the commands of stellgard-tool that load pictures, sounds or fonts
// through the game's own loaders, run by stellgard-tool (which parses the command line and
// enters the game folder first) so that the tool itself stays on the simulation.
//   stellgard-tool-media validate FILE NAME BESIDE
// validate: loads everything the add-on names and lists what is missing or broken. FILE is
// the file as the command line gave it, NAME its path inside the game folder (the current
// folder; empty when it is not inside one), BESIDE 1 when the folder was not given (an
// add-on in the player's folder is then read beside the data pack).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/human.h"
#include "actors/items.h"
#include "addon_checks.h"
#include "app/front_feedback.h"
#include "authoring/compile.h"
#include "core/file_read.h"
#include "core/file_write.h"
#include "core/path_resolve.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/block_map.h"
#include "map/points.h"
#include "platform/game_folders.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/xfile.h"
#include "screens/briefing.h"
#include "screens/front.h"

namespace fs = std::filesystem;

// An add-on in the player's folder names its files as the game reads them there: from the
// data pack the game finds first, then from the player's folder. The data pack becomes the
// current folder, the player's the second one. Nothing changes for another folder or when no
// data pack is found.
static void read_beside_the_data_pack() {
    std::error_code ec;
    fs::path own = fs::current_path(ec);
    char player[FOLDER_PATH_MAX];
    player_folder_location(player, sizeof player);
    if (ec || !player[0] || fs::weakly_canonical(player, ec) != fs::weakly_canonical(own, ec)) return;
    if (!find_data_folder(nullptr)) return;
    fs::path pack = fs::weakly_canonical(folders.data, ec);
    if (ec || pack == fs::weakly_canonical(own, ec)) return;
    fs::current_path(pack, ec);
    if (ec) {
        fs::current_path(own, ec);
        return;
    }
    set_second_game_folder(own.c_str());
}

static bool file_opens(const char* path) { return is_regular_game_file(path); }

// Splits at the last backslash or slash into directory (with the separator) and name.
static void split(const std::string& path, std::string* dir, std::string* name) {
    size_t cut = path.find_last_of("\\/");
    *dir = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    *name = cut == std::string::npos ? path : path.substr(cut + 1);
}

static bool is_reference(int kind, int param) {
    switch (kind) {
    case POINT_HUMAN: case POINT_HUMAN_NO_SECOND: case POINT_PATH_FORK: case POINT_EVENT_DEAD:
    case POINT_EVENT_ARRIVE: case POINT_EVENT_RELEASE: case POINT_EVENT_ARTICLE_BROKEN:
    case POINT_EVENT_CASE: case POINT_EVENT_TEAM_ZERO:
        return true;
    case POINT_PATH: case POINT_EVENT_SUCCESS: case POINT_EVENT_FAILURE: case POINT_EVENT_WAIT:
    case POINT_EVENT_MESSAGE:
        return param == 2;
    default: return false;
    }
}

static void check_points(const std::string& path, std::vector<std::string>* problems,
                         std::vector<PointRecord>* points) {
    std::vector<uint8_t> bytes;
    FileRead read = read_game_file(path.c_str(), MAX_TEXT_FILE_BYTES, &bytes);
    if (read == FileRead::Missing || read == FileRead::NotRegular) {
        problems->push_back("point file " + path + " is missing");
        return;
    }
    if (read != FileRead::Ok) {
        problems->push_back("point file " + path + " " + file_read_reason(read));
        return;
    }
    int16_t count = 0;
    std::vector<PointRecord> rec;
    if (bytes.size() >= 2) std::memcpy(&count, bytes.data(), 2);
    if (count > 0) {
        rec.resize(count > MAX_POINTS ? MAX_POINTS : count);
        size_t got = std::min(rec.size(), (bytes.size() - 2) / sizeof(PointRecord));
        if (got) std::memcpy(rec.data(), bytes.data() + 2, got * sizeof(PointRecord));
        if (got < rec.size()) {
            problems->push_back("point file " + path + " holds " + std::to_string(got) +
                                " of its " + std::to_string(rec.size()) + " points");
            rec.resize(got);
        }
    }
    auto numbered = [&](int number) {
        for (size_t j = 0; j < rec.size(); ++j)
            if (rec[j].number == number) return static_cast<int>(j);
        return -1;
    };
    bool player = false;
    char msg[200];
    for (size_t i = 0; i < rec.size(); ++i) {
        const PointRecord& p = rec[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.angle)) {
            std::snprintf(msg, sizeof msg, "point %zu: a position or angle that is not a finite number", i);
            problems->push_back(msg);
        }
        int params[2] = {p.param1, p.param2};
        for (int k = 0; k < 2; ++k) {
            if (!is_reference(p.kind, k + 1) || params[k] == -1) continue;
            if (numbered(params[k]) < 0) {
                std::snprintf(msg, sizeof msg, "point %zu (kind %d): param%d %d refers to no point",
                              i, p.kind, k + 1, params[k]);
                problems->push_back(msg);
            }
        }
        if (p.kind == POINT_HUMAN || p.kind == POINT_HUMAN_NO_SECOND) {
            int setup = numbered(p.param1);
            if (setup >= 0 && (rec[setup].kind != POINT_HUMAN_SETUP || rec[setup].param1 < 0 ||
                               rec[setup].param1 >= HUMAN_TYPE_COUNT)) {
                std::snprintf(msg, sizeof msg, "point %zu: human setup point %d is not a setup of a known type",
                              i, setup);
                problems->push_back(msg);
            }
            if (p.number == 0) player = true;
        }
        if ((p.kind == POINT_WEAPON && (p.param1 < 0 || p.param1 >= WEAPON_COUNT)) ||
            (p.kind == POINT_RANDOM_WEAPON && (p.param1 < 0 || p.param1 >= WEAPON_COUNT || p.param2 < 0 ||
                             p.param2 >= WEAPON_COUNT))) {
            std::snprintf(msg, sizeof msg, "point %zu: weapon id outside 0..22", i);
            problems->push_back(msg);
        }
        if (p.kind == POINT_ARTICLE && (p.param1 < 0 || p.param1 >= ARTICLE_TYPE_COUNT)) {
            std::snprintf(msg, sizeof msg, "point %zu: article kind %d outside 0..12", i, p.param1);
            problems->push_back(msg);
        }
        if (p.kind == POINT_EVENT_MESSAGE && (p.param1 < 0 || p.param1 > 15)) {
            std::snprintf(msg, sizeof msg, "point %zu: message number %d outside 0..15", i, p.param1);
            problems->push_back(msg);
        }
    }
    if (!player) problems->push_back("no human spawn point numbered 0: the mission has no player");
    *points = rec;
}

static bool map_and_starts_finite(const std::vector<PointRecord>& points) {
    for (int i = 0; i < loaded_map.block_count; ++i)
        for (int k = 0; k < 8; ++k) {
            const Block& b = loaded_map.blocks[i];
            if (!std::isfinite(b.corner_x[k]) || !std::isfinite(b.corner_y[k]) ||
                !std::isfinite(b.corner_z[k]))
                return false;
        }
    for (const PointRecord& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// Where a human of the mission can leave the world: worth a warning, not a failure.
static void check_ways_out(const std::vector<PointRecord>& points, std::vector<std::string>* warnings) {
    CompiledMap map;
    map.blocks.assign(loaded_map.blocks, loaded_map.blocks + loaded_map.block_count);
    CompiledMission mission;
    mission.points = points;
    EnclosureProof proof = prove_enclosure(map, mission_starts(mission));
    if (!proof.complete) warnings->push_back(enclosure_unproven_text("the mission"));
    for (const WayOut& w : proof.ways_out) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "a human can leave the world at %.1f %.1f %.1f, next to block %d",
                      w.at.x, w.at.y, w.at.z, w.block);
        warnings->push_back(msg);
    }
}

static void check_image(const char* what, const char* path, std::vector<std::string>* problems) {
    if (!file_opens(path)) {
        problems->push_back(std::string(what) + " " + path + " is missing");
        return;
    }
    if (!load_texture(TEX_ADDON_ARTICLE, path)) problems->push_back(std::string(what) + " " + path + " does not load");
    release_texture(TEX_ADDON_ARTICLE);
}

// What the game cuts short or cannot show: the name (31 characters), the briefing (799), and a
// sky number it has no sky for (0 is none, 1 to 5 the skies). A file name the list cannot hold
// and longer lines 2 to 9 are problems (check_list_entry, check_line_lengths).
static void check_lengths(const std::string& mif_path, const AddonMission& m,
                          std::vector<std::string>* warnings) {
    std::vector<uint8_t> bytes;
    FILE* f = read_game_file_stream(mif_path.c_str(), MAX_TEXT_FILE_BYTES, &bytes);
    if (!f) return;
    std::string line;
    int number = 0;
    size_t text_size = 0;
    for (int c = std::fgetc(f);; c = std::fgetc(f)) {
        if (c != EOF && c != '\n') {
            line += char(c);
            continue;
        }
        if (c == EOF && line.empty()) break;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Longer lines 2 to 9 are split, a problem named by check_line_lengths.
        size_t limit = 31;
        if (number == 1 && line.size() > limit)
            warnings->push_back("line " + std::to_string(number) + " has " + std::to_string(line.size()) +
                                " characters; the game keeps the first " + std::to_string(limit));
        if (number > 9) text_size += line.size() + 1;
        line.clear();
        if (c == EOF) break;
    }
    std::fclose(f);
    if (text_size > 799)
        warnings->push_back("the briefing has " + std::to_string(text_size) +
                            " characters; the game shows the first 799");
    if (m.lines_read >= 5 && (m.sky_number < 0 || m.sky_number > 5))
        warnings->push_back("sky number " + std::to_string(m.sky_number) +
                            " is outside 0..5: the game has no such sky");
}

static void validate(const std::string& mif_path, std::vector<std::string>* problems,
                     std::vector<std::string>* warnings) {
    AddonMission m;
    if (!read_addon_mission_file(mif_path.c_str(), &m)) {
        problems->push_back("briefing data open failed: " + mif_path);
        return;
    }
    check_lengths(mif_path, m, warnings);
    check_list_entry(mif_path, problems);
    // Split lines move every later value: what the game would then read is no use to check.
    if (check_line_lengths("add-on file", mif_path.c_str(), 9, problems)) return;
    if (m.lines_read < 9)
        problems->push_back("the file ends at line " + std::to_string(m.lines_read) +
                            "; nine lines are needed before the briefing text");
    if (m.lines_read >= 3) {
        if (!file_opens(m.map_path)) {
            problems->push_back(std::string("block map ") + m.map_path + " is missing");
        } else {
            std::string dir, name;
            split(m.map_path, &dir, &name);
            load_block_map(dir.c_str(), name.c_str());
            for (int t = 0; t < BLOCK_TEXTURES; ++t) {
                const char* tex = loaded_map.texture_names[t];
                if (tex[0] && !texture_loaded(t))
                    problems->push_back("block texture " + std::to_string(t) + " (" + dir + tex +
                                        ") does not load");
            }
            if (loaded_map.block_count == 0) problems->push_back(std::string("block map ") + m.map_path + " has no blocks");
            check_block_geometry(m.map_path, problems);
        }
    }
    std::vector<PointRecord> points;
    if (m.lines_read >= 4) {
        check_points(m.point_path, problems, &points);
        check_message_file(m.point_path, problems, warnings);
    }
    // The search for ways out walks the space between the blocks and the humans' starts: a
    // corner or a start that is not a finite number (a problem reported above) has none.
    if (loaded_map.block_count > 0 && !points.empty() && map_and_starts_finite(points))
        check_ways_out(points, warnings);
    if (m.lines_read >= 7 && m.article[0] != '!') {
        std::vector<uint8_t> bytes;
        FILE* f = read_game_file_stream(m.article, MAX_TEXT_FILE_BYTES, &bytes);
        if (!f) {
            problems->push_back(std::string("article file ") + m.article + " is missing");
        } else {
            char mesh[128] = "", tex[128] = "";
            if (std::fgets(mesh, sizeof mesh, f)) mesh[std::strcspn(mesh, "\r\n")] = 0;
            if (std::fgets(tex, sizeof tex, f)) tex[std::strcspn(tex, "\r\n")] = 0;
            std::fclose(f);
            if (!file_opens(mesh) || !load_mesh(mesh, MESH_ADDON_ARTICLE))
                problems->push_back(std::string("article mesh ") + mesh +
                                    " does not load (a .x file of at most " +
                                    std::to_string(MAX_X_VERTICES) + " vertices, " +
                                    std::to_string(MAX_X_TRIANGLES) + " triangles, " +
                                    std::to_string(MAX_X_SUBSETS) + " materials in all and " +
                                    std::to_string(MAX_X_FRAMES) + " frames)");
            release_mesh(MESH_ADDON_ARTICLE);
            check_image("article texture", tex, problems);
            check_article_file(m.article, problems);
        }
    }
    if (m.lines_read >= 8) check_image("briefing image", m.image_1, problems);
    if (m.lines_read >= 9 && m.image_2[0] != '!') check_image("briefing image", m.image_2, problems);
    if (m.lines_read >= 4 && file_opens(m.map_path) && file_opens(m.point_path)) check_mission_start(m, problems);
}

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "validate") != 0) {
        std::fputs("usage: stellgard-tool-media validate FILE NAME BESIDE (run by stellgard-tool)\n", stderr);
        return 2;
    }
    install_front_feedback();
    const std::string file = argv[2], rel = argv[3];
    try {
        std::vector<std::string> problems, warnings;
        if (rel.empty()) {
            problems.push_back("the file is not inside a game folder");
        } else {
            if (std::strcmp(argv[4], "1") == 0) read_beside_the_data_pack();
            gfx_init_null();
            front.running = 1;
            validate(rel, &problems, &warnings);
        }
        nlohmann::json doc = {{"file", file}, {"ok", problems.empty()}, {"problems", problems},
                              {"warnings", warnings}};
        std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);  // one problem per line
        std::printf("%s\n", text.c_str());
        // As stellgard-tool's own commands: output that never reached its file is a failure.
        if (!stdout_written("stellgard-tool")) return 1;
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stellgard-tool: %s\n", e.what());
        return 1;
    }
}

// compile MAP.txt [MISSION.mis ...] --out DIR: compiles map and mission sources into the
// block map, point, message and briefing files the game reads, and reports what it made.
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "authoring/compile.h"
#include "tool.h"

// Registers a subcommand whose callback compiles one map, then each mission against that compiled
// map, and finally checks enclosure from the starts of the missions that compiled. Failures along
// the way collect in one shared log instead of ending the run, so a single call can report
// problems from several sources. Only an unreadable map source returns early, before any JSON is
// printed. The map has to come first because both the mission compiler and the enclosure check
// take it as input.
void add_compile_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("compile", "Compile a map source and mission sources to .bd1/.pd1/.msg/.txt");
    struct Args {
        std::string map_source;
        std::vector<std::string> missions;
        std::string out = ".";
        std::string bd1 = "temp.bd1";
        bool require_enclosed = false;
    };
    // The callback runs during parsing, after this function has returned, so the options write
    // into a shared object that the callback's copy of the pointer keeps alive.
    auto a = std::make_shared<Args>();
    cmd->add_option("map", a->map_source, "map source (text)")->required();
    cmd->add_option("missions", a->missions, "mission sources (text)");
    cmd->add_option("-o,--out", a->out, "output folder (default: the current folder)");
    cmd->add_option("--bd1", a->bd1, "name of the block map file (default temp.bd1)");
    cmd->add_flag("--require-enclosed", a->require_enclosed,
                  "a way for a human to leave the world is an error, not a warning");
    cmd->callback([a, status] {
        namespace fs = std::filesystem;
        CompileLog log;
        nlohmann::json doc;
        std::string text;
        CompiledMap map;
        const char* why = "";
        if (!read_text_file(a->map_source, text, &why)) {
            std::fprintf(stderr, "cannot read %s: %s\n", a->map_source.c_str(), why);
            *status = 1;
            return;
        }
        // A failure here does not return: the missions are still compiled so that their errors
        // show too, while ok holds back the output files.
        int ok = compile_map_source(text, a->map_source, map, log);
        std::error_code ec;
        fs::create_directories(a->out, ec);
        fs::path out = a->out;
        if (ok && !write_compiled_map(map, (out / a->bd1).string())) {
            log.errors.push_back("cannot write " + (out / a->bd1).string() + ": " +
                                 std::strerror(errno));
            ok = 0;
        }
        nlohmann::json textures = nlohmann::json::array();
        for (int t = 0; t < map.texture_count; t++) textures.push_back(map.texture_names[t]);
        doc["map"] = {{"source", a->map_source}, {"block_count", map.blocks.size()}, {"textures", textures}};
        nlohmann::json missions = nlohmann::json::array();
        std::vector<Vec3> starts;
        std::string stems;
        for (const std::string& src : a->missions) {
            CompiledMission m;
            int mok = read_text_file(src, text, &why);
            if (!mok) log.errors.push_back("cannot read " + src + ": " + why);
            else mok = compile_mission_source(text, src, map, m, log);
            // Outputs share one folder and take the source's bare name: maps/m01.mis gives
            // m01.pd1, m01.msg and m01.txt, so sources from different folders need different
            // stems.
            std::string stem = fs::path(src).stem().string();
            // ok covers the map and the missions before this one. If the second of three fails,
            // the first one's files are already written and the third is compiled but not written.
            if (mok && ok) {
                if (!write_compiled_points(m, (out / (stem + ".pd1")).string()) ||
                    !write_compiled_messages(m, (out / (stem + ".msg")).string()) ||
                    !write_compiled_briefing(m, (out / (stem + ".txt")).string())) {
                    log.errors.push_back("cannot write the files of " + src + ": " +
                                         std::strerror(errno));
                    mok = 0;
                }
            }
            missions.push_back({{"source", src}, {"stem", stem}, {"point_count", m.points.size()},
                                {"message_count", m.messages.size()}, {"objective", m.objective}});
            ok = ok && mok;
            if (mok) {
                std::vector<Vec3> s = mission_starts(m);
                starts.insert(starts.end(), s.begin(), s.end());
                stems += (stems.empty() ? "" : ", ") + stem;
            }
        }
        int ways_out = 0;
        bool proven = true;
        if (!starts.empty())
            ways_out = check_enclosure(map, starts, a->map_source, stems, a->require_enclosed, log, &proven);
        doc["map"]["ways_out"] = ways_out;
        doc["map"]["enclosure_proven"] = proven;
        doc["missions"] = missions;
        doc["warnings"] = log.warnings;
        doc["errors"] = log.errors;
        print_json(doc);
        for (const std::string& e : log.errors) std::fprintf(stderr, "%s\n", e.c_str());
        // The enclosure check is handed the log but not ok, so an error it records shows only in
        // the log.
        if (!ok || !log.errors.empty()) *status = 1;
    });
}

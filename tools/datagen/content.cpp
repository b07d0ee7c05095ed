// The maps, missions and sample add-on of the data pack: compiled from the text sources in
// content/ with the same compiler that stellgard-tool uses, plus their block textures and
// briefing images.
#include "content.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content_addon.h"
#include "content_images.h"
#include "authoring/compile.h"

namespace fs = std::filesystem;

namespace {

// The content folder of the source tree this program was built from, or ./content. (The
// build names the folder: a build that maps its source paths away, as Debian's flags do,
// leaves __FILE__ relative.)
fs::path content_dir() {
    fs::path here = fs::path(STELLGARD_CONTENT_DIR);
    if (fs::is_directory(here)) return here;
    return fs::path("content");
}

void report(const CompileLog& log) {
    for (const std::string& w : log.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    for (const std::string& e : log.errors) std::fprintf(stderr, "%s\n", e.c_str());
}

// Exits the whole process with status 1, so callers need no error path after it; files written
// before the failure stay on disk.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "stellgard-datagen: %s\n", what.c_str());
    std::exit(1);
}

// Directory iteration has no defined order. Sorting fixes the order of maps, missions and log
// output, and so which error is met first.
std::vector<fs::path> sorted_entries(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int build_content_map(const fs::path& src_dir, const fs::path& out_dir, const std::string& bd1_name,
                      const fs::path& briefing_dir, bool enclosed_is_error, CompiledMap& map,
                      std::vector<std::pair<std::string, CompiledMission>>* missions_out,
                      DeferredEnclosure* deferred) {
    // The map is compiled first because missions are compiled against it, and the textures are
    // drawn before the missions because the briefing images take their colours from them.
    std::string text;
    fs::path src = src_dir / "map.txt";
    if (!read_text_file(src.string(), text)) fail("cannot read " + src.string());
    CompileLog log;
    int ok = compile_map_source(text, src.string(), map, log);
    // The log is printed before the result is checked, so the compiler's own messages appear ahead
    // of the final line from fail.
    report(log);
    if (!ok) fail("errors in " + src.string());
    fs::create_directories(out_dir);
    if (!write_compiled_map(map, (out_dir / bd1_name).string())) fail("cannot write " + bd1_name + ": " + std::strerror(errno));
    // make_briefing_map looks at ten entries whatever the map's texture count; the ones left
    // undrawn keep width 0 and get its default grey.
    ContentImage textures[10];
    for (int t = 0; t < map.texture_count; ++t) {
        std::string name = map.texture_names[t];
        if (!make_block_texture(name, textures[t])) fail("no pattern for texture " + name + " in " + src.string());
        if (!write_content_bmp((out_dir / name).string(), textures[t])) fail("cannot write " + name);
    }
    std::vector<Vec3> starts;
    std::string stems;
    for (const fs::path& p : sorted_entries(src_dir)) {
        if (p.extension() != ".mis") continue;
        std::string stem = p.stem().string();
        if (!read_text_file(p.string(), text)) fail("cannot read " + p.string());
        CompileLog mlog;
        CompiledMission m;
        ok = compile_mission_source(text, p.string(), map, m, mlog);
        report(mlog);
        if (!ok) fail("errors in " + p.string());
        if (!write_compiled_points(m, (out_dir / (stem + ".pd1")).string()) ||
            !write_compiled_messages(m, (out_dir / (stem + ".msg")).string()) ||
            !write_compiled_briefing(m, (out_dir / (stem + ".txt")).string()))
            fail("cannot write the files of " + p.string());
        fs::create_directories(briefing_dir);
        ContentImage img;
        make_briefing_map(map, m, textures, false, img);
        write_content_bmp((briefing_dir / (m.image1 + ".bmp")).string(), img);
        // An image name of "!" means the mission has no second picture; otherwise the second one
        // is the view zoomed on the objective.
        if (m.image2 != "!") {
            make_briefing_map(map, m, textures, true, img);
            write_content_bmp((briefing_dir / (m.image2 + ".bmp")).string(), img);
        }
        if (missions_out) missions_out->push_back({stem, m});
        // Starts from all missions of the map are pooled, so a single enclosure check covers them
        // together.
        std::vector<Vec3> s = mission_starts(m);
        starts.insert(starts.end(), s.begin(), s.end());
        // Builds the mission list for messages: a.mis and b.mis give "a, b".
        stems += (stems.empty() ? "" : ", ") + stem;
    }
    // The caller now owes the check_enclosure call and must keep the compiled map for it, since
    // only starts and names are handed over.
    if (deferred) {
        *deferred = {starts, src.string(), stems};
        return 1;
    }
    CompileLog elog;
    check_enclosure(map, starts, src.string(), stems, enclosed_is_error, elog);
    report(elog);
    if (!elog.errors.empty()) fail("ways out of the world in " + src.string());
    return 1;
}

void write_maps_and_missions(const char* out_dir) {
    fs::path content = content_dir();
    if (!fs::is_directory(content)) fail("no content folder at " + content.string());
    fs::path out = out_dir;
    std::vector<fs::path> dirs;
    // With position 0, rfind can match only at the start of the name: a folder "map01" is taken,
    // "oldmap" is not.
    for (const fs::path& p : sorted_entries(content))
        if (fs::is_directory(p) && p.filename().string().rfind("map", 0) == 0) dirs.push_back(p);
    // Both vectors get their full size up front, because the build fills them by index and the
    // threads below refer to their elements; they must not be resized before the joins.
    std::vector<CompiledMap> maps(dirs.size());
    std::vector<DeferredEnclosure> proofs(dirs.size());
    for (size_t k = 0; k < dirs.size(); ++k)
        build_content_map(dirs[k], out / "data" / dirs[k].filename(), "temp.bd1", out / "data" / "briefing", true,
                          maps[k], nullptr, &proofs[k]);
    // A built-in map must hold its humans: a way out stops the build. The proofs are the
    // slow part and independent, so they run side by side and report in the maps' order.
    std::vector<CompileLog> logs(dirs.size());
    // One thread runs per map. k is captured by value because the loop goes on changing it, and
    // each worker writes only its own logs[k], so the logs need no lock.
    std::vector<std::thread> workers;
    for (size_t k = 0; k < dirs.size(); ++k)
        workers.emplace_back([&, k] {
            check_enclosure(maps[k], proofs[k].starts, proofs[k].label, proofs[k].stems, true, logs[k]);
        });
    // All workers must finish before any log is read; destroying a thread that is still joinable
    // would also terminate the program.
    for (std::thread& w : workers) w.join();
    for (size_t k = 0; k < dirs.size(); ++k) {
        report(logs[k]);
        if (!logs[k].errors.empty()) fail("ways out of the world in " + proofs[k].label);
    }
    // The add-on comes last, so it is written only once every built-in map has passed its proof.
    write_sample_addon(content / "addon", out);
}

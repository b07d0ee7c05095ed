#pragma once
// A game folder holding every map, mission and the sample add-on compiled from content/, for
// the whole-game checks. Textures and images are left out: the null back end draws nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "authoring/compile.h"
#include "core/config.h"
#include "mission/world.h"
#include "screens/front.h"

namespace content_fixture {

namespace fs = std::filesystem;

inline fs::path content_dir() { return fs::path(STELLGARD_SOURCE_DIR) / "content"; }

// Compiles one source folder (map.txt and its .mis files) into out.
inline bool compile_folder(const fs::path& src, const fs::path& out, const std::string& bd1,
                           std::string* problems) {
    std::string text;
    CompiledMap map;
    CompileLog log;
    if (!read_text_file((src / "map.txt").string(), text)) {
        *problems += "cannot read " + (src / "map.txt").string() + "\n";
        return false;
    }
    bool ok = compile_map_source(text, (src / "map.txt").string(), map, log);
    fs::create_directories(out);
    // A map that failed to compile is not written, but the loop below still compiles the missions,
    // so their errors are collected too.
    ok = ok && write_compiled_map(map, (out / bd1).string());
    for (const auto& e : fs::directory_iterator(src)) {
        if (e.path().extension() != ".mis") continue;
        CompiledMission m;
        std::string stem = e.path().stem().string();
        // The chain stops at the first step that fails, so that mission's later files are not
        // written; the next mission is still tried.
        if (!read_text_file(e.path().string(), text) ||
            !compile_mission_source(text, e.path().string(), map, m, log) ||
            !write_compiled_points(m, (out / (stem + ".pd1")).string()) ||
            !write_compiled_messages(m, (out / (stem + ".msg")).string()) ||
            !write_compiled_briefing(m, (out / (stem + ".txt")).string()))
            ok = false;
    }
    for (const std::string& s : log.errors) *problems += s + "\n";
    return ok;
}

// A folder removed with everything in it when the test program ends: ctest runs every test
// in a program of its own, and each made a copy of the compiled content that stayed behind.
struct RemovedAtExit {
    fs::path dir;
    ~RemovedAtExit() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// The folder, made once per test program.
inline const fs::path& game_folder() {
    static RemovedAtExit made;
    fs::path& dir = made.dir;
    if (!dir.empty()) return dir;
    char tmpl[] = "/tmp/stellgard_content_XXXXXX";
    if (!mkdtemp(tmpl)) return dir;
    dir = tmpl;
    std::string problems;
    for (const auto& e : fs::directory_iterator(content_dir())) {
        std::string name = e.path().filename().string();
        if (e.is_directory() && name.rfind("map", 0) == 0)
            compile_folder(e.path(), dir / "data" / name, "temp.bd1", &problems);
    }
    if (fs::is_directory(content_dir() / "addon"))
        for (const auto& e : fs::directory_iterator(content_dir() / "addon")) {
            if (!e.is_directory()) continue;
            std::string name = e.path().filename().string();
            compile_folder(e.path(), dir / "addon" / name, "stage.bd1", &problems);
            fs::copy_file(e.path() / (name + ".mif"), dir / "addon" / (name + ".mif"),
                          fs::copy_options::overwrite_existing);
        }
    FILE* f = std::fopen((dir / "config.dat").c_str(), "wb");
    if (f) {
        char zero[47] = {};
        std::fwrite(zero, 1, sizeof zero, f);
        std::fclose(f);
    }
    if (!problems.empty()) ADD_FAILURE() << problems;
    return dir;
}

// While it lives the working folder is the game folder, in a new world whose configuration is
// all zero but the mouse speed of the folder's config.dat (20); the folder before it is put
// back at the end.
class InGameFolder {
public:
    InGameFolder() : old_(fs::current_path()) {
        fs::current_path(game_folder());
        world_reset(WORLD_RUN);
        front_reset();
        std::memset(&config, 0, sizeof config);
        config.mouse_sensitivity = 20;
    }
    ~InGameFolder() { fs::current_path(old_); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    fs::path old_;
};

}  // namespace content_fixture

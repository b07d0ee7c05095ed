// Every briefing of the content, built-in and add-on, keeps its lines on the briefing panel:
// the game writes the text from x 230 without wrapping, so a long line is cut at the screen edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/compile.h"

namespace {

namespace fs = std::filesystem;

// The compiler's warnings about briefing lines for every mission of one source folder.
std::string long_lines_in(const fs::path& folder) {
    std::string text, found;
    CompiledMap map;
    CompileLog log;
    if (!read_text_file((folder / "map.txt").string(), text)) return "cannot read " + folder.string();
    compile_map_source(text, (folder / "map.txt").string(), map, log);
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".mis") continue;
        CompiledMission m;
        if (read_text_file(e.path().string(), text))
            compile_mission_source(text, e.path().string(), map, m, log);
    }
    for (const std::string& w : log.warnings)
        if (w.find("runs off the briefing panel") != std::string::npos) found += w + "\n";
    return found;
}

TEST(ContentBriefings, EveryLineFitsThePanel) {
    fs::path content = fs::path(STELLGARD_SOURCE_DIR) / "content";
    int folders = 0;
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        if (!e.is_regular_file() || e.path().filename() != "map.txt") continue;
        ++folders;
        EXPECT_EQ(long_lines_in(e.path().parent_path()), "");
    }
    EXPECT_GE(folders, 18);  // 17 maps and the sample add-on
}

}  // namespace

// Fuzzes the map and mission compiler: the input is a map source, or a map source and a
// mission source separated by a line "%%". What compiles is written and loaded back by the
// game's loaders.
#include <string>

#include "authoring/compile.h"
#include "core/shell.h"
#include "fuzz_map_common.h"
#include "map/block_map.h"
#include "map/points.h"
#include "screens/front.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_scratch_dir();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string mission;
    size_t cut = text.find("\n%%\n");
    if (cut != std::string::npos) {
        mission = text.substr(cut + 4);
        text.resize(cut + 1);
    }
    CompiledMap map;
    CompileLog log;
    if (!compile_map_source(text, "fuzz.txt", map, log)) return 0;
    if (map.blocks.size() > MAX_BLOCKS || map.texture_count < 0 || map.texture_count > 10) abort();
    if (!write_compiled_map(map, "fuzz.bd1")) abort();
    load_block_map("", "fuzz.bd1");
    if (loaded_map.block_count != (int)map.blocks.size()) abort();
    if (!mission.empty()) {
        CompiledMission m;
        if (compile_mission_source(mission, "fuzz.mis", map, m, log)) {
            if (m.points.size() > MAX_POINTS || m.messages.size() > 16) abort();
            if (!write_compiled_points(m, "fuzz.pd1") || !write_compiled_messages(m, "fuzz.msg") ||
                !write_compiled_briefing(m, "fuzz_brief.txt"))
                abort();
            load_point_file("", "fuzz.pd1");
            if (point_file.point_count != (int)m.points.size()) abort();
        }
    }
    release_block_map();
    front.running = 1;
    return 0;
}

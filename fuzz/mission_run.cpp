// Fuzzes a whole mission: a fuzzed block map played with a small fixed mission, or a fuzzed
// point file played on a small fixed map (the first byte chooses), started as an add-on and
// run for 60 frames of play.
#include <string>

#include "actors/actors.h"
#include "app/game.h"
#include "app/mission_start.h"
#include "audio/sound.h"
#include "authoring/compile.h"
#include "core/config.h"
#include "core/file_read.h"
#include "core/random.h"
#include "core/shell.h"
#include "fuzz_map_common.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "render/gfx.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {
// A closed room from -16 to 16 on both floor axes, with walls from 0 to 3 and a block 1.5 high in
// the middle. It is compiled once, and its bytes stand in whenever the input is a point file.
const char* MAP_SOURCE =
    "texture conc concrete.bmp tile=3\n"
    "floor -16 -16 16 16 conc\n"
    "wall -16 -16 16 -16 0 3 conc\n"
    "wall -16 16 16 16 0 3 conc\n"
    "wall -16 -16 -16 16 0 3 conc\n"
    "wall 16 -16 16 16 0 3 conc\n"
    "box -2 0 -2 2 1.5 2 conc\n";
const char* MISSION_SOURCE =
    "objective kill\n"
    "briefing a !\n"
    "sky 1\n"
    "text\nfuzz\nend\n"
    "message go \"go\"\n"
    "player you 0 ~ -12 0 type=9\n"
    "weapon 1.5 ~ -12 0 GRENADE 4\n"
    "path g1 8 ~ 8 180 guard -\n"
    "human e1 8 ~ 8 180 type=2 team=1 path=g1\n"
    "human e2 -8 ~ 8 180 type=11 team=1\n";

void write_bytes(const char* name, const std::string& bytes) {
    write_input(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Reads back only files the setup has just written, so a failed read means the harness itself is
// broken and aborts.
std::string read_bytes(const char* name) {
    std::string s;
    if (read_outside_text(name, MAX_DATA_FILE_BYTES, &s) != FileRead::Ok) abort();
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string base_map, base_points;
    // An empty base_map marks the first call. The scratch folder has to be entered before the
    // compiled files are written, and fuzz.msg stays there unchanged for every later input.
    if (base_map.empty()) {
        enter_scratch_dir();
        gfx_init_null();
        use_null_sound(1);
        CompiledMap map;
        CompiledMission m;
        CompileLog log;
        // The order matters: the mission is compiled against the map that the first call fills in.
        if (!compile_map_source(MAP_SOURCE, "base", map, log) ||
            !compile_mission_source(MISSION_SOURCE, "base", map, m, log) ||
            !write_compiled_map(map, "base.bd1") || !write_compiled_points(m, "base.pd1") ||
            !write_compiled_messages(m, "fuzz.msg"))
            abort();
        base_map = read_bytes("base.bd1");
        base_points = read_bytes("base.pd1");
    }
    if (size == 0) return 0;
    // The lowest bit picks the target: 0x03 makes the remaining bytes the point file, 0x02 makes
    // them the block map. A one-byte input gives an empty file.
    const bool fuzz_points = data[0] & 1;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    // Both files are rewritten on every call, since the previous input may have replaced either
    // one.
    write_bytes("fuzz.bd1", fuzz_points ? base_map : input);
    write_bytes("fuzz.pd1", fuzz_points ? input : base_points);

    // These globals outlive a call, so they are set again to keep one input's run from depending
    // on the last.
    config = Config{};
    config.mouse_sensitivity = 20;
    front.running = 1;
    mission_state.player_index = -1;
    mission_state.mission_result = MISSION_RUNNING;
    front.mission_choice = 0;
    shell.sky_number = 1;
    menu.addon_mode = 1;
    std::snprintf(brief.addon_map_path, sizeof brief.addon_map_path, "fuzz.bd1");
    std::snprintf(brief.addon_point_path, sizeof brief.addon_point_path, "fuzz.pd1");
    front.mission_files = mission_files(-1, "fuzz.mif", brief.addon_map_path, brief.addon_point_path);
    // Seeding from the input's own first byte lets a saved input repeat the same random sequence.
    game::srand(data[0]);
    start_mission(START_CHOSEN);
    // running was set to 1 above, so 0 here means the start ended the run; that is accepted, and
    // the count checks and frames are skipped.
    if (front.running) {
        if (loaded_map.block_count < 0 || loaded_map.block_count > MAX_BLOCKS) abort();
        if (point_file.point_count < 0 || point_file.point_count > MAX_POINTS) abort();
        for (int f = 0; f < 60 && front.running; ++f) game_state_frame();
    }
    front.running = 1;
    return 0;
}

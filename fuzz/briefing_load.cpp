// Fuzzes the two briefing readers: a built-in briefing file and an add-on mission file, both
// taken from the same input, then the add-on article file named by the input.
#include <cstring>

#include "core/shell.h"
#include "fuzz_map_common.h"
#include "mission/missions.h"
#include "render/gfx.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        started = true;
        gfx_init_null();
    }
    enter_scratch_dir();
    // Row 0's briefing file is ./data/map0/tr.txt.
    static bool made_dirs = false;
    if (!made_dirs) {
        made_dirs = true;
        if (system("mkdir -p data/map0 addon") != 0) abort();
    }
    write_input("data/map0/tr.txt", data, size);
    write_input("addon/fuzz.mif", data, size);

    front.running = 1;
    menu.addon_mode = 0;
    select_mission(0);
    if (std::strlen(brief.briefing_text) > 799) abort();

    menu.addon_mode = 1;
    menu.addon_count = 1;
    std::strcpy(menu.addon_paths[0], ".\\addon\\fuzz.mif");
    select_mission(0);
    if (std::strlen(brief.briefing_text) > 799 || std::strlen(brief.addon_title) > 127 ||
        std::strlen(brief.addon_map_path) > 127 || std::strlen(brief.addon_point_path) > 127)
        abort();
    return 0;
}

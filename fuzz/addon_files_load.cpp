// Fuzzes the add-on mission file as the tools read it and the add-on article file, whose lines
// name a mesh, a texture and a sound: the input itself is also written under those names, so
// an article that names fuzz.x, fuzz.bmp or fuzz.wav loads the same bytes through each loader.
#include <cstring>

#include "actors/items.h"
#include "audio/sound.h"
#include "core/config.h"
#include "core/shell.h"
#include "fuzz_map_common.h"
#include "render/device.h"
#include "render/gfx.h"
#include "screens/briefing.h"
#include "screens/front.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        started = true;
        gfx_init_null();
        use_null_sound(1);
    }
    enter_scratch_dir();
    for (const char* name : {"fuzz.mif", "fuzz.txt", "fuzz.x", "fuzz.bmp", "fuzz.wav"})
        write_input(name, data, size);

    AddonMission m;
    if (!read_addon_mission_file("fuzz.mif", &m)) abort();
    if (m.lines_read < 0 || std::strlen(m.name) > 31 || std::strlen(m.title) > 127 ||
        std::strlen(m.map_path) > 127 || std::strlen(m.point_path) > 127 ||
        std::strlen(m.article) > 127 || std::strlen(m.image_1) > 127 ||
        std::strlen(m.image_2) > 127 || std::strlen(m.text) > 799)
        abort();

    config.sound = 1;
    clear_sound_log();
    load_addon_article("fuzz.txt");
    const ArticleType& t = ARTICLE_TYPES[ARTICLE_ADDON];
    if (t.mesh != 62 || t.texture != 58 || t.sound != 14) abort();
    release_mesh(62);
    release_texture(58);
    front.running = 1;
    return 0;
}

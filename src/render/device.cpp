#include "render/device.h"

#include "platform/message_box.h"
#include "render/gfx.h"

DeviceGlobals dev;

const char* const STARTUP_TEXTURES[TEXTURE_SLOTS] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "./data/scope.dds",                 // 10
    "./data/model/weapon/psg1.bmp",     // 11
    "./data/smoke.dds",                 // 12
    "./data/mflash.dds",                // 13
    "./data/blood.dds",                 // 14
    "./data/yakkyou.dds",               // 15
    "./data/model/weapon/mp5.bmp",      // 16
    "./data/model/weapon/glock18.bmp",  // 17
    "./data/model/bullet.bmp",          // 18
    "./data/model/weapon/m92f.bmp",     // 19
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,                            // 30: the glyph atlas, one mip level, loaded apart
    "./data/title.dds",                 // 31
    "./data/model/weapon/grenade.bmp",  // 32
    "./data/model/weapon/ak47.bmp",     // 33
    "./data/model/weapon/mp5sd.bmp",    // 34
    nullptr,                            // 35 sky
    "./data/model/weapon/p90.bmp",      // 36
    "./data/model/weapon/m249.bmp",     // 37
    "./data/model/weapon/m4.bmp",       // 38
    "./data/model/weapon/ump.bmp",      // 39
    "./data/model/weapon/mac10.bmp",    // 40
    "./data/article/can.bmp",           // 41
    nullptr, nullptr,                   // 42, 43 briefing images
    "./data/model/weapon/case.bmp",     // 44
    "./data/model/weapon/cg.bmp",       // 45
    "./data/article/pc.bmp",            // 46
    "./data/article/isu.bmp",           // 47
    "./data/model/weapon/glock17.bmp",  // 48
    "./data/article/dan.bmp",           // 49
    "./data/model/weapon/de.bmp",       // 50
    "./data/model/weapon/aug.bmp",      // 51
    "./data/article/pc_sw.bmp",         // 52
    "./data/article/pc_d.bmp",          // 53
    "./data/model/weapon/m1.bmp",       // 54
    "./data/model/weapon/famas.bmp",    // 55
    "./data/model/weapon/mk23.bmp",     // 56
    "./data/article/cone.bmp",          // 57
    nullptr,                            // 58
};

const char* const MESH_FILES[MESH_SLOTS] = {
    "model/up0.x",            // 0
    "model/leg.x",            // 1
    "model/run01.x",          // 2
    "model/run02.x",          // 3
    "model/run03.x",          // 4
    "model/run04.x",          // 5
    "model/run05.x",          // 6
    "model/run06.x",          // 7
    "model/arm01.x",          // 8
    "model/arm02.x",          // 9
    "model/weapon/psg1.x",    // 10
    "model/weapon/mp5.x",     // 11
    "model/bullet.x",         // 12
    "model/weapon/m92f.x",    // 13
    "model/weapon/mac10.x",   // 14
    "model/weapon/p90.x",     // 15
    "model/weapon/glock18.x", // 16
    "model/walk01.x",         // 17
    "model/walk02.x",         // 18
    "model/walk03.x",         // 19
    "model/walk04.x",         // 20
    "model/weapon/de.x",      // 21
    "model/weapon/aug.x",     // 22
    "model/weapon/grenade.x", // 23
    "model/weapon/ak47.x",    // 24
    "model/weapon/mp5sd.x",   // 25
    "sky/sky.x",              // 26
    "model/arm00.x",          // 27
    "model/weapon/m249.x",    // 28
    "model/weapon/m4.x",      // 29
    "model/weapon/ump.x",     // 30
    "model/up1.x",            // 31
    "model/weapon/case.x",    // 32
    "model/up2.x",            // 33
    "model/weapon/cg.x",      // 34
    "model/up3.x",            // 35
    "model/up4.x",            // 36
    "article/can.x",          // 37
    "model/up5.x",            // 38
    "article/pc.x",           // 39
    "article/pc2.x",          // 40
    "article/pc3.x",          // 41
    "article/pc_w.x",         // 42
    "article/pc2_w.x",        // 43
    "article/pc3_w.x",        // 44
    "article/isu.x",          // 45
    "article/dan.x",          // 46
    nullptr, nullptr, nullptr, nullptr,                    // 47-50 walk in-betweens
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 51-56 run in-betweens
    "model/weapon/m1.x",      // 57
    "model/weapon/famas.x",   // 58
    "model/weapon/mk23.x",    // 59
    "model/weapon/mk23sd.x",  // 60
    "article/cone.x",         // 61
    nullptr,                  // 62
};

int create_device(SDL_Window* window) {
    if (!window) gfx_init_null();
    else if (!gfx_init(window)) return 0;
    dev.device_created = true;
    return 1;
}

void release_device() {
    for (int i = 0; i < TEXTURE_SLOTS; i++) release_texture(i);
    gfx_shutdown();
    dev.device_created = false;
}

int load_texture(int, const char*, int) { return 0; }
void release_texture(int slot) {
    if (slot >= 0 && slot < TEXTURE_SLOTS) dev.texture_table[slot] = Texture{};
}
bool texture_loaded(int slot) {
    return slot >= 0 && slot < TEXTURE_SLOTS && dev.texture_table[slot].loaded;
}

int load_mesh(const char*, int) { return 0; }
void tween_mesh(int, int, int, float) {}
void load_startup_meshes() {}
void release_mesh(int slot) {
    if (slot >= 0 && slot < MESH_SLOTS) dev.mesh_table[slot] = Mesh{};
}
void release_meshes() {
    for (int i = 0; i < MESH_SLOTS; i++) release_mesh(i);
}
bool mesh_loaded(int slot) { return slot >= 0 && slot < MESH_SLOTS && dev.mesh_table[slot].loaded; }
int mesh_subset_count(int slot) { return mesh_loaded(slot) ? dev.mesh_table[slot].subset_count : 0; }
void draw_mesh_subset(int, int) {}

int create_font(int, int) { return 0; }
void release_font(int) {}

#include "render/device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/message_box.h"
#include "core/path_resolve.h"
#include "core/slots.h"
#include "render/gfx.h"
#include "render/gfx_internal.h"
#include "render/image.h"
#include "render/xfile.h"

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

namespace {
// Device error texts, in Shift-JIS as the game has always shown them.
const char TEXT_CREATE_FAILED[] =
    "Direct3D\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
const char TEXT_INIT_FAILED[] =
    "Direct3D\x82\xcc\x8f\x89\x8a\xfa\x89\xbb\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5"
    "\x82\xbd";

// The message box converts the Shift-JIS text for display.
void show_device_error(const char* sjis) { show_message_box("ERROR", "%s", sjis); }


bool on_gl() { return gfx.backend == GfxBackend::OpenGL; }

// Whole file into memory; relative paths are resolved inside the game folder.
bool read_file(const char* path, std::vector<uint8_t>* data) {
    if (!path || !path[0]) return false;
    FILE* f = path[0] == '/' ? open_regular_file(path) : open_game_file(path, "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bool ok = false;
    if (size > 0 && size <= (64L << 20)) {
        data->resize((size_t)size);
        ok = std::fread(data->data(), 1, (size_t)size, f) == (size_t)size;
    }
    std::fclose(f);
    return ok;
}

void set_fixed_states() {
    gfx_set_depth_test(true);
    gfx_set_cull_ccw(true);
    gfx_set_alpha_blend(true);
    gfx_set_alpha_test(true);
    gfx_set_fog(false);
    gfx_set_texture(-1);
}
}  // namespace

void device_error_text(int step, const char* detail, char* out, size_t size) {
    const char* found = detail && detail[0] ? detail : nullptr;
    char first[240];
    if (step == 1 && found)
        std::snprintf(first, sizeof first, "No OpenGL 3.3 context could be made (%s).", found);
    else if (step == 1)
        std::snprintf(first, sizeof first, "No OpenGL 3.3 context could be made.");
    else
        std::snprintf(first, sizeof first, "The graphics driver offers %s; the game needs OpenGL 3.3.",
                      found ? found : "less than OpenGL 3.3");
    // The plain words first, then the game's own text.
    std::snprintf(out, size, "%s Update the graphics driver, or use --headless to run without graphics.\n\n%s",
                  first, step == 1 ? TEXT_CREATE_FAILED : TEXT_INIT_FAILED);
}

int create_device(SDL_Window* window) {
    if (!window) {
        gfx_init_null();
    } else if (!gfx_init(window)) {
        char text[480];
        device_error_text(gfx_init_error(), gfx_init_detail(), text, sizeof text);
        show_device_error(text);
        return 0;
    }
    dev.device_created = true;
    for (int i = 0; i < TEXTURE_SLOTS; i++)
        if (STARTUP_TEXTURES[i]) load_texture(i, STARTUP_TEXTURES[i], FULL_MIP_CHAIN);
    load_texture(TEX_FONT_ATLAS, "./data/char.dds", 1);
    set_fixed_states();
    return 1;
}

void release_device() {
    for (int i = 0; i < TEXTURE_SLOTS; i++) release_texture(i);
    gfx_shutdown();
    dev.device_created = false;
}

int load_texture(int slot, const char* path, int mip_levels) {
    if (slot < 0 || slot >= TEXTURE_SLOTS) return 0;
    release_texture(slot);
    if (dev.headers_only) {
        ImageHeader header;
        if (!read_image_file_header(path, &header)) {
            warn_missing_file("texture", path);
            return 0;
        }
        int full = full_mip_count(header.width, header.height);
        Texture& t = dev.texture_table[slot];
        t.loaded = true;
        t.opaque = false;  // no pixel was read
        t.width = header.width;
        t.height = header.height;
        t.levels = std::max(1, mip_levels == FULL_MIP_CHAIN ? full : std::min(mip_levels, full));
        return 1;
    }
    Image img;
    if (!decode_image_file(path, mip_levels, &img)) {
        warn_missing_file("texture", path);
        return 0;
    }
    int full = full_mip_count(img.width, img.height);
    int total = mip_levels == FULL_MIP_CHAIN ? full : std::min(mip_levels, full);
    if (total < 1) total = 1;
    // The file's own mip levels are used when it has them all; otherwise the chain is built
    // from the top level.
    int given = img.level_count >= total ? total : 1;
    Texture& t = dev.texture_table[slot];
    // Levels made from an opaque top level are opaque too.
    t.opaque = true;
    for (int l = 0, w = img.width, h = img.height; l < given && t.opaque; l++) {
        const uint8_t* rgba = img.levels[l];
        for (long i = 3; i < 4L * w * h; i += 4)
            if (rgba[i] != 255) {
                t.opaque = false;
                break;
            }
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (on_gl()) {
        t.gl_texture = gl_create_texture(img.levels, img.width, img.height, given, given < total,
                                         total);
        if (!t.gl_texture) {
            free_image(&img);
            t = Texture{};
            return 0;
        }
    }
    t.loaded = true;
    t.width = img.width;
    t.height = img.height;
    t.levels = total;
    free_image(&img);
    return 1;
}

void release_texture(int slot) {
    if (slot < 0 || slot >= TEXTURE_SLOTS) return;
    Texture& t = dev.texture_table[slot];
    if (t.gl_texture && on_gl()) gl_release_texture(t.gl_texture);
    t = Texture{};
}

void use_texture_headers_only(bool on) { dev.headers_only = on; }

bool texture_loaded(int slot) {
    return slot >= 0 && slot < TEXTURE_SLOTS && dev.texture_table[slot].loaded;
}

bool texture_opaque(int slot) { return texture_loaded(slot) && dev.texture_table[slot].opaque; }

namespace {
// Fills the slot from a parsed file: the vertices as they are, the triangles grouped by subset
// (file order kept inside each subset).
bool build_mesh(Mesh* m, const XMesh& x) {
    int tri_count = (int)x.triangles.size() / 3;
    std::vector<int> order(tri_count);
    for (int i = 0; i < tri_count; i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return x.triangle_subset[a] < x.triangle_subset[b];
    });
    *m = Mesh{};
    m->vertices = static_cast<MeshVertex*>(std::malloc(sizeof(MeshVertex) * x.vertices.size()));
    m->indices = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * x.triangles.size()));
    if (!m->vertices || !m->indices) {
        std::free(m->vertices);
        std::free(m->indices);
        *m = Mesh{};
        return false;
    }
    std::memcpy(m->vertices, x.vertices.data(), sizeof(MeshVertex) * x.vertices.size());
    m->vertex_count = (int)x.vertices.size();
    int at = 0;
    for (int k = 0; k < tri_count; k++) {
        int t = order[k];
        int s = x.triangle_subset[t];
        if (m->range_count == 0 || m->ranges[m->range_count - 1].subset != s) {
            if (m->range_count == MAX_MESH_RANGES) {
                std::free(m->vertices);
                std::free(m->indices);
                *m = Mesh{};
                return false;
            }
            m->ranges[m->range_count++] = MeshRange{at, 0, s};
        }
        for (int c = 0; c < 3; c++) m->indices[at++] = x.triangles[t * 3 + c];
        m->ranges[m->range_count - 1].index_count += 3;
    }
    m->index_count = at;
    m->subset_count = x.subset_count;
    m->loaded = true;
    return true;
}
}  // namespace

int load_mesh(const char* path, int slot) {
    if (slot < 0 || slot >= MESH_SLOTS) return 0;
    release_mesh(slot);
    std::vector<uint8_t> data;
    XMesh x;
    if (!read_file(path, &data) || !parse_x_mesh(data.data(), data.size(), &x)) {
        warn_missing_file("model", path);
        return 0;
    }
    Mesh& m = dev.mesh_table[slot];
    if (!build_mesh(&m, x)) return 0;
    if (on_gl()) gl_upload_mesh(&m);
    return 1;
}

void tween_mesh(int first, int second, int out, float weight) {
    if (out < 0 || out >= MESH_SLOTS || !mesh_loaded(first)) return;
    const Mesh& a = dev.mesh_table[first];
    Mesh m = a;
    m.gl_buffer = m.gl_index_buffer = m.gl_array = 0;
    m.vertices = static_cast<MeshVertex*>(std::malloc(sizeof(MeshVertex) * a.vertex_count));
    m.indices = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * a.index_count));
    if (!m.vertices || !m.indices) {
        std::free(m.vertices);
        std::free(m.indices);
        return;
    }
    std::memcpy(m.vertices, a.vertices, sizeof(MeshVertex) * a.vertex_count);
    std::memcpy(m.indices, a.indices, sizeof(uint32_t) * a.index_count);
    if (mesh_loaded(second)) {
        const Mesh& b = dev.mesh_table[second];
        int n = std::min(m.vertex_count, b.vertex_count);
        for (int i = 0; i < n; i++) {
            MeshVertex& v = m.vertices[i];
            const MeshVertex& w = b.vertices[i];
            v.x = (1 - weight) * w.x + weight * v.x;
            v.y = (1 - weight) * w.y + weight * v.y;
            v.z = (1 - weight) * w.z + weight * v.z;
        }
    }
    release_mesh(out);
    dev.mesh_table[out] = m;
    if (on_gl()) gl_upload_mesh(&dev.mesh_table[out]);
}

void load_startup_meshes() {
    for (int i = 0; i < MESH_SLOTS; i++) {
        if (!MESH_FILES[i]) continue;
        char path[128];
        std::snprintf(path, sizeof path, "./data/%s", MESH_FILES[i]);
        load_mesh(path, i);
    }
    static const int TWEENS[10][3] = {
        {17, 18, 47}, {18, 19, 48}, {19, 20, 49}, {20, 17, 50}, {2, 3, 51},
        {3, 4, 52},   {4, 5, 53},   {5, 6, 54},   {6, 7, 55},   {7, 2, 56},
    };
    for (const auto& t : TWEENS) tween_mesh(t[0], t[1], t[2], 0.5f);
}

void release_mesh(int slot) {
    if (slot < 0 || slot >= MESH_SLOTS) return;
    Mesh& m = dev.mesh_table[slot];
    if (on_gl()) gl_release_mesh(&m);
    std::free(m.vertices);
    std::free(m.indices);
    m = Mesh{};
}

void release_meshes() {
    for (int i = 0; i < MESH_SLOTS; i++) release_mesh(i);
}

bool mesh_loaded(int slot) { return slot >= 0 && slot < MESH_SLOTS && dev.mesh_table[slot].loaded; }

int mesh_subset_count(int slot) { return mesh_loaded(slot) ? dev.mesh_table[slot].subset_count : 0; }

void draw_mesh_subset(int slot, int subset) {
    if (!mesh_loaded(slot)) return;
    const Mesh& m = dev.mesh_table[slot];
    for (int i = 0; i < m.range_count; i++) {
        const MeshRange& r = m.ranges[i];
        if (r.subset != subset || r.index_count <= 0) continue;
        gfx.stats.draw_calls++;
        gfx.stats.primitives += r.index_count / 3;
        if (on_gl()) gl_draw_mesh_range(&m, r.first_index, r.index_count);
    }
}

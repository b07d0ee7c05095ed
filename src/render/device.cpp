/*
 * Keeps textures and meshes in fixed slot tables inside device_state, loads them from files, and
 * hands them to OpenGL when that backend runs. create_device has to come first: it starts the
 * backend and fills the start-up textures. load_startup_meshes then fills the mesh slots and
 * builds in-between frames from them. Loaders prefer what the start-up prefetch has decoded and
 * otherwise read the file themselves. Without OpenGL the tables and draw statistics are still kept
 * up, but nothing reaches a graphics card. release_device frees the textures, while meshes go
 * through release_meshes.
 */
#include "render/device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/heap.h"
#include "platform/message_box.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "core/slots.h"
#include "render/gfx.h"
#include "render/gfx_internal.h"
#include "render/image.h"
#include "render/startup_prefetch.h"
#include "render/xfile.h"

DeviceGlobals device_state;

// The slots left out have no start-up file: the mission loads its block textures, skins and
// sky, the briefing its pictures and an add-on its article's; the font atlas is loaded apart.
constexpr std::array<const char*, TEXTURE_SLOTS> STARTUP_TEXTURES = files_by_slot<TEXTURE_SLOTS>({
    SlotFile{TEX_SCOPE, "./data/scope.dds"},
    SlotFile{TEX_PSG1, "./data/model/weapon/psg1.bmp"},
    SlotFile{TEX_SMOKE, "./data/smoke.dds"},
    SlotFile{TEX_MUZZLE_FLASH, "./data/mflash.dds"},
    SlotFile{TEX_BLOOD, "./data/blood.dds"},
    SlotFile{TEX_SHELL_CASE, "./data/yakkyou.dds"},
    SlotFile{TEX_MP5, "./data/model/weapon/mp5.bmp"},
    SlotFile{TEX_GLOCK18, "./data/model/weapon/glock18.bmp"},
    SlotFile{TEX_BULLET, "./data/model/bullet.bmp"},
    SlotFile{TEX_M92F, "./data/model/weapon/m92f.bmp"},
    SlotFile{TEX_TITLE, "./data/title.dds"},
    SlotFile{TEX_GRENADE, "./data/model/weapon/grenade.bmp"},
    SlotFile{TEX_AK47, "./data/model/weapon/ak47.bmp"},
    SlotFile{TEX_MP5SD, "./data/model/weapon/mp5sd.bmp"},
    SlotFile{TEX_P90, "./data/model/weapon/p90.bmp"},
    SlotFile{TEX_M249, "./data/model/weapon/m249.bmp"},
    SlotFile{TEX_M4, "./data/model/weapon/m4.bmp"},
    SlotFile{TEX_UMP, "./data/model/weapon/ump.bmp"},
    SlotFile{TEX_MAC10, "./data/model/weapon/mac10.bmp"},
    SlotFile{TEX_CAN, "./data/article/can.bmp"},
    SlotFile{TEX_CASE, "./data/model/weapon/case.bmp"},
    SlotFile{TEX_CG, "./data/model/weapon/cg.bmp"},
    SlotFile{TEX_PC, "./data/article/pc.bmp"},
    SlotFile{TEX_CHAIR, "./data/article/isu.bmp"},
    SlotFile{TEX_GLOCK17, "./data/model/weapon/glock17.bmp"},
    SlotFile{TEX_CARDBOARD, "./data/article/dan.bmp"},
    SlotFile{TEX_DESERT_EAGLE, "./data/model/weapon/de.bmp"},
    SlotFile{TEX_AUG, "./data/model/weapon/aug.bmp"},
    SlotFile{TEX_PC_SWITCHED_ON, "./data/article/pc_sw.bmp"},
    SlotFile{TEX_PC_DAMAGED, "./data/article/pc_d.bmp"},
    SlotFile{TEX_M1, "./data/model/weapon/m1.bmp"},
    SlotFile{TEX_FAMAS, "./data/model/weapon/famas.bmp"},
    SlotFile{TEX_MK23, "./data/model/weapon/mk23.bmp"},
    SlotFile{TEX_CONE, "./data/article/cone.bmp"},
});

// The in-between frames are built from these; an add-on brings its article's mesh.
constexpr std::array<const char*, MESH_SLOTS> MESH_FILES = files_by_slot<MESH_SLOTS>({
    SlotFile{MESH_BODY_UP0, "model/up0.x"},
    SlotFile{MESH_LEGS, "model/leg.x"},
    SlotFile{MESH_RUN_FIRST, "model/run01.x"},
    SlotFile{MESH_RUN_FIRST + 1, "model/run02.x"},
    SlotFile{MESH_RUN_FIRST + 2, "model/run03.x"},
    SlotFile{MESH_RUN_FIRST + 3, "model/run04.x"},
    SlotFile{MESH_RUN_FIRST + 4, "model/run05.x"},
    SlotFile{MESH_RUN_FIRST + 5, "model/run06.x"},
    SlotFile{MESH_ARMS_LONG_GUN, "model/arm01.x"},
    SlotFile{MESH_ARMS_PISTOL, "model/arm02.x"},
    SlotFile{MESH_PSG1, "model/weapon/psg1.x"},
    SlotFile{MESH_MP5, "model/weapon/mp5.x"},
    SlotFile{MESH_BULLET, "model/bullet.x"},
    SlotFile{MESH_M92F, "model/weapon/m92f.x"},
    SlotFile{MESH_MAC10, "model/weapon/mac10.x"},
    SlotFile{MESH_P90, "model/weapon/p90.x"},
    SlotFile{MESH_GLOCK18, "model/weapon/glock18.x"},
    SlotFile{MESH_WALK_FIRST, "model/walk01.x"},
    SlotFile{MESH_WALK_FIRST + 1, "model/walk02.x"},
    SlotFile{MESH_WALK_FIRST + 2, "model/walk03.x"},
    SlotFile{MESH_WALK_FIRST + 3, "model/walk04.x"},
    SlotFile{MESH_DESERT_EAGLE, "model/weapon/de.x"},
    SlotFile{MESH_AUG, "model/weapon/aug.x"},
    SlotFile{MESH_GRENADE, "model/weapon/grenade.x"},
    SlotFile{MESH_AK47, "model/weapon/ak47.x"},
    SlotFile{MESH_MP5SD, "model/weapon/mp5sd.x"},
    SlotFile{MESH_SKY, "sky/sky.x"},
    SlotFile{MESH_ARMS_EMPTY, "model/arm00.x"},
    SlotFile{MESH_M249, "model/weapon/m249.x"},
    SlotFile{MESH_M4, "model/weapon/m4.x"},
    SlotFile{MESH_UMP, "model/weapon/ump.x"},
    SlotFile{MESH_BODY_UP1, "model/up1.x"},
    SlotFile{MESH_CASE, "model/weapon/case.x"},
    SlotFile{MESH_BODY_UP2, "model/up2.x"},
    SlotFile{MESH_CG, "model/weapon/cg.x"},
    SlotFile{MESH_BODY_UP3, "model/up3.x"},
    SlotFile{MESH_BODY_UP4, "model/up4.x"},
    SlotFile{MESH_CAN, "article/can.x"},
    SlotFile{MESH_BODY_UP5, "model/up5.x"},
    SlotFile{MESH_PC, "article/pc.x"},
    SlotFile{MESH_PC2, "article/pc2.x"},
    SlotFile{MESH_PC3, "article/pc3.x"},
    SlotFile{MESH_PC_W, "article/pc_w.x"},
    SlotFile{MESH_PC2_W, "article/pc2_w.x"},
    SlotFile{MESH_PC3_W, "article/pc3_w.x"},
    SlotFile{MESH_CHAIR, "article/isu.x"},
    SlotFile{MESH_CARDBOARD, "article/dan.x"},
    SlotFile{MESH_M1, "model/weapon/m1.x"},
    SlotFile{MESH_FAMAS, "model/weapon/famas.x"},
    SlotFile{MESH_MK23, "model/weapon/mk23.x"},
    SlotFile{MESH_MK23_SD, "model/weapon/mk23sd.x"},
    SlotFile{MESH_CONE, "article/cone.x"},
});

namespace {
// Device error texts, in Shift-JIS as the game has always shown them.
const char TEXT_CREATE_FAILED[] =
    "Direct3D\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
const char TEXT_INIT_FAILED[] =
    "Direct3D\x82\xcc\x8f\x89\x8a\xfa\x89\xbb\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5"
    "\x82\xbd";

// The message box converts the Shift-JIS text for display.
void show_device_error(const char* sjis) { show_message_box("ERROR", "%s", sjis); }


// Guards the GL calls in this code. With another backend the slots still fill, but their GL names
// stay zero.
bool on_gl() { return gfx.backend == GfxBackend::OpenGL; }

// Whole file into memory; relative paths are resolved inside the game folder.
bool read_file(const char* path, std::vector<uint8_t>* data) {
    // A null or empty path fails here before any lookup.
    if (!path || !path[0]) return false;
    // An empty file counts as a failure, so a parser gets at least one byte.
    return read_game_or_absolute(path, MAX_DATA_FILE_BYTES, data) == FileRead::Ok &&
           !data->empty();
}

// Sets the states drawing starts from. create_device calls it after loading its textures.
void set_fixed_states() {
    gfx_set_depth_test(true);
    gfx_set_cull_ccw(true);
    gfx_set_alpha_blend(true);
    gfx_set_alpha_test(true);
    gfx_set_fog(false);
    gfx_set_texture(-1);
}
}  // namespace

// Step 1 means that no context could be made; any other step means the driver offers too old a
// version. With step 2 and the detail "OpenGL 2.1" the text begins "The graphics driver offers
// OpenGL 2.1". The fixed English words are ASCII, which Shift-JIS shares, so they can stand in
// front of the Shift-JIS text and go through one conversion with it.
void device_error_text(int step, const char* detail, char* out, size_t size) {
    // A null and an empty detail are treated alike, so the message never shows empty brackets.
    const char* found = detail && detail[0] ? detail : nullptr;
    // A long driver detail is cut to fit, which leaves room in the caller's buffer for the text
    // that follows.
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

// For a valid slot the level count is written even if the slot has no start-up file; the null
// result is what says there is nothing to load. For a slot out of range mip_levels stays
// untouched.
const char* startup_texture_file(int slot, int* mip_levels) {
    if (slot < 0 || slot >= TEXTURE_SLOTS) return nullptr;
    *mip_levels = slot == TEX_FONT_ATLAS ? 1 : FULL_MIP_CHAIN;
    return slot == TEX_FONT_ATLAS ? "./data/char.dds" : STARTUP_TEXTURES[slot];
}

// Builds the path for a slot, for example "./data/model/up0.x", and fails for a slot that has no
// file.
bool startup_mesh_path(int slot, char* out, size_t size) {
    if (slot < 0 || slot >= MESH_SLOTS || !MESH_FILES[slot]) return false;
    int n = std::snprintf(out, size, "./data/%s", MESH_FILES[slot]);
    // snprintf returns the length it needed, so a value of size or more means the path was cut.
    // Such a path is refused, not passed on.
    return n > 0 && (size_t)n < size;
}

bool read_mesh_file(const char* path, XMesh* out) {
    std::vector<uint8_t> data;
    return read_file(path, &data) && parse_x_mesh(data.data(), data.size(), out);
}

int create_device(SDL_Window* window) {
    // No window selects the null backend; the textures below are loaded in that case too.
    if (!window) {
        gfx_init_null();
    } else if (!gfx_init(window)) {
        char text[480];
        device_error_text(gfx_init_error(), gfx_init_detail(), text, sizeof text);
        show_device_error(text);
        return 0;
    }
    device_state.device_created = true;
    // The results are not checked: a missing texture gives a warning and an empty slot, and
    // start-up goes on.
    for (int i = 0; i < TEXTURE_SLOTS; i++)
        if (STARTUP_TEXTURES[i]) load_texture(i, STARTUP_TEXTURES[i], FULL_MIP_CHAIN);
    int font_levels = 1;
    // Loaded separately because the atlas is not in STARTUP_TEXTURES and has its own level count.
    load_texture(TEX_FONT_ATLAS, startup_texture_file(TEX_FONT_ATLAS, &font_levels), font_levels);
    set_fixed_states();
    return 1;
}

void release_device() {
    end_startup_prefetch();
    // Has to run before gfx_shutdown, because deleting GL textures needs the context that the
    // shutdown ends.
    for (int i = 0; i < TEXTURE_SLOTS; i++) release_texture(i);
    gfx_shutdown();
    device_state.device_created = false;
}

int load_texture(int slot, const char* path, int mip_levels) {
    if (slot < 0 || slot >= TEXTURE_SLOTS) return 0;
    // The old texture goes before the new file is read, so a failed load leaves the slot empty and
    // not showing the previous picture.
    release_texture(slot);
    // Records size and level count from the header alone. The slot counts as loaded, but it has no
    // GL texture.
    if (device_state.headers_only) {
        ImageHeader header;
        if (!read_image_file_header(path, &header)) {
            warn_missing_file("texture", path);
            return 0;
        }
        int full = full_mip_count(header.width, header.height);
        Texture& t = device_state.texture_table[slot];
        t.loaded = true;
        t.opaque = false;  // no pixel was read
        t.width = header.width;
        t.height = header.height;
        t.levels = std::max(1, mip_levels == FULL_MIP_CHAIN ? full : std::min(mip_levels, full));
        return 1;
    }
    // Decoded already by the start-up worker, or here.
    Image img;
    // The prefetched image is asked for with the same path and level count; decoding happens here
    // only if that fails.
    if (!take_prefetched_image(path, mip_levels, &img) && !decode_image_file(path, mip_levels, &img)) {
        warn_missing_file("texture", path);
        return 0;
    }
    int full = full_mip_count(img.width, img.height);
    // If the full chain has 9 levels, FULL_MIP_CHAIN gives 9, a request for 4 gives 4 and a
    // request for 12 is cut to 9. The next line keeps at least the top level.
    int total = mip_levels == FULL_MIP_CHAIN ? full : std::min(mip_levels, full);
    if (total < 1) total = 1;
    // The file's own mip levels are used when it has them all; otherwise the chain is built
    // from the top level.
    int given = img.level_count >= total ? total : 1;
    Texture& t = device_state.texture_table[slot];
    // Levels made from an opaque top level are opaque too.
    t.opaque = true;
    // Looks at the alpha bytes, which sit at offsets 3, 7, 11 and so on. The first value other
    // than 255 settles the answer and ends both loops.
    for (int l = 0, w = img.width, h = img.height; l < given && t.opaque; l++) {
        const uint8_t* rgba = img.levels[l];
        for (long i = 3; i < 4L * w * h; i += 4)
            if (rgba[i] != 255) {
                t.opaque = false;
                break;
            }
        // Steps to the next level's size, halving and rounding down but never below 1: 5 x 1
        // becomes 2 x 1, then 1 x 1.
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (on_gl()) {
        t.gl_texture = gl_create_texture(img.levels, img.width, img.height, given, given < total,
                                         total);
        // The opaque flag is already written by now, so the whole slot is reset to leave no
        // half-filled entry.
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

// Harmless on an empty slot, where the GL name is zero; load_texture relies on this when it clears
// a slot before filling it.
void release_texture(int slot) {
    if (slot < 0 || slot >= TEXTURE_SLOTS) return;
    Texture& t = device_state.texture_table[slot];
    if (t.gl_texture && on_gl()) gl_release_texture(t.gl_texture);
    t = Texture{};
}

// Affects later loads; slots that are already filled stay as they are. To cover the start-up
// textures it must be called before create_device.
void use_texture_headers_only(bool on) { device_state.headers_only = on; }

bool texture_loaded(int slot) {
    return slot >= 0 && slot < TEXTURE_SLOTS && device_state.texture_table[slot].loaded;
}

// False for an empty slot and for one loaded from its header alone, so false means "not known to
// be opaque".
bool texture_opaque(int slot) { return texture_loaded(slot) && device_state.texture_table[slot].opaque; }

namespace {
// The box round every vertex of the mesh, for culling it on the CPU.
void find_mesh_bounds(Mesh* m) {
    // A mesh without vertices has no box, so check has_bounds before using the limits.
    m->has_bounds = m->vertex_count > 0;
    for (int a = 0; a < 3; a++) {
        // Starts with an inverted box, so that the first vertex sets both limits.
        m->bound_lo[a] = INFINITY;
        m->bound_hi[a] = -INFINITY;
    }
    for (int i = 0; i < m->vertex_count && m->has_bounds; i++) {
        const float v[3] = {m->vertices[i].x, m->vertices[i].y, m->vertices[i].z};
        for (int a = 0; a < 3; a++) {
            // One NaN or infinite coordinate makes the box useless: the flag drops and the outer
            // loop stops after this vertex.
            m->has_bounds = m->has_bounds && std::isfinite(v[a]);
            m->bound_lo[a] = std::min(m->bound_lo[a], v[a]);
            m->bound_hi[a] = std::max(m->bound_hi[a], v[a]);
        }
    }
}

// Fills the slot from a parsed file: the vertices as they are, the triangles grouped by subset
// (file order kept inside each subset).
bool build_mesh(Mesh* m, const XMesh& x) {
    int tri_count = (int)x.triangles.size() / 3;
    std::vector<int> order(tri_count);
    for (int i = 0; i < tri_count; i++) order[i] = i;
    // Sorts triangle numbers, not the triangles themselves. Subsets 1, 0, 1, 0 give the order 1,
    // 3, 0, 2, and stability is what keeps file order within a subset.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return x.triangle_subset[a] < x.triangle_subset[b];
    });
    *m = Mesh{};
    // Allocated with malloc because release_mesh returns these arrays with free.
    m->vertices = static_cast<MeshVertex*>(std::malloc(sizeof(MeshVertex) * x.vertices.size()));
    m->indices = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * x.triangles.size()));
    // Either allocation may have failed; free accepts null, so both are passed to it.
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
        // Opens a new range where the subset changes. Since the triangles are sorted, a subset
        // gets one range: the example above gives subset 0 the indices 0 to 5 and subset 1 the
        // indices 6 to 11.
        if (m->range_count == 0 || m->ranges[m->range_count - 1].subset != s) {
            // More distinct subsets than a Mesh can hold fail the whole mesh, so it is never kept
            // with parts missing.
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
    // Needs the vertices and their count in place, so it comes after both are set.
    find_mesh_bounds(m);
    return true;
}
}  // namespace

int load_mesh(const char* path, int slot) {
    if (slot < 0 || slot >= MESH_SLOTS) return 0;
    // As with textures, the slot is emptied first and stays empty if loading fails.
    release_mesh(slot);
    XMesh x;
    if (!take_prefetched_mesh(path, &x) && !read_mesh_file(path, &x)) {
        warn_missing_file("model", path);
        return 0;
    }
    Mesh& m = device_state.mesh_table[slot];
    if (!build_mesh(&m, x)) return 0;
    // The arrays in main memory are kept after the upload, because tween_mesh reads them.
    if (on_gl()) gl_upload_mesh(&m);
    return 1;
}

// Fills a slot with a blend of two meshes, where weight is the first mesh's share. With weight
// 0.25, x = 8 in the first and x = 0 in the second give 0.75 * 0 + 0.25 * 8 = 2.
void tween_mesh(int first, int second, int out, float weight) {
    if (out < 0 || out >= MESH_SLOTS || !mesh_loaded(first)) return;
    const Mesh& a = device_state.mesh_table[first];
    Mesh m = a;
    // The struct copy brought along the first mesh's GL names. They are cleared so that releasing
    // the new slot cannot delete buffers the first mesh still uses.
    m.gl_buffer = m.gl_index_buffer = m.gl_array = 0;
    m.vertices = static_cast<MeshVertex*>(std::malloc(sizeof(MeshVertex) * a.vertex_count));
    m.indices = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * a.index_count));
    if (!m.vertices || !m.indices) {
        std::free(m.vertices);
        std::free(m.indices);
        // The output slot has not been touched yet, so it keeps its previous mesh.
        return;
    }
    std::memcpy(m.vertices, a.vertices, sizeof(MeshVertex) * a.vertex_count);
    std::memcpy(m.indices, a.indices, sizeof(uint32_t) * a.index_count);
    // If the second mesh is absent, the result is a plain copy of the first.
    if (mesh_loaded(second)) {
        const Mesh& b = device_state.mesh_table[second];
        // Vertices are paired by index. Those beyond the shorter mesh keep the first mesh's
        // position, and fields other than the position come from the first throughout.
        int n = std::min(m.vertex_count, b.vertex_count);
        for (int i = 0; i < n; i++) {
            MeshVertex& v = m.vertices[i];
            const MeshVertex& w = b.vertices[i];
            v.x = (1 - weight) * w.x + weight * v.x;
            v.y = (1 - weight) * w.y + weight * v.y;
            v.z = (1 - weight) * w.z + weight * v.z;
        }
    }
    find_mesh_bounds(&m);
    // Released only after both sources have been read, so the output slot may be one of the
    // sources.
    release_mesh(out);
    device_state.mesh_table[out] = m;
    if (on_gl()) gl_upload_mesh(&device_state.mesh_table[out]);
}

void load_startup_meshes() {
    for (int i = 0; i < MESH_SLOTS; i++) {
        char path[128];
        // A mesh that cannot be loaded leaves its slot empty, and the loop goes on.
        if (startup_mesh_path(i, path, sizeof path)) load_mesh(path, i);
    }
    end_startup_prefetch();  // nothing else asks for its files
    release_free_heap();     // what the decoding freed
    // Rows hold the first source, the second source and the output slot. The pairs go round two
    // closed cycles, 17 to 20 and 2 to 7, with the last pair leading back to the start.
    static const int TWEENS[10][3] = {
        {17, 18, 47}, {18, 19, 48}, {19, 20, 49}, {20, 17, 50}, {2, 3, 51},
        {3, 4, 52},   {4, 5, 53},   {5, 6, 54},   {6, 7, 55},   {7, 2, 56},
    };
    // Runs after the loading loop because it reads those slots; the weight 0.5 puts the new frame
    // midway between its neighbours.
    for (const auto& t : TWEENS) tween_mesh(t[0], t[1], t[2], 0.5f);
}

void release_mesh(int slot) {
    if (slot < 0 || slot >= MESH_SLOTS) return;
    Mesh& m = device_state.mesh_table[slot];
    // Must precede the reset below, which wipes the GL names.
    if (on_gl()) gl_release_mesh(&m);
    std::free(m.vertices);
    std::free(m.indices);
    // Leaves null pointers behind, so releasing the same slot again does no harm.
    m = Mesh{};
}

void release_meshes() {
    for (int i = 0; i < MESH_SLOTS; i++) release_mesh(i);
}

bool mesh_loaded(int slot) { return slot >= 0 && slot < MESH_SLOTS && device_state.mesh_table[slot].loaded; }

// An empty slot reports 0, so a loop over its subsets does nothing.
int mesh_subset_count(int slot) { return mesh_loaded(slot) ? device_state.mesh_table[slot].subset_count : 0; }

void draw_mesh_subset(int slot, int subset) {
    if (!mesh_loaded(slot)) return;
    const Mesh& m = device_state.mesh_table[slot];
    for (int i = 0; i < m.range_count; i++) {
        const MeshRange& r = m.ranges[i];
        // A subset number that the mesh lacks matches no range and draws nothing.
        if (r.subset != subset || r.index_count <= 0) continue;
        // Counted outside the GL check, so the statistics also grow when no picture is drawn.
        gfx.stats.draw_calls++;
        gfx.stats.primitives += r.index_count / 3;
        if (on_gl()) gl_draw_mesh_range(&m, r.first_index, r.index_count);
    }
}

// Draws several stretches of the index array in one call, taking first and count in pairs.
void draw_mesh_index_runs(int slot, const int* first, const int* count, int runs) {
    if (!mesh_loaded(slot) || runs <= 0) return;
    const Mesh& m = device_state.mesh_table[slot];
    int indices = 0;
    for (int k = 0; k < runs; k++) {
        // The runs are checked before anything is counted or drawn. A negative value or a count
        // that is not whole triangles drops the entire call.
        if (first[k] < 0 || count[k] < 0 || count[k] % 3 != 0) return;
        indices += count[k];
    }
    if (indices == 0) return;
    // Counts as one draw call however many runs there are: runs of 6 and 9 indices add 1 call and
    // 5 primitives.
    gfx.stats.draw_calls++;
    gfx.stats.primitives += indices / 3;
    if (on_gl()) gl_draw_mesh_runs(&m, first, count, runs);
}

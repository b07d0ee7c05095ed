#pragma once
#include <cstddef>
// The graphics device and the resource tables every drawing call refers to by slot number:
// 59 texture slots, 63 mesh slots and the font slots. Start-up loads the fixed textures and
// meshes and builds the in-between running and walking meshes.
#include <array>
#include <cstdint>
#include <string>

#include "core/constants.h"
#include "render/gfx.h"

struct SDL_Window;

constexpr int FONT_SLOTS = 1;
constexpr int MAX_MESH_RANGES = 64;   // subsets a mesh may have
constexpr int FULL_MIP_CHAIN = 0;     // mip-level argument: every level down to 1 x 1

struct Texture {
    bool loaded;
    int width, height;
    int levels;
    bool opaque;          // alpha 255 in every texel of every level: drawn without blending
    uint32_t gl_texture;  // 0 on the null back end
};

// A run of the index list (triangles) belonging to one subset.
struct MeshRange {
    int first_index;
    int index_count;
    int subset;
};

struct Mesh {
    bool loaded;
    int subset_count;        // material count reported by the file; subsets 0 .. n - 1 are drawn
    int vertex_count;        // the file's vertices, in the file's order
    MeshVertex* vertices;    // kept on both back ends (in-between meshes are built from it)
    int index_count;         // three per triangle, grouped by subset
    uint32_t* indices;
    int range_count;
    MeshRange ranges[MAX_MESH_RANGES];
    // The box holding every vertex (file coordinates); has_bounds false when one is not a
    // number.
    bool has_bounds;
    float bound_lo[3], bound_hi[3];
    uint32_t gl_buffer, gl_index_buffer, gl_array;
};

struct Font {
    bool loaded;
    int height;              // line height in pixels
    void* ttf;               // TTF_Font
    uint32_t gl_atlas;       // glyph cache texture
    int glyph_count;         // glyphs in the cache (font.cpp)
    int atlas_x, atlas_y, atlas_row_h;
    int pixel_height;        // height the glyphs are rendered at: the line height at the picture's scale
    int atlas_side;          // the cache texture is atlas_side x atlas_side
};

struct DeviceGlobals {
    Texture texture_table[TEXTURE_SLOTS];
    Mesh mesh_table[MESH_SLOTS];
    Font font_table[FONT_SLOTS];
    bool device_created;
    bool headers_only;       // textures read from their headers alone (use_texture_headers_only)
};
extern DeviceGlobals device_state;

// Start-up file of each texture slot (null: none; the font atlas is loaded separately).
extern const std::array<const char*, TEXTURE_SLOTS> STARTUP_TEXTURES;
// File of each mesh slot under "./data/" (null: none or built).
extern const std::array<const char*, MESH_SLOTS> MESH_FILES;

// Creates the device on the window (window null: the null back end), loads the start-up
// textures, slot 30 ("./data/char.dds") with one mip level, and sets the fixed states.
// Returns 1, or 0 after showing the error message when the GL context cannot be made.
int create_device(SDL_Window* window);
// The graphics start-up failure in plain words (step as gfx_init_error, detail as
// gfx_init_detail), followed by the game's own Shift-JIS text; create_device shows it.
void device_error_text(int step, const char* detail, char* out, size_t size);
// Releases every texture slot, then the device; safe after a partial creation.
void release_device();

// Loads an image file (.bmp, .png, .jpg, .tga through SDL2_image, .dds through our reader)
// into the slot, replacing what was there. mip_levels: FULL_MIP_CHAIN or a count.
// Returns 1, or 0 with the slot left empty when the file is missing or malformed.
int load_texture(int slot, const char* path, int mip_levels = FULL_MIP_CHAIN);
void release_texture(int slot);
// On: load_texture reads each file and checks only its header (format and size, as a decode
// checks them; PNG, JPEG and TGA headers are checked against the whole file) and decodes no
// pixel; the slot is loaded with its size and is not known to be opaque.
// For runs that make no picture (headless without --draw-headless).
void use_texture_headers_only(bool on);
bool texture_loaded(int slot);
// Loaded, with alpha 255 throughout (blending and the alpha test change nothing of it).
bool texture_opaque(int slot);

// Loads an .x mesh (text, binary or compressed) into the slot. Returns 1, or 0 with the slot
// empty. The vertex format is always position + one texture coordinate.
int load_mesh(const char* path, int slot);
// Out = first with each position blended: (1 - w) x second + w x first; texture coordinates
// and subset count from first. Only the vertices both meshes have are blended.
void tween_mesh(int first, int second, int out, float weight);
// Loads every mesh of MESH_FILES and builds the ten in-between meshes (slots 47 to 56).
void load_startup_meshes();
// The start-up lists, for the worker that decodes them early (startup_prefetch.h): the file
// create_device loads into a texture slot and its mip levels (null for none), and the path of
// a mesh slot's file.
const char* startup_texture_file(int slot, int* mip_levels);
bool startup_mesh_path(int slot, char* out, size_t size);
struct XMesh;
// Reads and parses a .x file; false when it is missing or malformed.
bool read_mesh_file(const char* path, XMesh* out);
void release_mesh(int slot);
void release_meshes();
bool mesh_loaded(int slot);
int mesh_subset_count(int slot);   // 0 for an empty or out-of-range slot
// Draws one subset of the mesh with the current world transform and texture.
void draw_mesh_subset(int slot, int subset);
// Draws runs of the mesh's index list in one call: run k is count[k] indices from first[k]
// (whole triangles, or the draw is refused), trusted to lie in the list as its ranges are.
void draw_mesh_index_runs(int slot, const int* first, const int* count, int runs);

// The system text font: fixed pitch, Japanese-capable, found with fontconfig.
int create_font(int slot, int height);
void release_font(int slot);
// The font files fontconfig picks, in the order create_font tries them: a Japanese-capable
// fixed-pitch one, then the plain fixed-pitch one (empty when there is none). The start-up
// worker looks them up early.
struct FontChoice {
    std::string japanese, mono;
};
FontChoice choose_font_files();

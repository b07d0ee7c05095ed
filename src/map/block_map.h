#pragma once
// The block map: up to 160 six-faced blocks read from a .bd1 file, and everything derived
// from them once per load (face normals, centres and planes, the 4 x 4 search grid, the
// shaded per-texture vertex arrays).
#include <cstdint>

#include "core/constants.h"
#include "core/plane.h"
#include "core/vec3.h"

constexpr int BLOCK_TEXTURES = 10;      // block texture numbers 0..9 = texture slots 0..9
constexpr int TEXTURE_NAME_SIZE = 31;   // one NUL-terminated name field in the file
constexpr int MAX_FACES = MAX_BLOCKS * 6;
constexpr int MAX_PROBES = 800;
constexpr int BLOCK_RECORD_SIZE = 316;
constexpr int BLOCK_HEADER_SIZE = 312;  // names (310) + 16-bit count

// One block record, byte for byte as in the file.
struct Block {
    float corner_x[8];      // file units
    float corner_y[8];
    float corner_z[8];
    float face_u[6][4];     // texture u of face f at drawing corner k
    float face_v[6][4];
    int32_t face_texture[6];  // 0..9 drawn with that texture; anything else invisible
    uint8_t reserved[4];
};
static_assert(sizeof(Block) == BLOCK_RECORD_SIZE, "block record is 316 bytes");

// Vertex of the block vertex arrays: position in file units, ARGB colour, texture u, v.
struct BlockVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(BlockVertex) == 24, "block vertex is 24 bytes");

// Corner numbers of each face; drawing corners are the rows reversed.
extern const int FACE_CORNERS[6][4];

// The loaded block map, for the whole run: each mission start loads its map over it (a file
// that cannot be opened leaves the previous one) after releasing the textures and vertex
// buffers; wiped only by world_reset(WORLD_RUN).
struct BlockMapGlobals {
    Block blocks[MAX_BLOCKS];
    int block_count;                                   // 0..160
    char texture_names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE];

    // Derived by prepare_block_geometry, indexed by face id = block * 6 + face.
    Vec3 face_normal[MAX_FACES];    // unit outward normal, zero for a degenerate face
    Vec3 face_centre[MAX_FACES];    // world units
    Plane face_plane[MAX_FACES];    // world units: (normal, -(normal . centre))
    float grid_split_x;             // world units
    float grid_split_z;
    uint8_t block_band_mask_x[MAX_BLOCKS];
    uint8_t block_band_mask_z[MAX_BLOCKS];
    // The blocks of each grid cell (grid_cell(band_x, band_z)) in index order: exactly the
    // blocks whose two masks hold those bands, so a query of one cell visits only them.
    // Made for the first cells_block_count blocks; a query of more blocks walks them all.
    uint8_t cell_blocks[16][MAX_BLOCKS];
    int cell_block_count[16];
    int cells_block_count;
    // A box holding every point the inside test can accept of each block whose six face
    // normals lie along the axes, and -inf..inf for any other block (geometry.cpp). Made,
    // as the cell lists, for the first cells_block_count blocks.
    Vec3 bound_lo[MAX_BLOCKS];
    Vec3 bound_hi[MAX_BLOCKS];
    // Within the same box, a core whose points the inside test surely accepts (empty, lo above
    // hi, for the other blocks).
    Vec3 core_lo[MAX_BLOCKS];
    Vec3 core_hi[MAX_BLOCKS];
    int face_count[BLOCK_TEXTURES];    // faces per texture number

    // The shaded vertices of every drawn face, grouped by texture: texture t owns
    // vertices [vertex_start[t], vertex_start[t] + face_count[t] * 6).
    BlockVertex vertices[MAX_FACES * 6];
    int vertex_start[BLOCK_TEXTURES];
    int vertex_buffer[BLOCK_TEXTURES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // -1 = empty

    // Face through which each (block, probe) was last seen outside; starts as 0 and is
    // never cleared, not even between missions. Only find_entered_block writes it.
    uint8_t entry_face_hint[MAX_BLOCKS][MAX_PROBES];
};
extern BlockMapGlobals loaded_map;

// Opens directory + name (joined without separator). Returns 1, or 0 when the file cannot be
// opened: the previous map then stays in place and the caller tells the player.
int load_block_map(const char* directory, const char* name);
// Loads texture t = 0..9 from directory + texture_names[t] into texture slot t.
void load_block_textures(const char* directory);
// Releases block textures 0..9 and the ten vertex buffers; empty slots are skipped.
void release_block_map();
// Derives normals, centres, planes, grid and vertex arrays from blocks[0..block_count).
void prepare_block_geometry();

// Shading brightness 129..255 of a face (the red, green and blue of its vertex colour), from
// the angle between its normal and the light direction (6, -10, 2).
int face_brightness_of(int face_id);

// Band 0..3 of coordinate c against split s: c < -s, -s <= c <= 0, 0 < c <= s, c > s.
inline int band_of(float c, float s) {
    if (c < -s) return 0;
    if (c <= 0) return 1;
    if (c <= s) return 2;
    return 3;
}

inline int grid_cell(int band_x, int band_z) { return band_z * 4 + band_x; }
static_assert(MAX_BLOCKS <= 256, "cell lists hold block indices in bytes");

// An axis-aligned box from (x0, y0, z0) to (x1, y1, z1), file units, with its corners in the
// order that gives outward normals (0..3 the top ring, 4..7 the ring below) and `texture` on
// every face, stretched once over it. Faces: 0 top, 1 bottom, 2 -z, 3 +x, 4 +z, 5 -x.
Block box_block(float x0, float y0, float z0, float x1, float y1, float z1, int texture = 0);

// Writes a .bd1 file: ten names (each cut to 30 characters), the count, count records.
// Returns 1 on success, 0 when the file cannot be written or count is outside 0..32767.
int write_block_map(const char* path, const char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE],
                    const Block* blocks, int count);

#pragma once
// What of the world the current view can show, worked out on the CPU before anything is handed
// to the rasteriser: block faces and meshes outside the view's frustum, block faces turned
// away from the eye, and block faces and meshes wholly behind an opaque box of blocks are left
// out. Every test is conservative: what is left out would have changed no pixel.
//
// An occluder is a box block (or a row of box blocks sharing whole faces) whose six faces are
// drawn in the depth pass; whatever lies behind it fails the depth test in the colour pass,
// whatever order things are drawn in. It is shrunk by a margin that keeps the hidden thing at
// least a few steps of the 16-bit depth buffer behind it, so that no tie of depths can let
// it through.
#include <glm/mat4x4.hpp>

#include "map/block_map.h"

// Largest number of runs of consecutive faces a texture's draw can need.
constexpr int MAX_FACE_RUNS = MAX_FACES / 2 + 1;

// Starts culling for the current view and projection (gfx.view, gfx.projection) over the block
// map as loaded; from now until visibility_end, visibility_block_runs and visibility_mesh_shows
// answer for it. depth_pass_textures: the block textures the depth pass draws (bit per texture).
// With culling off (set_world_culling(false), --no-cull) begin leaves everything in.
void visibility_begin(unsigned depth_pass_textures);
void set_world_culling(bool on);
void visibility_end();
bool visibility_on();

// The runs of block faces of texture t that may show, as first vertex and vertex count into
// its vertex buffer, in the buffer's order; returns the run count (0: nothing of it shows).
// Outside begin/end, one run of every face.
int visibility_block_runs(int t, int* first, int* count);

// Whether mesh slot drawn with this world transform (row-vector convention) may show. Always
// true outside begin/end and for a mesh without bounds.
bool visibility_mesh_shows(int mesh_slot, const glm::mat4& world);

// Largest number of triangles of one mesh range culled one by one; a larger range is drawn
// whole.
constexpr int MAX_FAR_TRIANGLES = 4096;

// The runs of triangles (first index, index count) of the index range [first_index,
// first_index + index_count) of mesh slot that may show when the mesh is drawn with this world
// transform at the far plane (where nothing else was drawn): those not wholly behind an
// occluder, as the rays to their corners tell. Outside begin/end, or for a range of more than
// MAX_FAR_TRIANGLES triangles, the whole range.
int visibility_far_runs(int mesh_slot, int first_index, int index_count, const glm::mat4& world,
                        int* first, int* count);

// What the last begin found, for the frame-time mode and tests.
struct VisibilityCounts {
    int faces, faces_shown;
    int occluders;
    int meshes, meshes_shown;
};
VisibilityCounts visibility_counts();

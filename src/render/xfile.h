#pragma once
// Our reader of DirectX .x mesh files: text, binary and compressed (MSZIP), 32- or 64-bit
// floats. Every mesh of the file is merged into one, in file order, with its frame transforms
// applied; vertex order is the file's, faces are split into triangles as fans, and each mesh's
// material list adds its materials as subsets. Everything else in the file is skipped.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gfx.h"

struct XMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> triangles;  // three vertex indices per triangle
    std::vector<int> triangle_subset; // subset of each triangle
    int subset_count = 0;             // materials reported by the file (at least 1 per mesh)
};

constexpr int MAX_X_VERTICES = 65536;
constexpr int MAX_X_TRIANGLES = 262144;
// Every drawn frame loops over a mesh's subsets: a file is refused when its meshes' material
// lists add up to more (each mesh counts at least one), or when it holds more frames.
constexpr int MAX_X_SUBSETS = 64;
constexpr int MAX_X_FRAMES = 1024;

// false for a malformed, truncated or over-large file (indices out of range included).
bool parse_x_mesh(const uint8_t* data, size_t size, XMesh* out);

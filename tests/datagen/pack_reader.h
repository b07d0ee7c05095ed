#pragma once
// Small readers for the data pack's own file formats, used to check what datagen wrote
// (until the game's loaders can read them, and besides them afterwards).
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> read_bytes(const std::string& path);   // empty when missing
bool file_exists(const std::string& path);

// Runs stellgard-datagen into dir (removed first); true when it exits with 0.
bool run_datagen(const std::string& dir);
// The game folder the build made with datagen.
const std::string& shared_pack_dir();
// Path of a file named "./data/..." by the game, inside the pack folder.
std::string pack_path(const std::string& game_path);

struct PackMesh {
    bool ok = false;
    std::vector<float> pos;      // x, y, z per vertex
    std::vector<float> uv;       // u, v per vertex
    std::vector<uint32_t> tris;  // three indices per face
    int materials = 0;
    int vertex_count() const { return int(pos.size() / 3); }
    int face_count() const { return int(tris.size() / 3); }
};
PackMesh parse_x_text(const std::string& text);
PackMesh read_x(const std::string& path);

struct Picture {
    bool ok = false;
    int w = 0, h = 0;
    bool has_alpha = false;
    std::vector<uint32_t> argb;   // top row first
    uint32_t at(int x, int y) const { return argb[size_t(y) * w + x]; }
};
Picture read_bmp(const std::string& path);   // 24-bit uncompressed only
Picture read_dds(const std::string& path);   // uncompressed A8R8G8B8 only
Picture read_picture(const std::string& path);

struct Wave {
    bool ok = false;
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};
Wave read_wav(const std::string& path);

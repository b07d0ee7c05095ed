#include "map/block_map.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/feedback.h"
#include "core/file_read.h"
#include "core/path_resolve.h"

BlockMapGlobals loaded_map;

const int FACE_CORNERS[6][4] = {
    {0, 1, 2, 3}, {7, 6, 5, 4}, {4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3},
};

// Joins directory and name without a separator; 0 when the result does not fit.
static int join_path(char* out, int out_size, const char* directory, const char* name) {
    int n = std::snprintf(out, (size_t)out_size, "%s%s", directory ? directory : "",
                          name ? name : "");
    return n >= 0 && n < out_size ? 1 : 0;
}

int load_block_map(const char* directory, const char* name) {
    char path[512];
    std::vector<uint8_t> bytes;
    if (!join_path(path, sizeof path, directory, name) ||
        read_game_file(path, MAX_TEXT_FILE_BYTES, &bytes) != FileRead::Ok) {
        report_missing_game_file(path);  // one line naming it; the caller tells the player
        return 0;
    }
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    // Takes up to want bytes into out; the count taken.
    auto take = [&](void* out, size_t want) {
        size_t n = want < left ? want : left;
        if (n) std::memcpy(out, at, n);
        at += n;
        left -= n;
        return n;
    };

    std::memset(loaded_map.texture_names, 0, sizeof loaded_map.texture_names);
    take(loaded_map.texture_names, sizeof loaded_map.texture_names);
    // Every name stays a terminated string even if its field holds no NUL.
    for (auto& n : loaded_map.texture_names) n[TEXTURE_NAME_SIZE - 1] = 0;

    int16_t count16 = 0;
    int count = 0;
    if (left >= sizeof count16 && take(&count16, sizeof count16) == sizeof count16) count = count16;
    if (count > MAX_BLOCKS) count = MAX_BLOCKS;
    if (count < 0) count = 0;  // not a valid file: no blocks

    // Only records read whole count; a short file has fewer blocks than it claims (the bytes
    // of a cut last record are still copied, as a stream read leaves them).
    loaded_map.block_count = (int)(take(loaded_map.blocks, (size_t)count * sizeof(Block)) / sizeof(Block));

    load_block_textures(directory);
    prepare_block_geometry();
    return 1;
}

void load_block_textures(const char* directory) {
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        char path[512];
        // Four mip levels. The name comes from the map file, so its case and separators are
        // resolved first; a path that cannot be resolved leaves the slot as it was.
        char resolved[512];
        if (join_path(path, sizeof path, directory, loaded_map.texture_names[t]) &&
            resolve_game_path(path, resolved, sizeof resolved))
            world_load_texture(t, resolved, 4);
    }
}

void release_block_map() {
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        world_release_texture(t);
        if (loaded_map.vertex_buffer[t] != -1) {
            world_release_block_buffer(loaded_map.vertex_buffer[t]);
            loaded_map.vertex_buffer[t] = -1;
        }
    }
}

Block box_block(float x0, float y0, float z0, float x1, float y1, float z1, int texture) {
    Block b{};
    const float xs[4] = {x0, x1, x1, x0};
    const float zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = xs[k];
        b.corner_z[k] = b.corner_z[k + 4] = zs[k];
        b.corner_y[k] = y1;
        b.corner_y[k + 4] = y0;
    }
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int f = 0; f < 6; f++) {
        b.face_texture[f] = texture;
        for (int k = 0; k < 4; k++) {
            b.face_u[f][k] = us[k];
            b.face_v[f][k] = vs[k];
        }
    }
    return b;
}

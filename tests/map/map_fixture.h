#pragma once
// Helpers for the map tests: boxes in file units, a scratch game folder, writing and loading.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "map/points.h"

// An axis-aligned box from (x0, y0, z0) to (x1, y1, z1) in file units with the corner order
// the game expects: corners 0..3 the top ring, 4..7 the bottom ring, so that every face
// normal points out. Faces: 0 top (+y), 1 bottom (-y), 2 -z, 3 +x, 4 +z, 5 -x.
inline Block make_box(float x0, float y0, float z0, float x1, float y1, float z1, int texture = 0) {
    Block b = box_block(x0, y0, z0, x1, y1, z1, texture);
    // Distinct texture coordinates per face and corner, so tests can tell them apart.
    for (int f = 0; f < 6; f++) {
        for (int k = 0; k < 4; k++) {
            b.face_u[f][k] = (float)(f * 10 + k);
            b.face_v[f][k] = (float)(f * 10 + k) + 0.5f;
        }
    }
    return b;
}

enum BoxFace { TOP = 0, BOTTOM = 1, MINUS_Z = 2, PLUS_X = 3, PLUS_Z = 4, MINUS_X = 5 };

// Runs each test inside a fresh scratch directory, which is the game folder of the loaders.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        old_dir_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/stellgard_map_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path old_dir_, dir_;
};

inline void write_bytes(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline void append(std::vector<uint8_t>& out, const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
}

// Writes the blocks as "map.bd1" in the current directory and loads it as the game would.
inline void load_blocks(const std::vector<Block>& blocks) {
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    ASSERT_EQ(write_block_map("map.bd1", names, blocks.data(), (int)blocks.size()), 1);
    release_block_map();
    load_block_map("", "map.bd1");
    ASSERT_EQ(loaded_map.block_count, (int)blocks.size() > MAX_BLOCKS ? MAX_BLOCKS : (int)blocks.size());
}

// Fuzzes the .bd1 loader, the geometry built from it and the queries on the result.
#include "core/shell.h"
#include "fuzz_map_common.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "screens/front.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_scratch_dir();
    write_input("fuzz.bd1", data, size);
    load_block_map("", "fuzz.bd1");
    if (loaded_map.block_count < 0 || loaded_map.block_count > MAX_BLOCKS) abort();
    int total = 0;
    for (int t = 0; t < BLOCK_TEXTURES; t++) total += loaded_map.face_count[t];
    if (total > loaded_map.block_count * 6) abort();
    for (int i = 0; i < total * 6; i++) {
        uint32_t c = loaded_map.vertices[i].colour & 0xFF;
        if (c < 129 || c > 255) abort();
    }
    // A few queries through the loaded blocks, from their own corners.
    for (int i = 0; i < loaded_map.block_count && i < 8; i++) {
        const Block& b = loaded_map.blocks[i];
        Vec3 p = {b.corner_x[0] * 0.1f, b.corner_y[0] * 0.1f, b.corner_z[0] * 0.1f};
        Vec3 q = {b.corner_x[6] * 0.1f, b.corner_y[6] * 0.1f, b.corner_z[6] * 0.1f};
        Vec3 hit;
        point_in_blocks(p.x, p.y, p.z);
        segment_first_face(p, q, &hit);
        segment_blocked(q, p);
        float x = q.x, y = q.y, z = q.z;
        push_out_of_blocks(x, y, z, &x, &y, &z, p.x, p.y, p.z, i, (uint8_t)(i % 3));
    }
    release_block_map();
    front.running = 1;
    return 0;
}

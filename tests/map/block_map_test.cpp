// Loading .bd1 files: counts, short and malformed files, failures, paths and textures.
#include <fstream>
#include <string>
#include <utility>

#include "map_fixture.h"
#include "core/feedback.h"

class BlockMapFile : public ScratchDir {};

static std::vector<uint8_t> header(int16_t count, const char* name0 = "") {
    std::vector<uint8_t> out(310, 0);
    std::strncpy(reinterpret_cast<char*>(out.data()), name0, 30);
    append(out, &count, 2);
    return out;
}

TEST_F(BlockMapFile, RoundTrip) {
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    std::strcpy(names[0], "wall.bmp");
    std::strcpy(names[9], "floor9.dds");
    Block b[2] = {make_box(0, 0, 0, 10, 10, 10, 4), make_box(-5, -5, -5, 5, 5, 5, 7)};
    b[1].reserved[0] = 0xAB;
    ASSERT_EQ(write_block_map("rt.bd1", names, b, 2), 1);
    EXPECT_EQ(std::filesystem::file_size("rt.bd1"), 312u + 2 * 316u);
    load_block_map("", "rt.bd1");
    ASSERT_EQ(loaded_map.block_count, 2);
    EXPECT_STREQ(loaded_map.texture_names[0], "wall.bmp");
    EXPECT_STREQ(loaded_map.texture_names[9], "floor9.dds");
    EXPECT_EQ(std::memcmp(&loaded_map.blocks[0], &b[0], sizeof(Block)), 0);
    EXPECT_EQ(std::memcmp(&loaded_map.blocks[1], &b[1], sizeof(Block)), 0);

    EXPECT_EQ(write_block_map("neg.bd1", names, b, -1), 0);
    EXPECT_EQ(write_block_map("no_dir/x.bd1", names, b, 2), 0);
}

TEST_F(BlockMapFile, CountsAndShortFiles) {
    Block box = make_box(0, 0, 0, 10, 10, 10);
    struct Case {
        int16_t count;
        int records;       // records actually in the file
        int extra_bytes;   // a partial record after them
        int expected;
        const char* what;
    } cases[] = {
        {0, 0, 0, 0, "empty map"},
        {200, 200, 0, 160, "count above 160 is clamped"},
        {-5, 3, 0, 0, "negative count: no blocks"},
        {10, 3, 100, 3, "short file: only whole records count"},
        {3, 5, 0, 3, "records after the count are ignored"},
    };
    for (const Case& k : cases) {
        // A previous map of 50 blocks must not stay in play.
        load_blocks(std::vector<Block>(50, make_box(-1, -1, -1, 1, 1, 1)));
        std::vector<uint8_t> bytes = header(k.count);
        for (int i = 0; i < k.records; i++) {
            Block b = box;
            b.corner_x[0] = (float)i;
            append(bytes, &b, sizeof b);
        }
        bytes.insert(bytes.end(), (size_t)k.extra_bytes, 0x7F);
        write_bytes("count.bd1", bytes);
        load_block_map("", "count.bd1");
        EXPECT_EQ(loaded_map.block_count, k.expected) << k.what;
        if (k.expected > 0) {
            EXPECT_EQ(loaded_map.blocks[k.expected - 1].corner_x[0], (float)(k.expected - 1));
        }
    }
    // A file cut inside the header: no blocks at all.
    write_bytes("cut.bd1", std::vector<uint8_t>(100, 'a'));
    load_block_map("", "cut.bd1");
    EXPECT_EQ(loaded_map.block_count, 0);
    EXPECT_EQ(loaded_map.texture_names[0][30], 0);  // names stay terminated
    EXPECT_EQ(point_in_blocks(0, 0, 0), 0);
    EXPECT_EQ(segment_first_face({-1, 0, 0}, {1, 0, 0}, nullptr), -1);
}

TEST_F(BlockMapFile, NameWithoutTerminator) {
    std::vector<uint8_t> bytes(310, 'x');
    int16_t count = 0;
    append(bytes, &count, 2);
    write_bytes("names.bd1", bytes);
    load_block_map("", "names.bd1");
    for (int t = 0; t < BLOCK_TEXTURES; t++) EXPECT_EQ(std::strlen(loaded_map.texture_names[t]), 30u);
}

TEST_F(BlockMapFile, MissingFileKeepsThePreviousMap) {
    load_blocks({make_box(0, 0, 0, 10, 10, 10), make_box(20, 0, 0, 30, 10, 10)});
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_block_map("./data/map9/", "temp.bd1"), 0);
    // The loader names the file on stderr; telling the player and stopping the game are the
    // caller's.
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("data/map9/temp.bd1"), std::string::npos) << err;
    EXPECT_EQ(err.find("block data open failed"), std::string::npos) << err;
    EXPECT_EQ(loaded_map.block_count, 2);
}

TEST_F(BlockMapFile, BackslashesAndLetterCase) {
    std::filesystem::create_directories("Addon/Maps");
    Block b = make_box(0, 0, 0, 10, 10, 10);
    ASSERT_EQ(write_block_map("Addon/Maps/Castle.BD1", nullptr, &b, 1), 1);
    loaded_map.block_count = 0;
    load_block_map("addon\\maps\\", "castle.bd1");
    EXPECT_EQ(loaded_map.block_count, 1);
}

// The map asks the front end for its ten block textures by slot, with four mip levels, under
// the names resolved in the game folder (a missing file is the front end's to leave empty);
// releasing the map empties the ten slots.
std::vector<std::pair<int, std::string>> texture_requests;
std::vector<int> released_slots;

TEST_F(BlockMapFile, BlockTexturesGoIntoSlotsZeroToNine) {
    std::filesystem::create_directories("data/map1");
    std::ofstream("data/map1/Stone.bmp") << "BM";
    char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE] = {};
    std::strcpy(names[0], "nothing_here.bmp");
    std::strcpy(names[2], "stone.bmp");
    Block b = make_box(0, 0, 0, 10, 10, 10, 2);
    ASSERT_EQ(write_block_map("data/map1/temp.bd1", names, &b, 1), 1);
    texture_requests.clear();
    released_slots.clear();
    feedback.load_texture = [](int slot, const char* path, int mip_levels) {
        EXPECT_EQ(mip_levels, 4);
        texture_requests.push_back({slot, path});
    };
    feedback.release_texture = [](int slot) { released_slots.push_back(slot); };
    ASSERT_EQ(load_block_map("./data/map1/", "temp.bd1"), 1);
    EXPECT_EQ(loaded_map.block_count, 1);
    EXPECT_EQ(loaded_map.face_count[2], 6);
    ASSERT_EQ(texture_requests.size(), size_t(BLOCK_TEXTURES));
    for (int t = 0; t < BLOCK_TEXTURES; t++) EXPECT_EQ(texture_requests[t].first, t);
    EXPECT_EQ(texture_requests[2].second, "data/map1/Stone.bmp");  // the file's own case
    EXPECT_EQ(texture_requests[0].second, "data/map1/nothing_here.bmp");
    release_block_map();
    EXPECT_EQ(released_slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(loaded_map.vertex_buffer[2], -1);
    feedback = WorldFeedback{};
}

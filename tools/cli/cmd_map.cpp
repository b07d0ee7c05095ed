// map FILE.bd1: the block map as the game holds it after loading.
// query FILE.bd1 inside X Y Z / segment X1 Y1 Z1 X2 Y2 Z2: the collision queries on it.
#include <cmath>
#include <cstdio>

#include "map/block_map.h"
#include "map/collision.h"
#include "tool.h"

// Loads the map the way a mission does; 0 (with the game's message on stderr) on failure.
static int load_map_file(const std::string& file) {
    // This changes the working directory of the whole process, and the load below then uses the
    // bare file name. A relative path worked out before this call no longer points to the same
    // place afterwards.
    std::string name = enter_directory_of(file);
    if (name.empty() || !load_block_map("", name.c_str())) {
        std::fprintf(stderr, "error: block data open failed\n");
        return 0;
    }
    return 1;
}

// Reads the global loaded_map, so load_map_file must have succeeded first. Per-block arrays are
// indexed by block, per-face arrays by one running face number.
static nlohmann::json map_json() {
    nlohmann::json names = nlohmann::json::array();
    for (auto& n : loaded_map.texture_names) names.push_back(game_text(n));
    nlohmann::json counts = nlohmann::json::array();
    for (int c : loaded_map.face_count) counts.push_back(c);
    nlohmann::json blocks = nlohmann::json::array();
    for (int i = 0; i < loaded_map.block_count; i++) {
        nlohmann::json faces = nlohmann::json::array();
        for (int f = 0; f < 6; f++) {
            // Six faces per block, stored one block after another: face 3 of block 2 is 2 * 6 + 3
            // = 15.
            int id = i * 6 + f;
            const Plane& p = loaded_map.face_plane[id];
            // The texture is looked up by block and side, the other values by the running id. A
            // braced list of string-and-value pairs becomes a JSON object, while the four bare
            // plane numbers become an array.
            faces.push_back({{"texture", loaded_map.blocks[i].face_texture[f]},
                             {"normal", vec_json(loaded_map.face_normal[id])},
                             {"centre", vec_json(loaded_map.face_centre[id])},
                             {"plane", {p.a, p.b, p.c, p.d}},
                             {"brightness", face_brightness_of(id)}});
        }
        blocks.push_back({{"band_mask_x", loaded_map.block_band_mask_x[i]},
                          {"band_mask_z", loaded_map.block_band_mask_z[i]},
                          {"faces", faces}});
    }
    return {{"block_count", loaded_map.block_count},
            {"texture_names", names},
            {"grid_split_x", loaded_map.grid_split_x},
            {"grid_split_z", loaded_map.grid_split_z},
            {"face_count", counts},
            {"blocks", blocks}};
}

void add_map_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("map", "Print a block map (.bd1) with everything derived from it");
    auto file = std::make_shared<std::string>();
    cmd->add_option("file", *file, "block map file")->required();
    cmd->callback([file, status] {
        if (!load_map_file(*file)) {
            *status = 1;
            return;
        }
        print_json(map_json());
    });
}

void add_query_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("query", "Run a collision query on a block map (.bd1)");
    auto file = std::make_shared<std::string>();
    auto kind = std::make_shared<std::string>();
    auto values = std::make_shared<std::vector<float>>();
    cmd->add_option("file", *file, "block map file")->required();
    // Other words are rejected while parsing, so the callback can take anything that is not
    // "inside" to be "segment".
    cmd->add_option("query", *kind, "inside X Y Z | segment X1 Y1 Z1 X2 Y2 Z2")
        ->required()
        ->check(CLI::IsMember({"inside", "segment"}));
    cmd->add_option("values", *values, "coordinates in world units")->required();
    cmd->callback([=] {
        // The option accepts a list of any length, so the count is checked here: one point is 3
        // numbers, two end points are 6.
        size_t want = *kind == "inside" ? 3 : 6;
        if (values->size() != want) {
            std::fprintf(stderr, "%s needs %zu coordinates\n", kind->c_str(), want);
            *status = 1;
            return;
        }
        for (float c : *values) {
            // NaN is inside nothing and outside nothing: a query of it has no answer.
            if (!std::isfinite(c)) {
                std::fprintf(stderr, "%s takes finite coordinates, not %g\n", kind->c_str(), c);
                *status = 1;
                return;
            }
        }
        // Loaded only after the arguments have passed, so a wrong count or a non-finite number is
        // reported without changing directory or opening the map.
        if (!load_map_file(*file)) {
            *status = 1;
            return;
        }
        const std::vector<float>& v = *values;
        if (*kind == "inside") {
            print_json({{"inside", point_in_blocks(v[0], v[1], v[2])}});
            return;
        }
        // hit has no value of its own yet; it is read below only when a face was found.
        Vec3 from = {v[0], v[1], v[2]}, to = {v[3], v[4], v[5]}, hit;
        // A result of -1 means no face was met, and hit is then printed as null. Otherwise the
        // number is printed as it stands, and "blocked" comes from a separate query on the same
        // two points.
        int face = segment_first_face(from, to, &hit);
        print_json({{"face", face},
                    {"hit", face == -1 ? nlohmann::json(nullptr) : vec_json(hit)},
                    {"blocked", segment_blocked(from, to)}});
    });
}

// points FILE.pd1: the points after loading and link resolution, and the messages of the
// .msg file beside it.
#include <cstdio>

#include "map/points.h"
#include "tool.h"

// Registers a subcommand that enters the point file's folder, loads the file by its bare name and
// prints the global point_file that the load fills. Points and messages both come from that one
// load, so nothing may be read from point_file before it succeeds; on failure the command sets the
// status and prints no JSON.
void add_points_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("points", "Print a point file (.pd1) and its messages (.msg)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("file", *file, "point file")->required();
    cmd->callback([file, status] {
        std::string name = enter_directory_of(*file);
        if (name.empty() || !load_point_file("", name.c_str())) {
            std::fprintf(stderr, "error: point data open failed\n");
            *status = 1;
            return;
        }
        nlohmann::json points = nlohmann::json::array();
        // Only the first point_count entries are listed, whereas the messages below are listed for
        // every slot of their array.
        for (int i = 0; i < point_file.point_count; i++) {
            const Point& p = point_file.points[i];
            points.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}, {"angle", p.angle},
                              {"kind", p.kind}, {"param1", p.param1}, {"param2", p.param2},
                              {"number", p.number}});
        }
        nlohmann::json messages = nlohmann::json::array();
        for (auto& m : point_file.mission_messages) messages.push_back(game_text(m));
        print_json({{"point_count", point_file.point_count},
                    {"event_chain", {point_file.event_chain[0], point_file.event_chain[1], point_file.event_chain[2]}},
                    {"points", points},
                    {"messages", messages}});
    });
}

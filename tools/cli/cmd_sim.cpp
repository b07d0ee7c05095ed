// sim SCENARIO.json: runs a scripted simulation and prints one JSON object per frame.
#include <iostream>

#include "inspect/scenario.h"
#include "tool.h"

void add_sim_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("sim", "Run a scenario file and print a per-frame trace");
    auto file = std::make_shared<std::string>();
    cmd->add_option("scenario", *file, "scenario file (JSON)")->required();
    cmd->callback([file, status] { *status = run_scenario(file->c_str(), std::cout, std::cerr); });
}

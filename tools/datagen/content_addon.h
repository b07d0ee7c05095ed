#pragma once
// The sample add-on: its map, points and briefing from content/addon, and the files of its
// custom article (mesh, texture, sound and the article file).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "authoring/compile.h"

// Compiles src_dir/map.txt into out_dir/bd1_name with its textures and every .mis beside it
// into points, messages and briefing files; briefing images go to briefing_dir. Ends the
// program with a message on any error; a way for a human to leave the world is one when
// enclosed_is_error is set, else a warning. With `deferred` the enclosure proof is left to
// the caller: *deferred gets the starts and the names to check it with.
struct DeferredEnclosure {
    std::vector<Vec3> starts;
    std::string label, stems;
};
int build_content_map(const std::filesystem::path& src_dir, const std::filesystem::path& out_dir,
                      const std::string& bd1_name, const std::filesystem::path& briefing_dir,
                      bool enclosed_is_error, CompiledMap& map,
                      std::vector<std::pair<std::string, CompiledMission>>* missions_out,
                      DeferredEnclosure* deferred = nullptr);

// Every folder of content/addon becomes addon/<name>/ with addon/<name>.mif beside it.
void write_sample_addon(const std::filesystem::path& addon_src, const std::filesystem::path& out);

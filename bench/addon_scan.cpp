// The add-on list's scan at start-up with 10,000 add-ons in the game folder and 10,000 more in
// the player's folder (a tenth of them named like one of the game folder's, in another letter
// case): what a start with a large collection costs before the menu shows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "screens/menu.h"
#include "core/file_write.h"
#include "core/path_resolve.h"
#include "platform/game_folders.h"

namespace fs = std::filesystem;

namespace {

constexpr int EACH_FOLDER = 10000;

fs::path make_folders() {
    fs::path root = fs::temp_directory_path() / ("sg_bench_addons_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "game/addon");
    fs::create_directories(root / "own/addon");
    char name[64], text[64];
    auto put = [&](const char* folder) {
        write_whole_file((root / folder / name).c_str(), text, std::strlen(text));
    };
    for (int i = 0; i < EACH_FOLDER; i++) {
        std::snprintf(name, sizeof name, "pack%05d.mif", i);
        std::snprintf(text, sizeof text, "Pack %d\r\nbriefing.txt\r\n", i);
        put("game/addon");
        if (i % 10 == 0) std::snprintf(name, sizeof name, "PACK%05d.MIF", i);
        else std::snprintf(name, sizeof name, "own%05d.mif", i);
        std::snprintf(text, sizeof text, "Own %d\r\nbriefing.txt\r\n", i);
        put("own/addon");
    }
    return root;
}

void BM_ScanTwentyThousandAddons(benchmark::State& state) {
    const fs::path root = make_folders();
    const fs::path old = fs::current_path();
    fs::current_path(root / "game");
    folders = GameFolders{};
    std::snprintf(folders.data, sizeof folders.data, "%s", (root / "game").c_str());
    std::snprintf(folders.player, sizeof folders.player, "%s", (root / "own").c_str());
    set_second_game_folder(folders.player);
    for (auto _ : state) {
        scan_addons();
        benchmark::DoNotOptimize(menu.addon_count);
    }
    set_second_game_folder("");
    fs::current_path(old);
    fs::remove_all(root);
}
BENCHMARK(BM_ScanTwentyThousandAddons)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

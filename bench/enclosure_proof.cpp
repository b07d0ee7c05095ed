// The enclosure proof the map compiler runs: on built-in maps with all their missions' starts
// (the busiest ones), on a small walled yard with one block far out in empty space, and on a
// walled yard 1,000 units wide that passes the proof's size cap. The counters give the columns
// cut and the process's peak memory so far (the yard's cap bounds it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/compile.h"

namespace fs = std::filesystem;

namespace {

fs::path content_dir() { return fs::path(__FILE__).parent_path().parent_path() / "content"; }

struct Case {
    CompiledMap map;
    std::vector<Vec3> starts;
};

Case built_in(const std::string& name) {
    Case c;
    std::string text;
    CompileLog log;
    fs::path dir = content_dir() / name;
    if (!read_text_file((dir / "map.txt").string(), text) || !compile_map_source(text, name, c.map, log)) return c;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".mis" || !read_text_file(e.path().string(), text)) continue;
        CompiledMission m;
        if (!compile_mission_source(text, e.path().string(), c.map, m, log)) continue;
        std::vector<Vec3> s = mission_starts(m);
        c.starts.insert(c.starts.end(), s.begin(), s.end());
    }
    return c;
}

Case yard(float half, const std::string& extra) {
    std::string h = std::to_string(half), m = std::to_string(-half);
    std::string src = "texture c c.bmp\nfloor " + m + " " + m + " " + h + " " + h + " c\n" +
                      "wall " + m + " " + m + " " + m + " " + h + " 0 3 c\nwall " + m + " " + m + " " + h + " " + m +
                      " 0 3 c\nwall " + m + " " + h + " " + h + " " + h + " 0 3 c\nwall " + h + " " + m + " " + h +
                      " " + h + " 0 3 c\n" + extra;
    Case c;
    CompileLog log;
    compile_map_source(src, "yard", c.map, log);
    c.starts = {{0, 0.01f, 0}};
    return c;
}

void prove(benchmark::State& state, const Case& c) {
    if (c.map.blocks.empty() || c.starts.empty()) {
        state.SkipWithError("no map");
        return;
    }
    EnclosureProof proof;
    for (auto _ : state) {
        proof = prove_enclosure(c.map, c.starts);
        benchmark::DoNotOptimize(proof.ways_out.data());
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["columns"] = double(proof.columns);
    state.counters["ways_out"] = double(proof.ways_out.size());
    state.counters["proven"] = proof.complete ? 1 : 0;
    state.counters["peak_MB"] = double(u.ru_maxrss) / 1024.0;
}

void BM_ProofMilitaryBase(benchmark::State& state) {
    static const Case c = built_in("map4");
    prove(state, c);
}
void BM_ProofUrban(benchmark::State& state) {
    static const Case c = built_in("map8");
    prove(state, c);
}
void BM_ProofRelic(benchmark::State& state) {
    static const Case c = built_in("map16");
    prove(state, c);
}
void BM_ProofYardWithAFarBlock(benchmark::State& state) {
    static const Case c = yard(10, "box 3000 0 3000 3001 1 3001 c\n");
    prove(state, c);
}
void BM_ProofYardPastTheCap(benchmark::State& state) {
    static const Case c = yard(500, "");
    prove(state, c);
}

}  // namespace

BENCHMARK(BM_ProofMilitaryBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofUrban)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofRelic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofYardWithAFarBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProofYardPastTheCap)->Unit(benchmark::kMillisecond);

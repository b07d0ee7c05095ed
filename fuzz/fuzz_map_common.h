#pragma once
// The map loaders read files inside the game folder; each fuzz input is written to a file in
// a private scratch folder that becomes the current directory.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// libFuzzer's own paths (corpus folders, artifact prefix, dictionaries...) are given relative to
// the folder it was started in, and are used again after the first input changed folder (by
// libFuzzer itself and, in -fork mode, by every job it starts): they are made absolute first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> kept;
    static std::vector<char*> args;
    static const char* const PATH_FLAGS[] = {"artifact_prefix", "exact_artifact_path", "dict",
                                             "features_dir", "merge_control_file",
                                             "data_flow_trace", "mutation_graph_file",
                                             "stop_file"};
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 0;
    auto absolute = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : std::string(cwd) + "/" + p; };
    kept.reserve(*argc);
    for (int i = 0; i < *argc; i++) {
        std::string a = (*argv)[i];
        if (i > 0 && !a.empty() && a[0] != '-') {
            a = absolute(a);
        } else if (a.size() > 1 && a[0] == '-') {
            size_t eq = a.find('=');
            std::string key = a.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
            for (const char* flag : PATH_FLAGS)
                if (eq != std::string::npos && key == flag)
                    a = a.substr(0, eq + 1) + absolute(a.substr(eq + 1));
        }
        kept.push_back(a);
    }
    for (std::string& s : kept) args.push_back(s.data());
    args.push_back(nullptr);
    *argv = args.data();
    return 0;
}

inline void enter_scratch_dir() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    static char tmpl[] = "/tmp/stellgard_fuzz_XXXXXX";
    if (mkdtemp(tmpl) && chdir(tmpl) == 0) {
        // Every replay of a finding and every fuzzing run makes a folder: take it away at exit.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(tmpl, ec);
        });
        return;
    }
    abort();
}

inline void write_input(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

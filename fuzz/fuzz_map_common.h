#pragma once
// The map loaders read files inside the game folder; each fuzz input is written to a file in
// a private scratch folder that becomes the current directory.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

inline void enter_scratch_dir() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    char tmpl[] = "/tmp/stellgard_fuzz_XXXXXX";
    if (mkdtemp(tmpl) && chdir(tmpl) == 0) return;
    abort();
}

inline void write_input(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

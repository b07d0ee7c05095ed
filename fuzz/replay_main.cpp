// A fuzz target as a plain program: every file named (or in a folder named) is fed to it once.
// The normal build makes one of these per target and the tests replay the saved findings.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_read.h"

// Like the fuzzers' -malloc_limit_mb: one allocation above 256 MB is a finding (a memory bomb),
// reported and aborted. Under AddressSanitizer its own limit does the same.
constexpr size_t MALLOC_LIMIT = size_t(256) << 20;
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=256"; }
#else
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
[[noreturn]] static void too_large(size_t n) {
    char msg[96];
    int len = std::snprintf(msg, sizeof msg, "allocation of %zu bytes exceeds the limit\n", n);
    if (len > 0) (void)!write(2, msg, (size_t)len);
    abort();
}
extern "C" void* malloc(size_t n) {
    if (n > MALLOC_LIMIT) too_large(n);
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t count, size_t n) {
    if (n && count > MALLOC_LIMIT / n) too_large(count * n);
    return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, size_t n) {
    if (n > MALLOC_LIMIT) too_large(n);
    return __libc_realloc(p, n);
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; i++) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto& e : fs::directory_iterator(argv[i], ec))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    // Read every input before the target runs: some targets change folder.
    std::vector<std::vector<uint8_t>> inputs;
    for (const fs::path& p : files) {
        std::vector<uint8_t> bytes;
        FileRead r = read_outside_file(p.c_str(), MAX_DATA_FILE_BYTES, &bytes);
        if (r != FileRead::Ok) {
            std::fprintf(stderr, "cannot read %s: %s\n", p.c_str(), file_read_reason(r));
            return 1;
        }
        inputs.push_back(std::move(bytes));
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (size_t i = 0; i < inputs.size(); i++) {
        std::fprintf(stderr, "%s\n", files[i].c_str());
        LLVMFuzzerTestOneInput(inputs[i].data(), inputs[i].size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}

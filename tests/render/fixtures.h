#pragma once
// Small image and mesh files built in code for the render tests.
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

inline void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) d[at + i] = (uint8_t)(v >> (8 * i));
}

// A DDS header (128 bytes). fourcc 0 = uncompressed with the given bit count and masks.
inline std::vector<uint8_t> dds_header(int w, int h, int mips, uint32_t pf_flags, const char* fourcc,
                                       int bpp = 0, uint32_t r = 0, uint32_t g = 0, uint32_t b = 0,
                                       uint32_t a = 0) {
    std::vector<uint8_t> d(128, 0);
    std::memcpy(d.data(), "DDS ", 4);
    put32(d, 4, 124);
    put32(d, 8, 0x1007 | (mips > 1 ? 0x20000 : 0));
    put32(d, 12, (uint32_t)h);
    put32(d, 16, (uint32_t)w);
    put32(d, 28, (uint32_t)mips);
    put32(d, 76, 32);
    put32(d, 80, pf_flags);
    if (fourcc) std::memcpy(d.data() + 84, fourcc, 4);
    put32(d, 88, (uint32_t)bpp);
    put32(d, 92, r);
    put32(d, 96, g);
    put32(d, 100, b);
    put32(d, 104, a);
    put32(d, 108, 0x1000);
    return d;
}

// A8R8G8B8 (alpha = true) or X8R8G8B8 from ARGB values, top row first, one level.
inline std::vector<uint8_t> dds_argb(int w, int h, const std::vector<uint32_t>& argb, bool alpha) {
    std::vector<uint8_t> d = dds_header(w, h, 1, alpha ? 0x41 : 0x40, nullptr, 32, 0xFF0000,
                                        0xFF00, 0xFF, alpha ? 0xFF000000u : 0);
    for (uint32_t px : argb)
        for (int i = 0; i < 4; i++) d.push_back((uint8_t)(px >> (8 * i)));
    return d;
}

// The third-party test files in tests/data; STELLGARD_CORPUS overrides that place.
inline std::string corpus_dir() {
    const char* env = std::getenv("STELLGARD_CORPUS");
    return env && *env ? env : STELLGARD_CORPUS_DIR;
}

inline std::string temp_path(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    std::string base = dir && *dir ? dir : "/tmp";
    return base + "/stellgard_render_" + std::to_string((long)::getpid()) + "_" + name;
}

inline std::string write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string p = temp_path(name);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return p;
}

inline std::string write_text(const std::string& name, const std::string& text) {
    return write_file(name, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::vector<uint8_t> d;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return d;
    int c;
    while ((c = std::fgetc(f)) != EOF) d.push_back((uint8_t)c);
    std::fclose(f);
    return d;
}

// The glyph atlas used by the tests: 256 x 256, cell c (16 x 16) filled with (c, 255 - c, 100).
inline std::vector<uint8_t> glyph_atlas_dds() {
    std::vector<uint32_t> px(256 * 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            uint32_t c = (uint32_t)((y / 16) * 16 + x / 16);
            px[y * 256 + x] = 0xFF000000u | c << 16 | (255 - c) << 8 | 100;
        }
    return dds_argb(256, 256, px, true);
}

}  // namespace fixtures

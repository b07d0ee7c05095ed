// The sample add-on and its custom article: a red fuel drum.
#include "content_addon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content_images.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "stellgard-datagen: %s\n", what.c_str());
    std::exit(1);
}

// A drum: twelve-sided tube with lids, 1.8 mesh units tall around the origin (drawn at
// half size, so 0.9 world units), facing +z like every mesh of the game.
int write_drum_mesh(const fs::path& path, const char* texture) {
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return 0;
    const int N = 12;
    const float R = 0.6f, H = 0.9f;
    struct V {
        float x, y, z, u, v;
    };
    std::vector<V> verts;
    std::vector<int> tris;
    // Runs to N inclusive: the thirteenth pair repeats the place of the first with u = 1, so the
    // last side does not run backwards through the image. Top vertices get even indices and bottom
    // ones odd. v ends at 0.75 because the lowest quarter of the image belongs to the lids.
    for (int i = 0; i <= N; ++i) {
        float a = 6.2831853f * i / N;
        float x = R * std::sin(a), z = R * std::cos(a), u = float(i) / N;
        verts.push_back({x, H, z, u, 0.0f});
        verts.push_back({x, -H, z, u, 0.75f});
    }
    // Side i joins pairs i and i + 1, with a and c on the top rim. Side 0 gives the triangles 0,
    // 2, 1 and 1, 2, 3, both wound the same way.
    for (int i = 0; i < N; ++i) {
        int a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
        tris.insert(tris.end(), {a, c, b, b, c, d});
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? -H : H;
        int centre = int(verts.size());
        // The lids have vertices of their own because they use another part of the image than the
        // tube. (0.5, 0.875) is pixel (32, 56), the centre of the lid spot in drum_texture.
        verts.push_back({0, y, 0, 0.5f, 0.875f});
        for (int i = 0; i <= N; ++i) {
            float a = 6.2831853f * i / N;
            verts.push_back({R * std::sin(a), y, R * std::cos(a), 0.5f + 0.12f * std::sin(a), 0.875f + 0.12f * std::cos(a)});
        }
        for (int i = 0; i < N; ++i) {
            // The lids face opposite ways, so the last two corners are swapped for one of them;
            // with a single order, one lid would be wound against the tube.
            if (cap) tris.insert(tris.end(), {centre, centre + 1 + i, centre + 2 + i});
            else tris.insert(tris.end(), {centre, centre + 2 + i, centre + 1 + i});
        }
    }
    std::fprintf(f, "xof 0303txt 0032\n\nMesh drum {\n %zu;\n", verts.size());
    for (size_t i = 0; i < verts.size(); ++i)
        std::fprintf(f, " %.4f;%.4f;%.4f;%s\n", verts[i].x, verts[i].y, verts[i].z, i + 1 < verts.size() ? "," : ";");
    std::fprintf(f, " %zu;\n", tris.size() / 3);
    for (size_t i = 0; i < tris.size(); i += 3)
        std::fprintf(f, " 3;%d,%d,%d;%s\n", tris[i], tris[i + 1], tris[i + 2], i + 3 < tris.size() ? "," : ";");
    std::fprintf(f, " MeshTextureCoords {\n  %zu;\n", verts.size());
    for (size_t i = 0; i < verts.size(); ++i)
        std::fprintf(f, "  %.4f;%.4f;%s\n", verts[i].u, verts[i].v, i + 1 < verts.size() ? "," : ";");
    std::fprintf(f, " }\n MeshMaterialList {\n  1;\n  %zu;\n", tris.size() / 3);
    // Each face takes material 0, the only one in the list.
    for (size_t i = 0; i < tris.size() / 3; ++i) std::fprintf(f, "  0%s\n", i + 1 < tris.size() / 3 ? "," : ";");
    std::fprintf(f, "  Material {\n   1.000000;1.000000;1.000000;1.000000;;\n   0.000000;\n"
                    "   0.000000;0.000000;0.000000;;\n   0.000000;0.000000;0.000000;;\n"
                    "   TextureFilename {\n    \"%s\";\n   }\n  }\n }\n}\n", texture);
    // fclose writes out what is still buffered, so its result also reports a failure at that
    // point.
    return std::fclose(f) == 0;
}

// Red painted steel with two ribs and a hazard band; the lids at the bottom of the image.
void drum_texture(ContentImage& img) {
    img.width = img.height = 64;
    img.rgb.assign(64 * 64 * 3, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The noise depends on the position alone, so each run draws the same image. The
            // signed sum is at most 63 * 7919 + 63 * 104729 = 7096824 and fits an int; only the
            // unsigned product wraps. n lands in 0 to 17.
            uint32_t h = uint32_t(x * 7919 + y * 104729) * 2654435761U;
            int n = int((h >> 24) % 18);
            int r = 175 + n, g = 30 + n / 2, b = 25 + n / 2;
            if (y < 48) {
                if (y % 16 < 2) r = g = b = 90 + n;
                if (y >= 20 && y < 28) {
                    // Slanted stripes four pixels wide. The 64-pixel width is a multiple of their
                    // 8-pixel period, so they meet where the image closes around the drum.
                    bool stripe = ((x + y) / 4) % 2 == 0;
                    r = stripe ? 230 : 30;
                    g = stripe ? 190 : 30;
                    b = stripe ? 40 : 30;
                }
            } else {
                r = 120 + n;
                g = 40 + n;
                b = 35 + n;
                int dx = x - 32, dy = y - 56;
                // Weighting dy by four makes a flat ellipse: it reaches 5 pixels sideways (25 <
                // 30) but only 2 up and down (16 < 30).
                if (dx * dx + dy * dy * 4 < 30) r = g = b = 60;
            }
            img.set(x, y, r, g, b);
        }
}

// A short metallic bang: a few inharmonic partials and a burst of noise, 22050 Hz mono.
int write_clang_wav(const fs::path& path) {
    // 22050 * 2 / 5 = 8820 samples, which is 0.4 seconds.
    const int rate = 22050, n = rate * 2 / 5;
    std::vector<int16_t> s(n);
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / rate;
        // A fixed start value gives the same noise on each run, and the unsigned product wraps by
        // design. Bits 16 to 30 are then mapped from 0..32767 to -1 up to just below 1.
        seed = seed * 1103515245U + 12345U;
        float noise = (float((seed >> 16) & 0x7FFF) / 16384.0f - 1.0f) * std::exp(-t * 40);
        float tone = 0.5f * std::sin(6.2831853f * 310 * t) + 0.3f * std::sin(6.2831853f * 787 * t) +
                     0.2f * std::sin(6.2831853f * 1430 * t);
        // The noise dies much faster than the tone: after 0.1 seconds about 2 percent of it is
        // left, against 41 percent of the tone. The sum stays within (0.6 + 0.5) * 0.8 = 0.88, so
        // the clamp matters only if the weights are raised.
        float v = (0.6f * tone * std::exp(-t * 9) + 0.5f * noise) * 0.8f;
        s[i] = int16_t(std::clamp(v, -1.0f, 1.0f) * 32000);
    }
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return 0;
    // Copies the bytes as they lie in memory, which matches the little-endian fields of a WAV file
    // on a little-endian machine.
    auto u32 = [&](uint32_t v) { fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { fwrite(&v, 2, 1, f); };
    fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 36 more header bytes and 17640 bytes of samples.
    u32(36 + n * 2);
    fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    fwrite("data", 1, 4, f);
    u32(n * 2);
    fwrite(s.data(), 2, n, f);
    return std::fclose(f) == 0;
}

}  // namespace

// A missing source folder means that there is no add-on and is not an error. In each round
// build_content_map has to run first, because it creates the destination folder, and with it the
// addon folder, that the later fopen calls need.
void write_sample_addon(const fs::path& addon_src, const fs::path& out) {
    if (!fs::is_directory(addon_src)) return;
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(addon_src))
        if (e.is_directory()) dirs.push_back(e.path());
    std::sort(dirs.begin(), dirs.end());
    for (const fs::path& dir : dirs) {
        std::string name = dir.filename().string();
        fs::path dest = out / "addon" / name;
        CompiledMap map;
        build_content_map(dir, dest, "stage.bd1", dest, false, map, nullptr);
        // The list file sits beside the folder; it is copied as written (CR LF line ends).
        fs::path mif = dir / (name + ".mif");
        std::string text;
        if (!read_text_file(mif.string(), text)) fail("cannot read " + mif.string());
        std::string crlf;
        for (char c : text) {
            // Dropping each CR before one is added to each LF gives the same output for sources
            // with either kind of line end.
            if (c == '\r') continue;
            if (c == '\n') crlf += "\r\n";
            else crlf += c;
        }
        FILE* f = std::fopen((out / "addon" / (name + ".mif")).string().c_str(), "wb");
        if (!f) fail("cannot write the add-on list file");
        fwrite(crlf.data(), 1, crlf.size(), f);
        std::fclose(f);
        // The custom article, named by the list file's line 7.
        ContentImage tex;
        drum_texture(tex);
        if (!write_drum_mesh(dest / "drum.x", "drum.bmp") || !write_content_bmp((dest / "drum.bmp").string(), tex) ||
            !write_clang_wav(dest / "drum.wav"))
            fail("cannot write the add-on article files");
        f = std::fopen((dest / "drum.txt").string().c_str(), "wb");
        if (!f) fail("cannot write the add-on article file");
        // mesh, texture, size (lift and hit radius, hundredths), hit points, sound, jump
        std::fprintf(f, "addon\\%s\\drum.x\r\naddon\\%s\\drum.bmp\r\n45\r\n40\r\naddon\\%s\\drum.wav\r\n9\r\n",
                     name.c_str(), name.c_str(), name.c_str());
        std::fclose(f);
    }
}

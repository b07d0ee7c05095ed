/*
 * Loads pack files whole into memory and decodes text meshes, BMP and DDS pictures and WAV sounds
 * into plain structs. Each parser starts from a result whose ok is false, returns it at the first
 * thing it doesn't accept, and sets ok only once the data is complete. Fields filled before such a
 * stop stay in the result, so callers have to test ok first. pack_path maps the game's own file
 * names into the build's game folder.
 */
#include "pack_reader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// A file that can't be opened and an empty one both give an empty vector, which the parsers reject
// by size or header.
std::vector<uint8_t> read_bytes(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

bool file_exists(const std::string& path) { return std::filesystem::is_regular_file(path); }

bool run_datagen(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // The quotes keep a path with spaces as one shell argument. Just standard output is dropped;
    // error output still shows.
    std::string cmd = std::string("\"") + STELLGARD_BINARY_DIR + "/stellgard-datagen\" \"" + dir + "\" > /dev/null";
    return std::system(cmd.c_str()) == 0;
}

const std::string& shared_pack_dir() {
    // the game folder the build writes with datagen (the one ./play starts)
    static const std::string dir = std::string(STELLGARD_BINARY_DIR) + "/game";
    return dir;
}

std::string pack_path(const std::string& game_path) {
    std::string p = game_path;
    // rfind from position 0 can match only at the start, so this is a prefix test: ./data/char.dds
    // becomes data/char.dds.
    if (p.rfind("./", 0) == 0) p = p.substr(2);
    return shared_pack_dir() + "/" + p;
}

// --- .x text ----------------------------------------------------------------------------------

namespace {
struct Tokens {
    // Held by reference, so the text must outlive the Tokens.
    const std::string& s;
    size_t i = 0;
    // next number, skipping separators; false at a non-number
    bool number(double* out) {
        while (i < s.size() && (std::isspace((unsigned char)s[i]) || s[i] == ';' || s[i] == ',')) ++i;
        if (i >= s.size()) return false;
        char* end = nullptr;
        double v = std::strtod(s.c_str() + i, &end);
        // strtod leaves end at its start when it converts nothing; i then stays on the offending
        // character.
        if (end == s.c_str() + i) return false;
        i = size_t(end - s.c_str());
        *out = v;
        return true;
    }
};
}  // namespace

PackMesh parse_x_text(const std::string& text) {
    PackMesh m;
    if (text.rfind("xof 0303txt", 0) != 0) return m;
    // The spaces on both sides keep this from matching MeshMaterialList or MeshTextureCoords.
    size_t at = text.find(" Mesh ");
    if (at == std::string::npos) return m;
    at = text.find('{', at);
    if (at == std::string::npos) return m;
    Tokens t{text, at + 1};
    double v;
    if (!t.number(&v)) return m;
    int nv = int(v);
    for (int i = 0; i < nv * 3; ++i) {
        if (!t.number(&v)) return m;
        m.pos.push_back(float(v));
    }
    if (!t.number(&v)) return m;
    int nf = int(v);
    for (int f = 0; f < nf; ++f) {
        // A face starts with its corner count; anything but a triangle ends the parse.
        if (!t.number(&v) || v != 3) return m;
        for (int k = 0; k < 3; ++k) {
            // draw_mesh uses these indices on pos and uv without a check of its own, so they must
            // stay below nv.
            if (!t.number(&v) || v < 0 || v >= nv) return m;
            m.tris.push_back(uint32_t(v));
        }
    }
    size_t ml = text.find("MeshMaterialList", t.i);
    if (ml == std::string::npos) return m;
    // With no brace, npos + 1 wraps to 0 and the scan starts at the header's "xof", which is no
    // number, so the parse still fails.
    Tokens mt{text, text.find('{', ml) + 1};
    if (!mt.number(&v)) return m;
    m.materials = int(v);
    size_t tc = text.find("MeshTextureCoords", t.i);
    if (tc == std::string::npos) return m;
    Tokens ut{text, text.find('{', tc) + 1};
    // One pair per vertex is required, so that uv[i * 2] and pos[i * 3] belong to the same vertex
    // i.
    if (!ut.number(&v) || int(v) != nv) return m;
    for (int i = 0; i < nv * 2; ++i) {
        if (!ut.number(&v)) return m;
        m.uv.push_back(float(v));
    }
    m.ok = true;
    return m;
}

PackMesh read_x(const std::string& path) {
    std::vector<uint8_t> b = read_bytes(path);
    return parse_x_text(std::string(b.begin(), b.end()));
}

// --- pictures ----------------------------------------------------------------------------------

static uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
static uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

Picture read_bmp(const std::string& path) {
    Picture pic;
    std::vector<uint8_t> b = read_bytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return pic;
    uint32_t off = le32(&b[10]);
    int w = int(le32(&b[18])), h = int(int32_t(le32(&b[22])));
    // A negative height marks a top-down BMP; those are refused, as the copy below assumes
    // bottom-up rows.
    if (le16(&b[28]) != 24 || le32(&b[30]) != 0 || w <= 0 || h <= 0) return pic;
    // Rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and takes 16.
    size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
    if (off + row * h > b.size()) return pic;
    pic.w = w; pic.h = h;
    pic.argb.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // The file's last row is the top of the picture, so y = 0 reads row h - 1.
        const uint8_t* r = &b[off + row * (h - 1 - y)];
        for (int x = 0; x < w; ++x)
            pic.argb[size_t(y) * w + x] = 0xFF000000u | (r[x * 3 + 2] << 16) | (r[x * 3 + 1] << 8) | r[x * 3];
    }
    pic.ok = true;
    return pic;
}

Picture read_dds(const std::string& path) {
    Picture pic;
    std::vector<uint8_t> b = read_bytes(path);
    if (b.size() < 128 || std::memcmp(b.data(), "DDS ", 4) != 0 || le32(&b[4]) != 124) return pic;
    int h = int(le32(&b[12])), w = int(le32(&b[16]));
    uint32_t pf_flags = le32(&b[80]), bits = le32(&b[88]);
    if (bits != 32 || !(pf_flags & 0x40) || le32(&b[92]) != 0x00FF0000u || le32(&b[104]) != 0xFF000000u) return pic;
    // Pixels start after the 4-byte magic and the 124-byte header. Bytes beyond the first image
    // are allowed and ignored.
    if (w <= 0 || h <= 0 || 128 + size_t(w) * h * 4 > b.size()) return pic;
    pic.w = w; pic.h = h;
    pic.has_alpha = (pf_flags & 0x1) != 0;
    pic.argb.resize(size_t(w) * h);
    for (size_t i = 0; i < pic.argb.size(); ++i) pic.argb[i] = le32(&b[128 + i * 4]);
    pic.ok = true;
    return pic;
}

Picture read_picture(const std::string& path) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".dds") == 0) return read_dds(path);
    return read_bmp(path);
}

Wave read_wav(const std::string& path) {
    Wave w;
    std::vector<uint8_t> b = read_bytes(path);
    if (b.size() < 44 || std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) return w;
    size_t p = 12;
    bool fmt = false;
    while (p + 8 <= b.size()) {
        uint32_t len = le32(&b[p + 4]);
        // A chunk that claims more bytes than the file holds ends the read with ok still false.
        if (p + 8 + len > b.size()) return w;
        if (!std::memcmp(&b[p], "fmt ", 4) && len >= 16) {
            if (le16(&b[p + 8]) != 1) return w;
            w.channels = le16(&b[p + 10]);
            w.rate = int(le32(&b[p + 12]));
            w.bits = le16(&b[p + 22]);
            fmt = true;
        } else if (!std::memcmp(&b[p], "data", 4) && fmt && w.bits == 16) {
            // Samples of several channels stay interleaved; an odd last byte is left out.
            for (uint32_t i = 0; i + 1 < len; i += 2) w.samples.push_back(int16_t(le16(&b[p + 8 + i])));
            w.ok = true;
            return w;
        }
        // Chunks are padded to even length, so one of 5 bytes advances p by 8 + 5 + 1 = 14.
        p += 8 + len + (len & 1);
    }
    return w;
}

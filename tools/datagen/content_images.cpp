// Block textures and briefing pictures drawn by code.
#include "content_images.h"

#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "actors/human.h"

namespace {

// Draws block textures from hashed pixel coordinates, and overhead briefing maps from compiled
// blocks and mission points. A texture's file name is split into pattern and tint, and since
// pattern_pixel works from coordinates and fixed seeds, the same name gives the same picture on
// each run. make_briefing_map averages such textures to colour the block tops, keeps the highest
// surface at each pixel, darkens height steps and then draws markers on top, so those steps must
// stay in that order. Both kinds of picture end up in a ContentImage, which write_content_bmp
// hands to the shared bitmap writer.
constexpr int TEX = 128;

// Each step is reversible in 32 bits (xor-shifts and odd multipliers), so different inputs never
// merge. The shifts carry high bits down into the low 24 that hash01 keeps.
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Keeps 24 bits because a float holds such integers exactly; the result is at least 0 and always
// below 1.
float hash01(int x, int y, uint32_t seed) {
    uint32_t h = mix(uint32_t(x) * 73856093U ^ uint32_t(y) * 19349663U ^ seed * 83492791U);
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// Tileable value noise with cells of `cell` pixels over a TEX-wide texture.
float noise(int x, int y, int cell, uint32_t seed) {
    // Number of cells across the texture. The cell size must divide 128 for the pattern to wrap
    // cleanly: 32 gives 4 cells.
    int n = TEX / cell;
    float fx = float(x) / cell, fy = float(y) / cell;
    int x0 = int(fx), y0 = int(fy);
    float tx = fx - x0, ty = fy - y0;
    // Smooths the blend so its slope is zero at cell borders, which hides the grid: 0.25 becomes
    // about 0.156, while 0.5 stays 0.5.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Grid corners wrap modulo n. With 32-pixel cells, corner 4 reuses the value of corner 0, so
    // the right and bottom edges join the left and top ones.
    auto h = [&](int a, int b) { return hash01(((a % n) + n) % n, ((b % n) + n) % n, seed); };
    float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * tx;
    float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

// The three weights add up to 1, so the sum keeps the 0 to 1 range the patterns count on. Separate
// seeds keep the layers from lining up.
float fbm(int x, int y, uint32_t seed) {
    return 0.5f * noise(x, y, 32, seed) + 0.3f * noise(x, y, 16, seed + 1) +
           0.2f * noise(x, y, 4, seed + 2);
}

// Channels use the 0 to 255 scale but may overshoot it while being scaled; ContentImage::set
// clamps them at the end.
struct Rgb {
    float r, g, b;
};

Rgb scale(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

Rgb lerp(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Returns a multiplier per channel, not a colour. An unknown tint leaves the pattern unchanged,
// whereas an unknown pattern is an error.
Rgb tint_of(const std::string& t) {
    if (t == "red") return {1.15f, 0.75f, 0.7f};
    if (t == "brown") return {1.0f, 0.82f, 0.65f};
    if (t == "dark") return {0.6f, 0.6f, 0.6f};
    if (t == "light") return {1.25f, 1.25f, 1.25f};
    if (t == "white") return {1.45f, 1.45f, 1.45f};
    if (t == "blue") return {0.78f, 0.9f, 1.25f};
    if (t == "green") return {0.8f, 1.1f, 0.8f};
    if (t == "yellow") return {1.25f, 1.1f, 0.55f};
    if (t == "tan") return {1.12f, 1.0f, 0.78f};
    if (t == "olive") return {0.9f, 1.0f, 0.62f};
    if (t == "grey" || t.empty()) return {1, 1, 1};
    return {1, 1, 1};
}

// The texture at pixel (x, y) for one pattern; false when the pattern is unknown.
bool pattern_pixel(const std::string& kind, int x, int y, Rgb& c) {
    // n varies smoothly over many pixels and gives broad patches; fine changes at every pixel and
    // gives grain.
    float n = fbm(x, y, 7), fine = hash01(x, y, 11);
    if (kind == "concrete") {
        c = scale({150, 150, 146}, 0.82f + 0.28f * n + 0.08f * fine);
        // Roughly 1.5 percent of the pixels pass this threshold and become dark pits.
        if (hash01(x, y, 12) > 0.985f) c = scale(c, 0.7f);
        if (y % 64 == 0 || x % 64 == 0) c = scale(c, 0.8f);
    } else if (kind == "brick") {
        // Odd rows shift by half a brick. At x 20, row 0 is in brick 0, but row 1 adds 16 and
        // lands in brick 1.
        int row = y / 16, off = (row % 2) * 16;
        int bx = (x + off) / 32;
        bool mortar = y % 16 < 2 || (x + off) % 32 < 2;
        // Hashing the brick's indices instead of the pixel's gives the whole brick one shade.
        float v = hash01(bx, row, 21);
        c = mortar ? Rgb{185, 180, 170} : scale({155, 62, 45}, 0.8f + 0.3f * v + 0.15f * n);
        c = scale(c, 0.93f + 0.1f * fine);
    } else if (kind == "metal") {
        // The y coordinate cancels out of this noise call, so the value depends on x alone and
        // gives vertical streaks.
        c = scale({128, 134, 140}, 0.85f + 0.15f * noise(x, y * 0 + x, 2, 31) + 0.12f * n);
        if (x % 64 < 2 || y % 64 < 2) c = scale(c, 0.6f);
        int rx = x % 64, ry = y % 64;
        // Rivets of 3 by 3 pixels sit at 8, 24, 40 and 56 along the left and top seam of each
        // 64-pixel plate.
        for (int k = 8; k < 64; k += 16) {
            if ((std::abs(rx - 6) <= 1 && std::abs(ry - k) <= 1) || (std::abs(ry - 6) <= 1 && std::abs(rx - k) <= 1))
                c = scale(c, 1.35f);
        }
    } else if (kind == "wood" || kind == "crate") {
        int plank = y / 21;
        // The hash gives every plank its own phase, so the grain does not run on from one plank to
        // the next; the noise term bends the lines.
        float grain = std::sin((x + 40 * hash01(plank, 0, 41)) * 0.25f + 6 * noise(x, y, 16, 42));
        c = scale({140, 96, 56}, 0.8f + 0.12f * grain + 0.2f * hash01(plank, 1, 43) + 0.08f * fine);
        if (y % 21 == 0) c = scale(c, 0.55f);
        if (kind == "crate") {
            // A crate is the wood pattern with a frame and two diagonal braces painted over it, so
            // this must follow the plank colouring.
            bool frame = x < 10 || x > 117 || y < 10 || y > 117;
            bool brace = std::abs(x - y) < 7 || std::abs(x + y - 127) < 7;
            if (frame || brace) c = scale({165, 120, 70}, 0.9f + 0.15f * n);
            if (x == 10 || x == 117 || y == 10 || y == 117) c = scale(c, 0.5f);
        }
    } else if (kind == "tiles" || kind == "ceiling") {
        bool grout = x % 32 < 2 || y % 32 < 2;
        float v = hash01(x / 32, y / 32, 51);
        c = grout ? Rgb{120, 120, 115} : scale({205, 205, 198}, 0.92f + 0.08f * v + 0.04f * n);
        // A ceiling is the tile pattern with about 7 percent of the pixels darkened as holes,
        // leaving the grout alone.
        if (kind == "ceiling" && !grout && hash01(x, y, 52) > 0.93f) c = scale(c, 0.8f);
    } else if (kind == "grass") {
        c = scale({72, 122, 42}, 0.7f + 0.45f * n);
        if (hash01(x, y, 61) > 0.8f) c = scale(c, 0.7f);
        if (hash01(x, y, 62) > 0.95f) c = scale(c, 1.3f);
    } else if (kind == "sand") {
        float ripple = std::sin(y * 0.35f + 3 * noise(x, y, 32, 71));
        c = scale({208, 182, 132}, 0.9f + 0.05f * ripple + 0.12f * n + 0.06f * fine);
    } else if (kind == "snow") {
        c = scale({236, 240, 248}, 0.9f + 0.1f * n + 0.03f * fine);
        if (hash01(x, y, 81) > 0.97f) c = {210, 222, 240};
    } else if (kind == "asphalt") {
        c = scale({62, 62, 64}, 0.8f + 0.2f * n + 0.3f * fine);
    } else if (kind == "glass") {
        float t = (x + y) / 256.0f;
        c = lerp({95, 140, 175}, {165, 200, 220}, t);
        // Adding 128 keeps the left side of % positive for all x and y, so the streaks continue
        // across the diagonal. They centre where x - y is 20, or 64 away from that.
        if (std::abs((x - y + 128) % 64 - 20) < 4) c = scale(c, 1.25f);
        // Set last so that the frame and the middle bar cover the streaks.
        if (x < 4 || y < 4 || x > 123 || y > 123 || std::abs(x - 64) < 2) c = {70, 72, 78};
    } else if (kind == "dirt") {
        c = scale({112, 86, 60}, 0.7f + 0.45f * n + 0.1f * fine);
    } else if (kind == "stone") {
        int row = y / 32, off = (row % 2) * 24;
        // Blocks are 48 by 32 pixels, with odd rows shifted by half a block.
        bool seam = y % 32 < 2 || (x + off) % 48 < 2;
        float v = hash01((x + off) / 48, row, 91);
        c = seam ? Rgb{90, 82, 70} : scale({188, 168, 128}, 0.8f + 0.2f * v + 0.2f * n);
    } else if (kind == "rock") {
        // Reads the noise at doubled coordinates, wrapped to the texture, for detail at half the
        // size. Multiplying it by n keeps most of the surface dark and leaves bright spots only
        // where both are high.
        float r = fbm(x * 2 % TEX, y * 2 % TEX, 101);
        c = scale({128, 118, 104}, 0.55f + 0.7f * r * n + 0.1f * fine);
    } else if (kind == "plaster") {
        c = scale({214, 208, 192}, 0.92f + 0.08f * n + 0.03f * fine);
        // The bottom 15 rows replace the wall colour with a darker skirting band.
        if (y > 112) c = scale({120, 110, 95}, 0.9f + 0.1f * n);
    } else if (kind == "carpet") {
        c = scale({96, 44, 44}, 0.85f + 0.15f * fine + 0.1f * n);
        if ((x / 4 + y / 4) % 2 == 0) c = scale(c, 0.94f);
    } else if (kind == "hazard") {
        // The stripes repeat every 32 pixels along x and y, which divides 128, so they meet at the
        // texture edges.
        c = ((x + y) / 16) % 2 == 0 ? Rgb{225, 185, 30} : Rgb{35, 35, 35};
        c = scale(c, 0.9f + 0.1f * n);
    } else if (kind == "panel") {
        c = scale({188, 192, 196}, 0.95f + 0.05f * n);
        if (x % 32 < 2) c = scale(c, 0.7f);
        if (y == 40 || y == 41) c = scale(c, 0.8f);
    } else if (kind == "steps") {
        int band = y % 16;
        c = scale({160, 158, 152}, (band < 3 ? 0.65f : 0.95f) + 0.1f * n);
    } else if (kind == "tracks") {
        c = scale({105, 98, 90}, 0.6f + 0.5f * fine * n + 0.2f * n);
        // Ballast, sleepers and rails are layered in this order; each later assignment replaces
        // the colour, so the rails cross over the sleepers.
        if (y % 32 < 8) c = scale({95, 70, 45}, 0.9f + 0.1f * n);
        if (std::abs(x - 32) < 4 || std::abs(x - 96) < 4) c = scale({150, 150, 155}, 0.9f + 0.2f * (x % 2));
    } else if (kind == "roof") {
        c = scale({120, 125, 130}, 0.8f + 0.2f * std::sin(x * 0.4f) + 0.08f * n);
    } else if (kind == "water") {
        // The product of two sines stays between -1 and 1, so the wave shifts the brightness by at
        // most 0.2 either way.
        float wave = std::sin(x * 0.2f + 4 * noise(x, y, 32, 111)) * std::sin(y * 0.15f);
        c = scale({40, 80, 110}, 0.8f + 0.2f * wave + 0.15f * n);
    } else if (kind == "paint") {
        c = scale({150, 150, 150}, 0.94f + 0.06f * n);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ContentImage::set(int x, int y, int r, int g, int b) {
    // Pixels outside the image are dropped, which lets the marker routines draw over an edge
    // without checks of their own.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[size_t(y * width + x) * 3];
    // Clamping comes before the cast because a plain cast would wrap: 300 would turn into 44.
    p[0] = uint8_t(std::clamp(r, 0, 255));
    p[1] = uint8_t(std::clamp(g, 0, 255));
    p[2] = uint8_t(std::clamp(b, 0, 255));
}

void ContentImage::blend(int x, int y, int r, int g, int b, float a) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[size_t(y * width + x) * 3];
    set(x, y, int(p[0] + (r - p[0]) * a), int(p[1] + (g - p[1]) * a), int(p[2] + (b - p[2]) * a));
}

int make_block_texture(const std::string& file_name, ContentImage& out) {
    // Only the last extension is cut off; a name without a dot is kept whole.
    std::string stem = file_name.substr(0, file_name.rfind('.'));
    std::string kind = stem, tint;
    // Splits at the first underscore: "brick_red.bmp" gives brick and red, while
    // "brick_dark_red.bmp" gives the tint "dark_red", which tint_of does not know and so ignores.
    size_t us = stem.find('_');
    if (us != std::string::npos) {
        kind = stem.substr(0, us);
        tint = stem.substr(us + 1);
    }
    Rgb t = tint_of(tint);
    out.width = out.height = TEX;
    out.rgb.assign(TEX * TEX * 3, 0);
    for (int y = 0; y < TEX; ++y)
        for (int x = 0; x < TEX; ++x) {
            Rgb c;
            // On an unknown pattern the image is already sized and black, so callers must go by
            // the return value, not by the width.
            if (!pattern_pixel(kind, x, y, c)) return 0;
            out.set(x, y, int(c.r * t.r), int(c.g * t.g), int(c.b * t.b));
        }
    return 1;
}

namespace {

// Maps world x and z to pixels. Rows count downwards while z grows upwards, so py flips: in a
// 128-pixel view, z0 falls on row 127.
struct View {
    float x0, z0, scale;  // world (x0, z0) at the bottom-left; pixels per world unit
    int size;
    int px(float x) const { return int((x - x0) * scale); }
    int py(float z) const { return size - 1 - int((z - z0) * scale); }
};

void disc(ContentImage& img, int cx, int cy, int r, int cr, int cg, int cb) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) img.set(cx + x, cy + y, cr, cg, cb);
}

void ring(ContentImage& img, int cx, int cy, int r, int cr, int cg, int cb) {
    for (int y = -r - 1; y <= r + 1; ++y)
        for (int x = -r - 1; x <= r + 1; ++x) {
            int d = x * x + y * y;
            // Accepts squared distances from (r-1) to (r+1) squared, 16 to 36 for radius 5, which
            // gives a closed line about two pixels thick.
            if (d <= (r + 1) * (r + 1) && d >= (r - 1) * (r - 1)) img.set(cx + x, cy + y, cr, cg, cb);
        }
}

void cross(ContentImage& img, int cx, int cy, int r, int cr, int cg, int cb) {
    // Each diagonal is drawn twice, one pixel apart, so that the thin strokes stay visible.
    for (int k = -r; k <= r; ++k)
        for (int w = 0; w < 2; ++w) {
            img.set(cx + k + w, cy + k, cr, cg, cb);
            img.set(cx + k + w, cy - k, cr, cg, cb);
        }
}

}  // namespace

// textures may be null; otherwise it must point to ten entries, where a width of 0 marks an unused
// one.
void make_briefing_map(const CompiledMap& map, const CompiledMission& mission,
                       const ContentImage* textures, bool zoom, ContentImage& out) {
    const int S = 128;
    out.width = out.height = S;
    out.rgb.assign(S * S * 3, 0);
    // Average colour of every block texture, for the overhead colours.
    Rgb avg[10];
    for (int t = 0; t < 10; ++t) {
        avg[t] = {90, 90, 90};
        if (!textures || textures[t].width == 0) continue;
        double r = 0, g = 0, b = 0;
        size_t n = size_t(textures[t].width) * textures[t].height;
        for (size_t i = 0; i < n; ++i) {
            r += textures[t].rgb[i * 3];
            g += textures[t].rgb[i * 3 + 1];
            b += textures[t].rgb[i * 3 + 2];
        }
        avg[t] = {float(r / n), float(g / n), float(b / n)};
    }
    // World bounds of all block corners. Block and point coordinates are stored in tenths of a
    // unit, hence the factor 0.1 here and below.
    float minx = 1e9f, maxx = -1e9f, minz = 1e9f, maxz = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (const Block& b : map.blocks)
        for (int k = 0; k < 8; ++k) {
            minx = std::min(minx, b.corner_x[k] * 0.1f);
            maxx = std::max(maxx, b.corner_x[k] * 0.1f);
            minz = std::min(minz, b.corner_z[k] * 0.1f);
            maxz = std::max(maxz, b.corner_z[k] * 0.1f);
            miny = std::min(miny, b.corner_y[k] * 0.1f);
            maxy = std::max(maxy, b.corner_y[k] * 0.1f);
        }
    // The objective: the first place or human the chains wait for.
    bool have_focus = false;
    float fx = 0, fz = 0;
    // The first arrival or case event gives the focus directly. A death or breakage event gives it
    // through the human or article whose number is its param1; if none matches, the search moves
    // on to the next point.
    for (const PointRecord& p : mission.points) {
        if (p.kind == POINT_EVENT_ARRIVE || p.kind == POINT_EVENT_CASE) {
            fx = p.x * 0.1f;
            fz = p.z * 0.1f;
            have_focus = true;
            break;
        }
        if (p.kind == POINT_EVENT_DEAD || p.kind == POINT_EVENT_ARTICLE_BROKEN) {
            for (const PointRecord& q : mission.points)
                if (q.number == p.param1 && (q.kind == POINT_HUMAN || q.kind == POINT_HUMAN_NO_SECOND || q.kind == POINT_ARTICLE)) {
                    fx = q.x * 0.1f;
                    fz = q.z * 0.1f;
                    have_focus = true;
                }
            if (have_focus) break;
        }
    }
    // The longer side plus 2 units sets a square view, so proportions hold: a 60 by 40 map gets a
    // span of 62, about 2.06 pixels per unit.
    float span = std::max(maxx - minx, maxz - minz) + 2;
    View v{(minx + maxx) / 2 - span / 2, (minz + maxz) / 2 - span / 2, S / span, S};
    // Without a focus, a zoomed request falls back to the whole map. With one, 24 units fill the
    // picture, about 5.3 pixels per unit.
    if (zoom && have_focus) {
        span = 24;
        v = {fx - span / 2, fz - span / 2, S / span, S};
    }
    // Height buffer: each block's top face fills the pixels it covers.
    std::vector<float> top(S * S, -1e9f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // A faint checkerboard of 8-pixel squares remains visible wherever no block covers the
            // ground.
            int g = ((x / 8 + y / 8) % 2) ? 28 : 22;
            out.set(x, y, g, g, g + 4);
        }
    for (const Block& b : map.blocks) {
        int face = 0;
        Vec3 n = compiled_face_normal(b, 0);
        // Skips tops that face sideways or down. It also keeps n.y well away from zero for the
        // division in the height formula.
        if (n.y <= 0.05f) continue;
        int t = b.face_texture[face];
        Rgb base = (t >= 0 && t < 10) ? avg[t] : Rgb{60, 60, 60};
        int bx0 = S, bx1 = -1, by0 = S, by1 = -1;
        for (int k = 0; k < 4; ++k) {
            int c = FACE_CORNERS[0][k];
            int px = v.px(b.corner_x[c] * 0.1f), py = v.py(b.corner_z[c] * 0.1f);
            bx0 = std::min(bx0, px);
            bx1 = std::max(bx1, px);
            by0 = std::min(by0, py);
            by1 = std::max(by1, py);
        }
        // Clipping the box to the picture leaves an empty loop for blocks that lie wholly outside
        // a zoomed view.
        bx0 = std::max(bx0, 0);
        by0 = std::max(by0, 0);
        bx1 = std::min(bx1, S - 1);
        by1 = std::min(by1, S - 1);
        for (int py = by0; py <= by1; ++py)
            for (int px = bx0; px <= bx1; ++px) {
                // Converts the pixel's centre back to world coordinates, undoing px and py; the
                // half pixel avoids testing at a pixel corner.
                float wx = v.x0 + (px + 0.5f) / v.scale, wz = v.z0 + (S - 1 - py + 0.5f) / v.scale;
                // Inside the top quad seen from above.
                bool in = true;
                float sign = 0;
                for (int k = 0; k < 4 && in; ++k) {
                    int a = FACE_CORNERS[0][k], c = FACE_CORNERS[0][(k + 1) % 4];
                    float ax = b.corner_x[a] * 0.1f, az = b.corner_z[a] * 0.1f;
                    float cx = b.corner_x[c] * 0.1f, cz = b.corner_z[c] * 0.1f;
                    // The cross product's sign tells on which side of the edge the point lies. The
                    // point is inside when all edges agree, so either winding order works.
                    float cr = (cx - ax) * (wz - az) - (cz - az) * (wx - ax);
                    // A zero result decides nothing: the point is on the edge line, or two corners
                    // coincide, as in a top that narrows to a triangle.
                    if (std::fabs(cr) < 1e-6f) continue;
                    if (sign == 0) sign = cr;
                    else if ((cr > 0) != (sign > 0)) in = false;
                }
                if (!in) continue;
                Vec3 c = compiled_face_centre(b, 0);
                // Solves the top's plane for its height at this point, so slopes are handled too:
                // with normal (0.6, 0.8, 0), moving 4 units along x lowers h by 3.
                float h = c.y - (n.x * (wx - c.x) + n.z * (wz - c.z)) / n.y;
                float& cur = top[py * S + px];
                // The highest surface wins whatever the block order; at equal height the earlier
                // block keeps the pixel.
                if (h <= cur) continue;
                cur = h;
                // Higher ground is drawn brighter, from 0.55 to 1.15 for heights within the
                // bounds. The lower limit of 1 avoids dividing by zero on a flat map.
                float shade = 0.55f + 0.6f * (h - miny) / std::max(1.0f, maxy - miny);
                out.set(px, py, int(base.r * shade), int(base.g * shade), int(base.b * shade));
            }
    }
    // Edges where the height changes, so walls read as lines.
    std::vector<uint8_t> copy = out.rgb;
    // Starts at 1 because every pixel is compared with its left and upper neighbours. Uncovered
    // pixels hold -1e9, so the outline of the map counts as a step, while two uncovered neighbours
    // do not.
    for (int y = 1; y < S; ++y)
        for (int x = 1; x < S; ++x) {
            float a = top[y * S + x], l = top[y * S + x - 1], u = top[(y - 1) * S + x];
            if (std::fabs(a - l) > 0.5f || std::fabs(a - u) > 0.5f) {
                uint8_t* p = &copy[size_t(y * S + x) * 3];
                p[0] = uint8_t(p[0] * 0.45f);
                p[1] = uint8_t(p[1] * 0.45f);
                p[2] = uint8_t(p[2] * 0.45f);
            }
        }
    out.rgb = copy;
    // Teams of the setup points, by number.
    auto team_of = [&](int8_t setup) {
        // The first setup point with the number decides; without one the team is 0.
        for (const PointRecord& q : mission.points)
            if (q.kind == POINT_HUMAN_SETUP && q.number == setup) return int(q.param2);
        return 0;
    };
    int player_team = 0;
    // Human number 0 is the player, and the team found here separates friends from foes below.
    for (const PointRecord& p : mission.points)
        if ((p.kind == POINT_HUMAN || p.kind == POINT_HUMAN_NO_SECOND) && p.number == 0) player_team = team_of(p.param1);
    std::vector<int8_t> targets;
    // Collects the numbers that the elimination events refer to; humans and articles with such a
    // number get a yellow ring.
    for (const PointRecord& p : mission.points)
        if (p.kind == POINT_EVENT_DEAD || p.kind == POINT_EVENT_ARTICLE_BROKEN || p.kind == POINT_EVENT_TEAM_ZERO) targets.push_back(p.param1);
    for (const PointRecord& p : mission.points) {
        int px = v.px(p.x * 0.1f), py = v.py(p.z * 0.1f);
        bool target = std::find(targets.begin(), targets.end(), p.number) != targets.end();
        if (p.kind == POINT_WEAPON && p.param1 == WEAPON_CASE) {
            // The case to capture.
            for (int k = -1; k <= 1; ++k)
                for (int j = -1; j <= 1; ++j) out.set(px + k, py + j, 250, 220, 90);
            ring(out, px, py, 5, 255, 230, 0);
        } else if (p.kind == POINT_WEAPON || p.kind == POINT_RANDOM_WEAPON) {
            out.set(px, py, 250, 220, 90);
            out.set(px + 1, py, 250, 220, 90);
        } else if (p.kind == POINT_ARTICLE) {
            for (int k = -1; k <= 1; ++k)
                for (int j = -1; j <= 1; ++j) out.set(px + k, py + j, 230, 230, 230);
            if (target) ring(out, px, py, 5, 255, 230, 0);
        } else if (p.kind == POINT_EVENT_ARRIVE || p.kind == POINT_EVENT_CASE) {
            ring(out, px, py, 6, 255, 230, 0);
            cross(out, px, py, 3, 255, 230, 0);
        }
    }
    // Humans are drawn in a second pass so that their discs lie over weapons, articles and goal
    // marks.
    for (const PointRecord& p : mission.points) {
        if (p.kind != POINT_HUMAN && p.kind != POINT_HUMAN_NO_SECOND) continue;
        int px = v.px(p.x * 0.1f), py = v.py(p.z * 0.1f);
        bool target = std::find(targets.begin(), targets.end(), p.number) != targets.end();
        if (p.number == 0) {
            // The tick starts at the disc's rim and runs 4 steps along the heading. Angle 0 points
            // up, and since rows grow downwards the cosine is subtracted; a quarter turn points
            // right.
            disc(out, px, py, 3, 40, 255, 60);
            // Heading tick.
            for (int k = 3; k < 7; ++k)
                out.set(px + int(std::sin(p.angle) * k), py - int(std::cos(p.angle) * k), 40, 255, 60);
        } else if (team_of(p.param1) == player_team) {
            disc(out, px, py, 2, 80, 150, 255);
        } else {
            disc(out, px, py, 2, 230, 40, 30);
        }
        if (target) ring(out, px, py, 5, 255, 230, 0);
    }
    // Frame.
    for (int k = 0; k < S; ++k) {
        // The border is drawn last so that markers near the edge cannot break it.
        out.set(k, 0, 200, 200, 200);
        out.set(k, S - 1, 200, 200, 200);
        out.set(0, k, 200, 200, 200);
        out.set(S - 1, k, 200, 200, 200);
    }
}

int write_content_bmp(const std::string& path, const ContentImage& img) {
    DataImage out(img.width, img.height, rgb(0, 0, 0));
    // Copies by flat index, which relies on both images storing their pixels in the same order;
    // bmp_bytes does the bottom-up flip later.
    for (size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = rgb(img.rgb[i * 3], img.rgb[i * 3 + 1], img.rgb[i * 3 + 2]);
    return write_bmp("", path.c_str(), out) ? 1 : 0;
}

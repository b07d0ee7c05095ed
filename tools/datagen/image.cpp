/*
 * Drawing helpers that work directly on a DataImage's pixels, with colours kept as straight, not
 * premultiplied, alpha. Shapes take one of two paths: fill overwrites pixels, alpha included, and
 * serves frame and gradient, while blend composites over what is there and serves fill_blend,
 * ellipse and line. Noise is built in layers, from hashed lattice points to smooth value noise to
 * summed octaves, and grain uses it to vary brightness. The noise keeps no state, so equal
 * arguments give equal results.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

// Rounds to nearest, so 127.5 becomes 128.
int clamp255(float v) { return v < 0.0f ? 0 : v > 255.0f ? 255 : int(v + 0.5f); }

// Alpha is interpolated as well. t is not limited; a value outside 0 to 1 extrapolates until the
// channels clamp.
Rgba mix(Rgba a, Rgba b, float t) {
    return Rgba{uint8_t(clamp255(a.r + (b.r - a.r) * t)), uint8_t(clamp255(a.g + (b.g - a.g) * t)),
                uint8_t(clamp255(a.b + (b.b - a.b) * t)), uint8_t(clamp255(a.a + (b.a - a.a) * t))};
}

Rgba shade(Rgba c, float f) {
    return Rgba{uint8_t(clamp255(c.r * f)), uint8_t(clamp255(c.g * f)), uint8_t(clamp255(c.b * f)), c.a};
}

// Source-over compositing. An opaque colour at coverage 0.5 over a fully transparent pixel keeps
// its exact colour and gets alpha 128.
void blend(DataImage& img, int x, int y, Rgba c, float coverage) {
    if (!img.inside(x, y) || coverage <= 0.0f) return;
    float a = std::min(1.0f, coverage) * c.a / 255.0f;
    Rgba& d = img.at(x, y);
    float da = d.a / 255.0f;
    float oa = a + da * (1.0f - a);
    // Two fully transparent inputs would otherwise divide by zero below.
    if (oa <= 0.0f) return;
    auto ch = [&](uint8_t s, uint8_t t) { return uint8_t(clamp255((s * a + t * da * (1.0f - a)) / oa)); };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(clamp255(oa * 255.0f))};
}

// The right and bottom edges are exclusive. Clipping comes first, and an empty or reversed
// rectangle draws nothing.
void fill(DataImage& img, int x0, int y0, int x1, int y1, Rgba c) {
    x0 = std::max(0, x0); y0 = std::max(0, y0);
    x1 = std::min(img.w, x1); y1 = std::min(img.h, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) img.at(x, y) = c;
}

void fill_blend(DataImage& img, int x0, int y0, int x1, int y1, Rgba c, float coverage) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) blend(img, x, y, c, coverage);
}

// The corners are written twice, which is harmless because fill replaces instead of blending.
void frame(DataImage& img, int x0, int y0, int x1, int y1, Rgba c, int width) {
    fill(img, x0, y0, x1, y0 + width, c);
    fill(img, x0, y1 - width, x1, y1, c);
    fill(img, x0, y0, x0 + width, y1, c);
    fill(img, x1 - width, y0, x1, y1, c);
}

// Coverage is the share of 16 sample points inside the shape, so 8 hits blend at 0.5. Both radii
// must be non-zero because they are divisors.
void ellipse(DataImage& img, float cx, float cy, float rx, float ry, Rgba c) {
    int x0 = int(std::floor(cx - rx - 1)), x1 = int(std::ceil(cx + rx + 1));
    int y0 = int(std::floor(cy - ry - 1)), y1 = int(std::ceil(cy + ry + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // 4 x 4 supersampling for a clean edge
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4.0f - cx, py = y + (sy + 0.5f) / 4.0f - cy;
                    if ((px * px) / (rx * rx) + (py * py) / (ry * ry) <= 1.0f) ++hits;
                }
            if (hits) blend(img, x, y, c, hits / 16.0f);
        }
}

void disc(DataImage& img, float cx, float cy, float r, Rgba c) { ellipse(img, cx, cy, r, r, c); }

void line(DataImage& img, float x0, float y0, float x1, float y1, float width, Rgba c) {
    float hw = width * 0.5f;
    int bx0 = int(std::floor(std::min(x0, x1) - hw - 1)), bx1 = int(std::ceil(std::max(x0, x1) + hw + 1));
    int by0 = int(std::floor(std::min(y0, y1) - hw - 1)), by1 = int(std::ceil(std::max(y0, y1) + hw + 1));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4.0f, py = y + (sy + 0.5f) / 4.0f;
                    // Projects the sample onto the segment. Clamping t gives the line round ends,
                    // and a zero-length line becomes a disc.
                    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
                    t = std::clamp(t, 0.0f, 1.0f);
                    float qx = x0 + t * dx - px, qy = y0 + t * dy - py;
                    if (qx * qx + qy * qy <= hw * hw) ++hits;
                }
            if (hits) blend(img, x, y, c, hits / 16.0f);
        }
}

void gradient(DataImage& img, int x0, int y0, int x1, int y1, Rgba top, Rgba bottom) {
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count less one makes the last row exactly the bottom colour: four
        // rows give 0, 1/3, 2/3 and 1.
        float t = (y1 - y0) > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
        fill(img, x0, y, x1, y + 1, mix(top, bottom, t));
    }
}

static float lattice(int x, int y, int px, int py, uint32_t seed) {
    // The second modulo brings negative coordinates into range: -1 with period 8 becomes 7.
    // Periods must be positive.
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFF) / 65535.0f;
}

float value_noise(float x, float y, int period_x, int period_y, uint32_t seed) {
    // Floor, unlike a plain cast, keeps the fractions between 0 and 1 for negative coordinates
    // too.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(ix, iy, period_x, period_y, seed), b = lattice(ix + 1, iy, period_x, period_y, seed);
    float c = lattice(ix, iy + 1, period_x, period_y, seed), d = lattice(ix + 1, iy + 1, period_x, period_y, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Needs at least one octave, or norm stays zero. Dividing by norm, 1.875 for four octaves, brings
// the sum back to 0 to 1.
float fractal_noise(float x, float y, int period_x, int period_y, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise(x, y, period_x, period_y, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        // Periods double along with the coordinates, so every octave still tiles over the caller's
        // original period.
        x *= 2; y *= 2; period_x *= 2; period_y *= 2;
    }
    return sum / norm;
}

void grain(DataImage& img, int x0, int y0, int x1, int y1, float amount, float cell, uint32_t seed) {
    for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.w, x1); ++x) {
            // Sampling by image position lets adjoining areas with the same cell and seed continue
            // one pattern. An amount of 0.15 scales brightness by 0.85 to 1.15.
            float n = fractal_noise(x / cell, y / cell, 1 << 20, 1 << 20, 3, seed);
            img.at(x, y) = shade(img.at(x, y), 1.0f + amount * (n - 0.5f) * 2.0f);
        }
}

void set_alpha(DataImage& img, uint8_t a) {
    for (auto& p : img.px) p.a = a;
}


#pragma once
// A plain RGBA picture and the drawing helpers every texture writer uses.
#include <cstdint>
#include <vector>

#include "pack.h"

struct Rgba {
    uint8_t r, g, b, a;
};
constexpr Rgba rgb(int r, int g, int b, int a = 255) {
    return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

struct DataImage {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    DataImage() = default;
    DataImage(int width, int height, Rgba fill) : w(width), h(height), px(size_t(width) * height, fill) {}
    Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

Rgba mix(Rgba a, Rgba b, float t);          // t = 0 gives a
Rgba shade(Rgba c, float f);                // colour x f, alpha kept
int clamp255(float v);

// Blends c over the pixel with c.a x coverage as opacity (alpha of the picture is raised).
void blend(DataImage& img, int x, int y, Rgba c, float coverage = 1.0f);
void fill(DataImage& img, int x0, int y0, int x1, int y1, Rgba c);       // [x0, x1) x [y0, y1)
void fill_blend(DataImage& img, int x0, int y0, int x1, int y1, Rgba c, float coverage);
void frame(DataImage& img, int x0, int y0, int x1, int y1, Rgba c, int width = 1);
// Antialiased primitives, coordinates in pixels (pixel centres at + 0.5).
void disc(DataImage& img, float cx, float cy, float r, Rgba c);
void ellipse(DataImage& img, float cx, float cy, float rx, float ry, Rgba c);
void line(DataImage& img, float x0, float y0, float x1, float y1, float width, Rgba c);
// Vertical gradient over a rectangle.
void gradient(DataImage& img, int x0, int y0, int x1, int y1, Rgba top, Rgba bottom);

// Smooth value noise in [0, 1], tiling with the given period (in lattice cells).
float value_noise(float x, float y, int period_x, int period_y, uint32_t seed);
// Sum of octaves, tiling when the base periods tile the picture.
float fractal_noise(float x, float y, int period_x, int period_y, int octaves, uint32_t seed);
// Multiplies the colour of a rectangle by 1 + amount x (noise - 0.5) x 2 (grain).
void grain(DataImage& img, int x0, int y0, int x1, int y1, float amount, float cell, uint32_t seed);

// Sets the alpha of the whole picture.
void set_alpha(DataImage& img, uint8_t a);

Bytes bmp_bytes(const DataImage& img);          // 24-bit, bottom-up, no alpha
Bytes dds_bytes(const DataImage& img);          // uncompressed 32-bit A8R8G8B8, no mip levels
Bytes dds_bytes_with_mips(const DataImage& img);   // the same with its full mip chain
// The side file of a .bmp (bmp: its bytes): the levels below the top as the game's loader
// takes them (picture/mip_chain.h); empty for a 1 x 1 picture, which has none.
Bytes mip_side_bytes(const DataImage& img, const Bytes& bmp);
// The .bmp and, beside it, its side file.
bool write_bmp(const char* out_dir, const char* rel_path, const DataImage& img);
bool write_dds(const char* out_dir, const char* rel_path, const DataImage& img);
bool write_dds_with_mips(const char* out_dir, const char* rel_path, const DataImage& img);

/*
 * Paints 128 x 128 block textures in code and writes them as BMP files. make_block_texture starts
 * from a grey image, lets one switch case paint the chosen material, usually a noisy base colour
 * with details drawn on top, and finally multiplies each pixel by the tint. The noise comes from
 * tnoise, which wraps at the picture's edges so that the result can be tiled. Second noise layers
 * use the seed plus a small offset, so they do not repeat the first layer's pattern. Nothing here
 * is kept between calls.
 */
#include "block_textures.h"

#include <cmath>

namespace {

// Many positions below, such as the seam at 64 and the rivets at 120, are fixed for this size and
// would not follow a change.
constexpr int N = 128;

// Tiling noise over the picture: `cells` lattice cells across it.
float tnoise(int x, int y, int cells, int octaves, uint32_t seed) {
    // The cell count is passed as the wrap period too, so the right edge meets the left. With 8
    // cells, pixel 64 lies at lattice position 4.
    return fractal_noise(x * cells / float(N), y * cells / float(N), cells, cells, octaves, seed);
}

// A tint channel of 255 changes nothing, while 128 turns 150 into 75. The result is opaque
// whatever alpha went in.
Rgba tinted(Rgba c, Rgba t) { return rgb(c.r * t.r / 255, c.g * t.g / 255, c.b * t.b / 255, 255); }

// Centres the noise on zero, so for noise between 0 and 1 an amount of 0.18 scales the base colour
// by 0.82 to 1.18.
void speckle(DataImage& img, Rgba base, float amount, int cells, uint32_t seed) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) img.at(x, y) = shade(base, 1.0f + amount * (tnoise(x, y, cells, 4, seed) - 0.5f) * 2);
}

}  // namespace

const char* block_texture_name(BlockTexture kind) {
    // Indexed by the enum's value, so the order must match BlockTexture.
    static const char* const names[] = {"concrete", "brick", "metal", "wood", "tiles", "grass", "sand",
                                        "snow", "asphalt", "glass", "stone", "plaster", "dirt", "crate"};
    int i = int(kind);
    // Count and values out of range fall back to concrete instead of reading past the table.
    return i >= 0 && i < int(BlockTexture::Count) ? names[i] : "concrete";
}

DataImage make_block_texture(BlockTexture kind, uint32_t seed, Rgba tint) {
    DataImage img(N, N, rgb(128, 128, 128));
    switch (kind) {
    case BlockTexture::Concrete:
        speckle(img, rgb(150, 150, 146), 0.18f, 8, seed);
        // formwork seams
        for (int x = 0; x < N; ++x) { img.at(x, 0) = shade(img.at(x, 0), 0.75f); img.at(x, 64) = shade(img.at(x, 64), 0.8f); }
        break;
    case BlockTexture::Brick: {
        // Painted first, because each brick leaves a one-pixel border where this shows through.
        speckle(img, rgb(185, 182, 170), 0.1f, 16, seed + 1);   // mortar
        for (int row = 0; row < 8; ++row)
            for (int b = 0; b < 4; ++b) {
                // Odd rows shift by half a brick. The last brick of row 1 starts at 112 and would
                // reach 142, so x is wrapped and its end appears at the left edge.
                int x0 = b * 32 + (row % 2) * 16, y0 = row * 16;
                // Each brick has its own generator, so its shade does not depend on the order of
                // drawing.
                Rng r(seed * 31 + uint32_t(row * 4 + b));
                Rgba c = shade(rgb(150, 62, 42), r.range(0.8f, 1.15f));
                for (int y = y0 + 1; y < y0 + 15; ++y)
                    for (int x = x0 + 1; x < x0 + 31; ++x)
                        img.at(x % N, y) = shade(c, 1.0f + 0.25f * (tnoise(x % N, y, 32, 2, seed + 2) - 0.5f));
            }
        break;
    }
    case BlockTexture::MetalPlate:
        speckle(img, rgb(120, 126, 132), 0.08f, 16, seed);
        for (int i = 0; i < N; ++i) {
            img.at(i, 0) = rgb(70, 74, 80); img.at(0, i) = rgb(70, 74, 80);
            img.at(i, 1) = rgb(165, 170, 176); img.at(1, i) = rgb(165, 170, 176);
        }
        // The smaller light disc, shifted up and left, gives each rivet a highlight.
        for (int cy : {8, 120})
            for (int cx : {8, 120}) { disc(img, cx, cy, 3.0f, rgb(90, 94, 100)); disc(img, cx - 0.7f, cy - 0.7f, 1.2f, rgb(190, 195, 200)); }
        // diamond tread
        for (int y = 16; y < 112; y += 12)
            for (int x = 16 + ((y / 12) % 2) * 6; x < 112; x += 12) line(img, x - 3, y + 2, x + 3, y - 2, 2.0f, rgb(150, 156, 162));
        break;
    case BlockTexture::WoodPlanks:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                int plank = y / 32;
                // Stretching y by six makes the noise change faster down than across, so the grain
                // runs along the plank. The plank number varies the seed, which breaks the grain
                // between planks.
                float g = tnoise(x, y * 6, 4, 3, seed + uint32_t(plank)) ;
                // Three full waves fit the width, so the rings also meet at the left and right
                // edges.
                float ring = 0.5f + 0.5f * std::sin((x / float(N)) * 2 * 3.14159f * 3 + g * 6 + plank);
                img.at(x, y) = shade(rgb(150, 100, 58), 0.8f + 0.3f * ring);
                if (y % 32 == 0) img.at(x, y) = rgb(60, 38, 20);
            }
        // The remainder is taken before adding 20, which puts the knots at x 20, 57, 94 and 31.
        for (int p = 0; p < 4; ++p) { disc(img, 20 + p * 37 % 100, p * 32 + 16, 1.5f, rgb(60, 40, 25)); }
        break;
    case BlockTexture::FloorTiles:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                bool dark = ((x / 32) + (y / 32)) % 2;
                Rgba c = dark ? rgb(170, 172, 176) : rgb(215, 214, 208);
                img.at(x, y) = shade(c, 1.0f + 0.06f * (tnoise(x, y, 16, 3, seed) - 0.5f));
                // Only the left and top edges are drawn; the neighbouring tile supplies the other
                // two.
                if (x % 32 == 0 || y % 32 == 0) img.at(x, y) = rgb(120, 120, 118);
            }
        break;
    case BlockTexture::Grass:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float a = tnoise(x, y, 8, 4, seed), b = tnoise(x, y, 32, 2, seed + 9);
                img.at(x, y) = mix(rgb(58, 100, 38), rgb(95, 135, 55), a * 0.7f + b * 0.5f);
            }
        break;
    case BlockTexture::Sand:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float a = tnoise(x, y, 4, 3, seed), b = tnoise(x, y, 64, 1, seed + 5);
                img.at(x, y) = shade(rgb(205, 180, 130), 0.88f + 0.16f * a + 0.1f * (b - 0.5f));
            }
        break;
    case BlockTexture::Snow:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float a = tnoise(x, y, 4, 4, seed);
                img.at(x, y) = mix(rgb(205, 215, 230), rgb(245, 248, 252), a);
            }
        break;
    case BlockTexture::Asphalt:
        speckle(img, rgb(62, 62, 66), 0.3f, 64, seed);
        // With 64 cells a cell is two pixels wide, so the high peaks become small light chips.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (tnoise(x, y, 64, 1, seed + 3) > 0.8f) img.at(x, y) = rgb(110, 110, 112);
        break;
    case BlockTexture::Glass:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float t = float(x + y) / (2 * N);
                img.at(x, y) = mix(rgb(120, 160, 185), rgb(70, 105, 135), t + 0.1f * (tnoise(x, y, 2, 2, seed) - 0.5f));
            }
        for (int i = 0; i < N; ++i) {   // frame bars and a glint
            for (int w = 0; w < 3; ++w) { img.at(i, w) = rgb(90, 92, 96); img.at(w, i) = rgb(90, 92, 96); }
        }
        line(img, 30, 100, 60, 70, 3, rgb(210, 230, 240, 160));
        line(img, 45, 105, 70, 80, 2, rgb(210, 230, 240, 120));
        break;
    case BlockTexture::Stone:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float a = tnoise(x, y, 8, 4, seed);
                float cells = tnoise(x, y, 6, 1, seed + 11);
                Rgba c = shade(rgb(140, 132, 118), 0.8f + 0.35f * a);
                // Darkens the narrow band where the noise crosses 0.5, from 0.48 to 0.52, which
                // gives thin winding cracks.
                if (std::fabs(cells - 0.5f) < 0.02f) c = rgb(80, 76, 70);
                img.at(x, y) = c;
            }
        break;
    case BlockTexture::Plaster:
        speckle(img, rgb(210, 200, 180), 0.06f, 16, seed);
        break;
    case BlockTexture::Dirt:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float a = tnoise(x, y, 8, 4, seed), b = tnoise(x, y, 32, 1, seed + 2);
                img.at(x, y) = shade(mix(rgb(110, 82, 55), rgb(85, 65, 45), a), 0.9f + 0.2f * b);
            }
        break;
    case BlockTexture::Crate:
        // Multiplying x by eight squeezes the noise sideways into upright grain that repeats every
        // 16 pixels.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) img.at(x, y) = shade(rgb(165, 120, 70), 0.85f + 0.25f * tnoise(x * 8 % N, y, 4, 2, seed));
        // The braces come after the frame and start at its inner corners, 10 pixels in.
        frame(img, 0, 0, N, N, rgb(95, 65, 35), 10);
        line(img, 10, 10, 118, 118, 12, rgb(125, 88, 50));
        line(img, 10, 118, 118, 10, 12, rgb(125, 88, 50));
        break;
    case BlockTexture::Count:
        break;
    }
    // Applied last so that details and base take the same tint.
    for (auto& p : img.px) p = tinted(p, tint);
    return img;
}

bool write_block_texture(const char* out_dir, const char* rel_path, BlockTexture kind, uint32_t seed, Rgba tint) {
    return write_bmp(out_dir, rel_path, make_block_texture(kind, seed, tint));
}

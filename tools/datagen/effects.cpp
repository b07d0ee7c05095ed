// Effect sprites (smoke, muzzle flash, blood, shell case) and the screen images (title and
// scope overlay). All DDS with alpha.
#include <cmath>

#include "font_glyphs.h"
#include "image.h"
#include "core/constants.h"

namespace {

// A soft round puff: opacity falls with distance from the centre, while noise roughens the edge
// and varies the grey.
DataImage smoke() {
    DataImage img(64, 64, rgb(235, 235, 235, 0));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
            float r = std::sqrt(dx * dx + dy * dy);
            float n = fractal_noise(x / 10.0f, y / 10.0f, 1 << 16, 1 << 16, 4, 801);
            // With n = 0.5 the puff ends at r = 1 / 1.1, about 0.91; n = 0.8 raises the factor to
            // 1.28 and pulls the edge in to 0.78.
            float a = std::fmax(0.0f, 1.0f - r * (1.1f + 0.6f * (n - 0.5f)));
            // Smoothstep: flat at both ends, so the fade starts and stops without a crease (0.25
            // becomes 0.16, 0.5 stays).
            a = a * a * (3 - 2 * a);
            int g = clamp255(200 + 55 * n);
            img.at(x, y) = rgb(g, g, g, clamp255(a * 230));
        }
    return img;
}

DataImage muzzle_flash() {
    DataImage img(64, 64, rgb(255, 220, 120, 0));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
            float r = std::sqrt(dx * dx + dy * dy);
            // |cos(2.5 ang)| peaks every 72 degrees, hence five spikes, and the sixth power
            // narrows them. Both waves agree at -pi and +pi, so the jump in atan2 leaves no seam;
            // changed multipliers must keep that.
            float ang = std::atan2(dy, dx);
            // five spikes of uneven length round a hot core
            float spikes = 0.55f + 0.45f * std::pow(std::fabs(std::cos(ang * 2.5f)), 6.0f) * (0.8f + 0.2f * std::sin(ang * 7));
            // spikes is the radius where the flame ends: 0.55 between the spikes, at most 1 at a
            // tip, so the flame stays inside the sprite.
            float a = std::fmax(0.0f, 1.0f - r / spikes);
            float core = std::fmax(0.0f, 1.0f - r * 3.0f);
            Rgba c = mix(rgb(255, 150, 40), rgb(255, 250, 220), std::fmin(1.0f, core * 1.5f + a * 0.4f));
            c.a = uint8_t(clamp255(std::fmin(1.0f, a * 1.4f + core) * 255));
            img.at(x, y) = c;
        }
    return img;
}

DataImage blood() {
    DataImage img(64, 64, rgb(120, 0, 0, 0));
    Rng rng(811);
    disc(img, 32, 32, 13, rgb(130, 8, 8, 235));
    for (int i = 0; i < 14; ++i) {
        // Angle, distance, size and then shade come from one seeded generator, so an added or
        // reordered draw changes the later drops. The farthest drop reaches 24 + 6 = 30 pixels
        // from the centre, inside the 32 available.
        float a = rng.range(0, 2 * PI), d = rng.range(8, 24), s = rng.range(2.0f, 6.0f);
        disc(img, 32 + std::cos(a) * d, 32 + std::sin(a) * d, s, rgb(110 + rng.below(40), 5, 5, 225));
    }
    grain(img, 0, 0, 64, 64, 0.15f, 3, 812);
    return img;
}

DataImage shell_case() {
    DataImage img(32, 32, rgb(200, 160, 60, 0));
    // a brass case lying across the sprite, with its rim and open mouth
    for (int y = 12; y < 20; ++y)
        for (int x = 6; x < 26; ++x) {
            // Distance from the case's axis between rows 15 and 16: 0.125 there, 0.875 at rows 12
            // and 19, which shades it as a cylinder.
            float t = std::fabs(y - 15.5f) / 4.0f;
            img.at(x, y) = mix(rgb(255, 235, 150), rgb(160, 110, 30), t);
        }
    // Rim and mouth go over the finished body: the rim stands one row proud on each side, the
    // mouth one row short.
    fill(img, 4, 11, 7, 21, rgb(170, 125, 40));
    fill(img, 25, 13, 27, 19, rgb(90, 60, 20));
    return img;
}

DataImage scope() {
    // Stretched over 640 x 480, so the clear circle is an ellipse in the picture.
    DataImage img(512, 512, rgb(0, 0, 0, 255));
    const float radius_px = 228.0f;
    // On screen the radius is 228 pixels both ways; in the square picture that becomes 182.4
    // across and 243.2 down.
    float rx = radius_px / 640.0f * 512.0f, ry = radius_px / 480.0f * 512.0f;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float dx = (x + 0.5f - 256) / rx, dy = (y + 0.5f - 256) / ry;
            float r = std::sqrt(dx * dx + dy * dy);
            float a;
            // Alpha climbs to 0.85 at r = 1 and then jumps to 1, which leaves a crisp edge round
            // the view.
            if (r < 0.86f) a = 0.0f;                                  // clear view
            else if (r < 1.0f) a = (r - 0.86f) / 0.14f * 0.85f;      // darkening rim
            else a = 1.0f;
            img.at(x, y) = rgb(0, 0, 0, clamp255(a * 255));
        }
    return img;
}

// Large letters from the bitmap font, with an outline and a gradient.
DataImage title() {
    const char* text = "STELLGARD";
    const float col_w = 9.4f, row_h = 12.0f;
    DataImage img(512, 128, rgb(0, 0, 0, 0));
    int n = 9;
    // Six columns per letter, less the last one's spacing: 54 x 9.4 - 9.4 = 498.2, so left is 6.9.
    // The shadow then ends near x = 511, so a wider col_w would overrun the picture.
    float total = n * 6 * col_w - col_w;
    float left = (512 - total) / 2, top = 14;
    auto glyph = [&](char c) -> const GlyphBitmap* {
        for (int i = 0; i < FONT_GLYPH_COUNT; ++i) if (FONT_GLYPHS[i].code == c) return &FONT_GLYPHS[i];
        return nullptr;
    };
    // three passes: shadow, outline, face
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < n; ++i) {
            // Each pass covers the whole name before the next, because an outline block spills 3
            // pixels into its neighbours and would otherwise cover faces already drawn.
            const GlyphBitmap* g = glyph(text[i]);
            if (!g) continue;
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 5; ++c) {
                    if (g->rows[r][c] != '#') continue;
                    float x0 = left + (i * 6 + c) * col_w, y0 = top + r * row_h;
                    if (pass == 0)
                        fill_blend(img, int(x0 + 6), int(y0 + 7), int(x0 + col_w + 6), int(y0 + row_h + 7), rgb(0, 0, 0, 160), 1.0f);
                    else if (pass == 1)
                        fill(img, int(x0 - 3), int(y0 - 3), int(x0 + col_w + 3), int(y0 + row_h + 3), rgb(30, 20, 10, 255));
                    else {
                        // a gradient down the whole name; stroke tops lit, stroke bottoms shaded
                        bool open_above = r == 0 || g->rows[r - 1][c] != '#';
                        bool open_below = r == 6 || g->rows[r + 1][c] != '#';
                        for (int y = int(y0); y < int(y0 + row_h); ++y) {
                            float t = (y - top) / (7 * row_h);
                            Rgba c2 = mix(rgb(255, 235, 150), rgb(200, 80, 20), t);
                            if (open_above && y - int(y0) < 3) c2 = mix(c2, rgb(255, 255, 230), 0.6f);
                            if (open_below && int(y0 + row_h) - y <= 3) c2 = shade(c2, 0.7f);
                            // Rounding the right end up makes neighbouring blocks overlap by a
                            // pixel at most instead of leaving gaps from the fractional 9.4 step.
                            fill(img, int(x0), y, int(x0 + col_w + 0.99f), y + 1, c2);
                        }
                    }
                }
        }
    // a thin rule under the name
    fill(img, int(left), 112, int(left + total), 115, rgb(200, 80, 20, 220));
    return img;
}

}  // namespace

void write_effect_sprites(const char* out) {
    write_dds_with_mips(out, "data/smoke.dds", smoke());
    write_dds_with_mips(out, "data/mflash.dds", muzzle_flash());
    write_dds_with_mips(out, "data/blood.dds", blood());
    write_dds_with_mips(out, "data/yakkyou.dds", shell_case());
}

void write_screen_images(const char* out) {
    write_dds_with_mips(out, "data/title.dds", title());
    write_dds_with_mips(out, "data/scope.dds", scope());
}

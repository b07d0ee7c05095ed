// The five sky pictures sky1.bmp .. sky5.bmp (the sky number of a mission picks one). They
// go once round the sky dome: u across the picture is a whole turn, the top row is the
// zenith, the middle row the horizon, the bottom the ground below. The horizon colour lies
// close to that sky number's fog colour, so far walls fade into the sky.
#include <cmath>
#include <string>

#include "image.h"

namespace {

struct SkySpec {
    Rgba zenith, horizon, ground;
    Rgba cloud;
    float cloud_cover;   // 0 none .. 1 overcast
    bool stars;
    Rgba glow;           // sun or moon glow (alpha 0: none)
    float glow_u;
};

DataImage paint_sky(const SkySpec& s, uint32_t seed) {
    const int W = 512, H = 256;
    DataImage img(W, H, s.horizon);
    Rng rng(seed);
    for (int y = 0; y < H; ++y) {
        float v = (y + 0.5f) / H;
        for (int x = 0; x < W; ++x) {
            Rgba c;
            if (v < 0.5f) {
                float t = v / 0.5f;                       // 0 zenith .. 1 horizon
                c = mix(s.zenith, s.horizon, std::pow(t, 1.6f));
                // clouds thicken towards the horizon; the noise tiles across the picture
                float n = fractal_noise(x / 64.0f, y / 22.0f, W / 64, 1 << 16, 5, seed);
                float cover = n - (1.0f - s.cloud_cover) * 0.75f;
                if (cover > 0 && t > 0.05f) {
                    float a = std::fmin(1.0f, cover * 3.0f) * std::fmin(1.0f, (t - 0.05f) * 3.0f) * (1.0f - t * 0.5f);
                    c = mix(c, mix(s.cloud, s.horizon, t * 0.5f), a);
                }
                if (s.glow.a) {
                    float du = std::fabs(x / float(W) - s.glow_u), dv = 0.5f - v;
                    du = std::fmin(du, 1.0f - du);   // across the seam of the wrap
                    float d = std::sqrt(du * du * 4 + dv * dv * 4);
                    c = mix(c, s.glow, std::fmax(0.0f, 1.0f - d * 2.2f) * s.glow.a / 255.0f);
                }
            } else {
                float t = (v - 0.5f) / 0.5f;
                c = mix(s.horizon, s.ground, std::fmin(1.0f, t * 3.0f));
            }
            img.at(x, y) = c;
        }
    }
    if (s.stars)
        for (int i = 0; i < 500; ++i) {
            int x = rng.below(W), y = rng.below(int(H * 0.42f));
            int b = 120 + rng.below(136);
            img.at(x, y) = mix(img.at(x, y), rgb(b, b, b + 10 > 255 ? 255 : b + 10), 0.9f);
        }
    return img;
}

}  // namespace

void write_sky_textures(const char* out) {
    const SkySpec skies[5] = {
        // 1: day, broken clouds; fog (60, 90, 80)
        {rgb(55, 105, 175), rgb(120, 150, 150), rgb(60, 90, 80), rgb(235, 238, 240), 0.55f, false, rgb(255, 250, 220, 140), 0.3f},
        // 2: overcast night; fog (25, 25, 30)
        {rgb(14, 14, 18), rgb(34, 34, 40), rgb(25, 25, 30), rgb(50, 50, 58), 0.85f, false, rgb(0, 0, 0, 0), 0.0f},
        // 3: clear night with stars and moonlight; fog (10, 20, 30)
        {rgb(2, 4, 14), rgb(14, 26, 40), rgb(10, 20, 30), rgb(30, 40, 55), 0.2f, true, rgb(90, 110, 140, 120), 0.7f},
        // 4: smoke-red sky over a burning town; fog (30, 10, 10)
        {rgb(20, 4, 4), rgb(70, 20, 12), rgb(30, 10, 10), rgb(90, 35, 20), 0.75f, false, rgb(160, 60, 20, 100), 0.5f},
        // 5: sunset; fog (90, 55, 40)
        {rgb(40, 40, 90), rgb(200, 110, 60), rgb(90, 55, 40), rgb(230, 150, 110), 0.45f, false, rgb(255, 200, 120, 220), 0.15f},
    };
    for (int i = 0; i < 5; ++i) {
        std::string path = "data/sky/sky" + std::to_string(i + 1) + ".bmp";
        write_bmp(out, path.c_str(), paint_sky(skies[i], 900u + uint32_t(i)));
    }
}

#include "picture/emblem.h"

#include <cmath>

namespace {

struct Paint {
    float r, g, b, a;
};

// The colour of one point of the emblem, u and v from -1 to 1 (v down).
Paint emblem_at(float u, float v) {
    float d = std::sqrt(u * u + v * v);
    if (d > 0.96f) return {0, 0, 0, 0};
    if (d > 0.86f) return {0.80f, 0.63f, 0.25f, 1};                    // gold rim
    // Four-pointed star: inside the curve |u|^(2/3) + |v|^(2/3) = R^(2/3), points up, down,
    // left and right; a smaller one turned 45 degrees between them.
    auto star = [](float x, float y, float r) {
        return std::cbrt(x * x) + std::cbrt(y * y) <= std::cbrt(r * r);
    };
    const float k = 0.70710678f;
    if (star(u, v, 0.80f) || star((u + v) * k, (v - u) * k, 0.56f)) {
        float shade = 1.0f - 0.35f * std::fmin(d / 0.8f, 1.0f);       // bright centre
        return {0.98f * shade + 0.02f, 0.82f * shade, 0.36f * shade, 1};
    }
    if (std::fabs(d - 0.58f) < 0.035f) return {0.62f, 0.76f, 0.84f, 1};  // sight ring
    float depth = 0.55f + 0.45f * (1.0f - d);                             // darker outward
    return {0.07f * depth, 0.13f * depth, 0.22f * depth + 0.04f, 1};
}

uint32_t channel(float x) {
    int c = int(x * 255.0f + 0.5f);
    return uint32_t(c < 0 ? 0 : c > 255 ? 255 : c);
}

}  // namespace

void draw_emblem(uint32_t* argb, int size) {
    // 4 x 4 samples a pixel smooth the edges at the small sizes.
    const int n = 4;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; sy++)
                for (int sx = 0; sx < n; sx++) {
                    float u = ((x + (sx + 0.5f) / n) / size) * 2 - 1;
                    float v = ((y + (sy + 0.5f) / n) / size) * 2 - 1;
                    Paint p = emblem_at(u, v);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            uint32_t px = 0;
            if (a > 0) px = channel(a / (n * n)) << 24 | channel(r / a) << 16 |
                            channel(g / a) << 8 | channel(b / a);
            argb[y * size + x] = px;
        }
}

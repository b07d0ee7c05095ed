/*
 * Draws textured triangles and screen rectangles into a Canvas in plain memory and saves it as a
 * BMP. draw_mesh projects each triangle with the canvas's view and projection, tests depth per
 * pixel and blends the texture in. Text and fills go through draw_quad, which ignores depth and
 * paints over what is there. Set view and projection before drawing meshes, as both start as
 * identity, and draw overlays last.
 */
#include "soft_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/matrix.h"

// Depth starts at 1, the far plane, so the first surface in range passes the test at any pixel.
Canvas::Canvas(int width, int height, uint32_t clear)
    : w(width), h(height), argb(size_t(width) * height, clear), depth(size_t(width) * height, 1.0f) {
    view = matrix_identity();
    projection = matrix_identity();
}

// The colours stay, so meshes drawn afterwards cover the picture whatever their distance.
void Canvas::clear_depth() { std::fill(depth.begin(), depth.end(), 1.0f); }

glm::mat4 mesh_world(float x, float y, float z, float pitch, float yaw, float roll, float scale) {
    return matrix_multiply(matrix_multiply(matrix_scaling(scale, scale, scale), matrix_rotation_yaw_pitch_roll(yaw, pitch, roll)),
                           matrix_translation(x, y, z));
}

// Nearest-texel lookup with wrapping: u = 1.25 and u = -0.75 both read at 0.25. A null or failed
// picture counts as opaque white.
static uint32_t sample(const Picture* t, float u, float v) {
    if (!t || !t->ok) return 0xFFFFFFFFu;
    u -= std::floor(u);
    v -= std::floor(v);
    // A tiny negative u can round to exactly 1 after the wrap, so the index is capped at the last
    // texel.
    int x = std::min(t->w - 1, int(u * t->w)), y = std::min(t->h - 1, int(v * t->h));
    return t->at(x, y);
}

static uint32_t modulate(uint32_t a, uint32_t b) {
    uint32_t o = 0;
    // Adding 127 rounds the division by 255 to nearest, and 255 leaves the other factor unchanged:
    // (150 * 255 + 127) / 255 = 150.
    for (int s = 0; s < 32; s += 8) o |= ((((a >> s) & 255) * ((b >> s) & 255) + 127) / 255) << s;
    return o;
}

static void blend_into(uint32_t& dst, uint32_t src) {
    uint32_t a = src >> 24;
    // The canvas stays opaque whatever the source alpha is.
    uint32_t o = 0xFF000000u;
    for (int s = 0; s < 24; s += 8) {
        uint32_t c = (((src >> s) & 255) * a + ((dst >> s) & 255) * (255 - a) + 127) / 255;
        o |= c << s;
    }
    dst = o;
}

int draw_mesh(Canvas& c, const PackMesh& m, const Picture* tex, const glm::mat4& world) {
    glm::mat4 wvp = matrix_multiply(matrix_multiply(world, c.view), c.projection);
    int written = 0;
    for (int f = 0; f < m.face_count(); ++f) {
        float sx[3], sy[3], sz[3], iw[3], su[3], sv[3];
        bool behind = false;
        for (int k = 0; k < 3; ++k) {
            uint32_t i = m.tris[f * 3 + k];
            glm::vec4 p = wvp * glm::vec4(m.pos[i * 3], m.pos[i * 3 + 1], m.pos[i * 3 + 2], 1.0f);
            // There is no clipping at the near side: one corner at or behind the eye drops the
            // whole triangle.
            if (p.w <= 0.01f) { behind = true; break; }
            iw[k] = 1.0f / p.w;
            sx[k] = (p.x * iw[k] + 1) * 0.5f * c.w;
            // y is flipped because projected y points up while canvas rows run down.
            sy[k] = (1 - p.y * iw[k]) * 0.5f * c.h;
            sz[k] = p.z * iw[k];
            // u / w and 1 / w change linearly across the screen, while u itself does not; the
            // pixel loop divides them to get u back.
            su[k] = m.uv[i * 2] * iw[k];
            sv[k] = m.uv[i * 2 + 1] * iw[k];
        }
        if (behind) continue;
        // Twice the signed area. Stopping at zero also keeps the divisions by area below valid.
        float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        if (area <= 0) continue;   // counter-clockwise on screen: culled
        int x0 = std::max(0, int(std::floor(std::min({sx[0], sx[1], sx[2]}))));
        int x1 = std::min(c.w - 1, int(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
        int y0 = std::max(0, int(std::floor(std::min({sy[0], sy[1], sy[2]}))));
        int y1 = std::min(c.h - 1, int(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // w0 is 1 at corner 0 and falls to 0 on the opposite edge; a negative weight means
                // the pixel centre is outside.
                float w0 = ((sx[2] - sx[1]) * (py - sy[1]) - (sy[2] - sy[1]) * (px - sx[1])) / area;
                float w1 = ((sx[0] - sx[2]) * (py - sy[2]) - (sy[0] - sy[2]) * (px - sx[2])) / area;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
                size_t idx = size_t(y) * c.w + x;
                // Equal depth passes, so of two coplanar surfaces the later one wins. Depths
                // beyond 1 fail against the cleared buffer.
                if (z < 0 || z > c.depth[idx]) continue;
                float q = w0 * iw[0] + w1 * iw[1] + w2 * iw[2];
                float u = (w0 * su[0] + w1 * su[1] + w2 * su[2]) / q, v = (w0 * sv[0] + w1 * sv[1] + w2 * sv[2]) / q;
                uint32_t col = sample(tex, u, v);
                // Skipped before the depth write, so see-through texels don't hide what is drawn
                // behind them later.
                if ((col >> 24) <= 1) continue;
                c.depth[idx] = z;
                blend_into(c.argb[idx], col);
                // Counts writes, so a pixel covered again by a nearer triangle is counted again.
                ++written;
            }
    }
    return written;
}

void draw_quad(Canvas& c, float x0, float y0, float x1, float y1, const Picture* tex, float u0, float v0, float u1,
               float v1, uint32_t argb) {
    for (int y = std::max(0, int(y0)); y < std::min(c.h, int(std::ceil(y1))); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(c.w, int(std::ceil(x1))); ++x) {
            float fu = (x + 0.5f - x0) / (x1 - x0), fv = (y + 0.5f - y0) / (y1 - y0);
            // Fractional edges are decided at the pixel centre: with x0 = 10.6 the loop starts at
            // 10, but centre 10.5 lies outside and is skipped.
            if (fu < 0 || fu > 1 || fv < 0 || fv > 1) continue;
            uint32_t col = tex ? modulate(sample(tex, u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv), argb) : argb;
            if ((col >> 24) <= 1) continue;
            blend_into(c.argb[size_t(y) * c.w + x], col);
        }
}

void fill_quad(Canvas& c, float x0, float y0, float x1, float y1, uint32_t argb) {
    draw_quad(c, x0, y0, x1, y1, nullptr, 0, 0, 1, 1, argb);
}

void draw_text(Canvas& c, const Picture& atlas, const char* text, float x, float y, float w, float h, uint32_t argb) {
    for (int i = 0; text[i]; ++i) {
        // The cast keeps codes above 127 positive: 0xB3 is 179, which gives column 3, row 11.
        unsigned code = (unsigned char)text[i];
        float col = float(code % 16), row = float(code / 16);
        // The small inset keeps sampling from reaching into the neighbouring glyph's cell.
        draw_quad(c, x + i * w, y, x + (i + 1) * w, y + h, &atlas, col / 16 + 0.0005f, row / 16 + 0.0005f,
                  (col + 1) / 16 - 0.0005f, (row + 1) / 16 - 0.0005f, argb);
    }
}

bool save_canvas_bmp(const Canvas& c, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    int row = (c.w * 3 + 3) & ~3;
    uint32_t size = 54 + uint32_t(row) * c.h;
    uint8_t hdr[54] = {'B', 'M'};
    // Writes the low n bytes of v in little-endian order; header fields not put here stay zero,
    // among them the compression.
    auto put = [&](int at, uint32_t v, int n) { for (int i = 0; i < n; ++i) hdr[at + i] = uint8_t(v >> (8 * i)); };
    put(2, size, 4); put(10, 54, 4); put(14, 40, 4); put(18, uint32_t(c.w), 4); put(22, uint32_t(c.h), 4);
    put(26, 1, 2); put(28, 24, 2);
    std::fwrite(hdr, 1, 54, f);
    std::vector<uint8_t> line(size_t(row), 0);
    // The positive height in the header means bottom-up rows, so the last canvas row goes first,
    // matching read_bmp.
    for (int y = c.h - 1; y >= 0; --y) {
        for (int x = 0; x < c.w; ++x) {
            uint32_t p = c.argb[size_t(y) * c.w + x];
            line[x * 3] = uint8_t(p); line[x * 3 + 1] = uint8_t(p >> 8); line[x * 3 + 2] = uint8_t(p >> 16);
        }
        std::fwrite(line.data(), 1, line.size(), f);
    }
    // fclose flushes what is still buffered, so its result can report a failed write.
    return std::fclose(f) == 0;
}

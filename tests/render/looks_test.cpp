// The looks beyond the original picture on the real OpenGL path: texture filtering, multisample
// anti-aliasing and the gamma curve, each seen in the pixels it changes.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/matrix.h"
#include "fixtures.h"
#include "render/gl_window.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"
#include "render/gfx_internal.h"
#include "render/looks.h"

using namespace fixtures;

namespace {

uint32_t picture[640 * 480];

class Looks : public GlWindowTest<640, 480> {
protected:
    void SetUp() override {
        open_device();
        if (IsSkipped() || HasFatalFailure()) return;
        begin();
    }
    void TearDown() override {
        gfx_set_texture_filter(0);
        gfx_set_anti_aliasing(0);
        gfx_set_gamma(0);
        release_device();
    }
    static void begin() {
        gfx_begin_frame();
        gfx_clear(true, true, 0xFF000000, 1.0f);
    }
    // The picture as the screen shows it (resolved, through the gamma curve).
    const uint32_t* read() {
        gfx_read_pixels(picture);
        return picture;
    }
    static int grey(uint32_t c) { return (c >> 8) & 255; }
};

// A quad of the world facing the camera, from (-s, -s) to (s, s) at depth z, its texture
// coordinates 0..1 across it.
void draw_world_quad(float s, float z, int texture_slot, uint32_t colour = 0xFFFFFFFF) {
    gfx_set_projection(matrix_perspective_fov_lh(65 * 0.017453289f, 4.0f / 3.0f, 0.1f, 80.0f));
    gfx_set_view(matrix_identity());
    gfx_set_world(matrix_identity());
    gfx_set_texture(texture_slot);
    WorldVertex v[6] = {{-s, -s, z, colour, 0, 1}, {-s, s, z, colour, 0, 0}, {s, s, z, colour, 1, 0},
                        {-s, -s, z, colour, 0, 1}, {s, s, z, colour, 1, 0}, {s, -s, z, colour, 1, 1}};
    gfx_draw_world(Primitive::TriangleList, v, 2);
}

// The distinct grey levels along row y from x0 to x1.
int grey_levels(const uint32_t* p, int y, int x0, int x1) {
    bool seen[256] = {};
    int n = 0;
    for (int x = x0; x < x1; x++) {
        int g = (p[y * 640 + x] >> 8) & 255;
        if (!seen[g]) n++;
        seen[g] = true;
    }
    return n;
}

}  // namespace

// A 4 x 4 checker of black and white texels enlarged over most of the picture, looked at along
// the middle of a row of texels (row 193 of the world's, 125 of the 2-D one's): the original's
// filtering blends each texel into the next (greys between), nearest texels give hard edges
// (black and white only), and a texture drawn in the 2-D layer keeps its own filtering.
TEST_F(Looks, NearestTexelsGiveHardEdges) {
    std::vector<uint32_t> px(16);
    for (int i = 0; i < 16; i++) px[i] = ((i / 4 + i % 4) % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    std::string p = write_file("checker.dds", dds_argb(4, 4, px, false));
    ASSERT_EQ(load_texture(11, p.c_str(), 1), 1);
    std::remove(p.c_str());
    struct Case {
        int filter;
        bool hard;
    } cases[] = {{TEXTURE_FILTER_ORIGINAL, false}, {TEXTURE_FILTER_NEAREST, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        gfx_set_texture_filter(c.filter);
        begin();
        draw_world_quad(1.0f, 2.0f, 11);
        const uint32_t* pic = read();
        int levels = grey_levels(pic, 193, 220, 420);

        if (c.hard) EXPECT_EQ(levels, 2);
        else EXPECT_GT(levels, 20);
        // The 2-D layer is the same whatever the world's filtering.
        begin();
        draw_textured_rect(100, 100, 300, 300, 255, 11);
        EXPECT_GT(grey_levels(read(), 125, 100, 300), 20);
    }
    // Anisotropic filtering, where the driver has it, blends as the original does up close.
    if (gfx_has_anisotropic()) {
        gfx_set_texture_filter(TEXTURE_FILTER_ANISOTROPIC);
        begin();
        draw_world_quad(1.0f, 2.0f, 11);
        EXPECT_GT(grey_levels(read(), 193, 220, 420), 20);
    }
}

// The curve itself at its ends and its middle, for gammas below, at and above 1.0.
TEST(GammaCurve, MidGreyFollowsThePowerCurve) {
    struct Case {
        int gamma;
        int in, out;
    } cases[] = {
        {0, 128, 128},  {10, 128, 128}, {20, 128, 181}, {5, 128, 64},  {15, 128, 161},
        {20, 0, 0},     {20, 255, 255}, {30, 64, 161},  {4, 128, 128}, {31, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamma);
        EXPECT_EQ(gamma_curve(c.gamma, uint8_t(c.in)), c.out);
    }
}

// A mid grey through the curve: in what the picture program shows in the window and in what
// screenshots read, alike; gamma 1.0 changes nothing.
TEST_F(Looks, GammaChangesAMidGreyAsTheCurveSays) {
    const int gammas[] = {0, 10, 20, 5};
    for (int g : gammas) {
        SCOPED_TRACE(g);
        gfx_set_gamma(g);
        EXPECT_EQ(gfx_gamma(), gamma_curve_on(g) ? g : 0);
        begin();
        fill_rect(0, 0, 640, 480, 128, 128, 128, 255);
        const int want = gamma_curve(g, 128);
        EXPECT_EQ(read()[240 * 640 + 320] & 0xFFFFFF, uint32_t(want * 0x010101));
        // The window: the picture drawn 1:1 into it and read back.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_draw_picture(0, 0, 640, 480, false);
        uint8_t rgba[4] = {};
        glReadPixels(320, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(rgba[0], want);
        EXPECT_EQ(rgba[1], want);
        EXPECT_EQ(rgba[2], want);
        glBindFramebuffer(GL_FRAMEBUFFER, gl_picture_framebuffer());
    }
}

// A white triangle's slanted edge over black: without samples each pixel is black or white;
// with them pixels along the edge take greys between. The 2-D layer over it stays as sharp as
// without (it is drawn after the resolve).
TEST_F(Looks, MultisamplingSmoothsAPolygonEdge) {
    if (gfx_max_samples() < 2)
        GTEST_SKIP() << "the driver offers no multisample buffers (GL_MAX_SAMPLES "
                     << gfx_max_samples() << ")";
    const int wanted[] = {0, 4};
    for (int samples : wanted) {
        SCOPED_TRACE(samples);
        gfx_set_anti_aliasing(samples);
        begin();
        EXPECT_EQ(gfx_anti_aliasing(), samples);
        gfx_set_projection(matrix_perspective_fov_lh(65 * 0.017453289f, 4.0f / 3.0f, 0.1f, 80.0f));
        gfx_set_view(matrix_identity());
        gfx_set_world(matrix_identity());
        gfx_set_texture(-1);
        WorldVertex tri[3] = {{-3, -2, 5, 0xFFFFFFFF, 0, 0},
                              {0.3f, 2.1f, 5, 0xFFFFFFFF, 0, 0},
                              {3, -2, 5, 0xFFFFFFFF, 0, 0}};
        gfx_draw_world(Primitive::TriangleList, tri, 1);
        gfx_end_world();
        fill_rect(10, 10, 20, 20, 255, 255, 255, 255);
        const uint32_t* pic = read();
        int between = 0;
        for (int y = 100; y < 380; y++)
            for (int x = 100; x < 540; x++) {
                int g = grey(pic[y * 640 + x]);
                between += g != 0 && g != 255;
            }
        if (samples == 0) EXPECT_EQ(between, 0);
        else EXPECT_GT(between, 200);
        // The rectangle covers exactly its 10 x 10 pixels, full white.
        int lit = 0;
        for (int y = 5; y < 25; y++)
            for (int x = 5; x < 25; x++) lit += grey(pic[y * 640 + x]) == 255;
        EXPECT_EQ(lit, 100);
        EXPECT_EQ(grey(pic[10 * 640 + 9]), 0);
    }
}

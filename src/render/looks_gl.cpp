// The looks on OpenGL: a sampler object for the world's textures, a multisample copy of the
// picture's buffers, and the gamma curve as a 256-texel texture the picture program reads.
#include <epoxy/gl.h>

#include <algorithm>

#include "render/looks.h"
#include "render/looks_gl.h"

namespace {

// The most anisotropy asked of the driver: beyond 16 no driver goes.
constexpr float MOST_ANISOTROPY = 16.0f;

struct LooksGl {
    bool up;               // a context is current and the objects below belong to it
    GLuint sampler;        // the world's sampler (0: none made)
    int sampler_filter;    // the filter it was set for
    GLuint fbo, color_rb, depth_rb;  // the multisample buffers (0: none)
    int samples, w, h;     // what they were made with
    GLuint picture_fbo;    // the framebuffer this frame resolves into
    int view[4];           // the rectangle of it the resolve copies
    bool drawing;          // this frame draws multisampled, not resolved yet
    GLuint curve;          // the gamma curve (0: none made)
    int curve_gamma;       // the gamma it holds
    uint8_t table[256];    // the same curve for read-back pixels
};
LooksGl lgl;

void release_buffers() {
    if (lgl.fbo) glDeleteFramebuffers(1, &lgl.fbo);
    if (lgl.color_rb) glDeleteRenderbuffers(1, &lgl.color_rb);
    if (lgl.depth_rb) glDeleteRenderbuffers(1, &lgl.depth_rb);
    lgl.fbo = lgl.color_rb = lgl.depth_rb = 0;
    lgl.samples = 0;
}

// The multisample colour and depth buffers at w x h with this many samples; false (and none
// kept) when the driver cannot make them complete.
bool make_buffers(int samples, int w, int h) {
    release_buffers();
    glGenRenderbuffers(1, &lgl.color_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, lgl.color_rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &lgl.depth_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, lgl.depth_rb);
    // The picture's own depth format, so the resolve can copy depth too.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, w, h);
    glGenFramebuffers(1, &lgl.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, lgl.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, lgl.color_rb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, lgl.depth_rb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        release_buffers();
        return false;
    }
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lgl.samples = samples;
    lgl.w = w;
    lgl.h = h;
    return true;
}

void update_sampler() {
    const int f = looks.texture_filter;
    if (f == TEXTURE_FILTER_ORIGINAL || (f == TEXTURE_FILTER_ANISOTROPIC && !looks.anisotropic)) {
        if (lgl.sampler) glDeleteSamplers(1, &lgl.sampler);
        lgl.sampler = 0;
        return;
    }
    if (lgl.sampler && lgl.sampler_filter == f) return;
    if (!lgl.sampler) glGenSamplers(1, &lgl.sampler);
    lgl.sampler_filter = f;
    const GLuint s = lgl.sampler;
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (f == TEXTURE_FILTER_NEAREST) {
        // Each pixel the nearest texel of the nearest mip level: hard texel edges up close,
        // and far away no more shimmer than the mip chain allows.
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    } else {
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            std::min(looks.max_anisotropy, MOST_ANISOTROPY));
    }
}

void update_curve() {
    for (int c = 0; c < 256; c++) lgl.table[c] = gamma_curve(looks.gamma, uint8_t(c));
    if (!gamma_curve_on(looks.gamma)) {
        if (lgl.curve) glDeleteTextures(1, &lgl.curve);
        lgl.curve = 0;
        return;
    }
    if (lgl.curve && lgl.curve_gamma == looks.gamma) return;
    if (!lgl.curve) glGenTextures(1, &lgl.curve);
    lgl.curve_gamma = looks.gamma;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, lgl.curve);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 256, 1, 0, GL_RED, GL_UNSIGNED_BYTE, lgl.table);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

}  // namespace

void gl_looks_init() {
    lgl = LooksGl{};
    lgl.up = true;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    looks.max_samples = most >= 2 ? most : 0;
    looks.anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    looks.max_anisotropy = 1.0f;
    if (looks.anisotropic) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &looks.max_anisotropy);
    gl_looks_changed();
}

void gl_looks_shutdown() {
    if (!lgl.up) return;
    release_buffers();
    if (lgl.sampler) glDeleteSamplers(1, &lgl.sampler);
    if (lgl.curve) glDeleteTextures(1, &lgl.curve);
    lgl = LooksGl{};
}

void gl_looks_changed() {
    if (!lgl.up) return;
    update_sampler();
    update_curve();
    // The multisample buffers are made at the next frame, at the picture's size then.
    if (gfx_anti_aliasing() != lgl.samples) release_buffers();
}

void gl_looks_begin_frame(uint32_t picture_fbo, int w, int h, int view_x, int view_y, int view_w,
                          int view_h) {
    lgl.picture_fbo = picture_fbo;
    lgl.view[0] = view_x;
    lgl.view[1] = view_y;
    lgl.view[2] = view_w;
    lgl.view[3] = view_h;
    lgl.drawing = false;
    const int samples = gfx_anti_aliasing();
    if (samples == 0) {
        if (lgl.fbo) release_buffers();
        return;
    }
    if (lgl.samples != samples || lgl.w != w || lgl.h != h) {
        if (!make_buffers(samples, w, h)) {
            looks.max_samples = samples / 2 >= 2 ? samples / 2 : 0;  // ask for fewer next time
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, lgl.fbo);
    lgl.drawing = true;
}

void gl_looks_resolve() {
    if (!lgl.drawing) return;
    lgl.drawing = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, lgl.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lgl.picture_fbo);
    const int* v = lgl.view;
    // Into the window (framebuffer 0) the depth has nowhere to go: the 2-D layer needs none.
    const GLbitfield what = lgl.picture_fbo ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                            : GL_COLOR_BUFFER_BIT;
    glBlitFramebuffer(v[0], v[1], v[0] + v[2], v[1] + v[3], v[0], v[1], v[0] + v[2], v[1] + v[3],
                      what, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, lgl.picture_fbo);
}

uint32_t gl_looks_world_sampler() { return lgl.sampler; }

bool gl_looks_bind_curve() {
    if (!lgl.curve) return false;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lgl.curve);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void gl_looks_apply_curve(uint32_t* argb, int count) {
    if (!lgl.curve) return;
    const uint8_t* t = lgl.table;
    for (int i = 0; i < count; i++) {
        uint32_t p = argb[i];
        argb[i] = (p & 0xFF000000u) | uint32_t(t[p >> 16 & 255]) << 16 |
                  uint32_t(t[p >> 8 & 255]) << 8 | t[p & 255];
    }
}

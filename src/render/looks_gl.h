#pragma once
// The OpenGL side of the looks (render/looks.h), called by the GL back end (gfx_gl.cpp).
#include <cstdint>

// The looks chosen, and what the driver offers (filled by gl_looks_init).
struct LooksSettings {
    int texture_filter;  // TextureFilter
    int samples;         // 0, 2, 4 or 8 asked for
    int gamma;           // tenths; 0 = the original
    int max_samples;     // the driver's most samples of a colour and depth buffer (0: none)
    bool anisotropic;    // GL_EXT_texture_filter_anisotropic
    float max_anisotropy;
};
extern LooksSettings looks;

// After the context is made: what the driver offers, and the chosen looks applied.
void gl_looks_init();
void gl_looks_shutdown();
// At the start of a frame drawn into the framebuffer picture_fbo of w x h (0: the window):
// with anti-aliasing the multisample buffer of that size is bound instead (made or remade as
// needed); the 3-D view's rectangle of it (GL's x, y from the bottom, w, h) is what the
// resolve copies.
void gl_looks_begin_frame(uint32_t picture_fbo, int w, int h, int view_x, int view_y, int view_w,
                          int view_h);
// Resolves the multisample buffer into the picture's framebuffer and binds that; nothing
// when the frame is not drawn multisampled or was resolved already.
void gl_looks_resolve();
// The sampler the world's textures are read through (0: each texture's own filtering).
uint32_t gl_looks_world_sampler();
// Binds the gamma curve for the picture program on texture unit 1; false when gamma is off.
bool gl_looks_bind_curve();
// Applies the gamma curve to read-back ARGB pixels (nothing when off).
void gl_looks_apply_curve(uint32_t* argb, int count);
// The settings changed: the GL objects follow.
void gl_looks_changed();

/*
 * Keeps the player's picture choices in one shared record. Each setter brings its value into
 * range, stores it, and tells the GL side to follow only when OpenGL is the active back end. The
 * queries about samples and driver features answer 0 or false on other back ends, while the stored
 * choice stays.
 */
#include "render/looks.h"

#include <cmath>

#include "render/gfx.h"
#include "render/looks_gl.h"

LooksSettings looks;

const char* const TEXTURE_FILTER_NAMES[TEXTURE_FILTER_COUNT] = {"original", "nearest",
                                                                "anisotropic"};

uint8_t gamma_curve(int gamma, uint8_t c) {
    if (!gamma_curve_on(gamma)) return c;
    // At gamma 20 the exponent is 0.5, so 64 becomes 128.
    double v = 255.0 * std::pow(c / 255.0, double(GAMMA_ORIGINAL) / gamma);
    return uint8_t(std::lround(v));
}

namespace {
bool on_gl() { return gfx.backend == GfxBackend::OpenGL; }
void changed() {
    if (on_gl()) gl_looks_changed();
}
}  // namespace

void gfx_set_texture_filter(int filter) {
    looks.texture_filter = filter >= 0 && filter < TEXTURE_FILTER_COUNT ? filter : 0;
    changed();
}

void gfx_set_anti_aliasing(int samples) {
    looks.samples = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    changed();
}

void gfx_set_gamma(int gamma) {
    looks.gamma = gamma_curve_on(gamma) ? gamma : 0;
    changed();
}

int gfx_texture_filter() { return looks.texture_filter; }

int gfx_anti_aliasing() {
    if (!on_gl()) return 0;
    // Halved until the driver can give it: 8 asked with 4 offered gives 4, with none offered 0.
    int s = looks.samples;
    while (s > looks.max_samples && s > 0) s /= 2;
    return s >= 2 ? s : 0;
}

int gfx_gamma() { return looks.gamma; }

int gfx_max_samples() { return on_gl() ? looks.max_samples : 0; }

bool gfx_has_anisotropic() { return on_gl() && looks.anisotropic; }

void gfx_end_world() {
    if (on_gl()) gl_looks_resolve();
}

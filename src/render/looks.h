#pragma once
// The picture's looks beyond the original, each off (0) by default, when the picture is the
// original's to the pixel:
// - texture filtering of the 3-D world: the original's (bilinear between mip levels), sharp
//   nearest texels, or anisotropic where the driver has it (the 2-D layer keeps its own);
// - multisample anti-aliasing of the 3-D world (2, 4 or 8 samples, at most what the driver
//   offers), resolved into the picture before the 2-D layer is drawn over it, so text and
//   the HUD stay as sharp as before;
// - a gamma curve applied to the whole picture as it is shown (and to what screenshots and
//   picture digests read), beside the original's white overlay.
#include <cstdint>

enum TextureFilter : int {
    TEXTURE_FILTER_ORIGINAL = 0,
    TEXTURE_FILTER_NEAREST = 1,
    TEXTURE_FILTER_ANISOTROPIC = 2,
};
constexpr int TEXTURE_FILTER_COUNT = 3;
// Their names on the command line.
extern const char* const TEXTURE_FILTER_NAMES[TEXTURE_FILTER_COUNT];

// Gamma in tenths: 10 is 1.0 (the original curve, as is 0); the range a player may choose.
constexpr int GAMMA_LOW = 5, GAMMA_HIGH = 30, GAMMA_ORIGINAL = 10;

// What gamma g (tenths) makes of the colour byte c: 255 x (c / 255) ^ (10 / g), rounded; the
// identity for 0 and 10 (and for a value outside the range, which plays as the original).
uint8_t gamma_curve(int gamma, uint8_t c);
// Whether gamma g changes any colour.
inline bool gamma_curve_on(int gamma) {
    return gamma >= GAMMA_LOW && gamma <= GAMMA_HIGH && gamma != GAMMA_ORIGINAL;
}

// The chosen looks; kept across gfx_init and applied at once when GL is up. A filter outside
// the table plays as the original's; samples are rounded down to 2, 4 or 8 (0 or 1: none).
void gfx_set_texture_filter(int filter);
void gfx_set_anti_aliasing(int samples);
void gfx_set_gamma(int gamma);
int gfx_texture_filter();
// The samples the world is drawn with now (0 when off or the driver has none).
int gfx_anti_aliasing();
int gfx_gamma();

// What the driver offers (0 / false on the null back end or before gfx_init).
int gfx_max_samples();
bool gfx_has_anisotropic();

// The 3-D world of this frame is drawn: with anti-aliasing its samples are resolved into the
// picture, and the 2-D layer is drawn onto that. Without it nothing happens. gfx_present
// does it when the frame has not.
void gfx_end_world();

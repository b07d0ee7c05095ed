// The system text font: SDL2_ttf with a fixed-pitch, Japanese-capable font found through
// fontconfig (DejaVu Sans Mono when none is found). Texts arrive as Shift-JIS bytes and are
// converted to UTF-8; glyphs are rendered once into a cache texture and drawn as quads.
// The texts keep their places in the 640 x 480 layout; with a render scale the glyphs are
// rendered at the picture's size and placed on whole pixels of it, so they stay sharp.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text_convert.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx_internal.h"
#include "render/picture_target.h"
#include "render/startup_prefetch.h"

// 512 x 512 holds the printable ASCII range several times over and some 600 full-width glyphs
// besides at the original size (larger glyphs get a larger cache, up to 2048 x 2048); a text
// that needs more starts the cache afresh (the same picture, drawn slower).
constexpr int FONT_ATLAS_SIDE = 512;
constexpr int FONT_ATLAS_SIDE_MAX = 2048;
// The hash stores index + 1 in an int16_t, so this limit must stay below 32767.
constexpr int MAX_FONT_GLYPHS = 1024;
// At least half the entries stay empty, so a probe run ends early at a zero entry.
constexpr int GLYPH_HASH = 2048;  // power of two, larger than MAX_FONT_GLYPHS

struct FontGlyph {
    uint32_t code;       // 0 = unused
    int x, y, w, h;      // cell in the cache texture
    // Pen movement in pixels; glyphs without a picture, such as the space, still carry it.
    int advance;
};

namespace {

// Entries are never removed singly, only by reset_cache, so an empty hash entry proves that a code
// is not cached. The text buffer is overwritten by the next draw on the same slot.
struct FontCache {
    FontGlyph glyphs[MAX_FONT_GLYPHS];
    int16_t hash[GLYPH_HASH];  // glyph index + 1, 0 = empty
    char utf8[8192];
};
FontCache caches[FONT_SLOTS];

const char* const FALLBACK_FONTS[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};

// A fixed-pitch font covering Japanese, as fontconfig sees fit; empty when none does.
std::string find_font_file(const char* pattern_text, bool need_japanese) {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
    if (!pat) return path;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* cs = nullptr;
        bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
        // fontconfig returns its nearest match even when that font lacks what the pattern asked
        // for, so coverage is tested on one hiragana and one katakana letter.
        if (ok && need_japanese)
            ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch &&
                 FcCharSetHasChar(cs, 0x3042) && FcCharSetHasChar(cs, 0x30B4);
        // The string belongs to match, so it is copied before the pattern is destroyed.
        if (ok) path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

}  // namespace

FontChoice choose_font_files() {
    FontChoice c;
    c.japanese = find_font_file("monospace:lang=ja:spacing=mono", true);
    c.mono = find_font_file("DejaVu Sans Mono", false);
    return c;
}

namespace {
TTF_Font* open_font(int height) {
    FontChoice chosen;
    if (!take_prefetched_fonts(&chosen)) chosen = choose_font_files();
    std::string candidates[2 + sizeof FALLBACK_FONTS / sizeof FALLBACK_FONTS[0]];
    int n = 0;
    candidates[n++] = chosen.japanese;
    candidates[n++] = chosen.mono;
    for (const char* f : FALLBACK_FONTS) candidates[n++] = f;
    for (int i = 0; i < n; i++) {
        if (candidates[i].empty()) continue;
        TTF_Font* f = TTF_OpenFont(candidates[i].c_str(), height);
        if (!f) continue;
        // The cell height (ascent + descent) fits the requested height, as a font asked for
        // by cell height would.
        int size = height;
        while (size > 4 && TTF_FontHeight(f) > height) TTF_SetFontSize(f, --size);
        return f;
    }
    return nullptr;
}

// Linear probing from a multiplicative hash. The multiplier's low 11 bits are 433, so 'A' (65)
// starts at 65 * 433 mod 2048 = 1521 and moves on from there on a collision. glyph_of must insert
// with the same formula and step.
FontGlyph* lookup(int slot, uint32_t code) {
    FontCache& c = caches[slot];
    uint32_t h = (code * 2654435761u) & (GLYPH_HASH - 1);
    for (int probe = 0; probe < GLYPH_HASH; probe++) {
        int16_t e = c.hash[(h + probe) & (GLYPH_HASH - 1)];
        if (e == 0) return nullptr;
        if (c.glyphs[e - 1].code == code) return &c.glyphs[e - 1];
    }
    return nullptr;
}

// Forgets every glyph but leaves the texture's pixels, which later uploads overwrite. Quads
// already drawn are unaffected, because GL runs draws and texture updates in the order they were
// issued.
void reset_cache(Font& f, int slot) {
    std::memset(caches[slot].hash, 0, sizeof caches[slot].hash);
    std::memset(caches[slot].glyphs, 0, sizeof caches[slot].glyphs);
    f.glyph_count = 0;
    f.atlas_x = f.atlas_y = f.atlas_row_h = 0;
}

// Renders a glyph into the cache texture the first time it is needed.
FontGlyph* glyph_of(int slot, uint32_t code) {
    FontGlyph* g = lookup(slot, code);
    if (g) return g;
    Font& f = device_state.font_table[slot];
    TTF_Font* ttf = static_cast<TTF_Font*>(f.ttf);
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(ttf, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = code == ' ' ? nullptr : TTF_RenderGlyph32_Blended(ttf, code, white);
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    int w = rgba ? rgba->w : 0, h = rgba ? rgba->h : 0;
    // Nothing that large belongs in a text line (64 pixels at the original size).
    const int largest = f.pixel_height > 18 ? f.pixel_height * 64 / 18 : 64;
    if (w > largest || h > largest) w = h = 0;
    const int side = f.atlas_side;
    if (f.glyph_count == MAX_FONT_GLYPHS || f.atlas_y + h > side ||
        (f.atlas_x + w > side && f.atlas_y + f.atlas_row_h + h > side))
        reset_cache(f, slot);
    if (f.atlas_x + w > side) {
        f.atlas_x = 0;
        f.atlas_y += f.atlas_row_h + 1;
        f.atlas_row_h = 0;
    }
    g = &caches[slot].glyphs[f.glyph_count];
    *g = FontGlyph{code, f.atlas_x, f.atlas_y, w, h, advance};
    if (w > 0 && h > 0) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < h; y++)
            gl_update_texture(f.gl_atlas, f.atlas_x, f.atlas_y + y, w, 1,
                              static_cast<uint8_t*>(rgba->pixels) + (size_t)y * rgba->pitch);
        SDL_UnlockSurface(rgba);
        f.atlas_x += w + 1;
        if (h > f.atlas_row_h) f.atlas_row_h = h;
    }
    if (rgba) SDL_FreeSurface(rgba);
    f.glyph_count++;
    uint32_t hh = (code * 2654435761u) & (GLYPH_HASH - 1);
    for (int probe = 0; probe < GLYPH_HASH; probe++) {
        int16_t& e = caches[slot].hash[(hh + probe) & (GLYPH_HASH - 1)];
        if (e == 0) {
            e = (int16_t)f.glyph_count;
            break;
        }
    }
    return g;
}

// Next code point of UTF-8 text; malformed bytes come out as U+FFFD one at a time.
uint32_t next_code(const char** p) {
    // Callers stop at the terminating zero themselves; called on it, this would step past the end
    // of the text.
    const uint8_t* s = reinterpret_cast<const uint8_t*>(*p);
    uint32_t c = s[0];
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0) {
        *p += 1;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for n = 1, 2 or 3. E3 81 82 gives 3, then
    // 0xC1, then 0x3042.
    uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int i = 1; i <= n; i++) {
        // The terminating zero fails this test too, so a sequence cut off at the end never reads
        // beyond the text.
        if ((s[i] & 0xC0) != 0x80) {
            *p += 1;
            return 0xFFFD;
        }
        cp = cp << 6 | (s[i] & 0x3F);
    }
    *p += n + 1;
    return cp;
}

bool is_break(const char* p) { return *p == '\n' || *p == '\r'; }
// Expects p at a break. CR LF counts as one break, so "a\r\nb" makes two lines rather than three.
const char* skip_break(const char* p) {
    if (p[0] == '\r' && p[1] == '\n') return p + 2;
    return p + 1;
}

// Must treat tabs and missing glyphs as the drawing loop in draw_text_in does, or centred lines
// would sit off centre. The caller's own pointer does not move.
int line_width(int slot, const char* p) {
    int w = 0;
    while (*p && !is_break(p)) {
        uint32_t c = next_code(&p);
        if (c == '\t') c = ' ';
        FontGlyph* g = glyph_of(slot, c);
        if (g) w += g->advance;
    }
    return w;
}

// One glyph quad clipped to the rectangle, both in pixels of the picture target; the quad
// goes out in layout coordinates (the same numbers in the original picture).
void draw_cached_glyph(const Font& f, const FontGlyph& g, float x, float y, uint32_t argb,
                       float cl, float ct, float cr, float cb) {
    if (g.w <= 0 || g.h <= 0) return;
    float x1 = x, y1 = y, x2 = x + g.w, y2 = y + g.h;
    float u1 = (float)g.x, v1 = (float)g.y, u2 = (float)(g.x + g.w), v2 = (float)(g.y + g.h);
    if (x1 < cl) { u1 += cl - x1; x1 = cl; }
    if (y1 < ct) { v1 += ct - y1; y1 = ct; }
    if (x2 > cr) { u2 -= x2 - cr; x2 = cr; }
    if (y2 > cb) { v2 -= y2 - cb; y2 = cb; }
    if (x1 >= x2 || y1 >= y2) return;
    const PictureTarget& t = picture_target;
    x1 = target_to_layout_x(t, x1);
    x2 = target_to_layout_x(t, x2);
    y1 = target_to_layout_y(t, y1);
    y2 = target_to_layout_y(t, y2);
    const float s = 1.0f / float(f.atlas_side);
    ScreenVertex v[4] = {
        {x2, y1, 0.0f, 1.0f, argb, u2 * s, v1 * s},
        {x2, y2, 0.0f, 1.0f, argb, u2 * s, v2 * s},
        {x1, y2, 0.0f, 1.0f, argb, u1 * s, v2 * s},
        {x1, y1, 0.0f, 1.0f, argb, u1 * s, v1 * s},
    };
    gfx.stats.draw_calls++;
    gfx.stats.primitives += 2;
    gl_draw_screen_texture(f.gl_atlas, Primitive::TriangleFan, v, 4);  // vertex count
}

// The glyphs rendered at the font's line height times the picture's scale: the font set to
// that size and its cache started afresh when the scale changes.
void fit_font_to_picture(Font& f, int slot, const PictureTarget& t) {
    int want = t.original ? f.height : int(float(f.height) * t.scale + 0.5f);
    if (want < 1) want = 1;
    if (want == f.pixel_height) return;
    TTF_Font* ttf = static_cast<TTF_Font*>(f.ttf);
    int size = want;
    TTF_SetFontSize(ttf, size);
    while (size > 4 && TTF_FontHeight(ttf) > want) TTF_SetFontSize(ttf, --size);
    f.pixel_height = want;
    int side = FONT_ATLAS_SIDE;
    while (side < FONT_ATLAS_SIDE_MAX && side < want * 24) side *= 2;
    if (side != f.atlas_side) {
        gl_release_texture(f.gl_atlas);
        f.gl_atlas = gl_create_blank_texture(side, side);
        f.atlas_side = side;
    }
    reset_cache(f, slot);
    for (uint32_t c = 32; c < 127; c++) glyph_of(slot, c);
}

void draw_text_in(const char* text, float left, float right, float top, bool centred,
                  uint32_t argb, int slot) {
    if (!text || slot < 0 || slot >= FONT_SLOTS) return;
    Font& f = device_state.font_table[slot];
    if (!f.loaded || !f.ttf || !f.gl_atlas || gfx.backend != GfxBackend::OpenGL) return;
    const PictureTarget& t = picture_target;
    fit_font_to_picture(f, slot, t);
    char* utf8 = caches[slot].utf8;
    game_text_to_utf8(text, utf8, sizeof caches[slot].utf8);
    const char* p = utf8;
    // Laid out in pixels of the picture target (the layout's own in the original picture).
    const float cl = layout_to_target_x(t, left), cr = layout_to_target_x(t, right);
    const float ct = layout_to_target_y(t, top), cb = layout_to_target_y(t, 480.0f);
    const float line_step = float(f.height) * t.scale;
    float y = ct;
    // Pixel positions are whole so glyphs stay sharp.
    while (*p) {
        float x = cl;
        if (centred) x = (float)(int)((cl + cr - line_width(slot, p)) / 2);
        while (*p && !is_break(p)) {
            uint32_t c = next_code(&p);
            if (c == '\t') c = ' ';
            FontGlyph* g = glyph_of(slot, c);
            if (!g) continue;
            draw_cached_glyph(f, *g, (float)(int)x, (float)(int)y, argb, cl, ct, cr, cb);
            x += g->advance;
        }
        if (*p) p = skip_break(p);
        y += line_step;
        if (y >= cb) break;
    }
}

}  // namespace

int create_font(int slot, int height) {
    if (slot < 0 || slot >= FONT_SLOTS || height <= 0 || height > 256) return 0;
    release_font(slot);
    Font& f = device_state.font_table[slot];
    f.height = height;
    if (gfx.backend != GfxBackend::OpenGL) {
        // Nothing is drawn on the null back end; the slot only counts as made.
        f.loaded = true;
        return 1;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) return 0;
    TTF_Font* ttf = open_font(height);
    if (!ttf) return 0;
    f.ttf = ttf;
    f.gl_atlas = gl_create_blank_texture(FONT_ATLAS_SIDE, FONT_ATLAS_SIDE);
    f.atlas_side = FONT_ATLAS_SIDE;
    f.pixel_height = height;
    reset_cache(f, slot);
    f.loaded = true;
    // The printable ASCII range up front, so ordinary text renders nothing new in a frame.
    for (uint32_t c = 32; c < 127; c++) glyph_of(slot, c);
    return 1;
}

void release_font(int slot) {
    if (slot < 0 || slot >= FONT_SLOTS) return;
    Font& f = device_state.font_table[slot];
    if (f.ttf) TTF_CloseFont(static_cast<TTF_Font*>(f.ttf));
    if (f.gl_atlas && gfx.backend == GfxBackend::OpenGL) gl_release_texture(f.gl_atlas);
    f = Font{};
}

// The right clip edge is the width of the 640-pixel buffer.
void draw_font_text(const char* text, float x, float y, uint32_t argb, int font_slot) {
    draw_text_in(text, x, 640.0f, y, false, argb, font_slot);
}

void draw_font_text_centered(const char* text, float left, float right, float top, uint32_t argb,
                             int font_slot) {
    draw_text_in(text, left, right, top, true, argb, font_slot);
}

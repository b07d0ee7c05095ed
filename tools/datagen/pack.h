#pragma once
// Shared pieces of the data-pack writer: output files, a deterministic random generator.
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Writes data to out_dir/rel_path, creating the folders on the way. Counts failures in
// pack_errors so main can report them; returns false on failure.
bool write_pack_file(const char* out_dir, const std::string& rel_path, const Bytes& data);
bool write_pack_text(const char* out_dir, const std::string& rel_path, const std::string& text);
extern int pack_errors;

// Little-endian appends.
inline void put_u8(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)); }
inline void put_u16(Bytes& b, uint32_t v) { put_u8(b, v); put_u8(b, v >> 8); }
inline void put_u32(Bytes& b, uint32_t v) { put_u16(b, v); put_u16(b, v >> 16); }
inline void put_tag(Bytes& b, const char* four) { for (int i = 0; i < 4; ++i) put_u8(b, uint8_t(four[i])); }

// A small generator of its own (not the game's rand(), whose state belongs to the game), so
// every asset gets the same bytes on every run and platform.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }   // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }
};

// The asset groups, each writing its files under out_dir.
void write_config_dat(const char* out_dir);
void write_font_atlas(const char* out_dir);
void write_screen_images(const char* out_dir);     // title, scope
void write_effect_sprites(const char* out_dir);    // smoke, flash, blood, shell case
void write_skins(const char* out_dir);
void write_weapon_textures(const char* out_dir);
void write_article_textures(const char* out_dir);
void write_sky_textures(const char* out_dir);
void write_human_models(const char* out_dir);
void write_weapon_models(const char* out_dir);
void write_article_models(const char* out_dir);
void write_misc_models(const char* out_dir);       // bullet, sky dome
void write_sounds(const char* out_dir);

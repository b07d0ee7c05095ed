#pragma once
// The one seam from the world to the front end. While it runs, the world makes sounds and
// asks for the pictures a mission needs (its block, sky and skin textures, the blocks' vertex
// buffers) and for the pointer to be centred at a mission start. It asks through this table,
// which the front end fills at start-up (app/front_feedback.h); an entry left null drops the
// request, as in the tests of the simulation alone, which also set entries of their own to see
// what the world asks for. Nothing the world's state depends on comes back: the buffer handles
// are kept only for drawing.
//
// The effects (particles, decals) and the captions are not requests: their pools are world
// state, moved by the world's step from the game's one random generator, and the front end
// only draws them.
#include <cstdint>

struct BlockVertex;

constexpr int ALL_MIP_LEVELS = 0;  // a texture's mip_levels: the whole chain down to 1 x 1

struct WorldFeedback {
    void (*sound_at)(float x, float y, float z, int sound, uint8_t volume);
    // Texture slot `slot` from the file, with that many mip levels; an unreadable file leaves
    // the slot empty. release_texture empties a slot (an empty one stays empty).
    void (*load_texture)(int slot, const char* path, int mip_levels);
    void (*release_texture)(int slot);
    // A static buffer holding `count` vertices: its handle (>= 0) or -1.
    int (*create_block_buffer)(const BlockVertex* vertices, int count);
    void (*release_block_buffer)(int handle);
    void (*centre_pointer)();
};
extern WorldFeedback feedback;

inline void world_sound(float x, float y, float z, int sound, uint8_t volume) {
    if (feedback.sound_at) feedback.sound_at(x, y, z, sound, volume);
}
inline void world_load_texture(int slot, const char* path, int mip_levels) {
    if (feedback.load_texture) feedback.load_texture(slot, path, mip_levels);
}
inline void world_release_texture(int slot) {
    if (feedback.release_texture) feedback.release_texture(slot);
}
inline int world_create_block_buffer(const BlockVertex* vertices, int count) {
    return feedback.create_block_buffer ? feedback.create_block_buffer(vertices, count) : -1;
}
inline void world_release_block_buffer(int handle) {
    if (feedback.release_block_buffer) feedback.release_block_buffer(handle);
}
inline void world_centre_pointer() {
    if (feedback.centre_pointer) feedback.centre_pointer();
}

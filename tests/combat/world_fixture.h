#pragma once
// A small world built in code for the combat tests: empty pools, boxes as blocks, humans put
// straight into the pool, and recorders for the particles, decals and sounds the code asks for.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "core/effects.h"
#include "core/feedback.h"
#include "mission/world.h"

struct ParticleCall {
    float x, y, z, angle, size;
    int shade, alpha;
    float vx, vy, vz, spin, gravity, growth;
    int shade_change, alpha_change, life, texture;
};
struct DecalCall {
    Vec3 position, normal;
    bool has_velocity;
    float angle, size, growth;
    int alpha, alpha_change, texture, life, fade_delay;
};
struct SoundRequest {
    float x, y, z;
    int sound, volume;
};

struct Recorded {
    std::vector<ParticleCall> particles;
    std::vector<DecalCall> decals;
    std::vector<SoundRequest> sounds;

    int particles_with_texture(int texture) const {
        int n = 0;
        for (const ParticleCall& p : particles) n += p.texture == texture;
        return n;
    }
    int sounds_of(int sound) const {
        int n = 0;
        for (const SoundRequest& s : sounds) n += s.sound == sound;
        return n;
    }
    void clear() {
        particles.clear();
        decals.clear();
        sounds.clear();
    }
};
inline Recorded recorded;

inline void record_particle(float x, float y, float z, float angle, float size, uint8_t shade,
                            uint8_t alpha, float vx, float vy, float vz, float spin, float gravity,
                            float growth, int8_t shade_change, int8_t alpha_change, uint8_t life,
                            int8_t texture) {
    recorded.particles.push_back({x, y, z, angle, size, shade, alpha, vx, vy, vz, spin, gravity,
                                  growth, shade_change, alpha_change, life, texture});
}
inline void record_decal(Vec3 position, const Vec3* velocity, Vec3 normal, float angle,
                         float size, float growth, uint8_t alpha, int8_t alpha_change,
                         int8_t texture, int16_t life, int16_t fade_delay) {
    recorded.decals.push_back({position, normal, velocity != nullptr, angle, size, growth, alpha,
                               alpha_change, texture, life, fade_delay});
}
inline void record_sound(float x, float y, float z, int sound, uint8_t volume) {
    recorded.sounds.push_back({x, y, z, sound, volume});
}

// Adds an axis-aligned box (world units) as the next block and re-derives the geometry.
inline void add_box(float x0, float y0, float z0, float x1, float y1, float z1) {
    loaded_map.blocks[loaded_map.block_count++] = box_block(x0 / MAP_SCALE, y0 / MAP_SCALE, z0 / MAP_SCALE, x1 / MAP_SCALE,
                                                y1 / MAP_SCALE, z1 / MAP_SCALE, 0);
    prepare_block_geometry();
}

// Puts a Ready human with the given team, type and weapon in slot 0 (selected) into slot i.
inline Human& put_human(int i, float x, float y, float z, int team, int type = HUMAN_SOLDIER_GREEN_MAC10,
                        int weapon = WEAPON_NONE, int rounds = 0, int spare = 0) {
    Human& h = actor_pools.humans[i];
    std::memset(&h, 0, sizeof h);
    h.x = x;
    h.y = y;
    h.z = z;
    h.state = HUMAN_READY;
    h.type = static_cast<int8_t>(type);
    h.team = static_cast<int8_t>(team);
    h.hit_points = human_type_of(type).hit_points;
    h.weapon[0] = static_cast<int8_t>(weapon);
    h.rounds[0] = static_cast<uint8_t>(rounds);
    h.spare[0] = static_cast<uint8_t>(spare);
    h.hit_direction = -180;
    return h;
}

// A new run's world: no blocks, no humans, bullets, grenades, noises or statistics; no player;
// effects on; recorders attached.
class CombatWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world_reset(WORLD_RUN);
        prepare_block_geometry();
        mission_state.camera.y = -100.0f;  // far from everything unless a test moves it
        config.effects = 1;
        game::srand(12345);
        recorded.clear();
        particle_observer = record_particle;
        decal_observer = record_decal;
        feedback.sound_at = record_sound;
    }
    void TearDown() override {
        particle_observer = nullptr;
        decal_observer = nullptr;
        feedback.sound_at = nullptr;
        loaded_map.block_count = 0;
    }

    // What the human update does around the weapon step: one frame of it.
    static void weapon_frame(int i) {
        latch_trigger(actor_pools.humans[i]);
        actor_pools.humans[i].arm_pitch *= 0.5f;
        update_human_weapon(i);
        actor_pools.humans[i].state_timer++;
    }

    static int live_bullets() {
        int n = 0;
        for (const Bullet& b : shot.bullets) n += b.life != 0;
        return n;
    }
    static int live_noises() {
        int n = 0;
        for (const NoiseEvent& e : shot.noises) n += e.source != 0;
        return n;
    }
};

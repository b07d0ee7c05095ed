#pragma once
// Bullets and the noises the AI hears: the records, their pools and what puts one in. They
// sit below the humans that fire and make them (actors/); the flight that hits the humans is
// above both (combat/combat.h).
#include <cstdint>

#include "core/constants.h"

struct Bullet {
    float x, y, z;
    float yaw;
    float pitch;
    int8_t speed;        // sub-steps of 0.25 units per frame; <= 0 does not move
    uint8_t life;        // frames left; 0 = slot free
    uint8_t power;
    int8_t penetrations;
    int8_t last_hit;     // human last passed through, -1 = none
    int8_t team;
    uint8_t stat_kind;   // 0 not counted, 1 player's bullet, 2 player's shotgun pellet
};

constexpr int8_t NOISE_NO_TEAM = -1;

struct NoiseEvent {
    float x, y, z;
    float radius;
    int8_t source;       // team + 1 of the maker; NOISE_NO_TEAM; 0 = slot free
};

// Pools of one mission, emptied by world_reset(WORLD_MISSION): every bullet and noise slot is
// freed (the rest of a freed slot stays as it was).
struct ShotGlobals {
    Bullet bullets[MAX_BULLETS];
    NoiseEvent noises[MAX_NOISES];
};
extern ShotGlobals shot;

// A new bullet in the first free slot, counted for no statistic; its slot, or -1 when the pool
// is full.
int spawn_bullet(float x, float y, float z, float yaw, float pitch, int8_t speed, uint8_t life,
                 uint8_t power, int8_t penetrations, int8_t team);

// Direction of a blow, as stored in a human's hit_direction: the angle wrapped into [-pi, pi],
// in whole degrees truncated toward zero, with -180 stored as 180 (-180 means "no hit pending").
int16_t hit_direction_of(float angle);

// Noises: heard by the AI during exactly one AI update.
void add_noise_event(float x, float y, float z, float radius, int8_t source);
void clear_noise_events();

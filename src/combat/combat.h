#pragma once
// Bullets, the noises the AI hears, and the AI's per-human state.
#include <cstdint>

#include "core/constants.h"
#include "map/points.h"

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

enum AiState : uint8_t {
    Patrol = 0,
    Alert = 1,
    AttackNear = 2,
    AttackFar = 3,
};

struct AiSlot {
    uint8_t state;       // AiState
    int8_t target;
    int32_t wait;
    int32_t alert_time;
    int16_t return_time;
    float post_x, post_z;
    float last_x, last_y, last_z;
};

struct AiSkill {
    int8_t turn_odds;
    int8_t fire_odds;
    int8_t scan_count;
    int8_t aim_slack;
};
constexpr int AI_LEVEL_COUNT = 6;
extern const AiSkill AI_SKILLS[AI_LEVEL_COUNT];

// Pools of one mission, emptied by world_reset(WORLD_MISSION): every bullet and noise slot is
// freed (the rest of a freed slot stays as it was) and every AI slot goes back on patrol with
// no waits (its target, post and last sighting stay). The scan cursor is kept.
struct CombatGlobals {
    Bullet bullets[MAX_BULLETS];
    NoiseEvent noises[MAX_NOISES];
    AiSlot ai[MAX_HUMANS];
    int ai_scan_cursor;  // where the sight scan continues next frame
};
extern CombatGlobals cmb;

// Bullets.
int spawn_bullet(float x, float y, float z, float yaw, float pitch, int8_t speed, uint8_t life,
                 uint8_t power, int8_t penetrations, int8_t team);
void update_bullets();

// Direction of a blow, as stored in a human's hit_direction: the angle wrapped into [-pi, pi],
// in whole degrees truncated toward zero, with -180 stored as 180 (-180 means "no hit pending").
int16_t hit_direction_of(float angle);

// Noises: heard by the AI during exactly one AI update.
void add_noise_event(float x, float y, float z, float radius, int8_t source);
void clear_noise_events();

// AI: mode 0 resets every slot; mode 1 runs one AI frame for every computer-driven human.
void update_ai(int mode);

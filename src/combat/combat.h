#pragma once
// The fight above the humans: bullets in flight and what they hit, and the AI with its
// per-human state. The bullets and noises themselves lie below the humans (shots/shots.h).
#include <cstdint>

#include "core/constants.h"
#include "map/points.h"
#include "shots/shots.h"

enum AiState : uint8_t {
    AI_PATROL = 0,
    AI_ALERT = 1,
    AI_ATTACK_NEAR = 2,
    AI_ATTACK_FAR = 3,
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

// The AI's slots, one per human, reset by world_reset(WORLD_MISSION): every slot goes back on
// patrol with no waits (its target, post and last sighting stay). The scan cursor is kept.
struct CombatGlobals {
    AiSlot ai[MAX_HUMANS];
    int ai_scan_cursor;  // where the sight scan continues next frame
};
extern CombatGlobals ai_pool;

// The flight of every bullet for one frame: what it passes through, hits and stops at.
void update_bullets();

enum AiUpdate {
    AI_RESET,  // every slot back on patrol with no waits (its target, post and last sighting stay)
    AI_THINK,  // one AI frame for every computer-driven human
};
void update_ai(AiUpdate pass);

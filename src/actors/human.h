#pragma once
// Humans: the record of every character in a mission, its states and control bits, and the
// static human-type and weapon tables.
#include <array>
#include <cstdint>

#include "core/constants.h"

enum HumanState : uint8_t {
    HUMAN_FREE = 0,
    HUMAN_DEAD = 1,
    HUMAN_READY = 2,
    HUMAN_RELOADING = 3,
    HUMAN_DYING = 4,
    HUMAN_SWITCHING = 5,
};

enum HumanKind : int16_t {
    KIND_NORMAL = 0,
    KIND_ROBOT = 1,
    KIND_ZOMBIE = 2,
};

// Control bits: what a human wants to do this frame.
constexpr uint16_t CTRL_LOOK_UP = 0x0001;
constexpr uint16_t CTRL_LOOK_DOWN = 0x0002;
constexpr uint16_t CTRL_TURN_LEFT = 0x0004;
constexpr uint16_t CTRL_TURN_RIGHT = 0x0008;
constexpr uint16_t CTRL_FORWARD = 0x0010;
constexpr uint16_t CTRL_BACK = 0x0020;
constexpr uint16_t CTRL_STRAFE_LEFT = 0x0040;
constexpr uint16_t CTRL_STRAFE_RIGHT = 0x0080;
constexpr uint16_t CTRL_JUMP = 0x0100;
constexpr uint16_t CTRL_FIRE = 0x0200;
constexpr uint16_t CTRL_RELOAD = 0x0400;
constexpr uint16_t CTRL_SWITCH = 0x0800;
constexpr uint16_t CTRL_DROP = 0x1000;
constexpr uint16_t CTRL_WALK = 0x2000;
constexpr uint16_t CTRL_FIRE_MODE = 0x4000;

// What one frame's push adds to a human's velocity in each gait of the movement table (world
// units a frame): walking, running forward, forward and to one side, backward (straight or
// to one side), and to one side alone.
constexpr float GAIT_SPEED_WALK = 0.035f;
constexpr float GAIT_SPEED_FORWARD = 0.07f;
constexpr float GAIT_SPEED_FORWARD_SIDE = 0.06f;
constexpr float GAIT_SPEED_BACK = 0.038f;
constexpr float GAIT_SPEED_SIDE = 0.05f;

struct Human {
    float x, y, z;        // feet
    float yaw;            // heading of the upper body (aim)
    float tilt;           // lean about the sideways axis (falling over)
    float pitch;          // aim pitch, within +-70 degrees while alive
    float arm_pitch;      // extra pitch of arms and weapon; halved every frame
    float legs_yaw;
    float vy;             // per gravity sub-step
    float vx, vz;         // per frame; halved every frame
    float yaw_speed;
    float pitch_speed;
    int8_t anim_frame;    // 0 standing, 1..12 running, 13..20 walking
    int8_t anim_step;
    uint8_t move_mode;    // 0 standing, 1 running, 2 walking
    uint8_t state;        // HumanState
    uint8_t state_timer;
    int8_t type;          // HumanType row
    int8_t team;
    int16_t hit_points;
    int8_t slot;          // selected weapon slot 0 or 1
    int8_t fire_delay;
    int8_t spread;        // steps of 0.15 degrees
    int8_t move_spread;
    int8_t weapon[2];
    uint8_t rounds[2];
    uint8_t spare[2];
    uint16_t controls;
    int8_t ai_level;
    int16_t ai_point;
    int16_t hit_direction; // whole degrees, -180 at spawn
    uint8_t fire_latch;    // 1: the trigger was held at the human's last update (latch_trigger)
};

struct HumanType {
    int16_t skin;        // SkinId
    int16_t body_model;  // MESH_BODY_UP0 .. MESH_BODY_UP5
    int16_t hit_points;
    int16_t ai_level;
    int16_t weapon_a;    // WeaponId of slot 0
    int16_t weapon_b;    // WeaponId of slot 1, held at spawn
    int16_t kind;  // HumanKind
};


struct WeaponSpec {
    int16_t power;
    int16_t penetrations;
    int16_t fire_interval;
    int16_t speed;
    int16_t magazine;
    int16_t reload_frames;
    int16_t spread_per_shot;
    int16_t spread_min;
    int16_t spread_max;
    int16_t hand_offset[3];    // hundredths of a unit from the shoulder pivot
    int16_t muzzle_offset[3];
    int16_t eject_offset[3];
    int16_t arms_model;        // MESH_ARMS_LONG_GUN, _PISTOL (also the grenade) or _EMPTY
    int16_t semi_auto;
    int16_t scope;             // 0 none, 1 low power, 2 sniper
    int16_t texture;           // TextureSlot of the model
    int16_t model;             // MeshSlot
    int16_t model_scale;       // percent
    int16_t shell_up;
    int16_t shell_side;
    int16_t shot_sound;        // SoundSlot
    int16_t shot_volume;
    int16_t silenced;
};

// The weapon ids: rows of WEAPON_SPECS and WEAPON_NAMES. The GLOCK18 has a row for each of
// its two fire modes; the CASE is carried, never fired.
enum WeaponId : int {
    WEAPON_NONE,          // empty hands
    WEAPON_MP5,
    WEAPON_PSG1,
    WEAPON_M92F,
    WEAPON_GLOCK18_SEMI,
    WEAPON_DESERT_EAGLE,
    WEAPON_MAC10,
    WEAPON_UMP,
    WEAPON_P90,
    WEAPON_M4,
    WEAPON_AK47,
    WEAPON_AUG,
    WEAPON_M249,
    WEAPON_GRENADE,
    WEAPON_MP5SD,
    WEAPON_CASE,
    WEAPON_GLOCK18_FULL,
    WEAPON_M1911,
    WEAPON_GLOCK17,
    WEAPON_M1,            // the shotgun: six pellets a shot
    WEAPON_FAMAS,
    WEAPON_MK23,
    WEAPON_MK23_SD,
    WEAPON_ID_END
};

// The skins: rows of SKIN_FILES, named after their files.
enum SkinId : int {
    SKIN_SOLDIER_BLACK,
    SKIN_SOLDIER_GREEN,
    SKIN_SOLDIER_WHITE,
    SKIN_HAGE,
    SKIN_SOLDIER_VIOLET,
    SKIN_SOLDIER_BLUE,
    SKIN_ROBOT,
    SKIN_GS,
    SKIN_SOLDIER0,
    SKIN_POLICE,
    SKIN_RIIMAN,
    SKIN_SYATU,
    SKIN_ISLAM,
    SKIN_WOMAN,
    SKIN_CIV1,
    SKIN_CIV2,
    SKIN_CIV3,
    SKIN_SOLDIER1,
    SKIN_SOLDIER2,
    SKIN_ZOMBIE1,
    SKIN_ZOMBIE2,
    SKIN_ZOMBIE3,
    SKIN_ZOMBIE4,
    SKIN_RIIMAN_G,
    SKIN_RIIMAN_K,
    SKIN_ISLAM2,
    SKIN_RIIMAN_B,
    SKIN_SYATU2,
    SKIN_SOLDIER3,
    SKIN_GATES,
    SKIN_ID_END
};

// The human types: rows of HUMAN_TYPES, named by skin and the weapon held at spawn (the
// slot-0 one when slot 1 is empty, none when unarmed), and by the upper body where two
// types differ in that alone.
enum HumanTypeId : int {
    HUMAN_SOLDIER_BLACK_P90,
    HUMAN_SOLDIER_BLACK_PSG1,
    HUMAN_SOLDIER_GREEN_MAC10,
    HUMAN_SOLDIER_GREEN_AK47,
    HUMAN_SOLDIER_GREEN_PSG1,
    HUMAN_SOLDIER_WHITE_UMP,
    HUMAN_SOLDIER_WHITE_PSG1,
    HUMAN_HAGE_GLOCK18,
    HUMAN_SOLDIER_VIOLET_MP5SD,
    HUMAN_SOLDIER_BLUE_MP5,
    HUMAN_ROBOT_M249,
    HUMAN_GS_GLOCK17,
    HUMAN_GS_DESERT_EAGLE,
    HUMAN_RIIMAN_G,
    HUMAN_POLICE_M92F,
    HUMAN_RIIMAN,
    HUMAN_SYATU_M1911,
    HUMAN_ISLAM_AK47,
    HUMAN_WOMAN,
    HUMAN_CIV1,
    HUMAN_CIV2,
    HUMAN_CIV3,
    HUMAN_SYATU,
    HUMAN_CIV1_UP1,
    HUMAN_CIV2_UP1,
    HUMAN_CIV3_UP1,
    HUMAN_SOLDIER0_M4,
    HUMAN_SOLDIER1_M249,
    HUMAN_SOLDIER2_AK47,
    HUMAN_ZOMBIE1,
    HUMAN_ZOMBIE2,
    HUMAN_ZOMBIE3,
    HUMAN_ZOMBIE4,
    HUMAN_RIIMAN_K,
    HUMAN_RIIMAN_K_M1911,
    HUMAN_ISLAM2_M1911,
    HUMAN_RIIMAN_B,
    HUMAN_RIIMAN_B_GLOCK17,
    HUMAN_SYATU2_MAC10,
    HUMAN_SOLDIER3_FAMAS,
    HUMAN_SOLDIER3_MK23,
    HUMAN_GATES,
    HUMAN_GATES_MK23_SD,
    HUMAN_TYPE_ID_END
};

constexpr int HUMAN_TYPE_COUNT = 43;
constexpr int WEAPON_COUNT = 23;
constexpr int SKIN_COUNT = 30;
static_assert(HUMAN_TYPE_ID_END == HUMAN_TYPE_COUNT && WEAPON_ID_END == WEAPON_COUNT &&
              SKIN_ID_END == SKIN_COUNT, "every row of the human, weapon and skin tables named");

extern const HumanType HUMAN_TYPES[HUMAN_TYPE_COUNT];
extern const WeaponSpec WEAPON_SPECS[WEAPON_COUNT];
extern const char WEAPON_NAMES[WEAPON_COUNT][13];   // 12 characters, blank padded
extern const std::array<const char*, SKIN_COUNT> SKIN_FILES;  // full paths under ./data/model/

// Table rows for values read from files: out-of-range ids give a safe row (type 0 / NONE).
const HumanType& human_type_of(int type);
const WeaponSpec& weapon_spec_of(int weapon);
const char* weapon_name_of(int weapon);

inline bool human_alive(const Human& h) {
    return h.state == HUMAN_READY || h.state == HUMAN_RELOADING || h.state == HUMAN_SWITCHING;
}

// Returns the slot used; -1 when the pool is full (and nothing is written).
int spawn_human(float x, float y, float z, float yaw, int8_t type, int8_t team, int8_t weapon_a,
                int8_t weapon_b, int16_t ai_point);

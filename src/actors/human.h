#pragma once
// Humans: the record of every character in a mission, its states and control bits, and the
// static human-type and weapon tables.
#include <cstdint>

#include "core/constants.h"

enum HumanState : uint8_t {
    Free = 0,
    Dead = 1,
    Ready = 2,
    Reloading = 3,
    Dying = 4,
    Switching = 5,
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
};

struct HumanType {
    int16_t skin;
    int16_t body_model;
    int16_t hit_points;
    int16_t ai_level;
    int16_t weapon_a;
    int16_t weapon_b;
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
    int16_t spread_min, spread_max;
    int16_t hand_offset[3];    // hundredths of a unit from the shoulder pivot
    int16_t muzzle_offset[3];
    int16_t eject_offset[3];
    int16_t arms_model;        // 8 long gun, 9 pistol/grenade, 27 empty hands
    int16_t semi_auto;
    int16_t scope;             // 0 none, 1 low power, 2 sniper
    int16_t texture;
    int16_t model;
    int16_t model_scale;       // percent
    int16_t shell_up, shell_side;
    int16_t shot_sound;
    int16_t shot_volume;
    int16_t silenced;
};

constexpr int HUMAN_TYPE_COUNT = 43;
constexpr int WEAPON_COUNT = 23;
constexpr int SKIN_COUNT = 30;

constexpr int WEAPON_NONE = 0;
constexpr int WEAPON_GLOCK18_SEMI = 4;
constexpr int WEAPON_GRENADE = 13;
constexpr int WEAPON_CASE = 15;
constexpr int WEAPON_GLOCK18_FULL = 16;
constexpr int WEAPON_M1 = 19;

extern const HumanType HUMAN_TYPES[HUMAN_TYPE_COUNT];
extern const WeaponSpec WEAPON_SPECS[WEAPON_COUNT];
extern const char WEAPON_NAMES[WEAPON_COUNT][13];   // 12 characters, blank padded
extern const char* const SKIN_FILES[SKIN_COUNT];    // full paths under ./data/model/

// Table rows for values read from files: out-of-range ids give a safe row (type 0 / NONE).
const HumanType& human_type_of(int type);
const WeaponSpec& weapon_spec_of(int weapon);

inline bool human_alive(const Human& h) {
    return h.state == Ready || h.state == Reloading || h.state == Switching;
}

// Returns the slot used; -1 when the pool is full (and nothing is written).
int spawn_human(float x, float y, float z, float yaw, int8_t type, int8_t team, int8_t weapon_a,
                int8_t weapon_b, int16_t ai_point);

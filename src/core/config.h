#pragma once
// The settings record read from config.dat: 47 single bytes, no header.
#include <cstdint>

struct Config {
    uint8_t key_look_up;       // 0  key index into KEY_CODES
    uint8_t key_look_down;     // 1
    uint8_t key_turn_left;     // 2
    uint8_t key_turn_right;    // 3
    uint8_t key_forward;       // 4
    uint8_t key_back;          // 5
    uint8_t key_strafe_left;   // 6
    uint8_t key_strafe_right;  // 7
    uint8_t key_walk;          // 8
    uint8_t key_jump;          // 9
    uint8_t key_reload;        // 10
    uint8_t key_drop;          // 11
    uint8_t key_scope;         // 12
    uint8_t key_fire_mode;     // 13
    uint8_t key_switch;        // 14
    uint8_t key_slot_0;        // 15
    uint8_t key_slot_1;        // 16
    uint8_t key_fire;          // 17
    uint8_t mouse_sensitivity; // 18 turn factor = value x 0.01 (x 0.006 scoped)
    uint8_t full_screen;       // 19
    uint8_t sound;             // 20 0 = no sound; overwritten by the sound start-up result
    uint8_t effects;           // 21 extra particles and decals
    uint8_t brightness;        // 22 white overlay alpha = (value x 5) mod 256
    uint8_t invert_mouse;      // 23
    uint8_t frame_skip;        // 24 skip drawing every third frame
    uint8_t crosshair_style;   // 25 0 bracket, 1 lines, other none
    uint8_t reserved[21];      // 26..46
};
static_assert(sizeof(Config) == 47, "config.dat is 47 bytes");

extern Config config;

constexpr int KEY_CODE_COUNT = 76;
// Windows virtual-key codes by key index; index 75 is "no key" (0, never down).
extern const uint8_t KEY_CODES[KEY_CODE_COUNT];

// Virtual-key code bound to a key index; an index outside the table behaves as no key.
inline uint8_t key_code(uint8_t index) { return index < KEY_CODE_COUNT ? KEY_CODES[index] : 0; }

// Names of the 26 named bytes, in record order (the reserved bytes have none).
constexpr int CONFIG_NAMED_FIELDS = 26;
extern const char* const CONFIG_FIELD_NAMES[CONFIG_NAMED_FIELDS];
// Byte offset of the named field, or -1.
int config_field_index(const char* name);

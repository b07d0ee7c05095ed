#pragma once
// The settings record read from config.dat: 47 single bytes, no header.
#include <cstddef>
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
    // The player's own choices, in bytes the original record leaves unused; 0 everywhere is
    // the original behaviour, so a file without them plays as before.
    uint8_t key_by_position;   // 26 letter keys by their place on the keyboard, not their letter
    uint8_t integer_scale;     // 27 show the picture at whole multiples, sharp pixels
    uint8_t vsync;             // 28 wait for the display's refresh when showing a frame
    uint8_t volume;            // 29 0 = full; 1..100 = percent of full
    uint8_t window_scale;      // 30 window of 640 x 480 times this (0 = 1)
    uint8_t show_own_body;     // 31 first-person view starts with the own body shown
    uint8_t difficulty;        // 32 0 normal, 1 easy, 2 hard (core/difficulty.h)
    uint8_t hud_extras;        // 33 bit flags of HUD additions (HUD_EXTRA_*), 0 = none
    uint8_t escape_pauses;     // 34 1 = Escape while playing opens the pause screen
    uint8_t pause_key;         // 35 key index + 1 of the pause key; 0 = Pause and P
    uint8_t screenshot_key;    // 36 key index + 1 of the screenshot key beside Print Screen; 0 = F10
    uint8_t spare_37;          // 37 unused
    uint8_t spare_38;          // 38 unused
    // How the picture is made; 0 in each is the original's picture.
    uint8_t render_scale;      // 39 0 = the original 640 x 480 view scaled to the window
    uint8_t field_of_view;     // 40 0 = the original's field of view
    uint8_t texture_filter;    // 41 0 = the original's texture filtering
    uint8_t anti_aliasing;     // 42 0 = none (the original)
    uint8_t gamma;             // 43 0 = the original's brightness curve
    uint8_t smooth_motion;     // 44 0 = one picture per game frame (the original)
    uint8_t frame_cap;         // 45 0 = no cap beyond vsync
    uint8_t reserved;          // 46
};
static_assert(sizeof(Config) == 47, "config.dat is 47 bytes");

// Bits of hud_extras: additions to the HUD, each off in the original look.
enum HudExtra : uint8_t {
    HUD_EXTRA_HIT_MARKER = 1 << 0,     // a marker on a ring round the centre toward the last hit
    HUD_EXTRA_SOFT_FLASH = 1 << 1,     // the hit's red flash at a third of its strength
    HUD_EXTRA_HOSTILES_LEFT = 1 << 2,  // how many humans against the player are still up
    HUD_EXTRA_HIT_POINTS = 1 << 3,     // the player's hit points as a number beside STATE
    HUD_EXTRA_OUTLINED_MESSAGES = 1 << 4,  // mission messages with a dark outline
};

extern Config config;

constexpr int KEY_CODE_COUNT = 76;
// Windows virtual-key codes by key index; index 75 is "no key" (0, never down).
// The byte of config.dat that holds a field of Config.
#define CONFIG_BYTE(field) static_cast<int>(offsetof(Config, field))

extern const uint8_t KEY_CODES[KEY_CODE_COUNT];

// Virtual-key code bound to a key index; an index outside the table behaves as no key.
inline uint8_t key_code(uint8_t index) { return index < KEY_CODE_COUNT ? KEY_CODES[index] : 0; }

// Names of the 26 named bytes of the original record, in record order.
constexpr int CONFIG_NAMED_FIELDS = 26;
extern const char* const CONFIG_FIELD_NAMES[CONFIG_NAMED_FIELDS];
// Names of the player's option bytes that follow them (from byte CONFIG_NAMED_FIELDS on);
// an unused byte has no name (nullptr).
constexpr int CONFIG_OPTION_FIELDS = 20;
extern const char* const CONFIG_OPTION_NAMES[CONFIG_OPTION_FIELDS];
// Byte offset of a named field or option, or -1.
int config_field_index(const char* name);
// Number of bindings: bytes 0..17 hold key indices.
constexpr int CONFIG_KEY_BINDINGS = 18;

// Names of the key indices ("UP", "SPACE", "LBUTTON", "W", "NONE" ...), one per index.
extern const char* const KEY_NAMES[KEY_CODE_COUNT];
// Name of a key index; an index outside the table is "NONE".
const char* key_name(uint8_t index);
// Key index of a name (any case; a few other spellings such as LSHIFT or ENTER are taken
// too), or -1.
int key_index_of_name(const char* name);
// Key index whose virtual-key code is vk (the first one; left and right shift and control
// give the side-neutral key), or -1 when the table has no such key.
int key_index_of_vk(int vk);
// Volume in percent that the volume byte stands for (0 is full).
inline int config_volume_percent(uint8_t v) { return v == 0 ? 100 : v > 100 ? 100 : v; }

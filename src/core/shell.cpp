/*
 * Holds the program's shared state objects and the tables that give keys and configuration fields
 * their numbers. The two name tables form one run of indices, named fields first and option fields
 * after them, which the lookup at the end searches in that order.
 */
#include "core/config.h"
#include "core/shell.h"

#include <cstring>

RunGlobals run;
ShellGlobals shell;
MissionGlobals mission_state;
Config config;

// A key's position is its index, so 32 gives 0x41, the letter A; an entry inserted earlier would
// shift it.
const uint8_t KEY_CODES[KEY_CODE_COUNT] = {
    0x26, 0x28, 0x25, 0x27,                                      // arrows up, down, left, right
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,  // numpad 0..9
    0x08, 0x0D, 0x09, 0x20,                                      // back, return, tab, space
    0x01, 0x02,                                                  // mouse left, right
    0x10, 0x11,                                                  // shift, control
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,  // digits
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,
    0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A,  // letters
    0xBF, 0xBA, 0xBB, 0xBD, 0xC0, 0xDB, 0xDD, 0xE2, 0xDC, 0xBC, 0xBE, 0xDE,
    0x6A, 0x6F, 0x6B, 0x6D, 0x6E,                                // numpad * / + - .
    0x00,                                                        // none
};

const char* const CONFIG_FIELD_NAMES[CONFIG_NAMED_FIELDS] = {
    "key_look_up", "key_look_down", "key_turn_left", "key_turn_right", "key_forward",
    "key_back", "key_strafe_left", "key_strafe_right", "key_walk", "key_jump",
    "key_reload", "key_drop", "key_scope", "key_fire_mode", "key_switch",
    "key_slot_0", "key_slot_1", "key_fire", "mouse_sensitivity", "full_screen",
    "sound", "effects", "brightness", "invert_mouse", "frame_skip", "crosshair_style",
};

// The two nulls keep indices 11 and 12 occupied but nameless, so render_scale stays at 13.
const char* const CONFIG_OPTION_NAMES[CONFIG_OPTION_FIELDS] = {
    "key_by_position", "integer_scale", "vsync", "volume", "window_scale", "show_own_body",
    "difficulty", "hud_extras", "escape_pauses", "pause_key", "screenshot_key",
    nullptr, nullptr, "render_scale", "field_of_view", "texture_filter", "anti_aliasing",
    "gamma", "smooth_motion", "frame_cap",
};

// The match is exact, including case, and name must not be null; an unknown name gives -1.
int config_field_index(const char* name) {
    for (int i = 0; i < CONFIG_NAMED_FIELDS; ++i)
        if (std::strcmp(CONFIG_FIELD_NAMES[i], name) == 0) return i;
    // Nulls are skipped because strcmp cannot take them; volume, at 3 here, returns
    // CONFIG_NAMED_FIELDS + 3.
    for (int i = 0; i < CONFIG_OPTION_FIELDS; ++i)
        if (CONFIG_OPTION_NAMES[i] && std::strcmp(CONFIG_OPTION_NAMES[i], name) == 0)
            return CONFIG_NAMED_FIELDS + i;
    return -1;
}

// config.dat: the 47-byte settings record with the default bindings (indices into the
// game's key-code table): W A S D to move, the mouse to turn and fire, Shift to walk.
#include "core/config.h"
#include "pack.h"

namespace {
// Indices of the key-code table.
constexpr uint8_t KEY_UP_ARROW = 0, KEY_DOWN_ARROW = 1, KEY_LEFT_ARROW = 2, KEY_RIGHT_ARROW = 3;
constexpr uint8_t KEY_SPACE = 17, KEY_MOUSE_LEFT = 18, KEY_MOUSE_RIGHT = 19, KEY_SHIFT = 20;
constexpr uint8_t digit(int d) { return uint8_t(22 + d); }
constexpr uint8_t letter(char c) { return uint8_t(32 + (c - 'A')); }
}  // namespace

Config default_config() {
    Config c{};
    c.key_look_up = KEY_UP_ARROW;
    c.key_look_down = KEY_DOWN_ARROW;
    c.key_turn_left = KEY_LEFT_ARROW;
    c.key_turn_right = KEY_RIGHT_ARROW;
    c.key_forward = letter('W');
    c.key_back = letter('S');
    c.key_strafe_left = letter('A');
    c.key_strafe_right = letter('D');
    c.key_walk = KEY_SHIFT;
    c.key_jump = KEY_SPACE;
    c.key_reload = letter('R');
    c.key_drop = letter('G');
    c.key_scope = KEY_MOUSE_RIGHT;
    c.key_fire_mode = letter('X');
    c.key_switch = letter('Q');
    c.key_slot_0 = digit(1);
    c.key_slot_1 = digit(2);
    c.key_fire = KEY_MOUSE_LEFT;
    c.mouse_sensitivity = 15;   // 0.15 degrees per pixel of pointer movement (0.09 scoped)
    c.full_screen = 0;
    c.sound = 1;
    c.effects = 1;
    c.brightness = 0;
    c.invert_mouse = 0;
    c.frame_skip = 0;
    c.crosshair_style = 0;
    return c;
}

void write_config_dat(const char* out) {
    Config c = default_config();
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&c);
    write_pack_file(out, "config.dat", Bytes(p, p + sizeof c));
}

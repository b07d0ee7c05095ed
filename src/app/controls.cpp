#include "app/controls.h"

#include "actors/actors.h"
#include "actors/human.h"
#include "core/config.h"
#include "core/shell.h"
#include "platform/gamepad.h"
#include "platform/window.h"
#include "screens/front.h"

// build_frame_command neither reads nor fills these two; it works on its argument and returns the
// result, so storing both is up to the caller.
InputFrame frame_input;
FrameCommand frame_command;

namespace {

// Fixed keys (virtual-key codes) besides those of platform/window.h.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_DOWN = 0x28;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_PRINT_SCREEN = 0x2C;
constexpr int VK_NUMPAD4 = 0x64;
constexpr int VK_NUMPAD5 = 0x65;
constexpr int VK_NUMPAD6 = 0x66;
constexpr int VK_NUMPAD8 = 0x68;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F10 = 0x79;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_P = 0x50;

// A key index whose code is 0 reads as not held, so such a binding does nothing.
bool bound_down(const InputFrame& in, uint8_t key_index) {
    uint8_t vk = key_code(key_index);
    return vk != 0 && input_down(in, vk);
}

bool bound_pressed(const InputFrame& in, uint8_t key_index) {
    uint8_t vk = key_code(key_index);
    return vk != 0 && input_pressed(in, vk);
}

// A key of config.dat's pause or screenshot byte: 0 is the default key, else key index + 1.
bool optional_key_pressed(const InputFrame& in, uint8_t byte, int default_vk) {
    int vk = byte == 0 ? default_vk : key_code(uint8_t(byte - 1));
    return vk != 0 && input_pressed(in, vk);
}

// Clamps before narrowing, since a motion of 200 would not fit in int8_t. The range is symmetric,
// so left and right have the same limit.
int8_t clamp_look(int d) {
    if (d > 127) d = 127;
    if (d < -127) d = -127;
    return static_cast<int8_t>(d);
}

// The controls bits of the player's human p.
uint16_t controls_of(const InputFrame& in, const Human& p) {
    uint16_t c = 0;
    if (bound_down(in, config.key_look_up)) c |= CTRL_LOOK_UP;
    if (bound_down(in, config.key_look_down)) c |= CTRL_LOOK_DOWN;
    if (bound_down(in, config.key_turn_left)) c |= CTRL_TURN_LEFT;
    if (bound_down(in, config.key_turn_right)) c |= CTRL_TURN_RIGHT;
    if (bound_down(in, config.key_forward)) c |= CTRL_FORWARD;
    if (bound_down(in, config.key_back)) c |= CTRL_BACK;
    if (bound_down(in, config.key_strafe_left)) c |= CTRL_STRAFE_LEFT;
    if (bound_down(in, config.key_strafe_right)) c |= CTRL_STRAFE_RIGHT;
    if (bound_down(in, config.key_walk)) c |= CTRL_WALK;
    if (bound_pressed(in, config.key_jump)) c |= CTRL_JUMP;
    if (bound_pressed(in, config.key_reload)) c |= CTRL_RELOAD;
    if (bound_pressed(in, config.key_drop)) c |= CTRL_DROP;
    // Fire while held; the world lets a semi-automatic fire once per press (latch_trigger).
    if (bound_down(in, config.key_fire)) c |= CTRL_FIRE;
    if (bound_pressed(in, config.key_slot_0) && p.slot == 1) c |= CTRL_SWITCH;
    if (bound_pressed(in, config.key_slot_1) && p.slot == 0) c |= CTRL_SWITCH;
    if (bound_pressed(in, config.key_switch)) c |= CTRL_SWITCH;
    if (bound_pressed(in, config.key_fire_mode)) c |= CTRL_FIRE_MODE;
    // The game controller beside the keys: left stick moves, triggers fire, buttons act.
    if (pad_down(in, PAD_FORWARD)) c |= CTRL_FORWARD;
    if (pad_down(in, PAD_BACK)) c |= CTRL_BACK;
    if (pad_down(in, PAD_LEFT)) c |= CTRL_STRAFE_LEFT;
    if (pad_down(in, PAD_RIGHT)) c |= CTRL_STRAFE_RIGHT;
    if (pad_down(in, PAD_WALK)) c |= CTRL_WALK;
    if (pad_pressed(in, PAD_JUMP)) c |= CTRL_JUMP;
    if (pad_pressed(in, PAD_RELOAD)) c |= CTRL_RELOAD;
    if (pad_pressed(in, PAD_DROP)) c |= CTRL_DROP;
    if (pad_pressed(in, PAD_SWITCH)) c |= CTRL_SWITCH;
    if (pad_pressed(in, PAD_FIRE_MODE)) c |= CTRL_FIRE_MODE;
    if (pad_down(in, PAD_FIRE)) c |= CTRL_FIRE;
    return c;
}

PlayerCommand player_command(const InputFrame& in) {
    PlayerCommand cmd{};
    int p = mission_state.player_index;
    if (p >= 0 && p < MAX_HUMANS) cmd.controls = controls_of(in, actor_pools.humans[p]);
    uint32_t a = 0;
    if (bound_pressed(in, config.key_scope) || pad_pressed(in, PAD_SCOPE)) a |= PA_SCOPE;
    if (input_pressed(in, VK_F1)) a |= PA_VIEW;
    if (input_down(in, VK_F5) && input_down(in, VK_RETURN)) a |= PA_LIFT;
    if (input_down(in, VK_F6) && input_pressed(in, VK_RETURN)) a |= PA_MAGAZINE;
    if (input_down(in, VK_F7) && input_pressed(in, VK_LEFT)) a |= PA_WEAPON_NEXT;
    if (input_down(in, VK_F7) && input_pressed(in, VK_RIGHT)) a |= PA_WEAPON_PREV;
    if (input_down(in, VK_F8) && input_pressed(in, VK_LEFT)) a |= PA_BODY_NEXT;
    if (input_down(in, VK_F8) && input_pressed(in, VK_RIGHT)) a |= PA_BODY_PREV;
    if (input_pressed(in, VK_HOME)) a |= PA_OWN_BODY;
    if (input_down(in, VK_NUMPAD4)) a |= PA_ORBIT_LEFT;
    if (input_down(in, VK_NUMPAD6)) a |= PA_ORBIT_RIGHT;
    if (input_down(in, VK_NUMPAD8)) a |= PA_ORBIT_UP;
    if (input_down(in, VK_NUMPAD5)) a |= PA_ORBIT_DOWN;
    cmd.actions = a;
    // The counts are the pointer's motion in picture pixels: measured from the centre it was
    // put back to, or summed from the relative motion; either way clamped to 127.
    int dx = (in.relative_look ? in.look_dx : in.pointer_x - 320) + in.pad_look_dx;
    int dy = (in.relative_look ? in.look_dy : in.pointer_y - 240) + in.pad_look_dy;
    cmd.mouse_dx = clamp_look(-dx);
    cmd.mouse_dy = clamp_look(config.invert_mouse ? dy : -dy);
    return cmd;
}

}  // namespace

FrameCommand build_frame_command(const InputFrame& in) {
    FrameCommand f{};
    uint32_t ui = 0;
    if (input_released(in, VK_LBUTTON)) ui |= UI_CLICK;
    if (input_down(in, VK_LBUTTON)) ui |= UI_BUTTON_DOWN;
    if (input_pressed(in, VK_LBUTTON)) ui |= UI_BUTTON_PRESSED;
    if (input_pressed(in, VK_RETURN)) ui |= UI_CONFIRM;
    // Escape is the way back to the list; with escape_pauses it opens the pause screen while
    // playing instead (the list is then one click away on it).
    if (input_pressed(in, VK_ESCAPE)) ui |= config.escape_pauses && front.game_state == GAME_PLAYING ? UI_PAUSE : UI_BACK;
    if (pad_pressed(in, PAD_BACK_TO_LIST)) ui |= UI_BACK;
    // Start leaves the opening, and on the briefing and result screens is the click.
    if (pad_pressed(in, PAD_CONFIRM)) {
        ui |= UI_CONFIRM;
        if (front.game_state == GAME_BRIEFING || front.game_state == GAME_RESULT) ui |= UI_CLICK;
    }
    // Print Screen, and a key of the player's (F10 unless rebound) for the desktops that take
    // Print Screen for themselves.
    if (input_pressed(in, VK_PRINT_SCREEN) || optional_key_pressed(in, config.screenshot_key, VK_F10))
        ui |= UI_SCREENSHOT;
    if (front.game_state == GAME_PLAYING) {
        // Pause, and P unless rebound; Start on a controller.
        if (input_pressed(in, VK_PAUSE) || optional_key_pressed(in, config.pause_key, VK_P) ||
            pad_pressed(in, PAD_CONFIRM))
            ui |= UI_PAUSE;
        if (input_pressed(in, VK_F2)) ui |= UI_HUD_MODE;
        if (input_pressed(in, VK_F12)) ui |= UI_RESTART;
        f.player = player_command(in);
        if (ui & UI_RESTART) {
            // The new start resets all of these; the new player starts still.
            f.player.controls = 0;
            f.player.actions &= ~(PA_SCOPE | PA_VIEW);
            f.player.mouse_dx = f.player.mouse_dy = 0;
        }
    }
    int rows = 0;
    if (front.game_state == GAME_MISSION_SELECT) {
        rows = -3 * in.wheel;
        if (input_pressed(in, VK_UP)) rows -= 1;
        if (input_pressed(in, VK_DOWN)) rows += 1;
        if (input_pressed(in, VK_PRIOR)) rows -= 8;
        if (input_pressed(in, VK_NEXT)) rows += 8;
    }
    f.ui = UiCommand{ui, in.pointer_x, in.pointer_y, rows};
    return f;
}

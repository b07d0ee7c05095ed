#include <cmath>

#include "actors/actors.h"
#include "app/game.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "mission/mission.h"
#include "platform/pointer.h"

// Fixed keys (virtual-key codes).
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_RIGHT = 0x27;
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
constexpr int VK_F12 = 0x7B;

// The player's human, or null while no valid slot is the player.
static Human* player_human() {
    int p = shell.player_index;
    if (p < 0 || p >= MAX_HUMANS) return nullptr;
    return &act.humans[p];
}

static bool bound_down(uint8_t key_index) {
    uint8_t vk = key_code(key_index);
    return vk != 0 && key_down(vk);
}

static bool bound_pressed(uint8_t key_index) {
    uint8_t vk = key_code(key_index);
    return vk != 0 && key_pressed(vk);
}

static int8_t clamp_mouse(int d) {
    if (d > 127) d = 127;
    if (d < -127) d = -127;
    return static_cast<int8_t>(d);
}

void update_player_control() {
    Human* p = player_human();
    if (p) {
        uint16_t c = 0;
        if (bound_down(config.key_look_up)) c |= CTRL_LOOK_UP;
        if (bound_down(config.key_look_down)) c |= CTRL_LOOK_DOWN;
        if (bound_down(config.key_turn_left)) c |= CTRL_TURN_LEFT;
        if (bound_down(config.key_turn_right)) c |= CTRL_TURN_RIGHT;
        if (bound_down(config.key_forward)) c |= CTRL_FORWARD;
        if (bound_down(config.key_back)) c |= CTRL_BACK;
        if (bound_down(config.key_strafe_left)) c |= CTRL_STRAFE_LEFT;
        if (bound_down(config.key_strafe_right)) c |= CTRL_STRAFE_RIGHT;
        if (bound_down(config.key_walk)) c |= CTRL_WALK;
        if (bound_pressed(config.key_jump)) c |= CTRL_JUMP;
        if (bound_pressed(config.key_reload)) c |= CTRL_RELOAD;
        if (bound_pressed(config.key_drop)) c |= CTRL_DROP;
        // Semi-automatic weapons and zombie blows fire once per press; the rest while held.
        bool single_shot = weapon_spec_of(p->weapon[p->slot & 1]).semi_auto == 1 ||
                           human_type_of(p->type).kind == KIND_ZOMBIE;
        if (single_shot ? bound_pressed(config.key_fire) : bound_down(config.key_fire))
            c |= CTRL_FIRE;
        if (bound_pressed(config.key_slot_0) && p->slot == 1) c |= CTRL_SWITCH;
        if (bound_pressed(config.key_slot_1) && p->slot == 0) c |= CTRL_SWITCH;
        if (bound_pressed(config.key_switch)) c |= CTRL_SWITCH;
        if (bound_pressed(config.key_fire_mode)) c |= CTRL_FIRE_MODE;
        p->controls = c;
    }
    if (bound_pressed(config.key_scope)) act.scope_on = 1 - act.scope_on;

    if (key_pressed(VK_F1)) act.first_person = 1 - act.first_person;
    if (key_pressed(VK_F2)) {
        shell.hud_mode += 1;
        if (shell.hud_mode >= 3) shell.hud_mode = 0;
    }
    if (key_pressed(VK_F12)) {
        start_mission(0);
        p = player_human();
    }
    if (p) {
        if (key_down(VK_F5) && key_down(VK_RETURN)) {
            p->y += 0.4f;
            p->vy = 0;
        }
        int s = p->slot & 1;
        if (key_down(VK_F6) && key_pressed(VK_RETURN))
            p->spare[s] = static_cast<uint8_t>(p->spare[s] + weapon_spec_of(p->weapon[s]).magazine);
        if (key_down(VK_F7)) {
            int w = p->weapon[s];
            if (key_pressed(VK_LEFT)) w = (w + 1 >= WEAPON_COUNT) ? 0 : w + 1;
            if (key_pressed(VK_RIGHT)) w = (w - 1 < 0) ? WEAPON_COUNT - 1 : w - 1;
            p->weapon[s] = static_cast<int8_t>(w);
        }
    }
    if (key_down(VK_F8)) {
        // Takes over another slot, whatever it holds.
        if (key_pressed(VK_LEFT)) shell.player_index = (shell.player_index + 1) % MAX_HUMANS;
        if (key_pressed(VK_RIGHT))
            shell.player_index = shell.player_index - 1 < 0 ? MAX_HUMANS - 1 : shell.player_index - 1;
    }
    if (key_pressed(VK_HOME)) act.show_own_body = 1 - act.show_own_body;

    int mx, my;
    pointer_position(&mx, &my);
    act.mouse_dx = clamp_mouse(320 - mx);
    act.mouse_dy = clamp_mouse(config.invert_mouse ? my - 240 : 240 - my);
    pointer_set(320, 240);
}

void update_view_settings() {
    shell.frame_counter += 1;
    const Human* p = player_human();
    bool reloading = false;
    if (p) {
        if (weapon_spec_of(p->weapon[p->slot & 1]).scope == 0) act.scope_on = 0;
        reloading = p->state == Reloading;
        if (reloading) act.scope_on = 0;
    }
    float factor = (act.scope_on == 1 && !reloading) ? 0.006f : 0.01f;
    act.look_scale = config.mouse_sensitivity * factor;

    if (key_pressed(VK_ESCAPE)) {
        if (shell.game_state == MissionSelect)
            shell.running = 0;
        else
            return_to_menu();
    }
}

void update_camera() {
    const Human* p = player_human();
    if (!p) return;
    Camera& cam = shell.camera;

    if (act.first_person != act.prev_first_person) {
        act.prev_first_person = act.first_person;
        act.cam_yaw_offset = 0;
        act.cam_pitch_offset = act.first_person == 1 ? 0.0f : -0.34906578f;
    }

    bool behind;
    if (p->state == Dead) {
        // Circle the corpse and sink toward looking straight down.
        act.cam_yaw_offset += 0.017453289f;
        act.first_person = 0;
        float pitch = wrapped_angle(act.cam_pitch_offset + p->pitch);
        if (pitch > -1.5533427f) act.cam_pitch_offset -= 0.026179934f;
        if (pitch < -1.5882493f) act.cam_pitch_offset += 0.026179934f;
        behind = true;
    } else if (act.first_person == 1) {
        behind = false;
    } else {
        if (key_down(VK_NUMPAD4)) act.cam_yaw_offset += 0.034906577f;
        if (key_down(VK_NUMPAD6)) act.cam_yaw_offset -= 0.034906577f;
        if (key_down(VK_NUMPAD8)) act.cam_pitch_offset -= 0.034906577f;
        if (key_down(VK_NUMPAD5)) act.cam_pitch_offset += 0.034906577f;
        behind = true;
    }

    Vec3 v;
    if (behind) {
        cam.yaw = 0.8f * cam.yaw + 0.2f * (act.cam_yaw_offset + p->yaw);
        cam.pitch = 0.8f * cam.pitch + 0.2f * (act.cam_pitch_offset + p->pitch);
        v = {0.0f, 0.3f, -1.4f};
    } else {
        cam.yaw = act.cam_yaw_offset + p->yaw;
        cam.pitch = act.cam_pitch_offset + p->pitch;
        v = {0.0f, 0.0f, 0.01f};
    }
    rotate_vec(&v, 0, cam.pitch, cam.yaw);
    Vec3 head{p->x, p->y + 1.9f, p->z};
    Vec3 wanted = head + v;

    // Keep the eye in front of the first wall between the head and where it wants to be.
    Vec3 hit;
    int f = segment_first_face(head, wanted, &hit);
    Vec3 at = f == -1 ? wanted : hit + 0.05f * bmap.face_normal[f];
    cam.x = at.x;
    cam.y = at.y;
    cam.z = at.z;
}

void update_opening_camera() {
    Camera& cam = shell.camera;
    if (!act.opening_targets_taken) {
        act.opening_targets_taken = 1;
        act.opening_target_yaw = cam.yaw;
        act.opening_target_pitch = cam.pitch;
        act.opening_target_y = cam.y;
        act.opening_target_z = cam.z;
    }
    int t = shell.screen_timer;
    if (t > 100 && t < 180) {
        act.opening_target_yaw -= 0.015707960f;
        act.opening_target_pitch -= 0.010471974f;
    }
    if (t > 140) {
        act.opening_target_y -= 0.005f;
        act.opening_target_z += 0.008f;
    }
    cam.yaw = 0.8f * cam.yaw + 0.2f * act.opening_target_yaw;
    cam.pitch = 0.8f * cam.pitch + 0.2f * act.opening_target_pitch;
    cam.y = 0.8f * cam.y + 0.2f * act.opening_target_y;
    cam.z = 0.8f * cam.z + 0.2f * act.opening_target_z;
}

/*
 * Turns a command into changes to the player's human and the view, and places the camera. Each
 * function looks the human up afresh through mission_state.player_index, so a body change takes
 * effect from the next lookup, and an index outside the pool leaves the work that needs a human
 * undone. View switches live in mission_state, while viewer keeps the angle offsets and targets
 * that carry over between calls. The opening camera needs no human; it glides on from wherever the
 * camera stood.
 */
#include <cmath>

#include "actors/actors.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"

// The player's human, or null while no valid slot is the player.
static Human* player_human() {
    int p = mission_state.player_index;
    if (p < 0 || p >= MAX_HUMANS) return nullptr;
    return &actor_pools.humans[p];
}

// The body change comes last, so the lift, magazine and weapon actions of the same command still
// act on the old body. The view switches work without a human.
void apply_player_command(const PlayerCommand& cmd) {
    Human* p = player_human();
    if (p) p->controls = cmd.controls;
    const uint32_t a = cmd.actions;
    if (a & PA_SCOPE) mission_state.scope_on = 1 - mission_state.scope_on;
    if (a & PA_VIEW) mission_state.first_person = 1 - mission_state.first_person;
    if (p) {
        if (a & PA_LIFT) {
            p->y += 0.4f;
            p->vy = 0;
        }
        int s = p->slot & 1;
        if (a & PA_MAGAZINE)
            p->spare[s] = static_cast<uint8_t>(p->spare[s] + weapon_spec_of(p->weapon[s]).magazine);
        // Read after the magazine is added, which therefore counts for the weapon held before any
        // switch. Next steps from the last id to 0, and previous from 0 to the last.
        int w = p->weapon[s];
        if (a & PA_WEAPON_NEXT) w = (w + 1 >= WEAPON_COUNT) ? 0 : w + 1;
        if (a & PA_WEAPON_PREV) w = (w - 1 < 0) ? WEAPON_COUNT - 1 : w - 1;
        p->weapon[s] = static_cast<int8_t>(w);
    }
    // Takes over another slot, whatever it holds.
    if (a & PA_BODY_NEXT) mission_state.player_index = (mission_state.player_index + 1) % MAX_HUMANS;
    if (a & PA_BODY_PREV)
        mission_state.player_index = mission_state.player_index - 1 < 0 ? MAX_HUMANS - 1 : mission_state.player_index - 1;
    if (a & PA_OWN_BODY) viewer.show_own_body = 1 - viewer.show_own_body;
    viewer.mouse_dx = cmd.mouse_dx;
    viewer.mouse_dy = cmd.mouse_dy;
}

void update_view_settings() {
    run.frame_counter += 1;
    const Human* p = player_human();
    bool reloading = false;
    if (p) {
        if (weapon_spec_of(p->weapon[p->slot & 1]).scope == 0) mission_state.scope_on = 0;
        reloading = p->state == HUMAN_RELOADING;
        if (reloading) mission_state.scope_on = 0;
    }
    // A sensitivity of 25 gives a look scale of 0.15 through the scope and 0.25 without it.
    float factor = (mission_state.scope_on == 1 && !reloading) ? 0.006f : 0.01f;
    mission_state.look_scale = config.mouse_sensitivity * factor;
}

// With frame skipping on, counts 1 and 2 are drawn and 3 is not.
bool frame_is_drawn() { return config.frame_skip == 0 || run.frame_counter % 3 != 0; }

void clear_shown_damage_flash() {
    Human* p = player_human();
    if (p && damage_flash_due(*p)) p->hit_direction = -180;
}

void update_camera(uint32_t actions) {
    const Human* p = player_human();
    if (!p) return;
    Camera& cam = mission_state.camera;

    if (mission_state.first_person != viewer.prev_first_person) {
        // A changed view drops the old orbit; the outside view starts tilted 20 degrees down.
        viewer.prev_first_person = mission_state.first_person;
        viewer.cam_yaw_offset = 0;
        viewer.cam_pitch_offset = mission_state.first_person == 1 ? 0.0f : -0.34906578f;
    }

    bool behind;
    if (p->state == HUMAN_DEAD) {
        // Circle the corpse and sink toward looking straight down.
        viewer.cam_yaw_offset += DEG;
        // If this ends first person, the next call sees the change and restarts the offsets.
        mission_state.first_person = 0;
        float pitch = wrapped_angle(viewer.cam_pitch_offset + p->pitch);
        // Steps of 1.5 degrees stop between -89 and -91, a band wider than one step, so the pitch
        // does not swing back and forth.
        if (pitch > -1.5533427f) viewer.cam_pitch_offset -= 0.026179934f;
        if (pitch < -1.5882493f) viewer.cam_pitch_offset += 0.026179934f;
        behind = true;
    } else if (mission_state.first_person == 1) {
        behind = false;
    } else {
        if (actions & PA_ORBIT_LEFT) viewer.cam_yaw_offset += 0.034906577f;
        if (actions & PA_ORBIT_RIGHT) viewer.cam_yaw_offset -= 0.034906577f;
        if (actions & PA_ORBIT_UP) viewer.cam_pitch_offset -= 0.034906577f;
        if (actions & PA_ORBIT_DOWN) viewer.cam_pitch_offset += 0.034906577f;
        behind = true;
    }

    Vec3 v;
    if (behind) {
        // Closes a fifth of the gap per call: 10 degrees off becomes 8, then 6.4. First person
        // below copies the angles without this lag.
        cam.yaw = 0.8f * cam.yaw + 0.2f * (viewer.cam_yaw_offset + p->yaw);
        cam.pitch = 0.8f * cam.pitch + 0.2f * (viewer.cam_pitch_offset + p->pitch);
        v = {0.0f, 0.3f, -1.4f};
    } else {
        cam.yaw = viewer.cam_yaw_offset + p->yaw;
        cam.pitch = viewer.cam_pitch_offset + p->pitch;
        v = {0.0f, 0.0f, 0.01f};
    }
    rotate_vec(&v, 0, cam.pitch, cam.yaw);
    Vec3 head{p->x, p->y + 1.9f, p->z};
    Vec3 wanted = head + v;

    // Keep the eye in front of the first wall between the head and where it wants to be.
    Vec3 hit;
    int f = segment_first_face(head, wanted, &hit);
    Vec3 at = f == -1 ? wanted : hit + 0.05f * loaded_map.face_normal[f];
    cam.x = at.x;
    cam.y = at.y;
    cam.z = at.z;
}

void update_opening_camera(int opening_frame) {
    Camera& cam = mission_state.camera;
    // Taken once, so later calls move the targets onward instead of restarting from the camera.
    if (!viewer.opening_targets_taken) {
        viewer.opening_targets_taken = 1;
        viewer.opening_target_yaw = cam.yaw;
        viewer.opening_target_pitch = cam.pitch;
        viewer.opening_target_y = cam.y;
        viewer.opening_target_z = cam.z;
    }
    int t = opening_frame;
    // Frames 101 to 179 turn the target 0.9 degrees each, about 71 in all.
    if (t > 100 && t < 180) {
        viewer.opening_target_yaw -= 0.015707960f;
        viewer.opening_target_pitch -= 0.010471974f;
    }
    if (t > 140) {
        viewer.opening_target_y -= 0.005f;
        viewer.opening_target_z += 0.008f;
    }
    cam.yaw = 0.8f * cam.yaw + 0.2f * viewer.opening_target_yaw;
    cam.pitch = 0.8f * cam.pitch + 0.2f * viewer.opening_target_pitch;
    cam.y = 0.8f * cam.y + 0.2f * viewer.opening_target_y;
    cam.z = 0.8f * cam.z + 0.2f * viewer.opening_target_z;
}

#pragma once
// Globals of the actors: the human pool, grenades, pickups, articles, and the player's
// control and camera state.
#include <cstdint>

#include "actors/human.h"
#include "actors/items.h"
#include "core/command.h"
#include "core/constants.h"

struct ActorGlobals {
    Human humans[MAX_HUMANS];
    int32_t slide_timer[MAX_HUMANS];   // never reset
    Grenade grenades[MAX_GRENADES];
    WeaponPickup pickups[MAX_PICKUPS];
    Article articles[MAX_ARTICLES];

    // Player control and camera.
    int8_t mouse_dx;       // positive = pointer moved left
    int8_t mouse_dy;       // positive = pointer moved up (reversed by invert_mouse)
    float look_scale;      // degrees of turn per mouse count
    int scope_on;
    int first_person;
    int show_own_body;
    int prev_first_person;
    float cam_yaw_offset, cam_pitch_offset;
    int opening_targets_taken;
    float opening_target_yaw, opening_target_pitch, opening_target_y, opening_target_z;
};
extern ActorGlobals act;

// Per-frame updates.
void update_humans();
// Pushes human `index` and each near neighbour among the slots `others` apart (in that order),
// each taking half of the push; slots that are not targetable (free, dying, dead) and `index`
// itself are skipped. update_humans passes the slots targetable at its start.
void separate_human(int index, const uint8_t* others, int count);
// The player's command of this frame: controls bits, toggles, debug keys and look counts.
void apply_player_command(const PlayerCommand& cmd);
// Frame counter, scope switched off where it cannot stay on, the look scale.
void update_view_settings();
// Frames are drawn unless frame skip leaves out every third one (by the frame counter).
bool frame_is_drawn();
// The red flash of a hit shows while the player, alive, has a hit direction; the frame loop
// clears it after each drawn Playing frame, so a hit in a skipped frame flashes in the next
// drawn one. Runs whether or not anything is really drawn (headless, tests, scenarios).
inline bool damage_flash_due(const Human& p) { return p.hit_direction != -180 && p.hit_points > 0; }
void clear_shown_damage_flash();
// actions: the frame's PlayerAction bits (the PA_ORBIT_* keys turn the view from behind).
void update_camera(uint32_t actions = 0);
void update_opening_camera();

// Weapon handling, called from the alive update of a human (drop, fire, throw, reload,
// switch, fire mode, spread clamp) and when a human starts dying (both weapons dropped).
void update_human_weapon(int index);
void drop_weapons_on_death(int index);

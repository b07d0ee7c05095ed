#pragma once
// Globals of the actors: the human pool, grenades, pickups and articles, and the viewer
// (the player's view choices and the camera's memory).
#include <cstdint>

#include "actors/human.h"
#include "actors/items.h"
#include "core/command.h"
#include "core/constants.h"

// Pools of one mission, emptied by world_reset(WORLD_MISSION): every slot is freed and keeps
// the rest of what it held, which a new spawn partly reuses (a human's arm_pitch). The slide
// timers are never reset by a mission start.
struct ActorGlobals {
    Human humans[MAX_HUMANS];
    int32_t slide_timer[MAX_HUMANS];
    Grenade grenades[MAX_GRENADES];
    WeaponPickup pickups[MAX_PICKUPS];
    Article articles[MAX_ARTICLES];
};
extern ActorGlobals actor_pools;

// Across missions: the player's view choices and what the camera remembers from frame to
// frame; kept by a mission start, wiped by world_reset(WORLD_RUN). (The view mode, the scope
// and the look scale start afresh with each mission: see MissionGlobals.)
struct ViewerGlobals {
    int8_t mouse_dx;       // this frame's look counts; positive = pointer moved left
    int8_t mouse_dy;       // positive = pointer moved up (reversed by invert_mouse)
    int show_own_body;
    int prev_first_person; // the view mode the camera last followed
    float cam_yaw_offset, cam_pitch_offset;
    int opening_targets_taken;
    float opening_target_yaw, opening_target_pitch, opening_target_y, opening_target_z;
};
extern ViewerGlobals viewer;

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
// The red flash of a hit shows while the player, alive, has a hit direction; world_step
// clears it after each drawn Playing frame, so a hit in a skipped frame flashes in the next
// drawn one. Runs whether or not anything is really drawn (headless, tests, scenarios).
inline bool damage_flash_due(const Human& p) { return p.hit_direction != -180 && p.hit_points > 0; }
// Clears the player's flash; the world calls it after a shown frame of a mission played.
void clear_shown_damage_flash();
// actions: the frame's PlayerAction bits (the PA_ORBIT_* keys turn the view from behind).
void update_camera(uint32_t actions = 0);
// The opening's camera drift, by the frames since the opening began.
void update_opening_camera(int opening_frame);

// The trigger, before a human's update reads its controls: a semi-automatic weapon, and a
// zombie's blow, fire once per press, so a fire bit held since the last update is taken out of
// the controls; the latch remembers whether the trigger is held. Every human is held to it,
// whoever fills its controls (the player's command carries the keys as they are).
void latch_trigger(Human& h);
// Lets go of the trigger: the fire bit is cleared and the next one set is a new press.
void release_trigger(Human& h);

// Weapon handling, called from the alive update of a human (drop, fire, throw, reload,
// switch, fire mode, spread clamp) and when a human starts dying (both weapons dropped).
void update_human_weapon(int index);
void drop_weapons_on_death(int index);

#pragma once
// Helpers shared by the AI's patrol and combat code.
#include <cstdint>

#include "actors/human.h"
#include "combat/combat.h"

namespace ai {

int current_point(const Human& h);            // index of the current path point, or -1
bool point_action_is(const Human& h, int code);
int current_weapon(const Human& h);
const AiSkill& skill_of(const Human& h);
// On another side than the player's (false while no human is the player).
bool hostile_to_player(const Human& h);
bool other_slot_has_ammo(const Human& h);
// Signed turn needed to face (px, pz).
float bearing_to(const Human& h, float px, float pz);
// Signed pitch change needed to look from the eye height at (px, py, pz).
float elevation_to(const Human& h, float px, float py, float pz, float eye);
float horizontal_distance(const Human& h, float px, float pz);
float distance_3d(const Human& a, const Human& b);
void turn_toward(Human& h, float bearing, float dead_zone);
void release(Human& h, uint16_t bit, int odds);   // clear bit when rand() % odds == 0
void press(Human& h, uint16_t bit, int odds);     // set bit when rand() % odds == 1
bool line_of_sight(const Human& a, const Human& b);
bool is_candidate(const Human& h, int j);
int followed_human(int point);
// Samples `tries` random humans; the first one in range, in view (bearing within near_b or
// far_b, elevation within near_e or far_e) and in sight becomes the target: AI_ATTACK_NEAR within
// 20, AI_ATTACK_FAR within the skill's far range (on a coin toss). The far range grows by the
// scope bonus: `sniper` for a sniper scope, `low` for a low-power one.
void sight_scan(Human& h, AiSlot& s, int tries, float near_b, float near_e, float far_base,
                float far_per_level, float far_b, float far_e, float sniper, float low);

void attack_near(int index);
void attack_far(int index);
void zombie_override(int index);

}  // namespace ai

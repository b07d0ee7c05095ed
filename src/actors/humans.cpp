/*
 * Holds the actor pools and the viewer state, and fills the first free human slot from a type row
 * plus the caller's place, team and weapons.
 */
#include "actors/actors.h"

ActorGlobals actor_pools;
ViewerGlobals viewer;

int spawn_human(float x, float y, float z, float yaw, int8_t type, int8_t team, int8_t weapon_a,
                int8_t weapon_b, int16_t ai_point) {
    const HumanType& kind = human_type_of(type);
    // Only -1 falls back to the type's own weapon; 0 is a real choice, empty hands.
    if (weapon_a == -1) weapon_a = static_cast<int8_t>(kind.weapon_a);
    if (weapon_b == -1) weapon_b = static_cast<int8_t>(kind.weapon_b);

    int index = -1;
    for (int i = 0; i < MAX_HUMANS; i++) {
        if (actor_pools.humans[i].state == HUMAN_FREE) {
            index = i;
            break;
        }
    }
    if (index < 0) return -1;

    Human& h = actor_pools.humans[index];
    h.x = x;
    h.y = y;
    h.z = z;
    h.yaw = yaw;
    h.legs_yaw = yaw;
    h.tilt = 0;
    h.pitch = -0.5235987f;  // 30 degrees down
    h.vy = h.vx = h.vz = 0;
    h.yaw_speed = h.pitch_speed = 0;
    h.anim_frame = 0;
    h.anim_step = 0;
    h.move_mode = 0;
    h.state = HUMAN_READY;
    h.state_timer = 0;
    h.type = type;
    h.team = team;
    h.hit_points = kind.hit_points;
    h.slot = 1;
    h.fire_delay = 0;
    h.spread = 0;
    h.move_spread = 0;
    h.weapon[0] = weapon_a;
    h.weapon[1] = weapon_b;
    for (int s = 0; s < 2; s++) {
        int magazine = weapon_spec_of(h.weapon[s]).magazine;
        h.rounds[s] = static_cast<uint8_t>(magazine);
        // Spare rounds are counted singly, two magazines' worth: a magazine of 30 gives 30 loaded
        // and 60 spare. The field has 8 bits, so a magazine above 127 would wrap.
        h.spare[s] = static_cast<uint8_t>(magazine * 2);
    }
    h.controls = 0;
    h.fire_latch = 0;
    h.ai_level = static_cast<int8_t>(kind.ai_level);
    h.ai_point = ai_point;
    h.hit_direction = -180;
    // arm_pitch keeps whatever the slot held before.
    return index;
}

// Patrol, alert and the frame structure of the AI; the attack states and the zombie override
// are in ai_combat.cpp.
#include <cmath>

#include "actors/actors.h"
#include "combat/ai_internal.h"
#include "combat/combat.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/difficulty.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/collision.h"
#include "map/points.h"

// Runs one frame of thinking for each human the computer steers and turns it into control bits, as
// if keys were pressed. update_ai drops the one-frame commands, then calls the function for the
// human's state, which reads path points, noises or sight and may set another state. Other bits
// last from frame to frame, so the states release them at random before pressing new ones. State,
// target, wait and return post sit in ai_pool under the human's own index. Noises are cleared
// after the whole loop, so that each human on patrol can hear them.
CombatGlobals ai_pool;

// From level 1 up, a higher level turns to its target and fires more often, looks at more humans a
// frame and needs a truer aim. fire_odds is a one-in-n draw, so 10 shoots more than 18, and a
// negative aim_slack narrows the tolerance.
const AiSkill AI_SKILLS[AI_LEVEL_COUNT] = {
    {  // level 0
        .turn_odds = 1,
        .fire_odds = 99,
        .scan_count = 1,
        .aim_slack = 0,
    },
    {  // level 1
        .turn_odds = 1,
        .fire_odds = 18,
        .scan_count = 2,
        .aim_slack = 2,
    },
    {  // level 2
        .turn_odds = 2,
        .fire_odds = 16,
        .scan_count = 3,
        .aim_slack = 0,
    },
    {  // level 3
        .turn_odds = 3,
        .fire_odds = 14,
        .scan_count = 4,
        .aim_slack = -1,
    },
    {  // level 4
        .turn_odds = 4,
        .fire_odds = 12,
        .scan_count = 5,
        .aim_slack = -2,
    },
    {  // level 5
        .turn_odds = 5,
        .fire_odds = 10,
        .scan_count = 6,
        .aim_slack = -3,
    },
};

namespace ai {


int current_point(const Human& h) { return point_link(h.ai_point); }

bool point_action_is(const Human& h, int code) {
    int p = current_point(h);
    return p >= 0 && point_file.points[p].param1 == code;
}

int current_weapon(const Human& h) { return h.weapon[h.slot & 1]; }

// Clamps the level, so a value outside the table takes the nearest row: -1 reads level 0 and 9
// reads the last one.
const AiSkill& skill_of(const Human& h) {
    int level = h.ai_level;
    if (level < 0) level = 0;
    if (level >= AI_LEVEL_COUNT) level = AI_LEVEL_COUNT - 1;
    return AI_SKILLS[level];
}

bool hostile_to_player(const Human& h) {
    return mission_state.player_index >= 0 && mission_state.player_index < MAX_HUMANS &&
           h.team != actor_pools.humans[mission_state.player_index].team;
}

bool other_slot_has_ammo(const Human& h) {
    int o = 1 - (h.slot & 1);
    return h.rounds[o] > 0 || h.spare[o] > 0;
}

// Negative means the point lies to the left, positive to the right. The difference runs from the
// point back to the human, so PI is added to the yaw to match.
float bearing_to(const Human& h, float px, float pz) {
    return wrapped_angle(angle_of(h.x - px, h.z - pz) - (h.yaw + PI));
}

// Positive when the point lies above the line of view, which makes callers look up. A level point
// gives a raw angle of PI / 2, hence the PI / 2 taken off along with tilt and pitch.
float elevation_to(const Human& h, float px, float py, float pz, float eye) {
    float dx = h.x - px, dz = h.z - pz;
    return wrapped_angle(angle_of(std::sqrt(dx * dx + dz * dz), h.y + eye - py) -
                         (h.tilt + h.pitch + PI / 2));
}

float horizontal_distance(const Human& h, float px, float pz) {
    float dx = h.x - px, dz = h.z - pz;
    return std::sqrt(dx * dx + dz * dz);
}

float distance_3d(const Human& a, const Human& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Only adds bits: a turn the other way held from an earlier frame stays until something releases
// it.
void turn_toward(Human& h, float b, float dead_zone) {
    if (b < -dead_zone) h.controls |= CTRL_TURN_LEFT;
    if (b > dead_zone) h.controls |= CTRL_TURN_RIGHT;
}

// Called once a frame, this keeps a key down for about odds frames on average. odds must not be 0.
void release(Human& h, uint16_t bit, int odds) {
    if (game::rand() % odds == 0) h.controls &= ~bit;
}

// The draw is compared with 1, not 0, so odds of 1 would never press.
void press(Human& h, uint16_t bit, int odds) {
    if (game::rand() % odds == 1) h.controls |= bit;
}

bool line_of_sight(const Human& a, const Human& b) {
    return !segment_blocked(Vec3{a.x, a.y + 1.9f, a.z}, Vec3{b.x, b.y + 1.9f, b.z});
}

bool is_candidate(const Human& h, int j) {
    const Human& c = actor_pools.humans[j];
    return c.state != HUMAN_FREE && c.state != HUMAN_DEAD && c.team != h.team;
}

// The human a POINT_FOLLOW point follows, or -1.
int followed_human(int point) {
    // param2 of a follow point links to a second point, whose number is the slot of the human to
    // follow. A broken link or a slot out of range gives -1.
    int spawn = point_link(point_file.points[point].param2);
    if (spawn < 0) return -1;
    int slot = point_file.points[spawn].number;
    return (slot >= 0 && slot < MAX_HUMANS) ? slot : -1;
}

static float scope_bonus(const Human& h, float sniper, float low) {
    int scope = weapon_spec_of(current_weapon(h)).scope;
    return scope == 2 ? sniper : scope == 1 ? low : 0.0f;
}

// Samples `tries` random humans; the first one seen close by starts AI_ATTACK_NEAR, one seen far
// away AI_ATTACK_FAR (half the time).
void sight_scan(Human& h, AiSlot& s, int tries, float near_b, float near_e, float far_base,
                       float far_per_level, float far_b, float far_e, float sniper, float low) {
    const AiSkill& k = skill_of(h);
    tries = difficulty_scan_tries(hostile_to_player(h), tries);
    for (int t = 0; t < tries; ++t) {
        int j = game::rand() % 96;
        if (!is_candidate(h, j)) continue;
        const Human& c = actor_pools.humans[j];
        float d = distance_3d(h, c);
        // Example for a patrol at level 4 with scope 2: 35 + 1.2 * (5 - 2) + 5 = 43.6.
        float far_limit = far_base + far_per_level * (k.scan_count - 2) + scope_bonus(h, sniper, low);
        // Out of both ranges nothing else can make it a target: no angles, no line of sight.
        if (!(d < 20.0f) && !(d < far_limit)) continue;
        float b = bearing_to(h, c.x, c.z);
        // Pitch is left out here, unlike in elevation_to, so looking up or down does not shift the
        // field of view.
        float e = wrapped_angle(angle_of(horizontal_distance(h, c.x, c.z), h.y - c.y) -
                                (h.tilt + PI / 2));
        bool near = d < 20.0f && std::fabs(b) < near_b && std::fabs(e) < near_e;
        bool far = d < far_limit && std::fabs(b) < far_b && std::fabs(e) < far_e;
        // The line of sight, the costly test, only for a human in range and in view.
        if (!near && !far) continue;
        bool sight = line_of_sight(h, c);
        // Near wins when both ranges fit. State and target are set together, since the attack
        // functions read the target next frame.
        if (near && sight) {
            s.state = AI_ATTACK_NEAR;
            s.target = static_cast<int8_t>(j);
            return;
        }
        if (far && sight && (game::rand() & 1) == 1) {
            s.state = AI_ATTACK_FAR;
            s.target = static_cast<int8_t>(j);
            return;
        }
    }
}

static bool probe_inside(const Human& h, float angle, float distance, float height) {
    return point_in_blocks(h.x + distance * std::sin(angle), h.y + height,
                           h.z + distance * std::cos(angle)) == 1;
}

static void follow_point(Human& h, int point) {
    int f = followed_human(point);
    if (f < 0) return;
    const Human& F = actor_pools.humans[f];
    float d = horizontal_distance(h, F.x, F.z);
    // Close enough, so it only glances about. Movement bits from earlier frames are not cleared
    // here but run out by chance.
    if (d <= 1.8f) {
        if (game::rand() % 65 == 1) h.controls |= CTRL_TURN_LEFT;
        if (game::rand() % 65 == 1) h.controls |= CTRL_TURN_RIGHT;
        return;
    }
    float b = bearing_to(h, F.x, F.z);
    turn_toward(h, b, 0.0f);
    if (std::fabs(b) < 0.34906578f) {
        h.controls |= d <= 2.4f ? CTRL_WALK : CTRL_FORWARD;
        // Something solid lies 0.6 ahead: sidestep toward a free diagonal, left tried first. With
        // both blocked it just pushes on.
        if (probe_inside(h, h.yaw, 0.6f, 1.0f)) {
            if (!probe_inside(h, h.yaw - 45 * DEG, 0.6f, 1.0f))
                h.controls |= CTRL_STRAFE_LEFT;
            else if (!probe_inside(h, h.yaw + 45 * DEG, 0.6f, 1.0f))
                h.controls |= CTRL_STRAFE_RIGHT;
        }
    }
}

// wait serves as alarm flag at one kind of point and as frame counter at another, so it must
// return to 0 or the next point would start with the old value.
static void take_next_point(Human& h, AiSlot& s, int point) {
    h.ai_point = point_file.points[point].param2;
    s.wait = 0;
}

static void grenade_point(Human& h, AiSlot& s, int point) {
    h.controls = 0;
    if (current_weapon(h) != WEAPON_GRENADE) {
        if (h.weapon[1 - (h.slot & 1)] == WEAPON_GRENADE) {
            h.controls = CTRL_SWITCH;
        } else {
            take_next_point(h, s, point);
        }
    }
    int p = current_point(h);
    if (p < 0) return;
    const Point& P = point_file.points[p];
    float b = bearing_to(h, P.x, P.z);
    float e = elevation_to(h, P.x, P.y, P.z, 1.9f);
    turn_toward(h, b, 0.0f);
    if (e > 0) h.controls |= CTRL_LOOK_UP;
    if (e < 0) h.controls |= CTRL_LOOK_DOWN;
    // Both errors must be under 1.5 degrees. Moving on in the same step as the throw keeps it to
    // one throw a visit.
    if (std::fabs(b) < 0.026179934f && std::fabs(e) < 0.026179934f &&
        current_weapon(h) == WEAPON_GRENADE) {
        h.controls |= CTRL_FIRE;
        take_next_point(h, s, p);
    }
}

static void random_turn_toward_angle(Human& h, float angle) {
    float diff = wrapped_angle(angle - h.yaw);
    if (diff < 0) h.controls |= CTRL_TURN_LEFT;
    if (diff > 0) h.controls |= CTRL_TURN_RIGHT;
}

static void path_point(Human& h, AiSlot& s, int point) {
    const Point& P = point_file.points[point];
    int code = P.param1;
    if (code == POINT_FOLLOW) {
        follow_point(h, point);
        return;
    }
    if (code == POINT_GRENADE) {
        grenade_point(h, s, point);
        return;
    }
    float d = horizontal_distance(h, P.x, P.z);
    if (d <= 0.5f) {
        switch (code) {
        case POINT_WALK:
        case POINT_RUN:
        case POINT_ASSAULT:
            take_next_point(h, s, point);
            break;
        case POINT_GUARD:
        case POINT_WAIT_ALARM:
            if (game::rand() % 85 == 1) h.controls |= CTRL_TURN_LEFT;
            if (game::rand() % 85 == 1) h.controls |= CTRL_TURN_RIGHT;
            if (game::rand() % 80 == 1) random_turn_toward_angle(h, P.angle);
            // alert() sets wait to 1 at such a point, so the human holds here until it has once
            // been alarmed.
            if (code == POINT_WAIT_ALARM && s.wait != 0) take_next_point(h, s, point);
            break;
        case POINT_FACE:
            turn_toward(h, wrapped_angle(P.angle - h.yaw), 0.043633223f);
            // Counts the frames spent here: on the 166th the human moves on, whether or not it
            // faces the angle.
            s.wait += 1;
            if (s.wait > 165) take_next_point(h, s, point);
            break;
        default:
            break;
        }
        return;
    }
    // Keys held from earlier frames would pull it off the line, so steering starts from nothing.
    h.controls = 0;
    float b = bearing_to(h, P.x, P.z);
    turn_toward(h, b, 0.008726644f);
    // A walk needs the point within 6 degrees of straight ahead, a run only within 50, so runners
    // curve toward it while walkers turn on the spot first. Other actions walk within 4 degrees.
    if (code == POINT_WALK) {
        if (std::fabs(b) < 0.104719736f) h.controls |= CTRL_WALK;
    } else if (code == POINT_RUN || code == POINT_ASSAULT) {
        if (std::fabs(b) < 0.87266445f) h.controls |= CTRL_FORWARD;
    } else if (std::fabs(b) < 0.069813155f) {
        h.controls |= CTRL_WALK;
    }
}

static void return_to_post(Human& h, AiSlot& s) {
    h.controls = 0;
    // Counts down on the way too, so a human that cannot reach its post gives up in the end.
    s.return_time -= 1;
    if (horizontal_distance(h, s.post_x, s.post_z) < 0.35f) {
        s.return_time = 0;
        return;
    }
    float b = bearing_to(h, s.post_x, s.post_z);
    turn_toward(h, b, 0.0f);
    if (std::fabs(b) < 0.034906577f) {
        h.controls |= CTRL_FORWARD;
        // In half of these frames it feels 60 degrees to each side and steps away from a wall
        // found on one side only.
        if ((game::rand() & 1) == 0) {
            bool left = probe_inside(h, h.yaw - 60 * DEG, 0.5f, 1.0f);
            bool right = probe_inside(h, h.yaw + 60 * DEG, 0.5f, 1.0f);
            if (right && !left) h.controls |= CTRL_STRAFE_LEFT;
            if (left && !right) h.controls |= CTRL_STRAFE_RIGHT;
        }
    }
}

static void look_down_when_unarmed(Human& h) {
    if (current_weapon(h) == WEAPON_NONE) {
        h.controls &= ~CTRL_LOOK_UP;
        h.controls |= CTRL_LOOK_DOWN;
    }
}

static void stuck_checks(Human& h, const AiSlot& s) {
    if (!(h.controls & (CTRL_FORWARD | CTRL_WALK))) return;
    if ((game::rand() & 15) == 0) {
        float ax = 0.42f * std::sin(h.yaw), az = 0.42f * std::cos(h.yaw);
        auto blocked = [&](float height) {
            return segment_blocked(Vec3{h.x, h.y + height, h.z},
                                   Vec3{h.x + ax, h.y + height, h.z + az}) == 1;
        };
        if ((blocked(1.0f) || blocked(0.32f)) && !blocked(1.3f)) h.controls |= CTRL_JUMP;
    }
    if (game::rand() % 28 == 0) {
        // last_x, last_y and last_z date from the end of this human's last turn. A speed above
        // 0.01 with less than 0.005 covered means it is pushing against something, so it stops and
        // tries random ways out.
        float speed = std::sqrt(h.vx * h.vx + h.vz * h.vz);
        float dx = s.last_x - h.x, dy = s.last_y - h.y, dz = s.last_z - h.z;
        if (speed > 0.01f && std::sqrt(dx * dx + dy * dy + dz * dz) < 0.005f) {
            h.controls &= ~(CTRL_FORWARD | CTRL_WALK);
            if ((game::rand() & 1) == 0) h.controls |= CTRL_BACK;
            if ((game::rand() & 1) == 0)
                h.controls |= (game::rand() & 1) == 0 ? CTRL_STRAFE_LEFT : CTRL_STRAFE_RIGHT;
            if (game::rand() % 3 == 0) h.controls |= CTRL_JUMP;
            h.controls |= (game::rand() & 1) == 0 ? CTRL_TURN_LEFT : CTRL_TURN_RIGHT;
        }
    }
}

// The noise slots below which every noise of this frame lies: the AI makes no noise, so it
// is counted once before the humans' turns (update_ai) and the free slots above are not read.
static int noise_slots_used = MAX_NOISES;

static void patrol(int i) {
    Human& h = actor_pools.humans[i];
    AiSlot& s = ai_pool.ai[i];
    release(h, CTRL_FIRE, 5);
    release(h, CTRL_FORWARD, 12);
    release(h, CTRL_BACK, 12);
    release(h, CTRL_STRAFE_LEFT, 12);
    release(h, CTRL_STRAFE_RIGHT, 12);
    release(h, CTRL_LOOK_UP, 15);
    release(h, CTRL_LOOK_DOWN, 15);
    release(h, CTRL_TURN_LEFT, 18);
    release(h, CTRL_TURN_RIGHT, 18);

    int p = current_point(h);
    if (p >= 0 && point_file.points[p].kind == POINT_PATH_FORK) {
        // One fork is resolved per frame, so a fork that leads to another fork waits a frame
        // before the path goes on.
        h.ai_point = (game::rand() & 1) == 0 ? point_file.points[p].param1 : point_file.points[p].param2;
        s.wait = 0;
    }
    p = current_point(h);
    if (p >= 0 && point_file.points[p].kind == POINT_PATH) path_point(h, s, p);
    if (s.return_time > 0) return_to_post(h, s);  // a pending return overrides the path

    if (!point_action_is(h, POINT_GRENADE)) {
        // Keeps the gaze near 30 degrees below level, with a gap of 4 degrees in which neither key
        // is pressed. At a grenade point the pitch belongs to the throw.
        if (h.pitch < -32 * DEG) h.controls |= CTRL_LOOK_UP;
        if (h.pitch > -28 * DEG) h.controls |= CTRL_LOOK_DOWN;
    }
    int slot = h.slot & 1;
    if (h.rounds[slot] == 0) {
        if (h.spare[slot] == 0) {
            if (current_weapon(h) != WEAPON_CASE) h.controls |= CTRL_DROP;
        } else {
            h.controls |= CTRL_RELOAD;
        }
    }
    look_down_when_unarmed(h);

    for (int k = 0; k < noise_slots_used; k++) {
        const NoiseEvent& n = shot.noises[k];
        // source is the maker's team plus 1, which leaves 0 for an empty slot.
        if (n.source == 0) continue;
        float dx = h.x - n.x, dy = h.y + 1.9f - n.y, dz = h.z - n.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= n.radius && n.source - 1 != h.team)
            s.state = AI_ALERT;
    }

    stuck_checks(h, s);
    // Runs after the noise check, so an enemy in sight turns an alert into an attack.
    sight_scan(h, s, skill_of(h).scan_count * 4, 0.9599309f, 0.5235987f, 35.0f, 1.2f,
               0.5235987f, 0.34906578f, 5.0f, 2.5f);

    // One random human a frame: a dead teammate within 2.2 and 40 degrees of straight ahead raises
    // the alert, even over an attack state set just above.
    int j = game::rand() % 96;
    const Human& c = actor_pools.humans[j];
    if (c.state == HUMAN_DEAD && c.team == h.team && std::fabs(bearing_to(h, c.x, c.z)) < 0.69813156f &&
        distance_3d(h, c) < 2.2f) {
        h.controls &= ~(CTRL_FORWARD | CTRL_WALK);
        s.state = AI_ALERT;
    }

    // Leaving patrol stores the spot to come back to. If a return is still pending, the old post
    // stays and only the time grows: 150 + 133 = 283, while 250 + 133 is cut to 333.
    if (s.state != AI_PATROL) {
        if (s.return_time == 0) {
            s.return_time = 200;
            s.post_x = h.x;
            s.post_z = h.z;
        } else {
            int t = s.return_time + 133;
            s.return_time = static_cast<int16_t>(t > 333 ? 333 : t);
        }
    }
}

static void alert(int i) {
    Human& h = actor_pools.humans[i];
    AiSlot& s = ai_pool.ai[i];
    // An assault does not stop for alarms: it goes back to patrol and drops the return, which
    // would override the path.
    if (point_action_is(h, POINT_ASSAULT)) {
        s.state = AI_PATROL;
        s.return_time = 0;
        return;
    }
    release(h, CTRL_FIRE, 5);
    release(h, CTRL_FORWARD, 10);
    release(h, CTRL_BACK, 10);
    release(h, CTRL_STRAFE_LEFT, 10);
    release(h, CTRL_STRAFE_RIGHT, 10);
    release(h, CTRL_LOOK_UP, 14);
    release(h, CTRL_LOOK_DOWN, 14);
    release(h, CTRL_TURN_LEFT, 20);
    release(h, CTRL_TURN_RIGHT, 20);

    int p = current_point(h);
    if (p >= 0 && point_file.points[p].kind == POINT_PATH && point_file.points[p].param1 == POINT_WAIT_ALARM)
        s.wait = 1;
    if (h.pitch < -0.034906577f) h.controls |= CTRL_LOOK_UP;
    if (h.pitch > 0.034906577f) h.controls |= CTRL_LOOK_DOWN;

    // -180 stands for no hit to turn to. Other values are degrees, forgotten once the human faces
    // within 2 degrees of them.
    if (h.hit_direction == -180) {
        if (!(h.controls & CTRL_TURN_RIGHT) && game::rand() % 20 == 1) h.controls |= CTRL_TURN_LEFT;
        if (!(h.controls & CTRL_TURN_LEFT) && game::rand() % 20 == 1) h.controls |= CTRL_TURN_RIGHT;
    } else {
        float diff = wrapped_angle(h.hit_direction * (PI / 180.0f) - h.yaw);
        if (diff < 0) h.controls |= CTRL_TURN_LEFT;
        if (diff > 0) h.controls |= CTRL_TURN_RIGHT;
        if (std::fabs(diff) < 0.034906577f) h.hit_direction = -180;
    }

    // The 1-in-10 draw comes first and is made every frame, empty magazine or not.
    int slot = h.slot & 1;
    bool upkeep = game::rand() % 10 == 1;
    if (upkeep && h.rounds[slot] == 0) {
        // With spare rounds it reloads in 4 draws of 5. In the fifth it switches if the other
        // weapon has ammo, and otherwise does nothing this frame.
        if (h.spare[slot] == 0 || game::rand() % 5 > 3) {
            if (other_slot_has_ammo(h))
                h.controls |= CTRL_SWITCH;
            else if (h.rounds[slot] == 0 && h.spare[slot] == 0 && current_weapon(h) != WEAPON_CASE)
                h.controls |= CTRL_DROP;
        } else {
            h.controls |= CTRL_RELOAD;
        }
    }
    look_down_when_unarmed(h);

    // Looks harder than on patrol: at level 3, 4 * 4 + 4 = 20 tries against 16, before the
    // difficulty adjusts them.
    sight_scan(h, s, skill_of(h).scan_count * 4 + 4, 1.1344638f, 0.69813156f, 42.0f, 1.5f,
               0.69813156f, 0.43633223f, 8.0f, 4.0f);

    if (game::rand() % 3 == 0) {
        p = current_point(h);
        if (p >= 0 && point_file.points[p].param1 == POINT_FOLLOW) {
            int f = followed_human(p);
            if (f >= 0 && horizontal_distance(h, actor_pools.humans[f].x, actor_pools.humans[f].z) > 2.5f)
                s.state = AI_PATROL;
        }
    }
    // Calm is counted only while there is no hit direction to turn to. From a count of 60 the
    // alert may end by a one-in-50 draw, and at 160 it ends for certain.
    if (h.hit_direction == -180) {
        s.alert_time += 1;
        if (s.alert_time > 59 && game::rand() % 50 == 0) s.state = AI_PATROL;
        if (s.alert_time > 159) s.state = AI_PATROL;
    }
}

}  // namespace ai

void update_ai(AiUpdate pass) {
    // Target and post keep their old values: the target is set anew with an attack state, and the
    // post is read only while return_time is above 0.
    if (pass == AI_RESET) {
        for (AiSlot& s : ai_pool.ai) {
            s.state = AI_PATROL;
            s.wait = 0;
            s.alert_time = 0;
            s.return_time = 0;
        }
        return;
    }
    ai::noise_slots_used = MAX_NOISES;
    while (ai::noise_slots_used > 0 && shot.noises[ai::noise_slots_used - 1].source == 0)
        --ai::noise_slots_used;
    for (int i = 0; i < MAX_HUMANS; ++i) {
        Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD || i == mission_state.player_index || h.ai_level == 0)
            continue;
        AiSlot& s = ai_pool.ai[i];
        // These are single commands, so they are dropped each frame and pressed again by whichever
        // step still wants them.
        h.controls &= ~(CTRL_JUMP | CTRL_RELOAD | CTRL_SWITCH | CTRL_DROP | CTRL_FIRE_MODE);
        // A semi-automatic fires once per press: the AI lets go of its trigger every frame and
        // presses it again on each frame it means to fire.
        if (weapon_spec_of(ai::current_weapon(h)).semi_auto) release_trigger(h);
        // The states' release lists leave walk out, so it runs out here, one frame in three.
        if (game::rand() % 3 == 0) h.controls &= ~CTRL_WALK;

        // When a call sets a new state, that state's function first runs on the next frame. An
        // unknown value falls back to patrol.
        switch (s.state) {
        case AI_PATROL: ai::patrol(i); break;
        case AI_ALERT: ai::alert(i); break;
        case AI_ATTACK_NEAR: ai::attack_near(i); break;
        case AI_ATTACK_FAR: ai::attack_far(i); break;
        default: s.state = AI_PATROL; break;
        }

        if (s.state != AI_ALERT) s.alert_time = 0;
        if (ai::current_weapon(h) == WEAPON_CASE) {
            h.controls &= ~CTRL_LOOK_UP;
            h.controls |= CTRL_LOOK_DOWN;
        }
        // Comes after the state function because it rewrites the controls chosen there.
        if (human_type_of(h.type).kind == KIND_ZOMBIE) ai::zombie_override(i);
        s.last_x = h.x;
        s.last_y = h.y;
        s.last_z = h.z;
    }
    clear_noise_events();
}

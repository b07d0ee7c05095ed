// The AI's two attack states and the zombie override.
#include <cmath>

#include "actors/actors.h"
#include "combat/ai_internal.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/difficulty.h"
#include "core/random.h"
#include "map/collision.h"
#include "map/points.h"

namespace ai {

// Steers humans that have picked a target, through the same control bits as patrol and alert.
// attack_near and attack_far share one course: check the target, release old keys, move, aim at a
// led point, see to the weapon, then test for a change of state. They trade places around a
// distance of 20, and a missing, dead or joined target leads to alert. Humans on an assault point
// stay with attack_near, which follows the path while shooting. zombie_override runs after the
// state function, replaces much of what it pressed and can also move the target.
static bool floor_below(const Human& h, float angle) {
    return point_in_blocks(h.x + 0.2f * std::sin(angle), h.y - 0.2f,
                           h.z + 0.2f * std::cos(angle)) == 1;
}

// Keeps a fighting human from stepping off a ledge.
static void ledge_check(Human& h) {
    const uint16_t moving = CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT;
    // A standing human is tested one frame in three, a moving one each frame, and a call looks
    // along one axis only.
    if (!(game::rand() % 3 == 0 || (h.controls & moving))) return;
    if ((game::rand() & 1) == 0) {
        // With no floor ahead, forward becomes back. The test behind comes second, so with no
        // floor on either side the human ends up going forward.
        if (!floor_below(h, h.yaw)) {
            h.controls &= ~CTRL_FORWARD;
            h.controls |= CTRL_BACK;
        }
        if (!floor_below(h, h.yaw + PI)) {
            h.controls &= ~CTRL_BACK;
            h.controls |= CTRL_FORWARD;
        }
    } else {
        if (!floor_below(h, h.yaw - 90 * DEG)) {
            h.controls &= ~CTRL_STRAFE_LEFT;
            h.controls |= CTRL_STRAFE_RIGHT;
        }
        if (!floor_below(h, h.yaw + 90 * DEG)) {
            h.controls &= ~CTRL_STRAFE_RIGHT;
            h.controls |= CTRL_STRAFE_LEFT;
        }
    }
}

// The target of an attack, or null when the slot holds no valid index.
static Human* target_of(const AiSlot& s) {
    return (s.target >= 0 && s.target < MAX_HUMANS) ? &actor_pools.humans[s.target] : nullptr;
}

static float tolerance(const Human& h, bool near) {
    int scope = weapon_spec_of(current_weapon(h)).scope;
    // In degrees: 8 without a scope, 6 with scope 1 and 4 with scope 2 near, and half of that far.
    // A step of slack is 0.5 near and 0.2 far, so level 5 with scope 2 near gets 4 - 3 * 0.5 =
    // 2.5.
    float base = near ? (scope == 2 ? 0.069813155f : scope == 1 ? 0.104719736f : 0.13962631f)
                      : (scope == 2 ? 0.034906577f : scope == 1 ? 0.052359868f : 0.069813155f);
    float step = near ? 0.008726644f : 0.0034906578f;
    return base + skill_of(h).aim_slack * step;
}

static void weapon_upkeep(Human& h, bool near) {
    int slot = h.slot & 1;
    if (h.rounds[slot] != 0 || (game::rand() & 7) != 1) return;
    // Reloads 3 times in 4 near and 4 in 5 far. When the draw says no and the other weapon is
    // empty too, nothing happens until a later frame.
    bool reload = h.spare[slot] > 0 && (near ? (game::rand() & 3) <= 2 : game::rand() % 5 <= 3);
    if (reload) {
        h.controls |= CTRL_RELOAD;
    } else if (other_slot_has_ammo(h)) {
        h.controls |= CTRL_SWITCH;
    } else if (h.rounds[slot] == 0 && h.spare[slot] == 0) {
        h.controls |= CTRL_DROP;
    }
}

static void unarmed(Human& h, AiSlot& s, const Human& t) {
    if (current_weapon(h) != WEAPON_NONE || human_type_of(h.type).kind == KIND_ZOMBIE) return;
    // Two unarmed humans do not fight. Before an armed one, it stops going forward, looks up and
    // now and then steps back.
    if (t.weapon[t.slot & 1] == WEAPON_NONE) {
        s.state = AI_ALERT;
        h.controls &= ~CTRL_LOOK_UP;
        h.controls |= CTRL_LOOK_DOWN;
    } else {
        h.controls &= ~(CTRL_LOOK_DOWN | CTRL_FORWARD);
        h.controls |= CTRL_LOOK_UP;
        if (game::rand() % 80 == 1) h.controls |= CTRL_BACK;
    }
}

static void aim_and_fire(Human& h, float b, float e, int turn_odds_add, bool near) {
    const AiSkill& k = skill_of(h);
    // The press is left out one time in turn_odds + turn_odds_add: near, one in 2 at level 1 and
    // one in 6 at level 5.
    if (game::rand() % (k.turn_odds + turn_odds_add) != 0) turn_toward(h, b, 0.0f);
    if (game::rand() % (k.turn_odds + turn_odds_add) != 0) {
        if (e > 0) h.controls |= CTRL_LOOK_UP;
        if (e < 0) h.controls |= CTRL_LOOK_DOWN;
    }
    float tol = tolerance(h, near);
    if (near && point_action_is(h, POINT_ASSAULT)) tol *= 1.5f;
    int odds = near ? k.fire_odds : k.fire_odds + 1;
    const bool hostile = hostile_to_player(h);
    tol = difficulty_aim(hostile, tol);
    odds = difficulty_fire_odds(hostile, odds);
    // Both errors share one tolerance: at 4 degrees, errors of 2 and 1.5 pass, 2.5 and 2 do not.
    // The test for odds above 0 must stand before the modulo, which would otherwise divide by
    // zero.
    if (std::fabs(b) + std::fabs(e) < tol && odds > 0 && game::rand() % odds == 1)
        h.controls |= CTRL_FIRE;
}

static int resolve_fork(int point) {
    int p = point_link(point);
    if (p >= 0 && point_file.points[p].kind == POINT_PATH_FORK)
        return (game::rand() & 1) == 0 ? point_file.points[p].param1 : point_file.points[p].param2;
    return point;
}

void attack_near(int i) {
    Human& h = actor_pools.humans[i];
    AiSlot& s = ai_pool.ai[i];
    Human* tp = target_of(s);
    // A target that has come over to this human's side (a join event) is no longer fought.
    if (!tp || tp->team == h.team) {
        s.state = AI_ALERT;
        return;
    }
    Human& t = *tp;
    const float D = distance_3d(h, t);
    const bool assault = point_action_is(h, POINT_ASSAULT);

    if (assault) {
        // Fire may stay held during an assault, while look, turn and movement keys are worked out
        // afresh each frame from target and path.
        if (game::rand() % 6 == 0) h.controls &= ~CTRL_FIRE;
        h.controls &= ~(CTRL_LOOK_UP | CTRL_LOOK_DOWN | CTRL_TURN_LEFT | CTRL_TURN_RIGHT |
                        CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT);
    } else {
        release(h, CTRL_FIRE, 7);
        release(h, CTRL_FORWARD, 6);
        release(h, CTRL_BACK, 6);
        release(h, CTRL_STRAFE_LEFT, 7);
        release(h, CTRL_STRAFE_RIGHT, 7);
        release(h, CTRL_LOOK_UP, 5);
        release(h, CTRL_LOOK_DOWN, 5);
        release(h, CTRL_TURN_LEFT, 6);
        release(h, CTRL_TURN_RIGHT, 6);
        press(h, CTRL_FORWARD, 80);
        press(h, CTRL_BACK, 90);
        press(h, CTRL_STRAFE_LEFT, 70);
        press(h, CTRL_STRAFE_RIGHT, 70);
        if (D < 2.0f) {
            h.controls &= ~CTRL_FORWARD;
            press(h, CTRL_BACK, 70);
        }
        ledge_check(h);
    }

    float ax, ay, az;
    if (current_weapon(h) == WEAPON_GRENADE) {
        // Aims a throw higher with distance: 1.2 below the target at 10, level at 20, 1.2 above at
        // 30.
        ax = t.x, ay = t.y + (D - 20.0f) * 0.12f, az = t.z;
    } else {
        ax = t.x + 1.5f * t.vx, ay = t.y, az = t.z + 1.5f * t.vz;
    }
    float b = bearing_to(h, ax, az);
    float e = elevation_to(h, ax, ay, az, 0.0f);
    aim_and_fire(h, b, e, 1, true);
    weapon_upkeep(h, true);
    if (current_weapon(h) == WEAPON_GLOCK18_SEMI) h.controls |= CTRL_FIRE_MODE;
    if (current_weapon(h) == WEAPON_GRENADE && game::rand() % 100 == 0 && other_slot_has_ammo(h))
        h.controls |= CTRL_SWITCH;
    unarmed(h, s, t);

    if (assault) {
        int p = current_point(h);
        if (p >= 0) {
            const Point& P = point_file.points[p];
            // path_point does not run in this state, so the next point is taken here. The two
            // resolve_fork calls pass through up to two forks in a row.
            if (horizontal_distance(h, P.x, P.z) <= 0.5f) {
                h.ai_point = P.param2;
                s.wait = 0;
                h.ai_point = static_cast<int16_t>(resolve_fork(h.ai_point));
                h.ai_point = static_cast<int16_t>(resolve_fork(h.ai_point));
            } else {
                // The body turns to the target while the legs head for the point: forward up to
                // 56.25 degrees off, back from 123.75, sideways from 33.75 to 146.25. At 45
                // degrees right it presses forward and strafe right, at 90 strafe right alone.
                float pb = bearing_to(h, P.x, P.z);
                float a = std::fabs(pb);
                if (a <= 0.9817475f) h.controls |= CTRL_FORWARD;
                if (a >= 2.1598444f) h.controls |= CTRL_BACK;
                if (pb >= -2.5525436f && pb <= -0.5890485f) h.controls |= CTRL_STRAFE_LEFT;
                if (pb >= 0.5890485f && pb <= 2.5525436f) h.controls |= CTRL_STRAFE_RIGHT;
            }
        }
        // Looks along the velocity, not the yaw, for a low obstacle to jump, since the legs may go
        // sideways here.
        if ((game::rand() & 7) == 0) {
            auto blocked = [&](float height) {
                return segment_blocked(Vec3{h.x, h.y + height, h.z},
                                       Vec3{h.x + 8 * h.vx, h.y + height, h.z + 8 * h.vz}) == 1;
            };
            if ((blocked(1.0f) || blocked(0.32f)) && !blocked(1.3f)) h.controls |= CTRL_JUMP;
        }
        if (game::rand() % 300 == 1) s.state = AI_ALERT;
        // Target beyond 35 or over 65 degrees off: patrol carries on with the path. Returning here
        // keeps the tests below from setting alert instead.
        if (D > 35.0f || std::fabs(b) > 1.1344638f) {
            s.state = AI_PATROL;
            s.return_time = 0;
            return;
        }
    } else if (D > 20.0f) {
        s.state = AI_ATTACK_FAR;
    }
    if (t.state == HUMAN_FREE || t.state == HUMAN_DEAD) s.state = AI_ALERT;
    if (game::rand() % 40 == 1 && !line_of_sight(h, t)) s.state = AI_ALERT;
    if (game::rand() % 550 == 1) s.state = AI_ALERT;
}

void attack_far(int i) {
    Human& h = actor_pools.humans[i];
    AiSlot& s = ai_pool.ai[i];
    if (point_action_is(h, POINT_ASSAULT)) {
        s.state = AI_ATTACK_NEAR;
        return;
    }
    Human* tp = target_of(s);
    if (!tp || tp->team == h.team) {
        s.state = AI_ALERT;
        return;
    }
    const Human& t = *tp;
    const float D = distance_3d(h, t);

    release(h, CTRL_FIRE, 5);
    if ((game::rand() & 3) == 0) h.controls &= ~CTRL_FORWARD;
    if ((game::rand() & 3) == 0) h.controls &= ~CTRL_BACK;
    release(h, CTRL_STRAFE_LEFT, 5);
    release(h, CTRL_STRAFE_RIGHT, 5);
    release(h, CTRL_LOOK_UP, 3);
    release(h, CTRL_LOOK_DOWN, 3);
    release(h, CTRL_TURN_LEFT, 4);
    release(h, CTRL_TURN_RIGHT, 4);
    press(h, CTRL_FORWARD, 120);
    press(h, CTRL_BACK, 150);
    press(h, CTRL_STRAFE_LEFT, 130);
    press(h, CTRL_STRAFE_RIGHT, 130);
    ledge_check(h);

    float ax, ay, az;
    if (current_weapon(h) == WEAPON_GRENADE) {
        ax = t.x, ay = t.y + (D - 20.0f) * 0.4f, az = t.z;
    } else {
        // The lead grows with distance: 6 times the velocity at 50.
        ax = t.x + D * 0.12f * t.vx, ay = t.y, az = t.z + D * 0.12f * t.vz;
    }
    float b = bearing_to(h, ax, az);
    float e = elevation_to(h, ax, ay, az, 0.0f);
    aim_and_fire(h, b, e, 2, false);
    weapon_upkeep(h, false);
    if (current_weapon(h) == WEAPON_GLOCK18_FULL) h.controls |= CTRL_FIRE_MODE;
    if (current_weapon(h) == WEAPON_GRENADE && game::rand() % 66 == 0 && other_slot_has_ammo(h))
        h.controls |= CTRL_SWITCH;
    unarmed(h, s, t);

    // Three random looks for an enemy within 20 and in view, who then replaces the far target.
    for (int k = 0; k < 3; ++k) {
        int j = game::rand() % 96;
        if (!is_candidate(h, j)) continue;
        const Human& c = actor_pools.humans[j];
        float cb = bearing_to(h, c.x, c.z);
        float ce = wrapped_angle(angle_of(horizontal_distance(h, c.x, c.z), h.y - c.y) -
                                 (h.tilt + PI / 2));
        if (distance_3d(h, c) < 20.0f && std::fabs(cb) < 0.87266445f &&
            std::fabs(ce) < 0.4537855f && line_of_sight(h, c)) {
            s.state = AI_ATTACK_NEAR;
            s.target = static_cast<int8_t>(j);
            break;
        }
    }
    if (D < 20.0f) s.state = AI_ATTACK_NEAR;
    if (D > 62.0f) s.state = AI_ALERT;
    // Read again because the loop above may have chosen another target.
    const Human* now = target_of(s);
    if (!now || now->state == HUMAN_FREE || now->state == HUMAN_DEAD) s.state = AI_ALERT;
    if (game::rand() % 30 == 1 && now && !line_of_sight(h, *now)) s.state = AI_ALERT;
    if (game::rand() % 450 == 1) s.state = AI_ALERT;
}

void zombie_override(int i) {
    Human& h = actor_pools.humans[i];
    AiSlot& s = ai_pool.ai[i];
    // Fire is cleared each frame, so the only press left is the timed one at the end.
    h.controls &= ~(CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT | CTRL_FIRE);
    if (h.controls & CTRL_FORWARD) {
        h.controls &= ~CTRL_FORWARD;
        h.controls |= CTRL_WALK;
    }
    h.controls &= ~(CTRL_LOOK_UP | CTRL_LOOK_DOWN);
    if (s.state == AI_PATROL || s.state == AI_ALERT) {
        if (h.pitch < -1.082104f) h.controls |= CTRL_LOOK_UP;
        if (h.pitch > -1.0122907f) h.controls |= CTRL_LOOK_DOWN;
        return;
    }
    Human* tp = target_of(s);
    if (!tp) return;
    Human& t = *tp;
    h.controls &= ~(CTRL_TURN_LEFT | CTRL_TURN_RIGHT);
    if (h.pitch < -0.24434605f) h.controls |= CTRL_LOOK_UP;
    if (h.pitch > -0.17453289f) h.controls |= CTRL_LOOK_DOWN;

    float hd = horizontal_distance(h, t.x, t.z);
    static const float LEAD[4] = {0.13f, 0.1f, 0.17f, 0.05f};
    // The lead grows with distance up to 6.3. At 3.5 with a factor of 0.13, 100 * 0.13 = 13,
    // doubled below to 26 times the target's velocity.
    float l = std::fmin(hd * 28.571428f, 180.0f) * LEAD[(h.type & 0x7F) % 4];
    float b = bearing_to(h, t.x + 2 * l * t.vx, t.z + 2 * l * t.vz);
    if (b < 0 && game::rand() % 6 != 1) h.controls |= CTRL_TURN_LEFT;
    if (b > 0 && game::rand() % 6 != 1) h.controls |= CTRL_TURN_RIGHT;
    if (std::fabs(b) < 0.43633223f) {
        // It rushes only within 15 degrees, under 2.4 away and with fire_delay at 19 or less, just
        // before the next fire press. Otherwise it walks.
        if (std::fabs(b) >= 0.26179934f || hd >= 2.4f || h.fire_delay > 19) {
            h.controls |= CTRL_WALK;
        } else {
            h.controls &= ~CTRL_WALK;
            h.controls |= CTRL_FORWARD;
        }
    }
    // The closer the target, the wider the grip: at 0.4 away, 0.5 * 30 + 20 = 35 degrees.
    float reach = (0.9f - hd) * 30 * DEG + 20 * DEG;
    if (h.pitch > -20 * DEG && hd < 0.9f && std::fabs(h.y - t.y) < 1.0f &&
        std::fabs(bearing_to(h, t.x, t.z)) < reach) {
        // The grip takes away most of the target's speed, then adds at most 0.042 toward a spot
        // 0.5 in front of the zombie and shakes its view by up to 3 degrees.
        t.vx *= 0.1f;
        t.vz *= 0.1f;
        t.vy *= 0.8f;
        float vx = h.x + 0.5f * std::sin(h.yaw) - t.x, vz = h.z + 0.5f * std::cos(h.yaw) - t.z;
        float m = std::fmin(std::sqrt(vx * vx + vz * vz), 0.042f);
        float a = std::atan2(vx, vz);
        t.vx += m * std::sin(a);
        t.vz += m * std::cos(a);
        t.pitch += (game::rand() % 61 - 30) * 0.1f * DEG;
        t.yaw += (game::rand() % 61 - 30) * 0.1f * DEG;
    }
    // Counts only in the attack states, as the patrol and alert branch returns earlier. Set back
    // to 50, it gives one fire press in 50 such frames.
    h.fire_delay -= 1;
    if (h.fire_delay <= 0) {
        h.controls |= CTRL_FIRE;
        h.fire_delay = 50;
    }
}

}  // namespace ai

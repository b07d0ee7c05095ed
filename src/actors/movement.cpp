/*
 * Moves the humans by one frame, in slot order. update_humans lists who can be pushed, then sends
 * each living human through update_alive and each dying one through update_dying. A living one
 * turns, picks a gait, moves, pushes neighbours, is pushed out of blocks and falls or lands; a
 * move that went too far is undone, and only then are weapons handled and death noticed. These
 * steps share the velocity, move_spread and slide_timer, so their order matters. A dying body
 * topples until it comes to rest as dead.
 */
#include <cmath>
#include <initializer_list>

#include "actors/actors.h"
#include "core/feedback.h"
#include "shots/shots.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/difficulty.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/slots.h"
#include "core/vecmath.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "core/effects.h"

namespace {

constexpr float PITCH_LIMIT = 1.2217302f;      // 70 degrees
constexpr float STEEP_SLOPE = 0.8726645f;      // 50 degrees
constexpr float TIP_LIMIT = 2.356194f;         // 135 degrees

Vec3 forward(float a) { return {std::sin(a), 0.0f, std::cos(a)}; }

bool targetable(const Human& h) { return h.state != HUMAN_FREE && h.state != HUMAN_DEAD && h.state != HUMAN_DYING; }

bool inside(float x, float y, float z) { return point_in_blocks(x, y, z) != 0; }

// One row of the movement table.
struct Gait {
    uint8_t mode;
    int8_t step;
    int8_t spread;
    float speed;
    float angle;      // relative to the yaw
    float noise;      // 0 = silent
};

// First matching rule wins: walk, then forward (diagonals first), then back, then strafe.
bool pick_gait(uint16_t c, Gait* g) {
    const float q = PI / 4, h = PI / 2;
    // Walk wins over the direction bits: with it set the human goes straight ahead, silently,
    // whatever else is held.
    if (c & CTRL_WALK) {
        *g = {2, 1, 4, GAIT_SPEED_WALK, 0, 0};
    } else if (c & CTRL_FORWARD) {
        if (c & CTRL_STRAFE_LEFT)
            *g = {1, 4, 8, GAIT_SPEED_FORWARD_SIDE, -q, 4.0f};
        else if (c & CTRL_STRAFE_RIGHT)
            *g = {1, 4, 8, GAIT_SPEED_FORWARD_SIDE, q, 4.0f};
        else
            *g = {1, 4, 8, GAIT_SPEED_FORWARD, 0, 4.0f};
    } else if (c & CTRL_BACK) {
        // The speed is negative here, so the angles mirror the forward ones: back-left is the
        // reverse of forward-right, and the legs, which turn to this angle, keep facing ahead.
        if (c & CTRL_STRAFE_LEFT)
            *g = {1, -2, 6, -GAIT_SPEED_BACK, q, 3.0f};
        else if (c & CTRL_STRAFE_RIGHT)
            *g = {1, -2, 6, -GAIT_SPEED_BACK, -q, 3.0f};
        else
            *g = {1, -2, 6, -GAIT_SPEED_BACK, 0, 3.0f};
    } else if (c & CTRL_STRAFE_LEFT) {
        *g = {1, 3, 7, GAIT_SPEED_SIDE, -h, 3.5f};
    } else if (c & CTRL_STRAFE_RIGHT) {
        *g = {1, 3, 7, GAIT_SPEED_SIDE, h, 3.5f};
    } else {
        return false;
    }
    return true;
}

void move_legs(Human& h) {
    if (h.move_mode == 1) {
        // In a steady run, steps of 4 pass 6 every second update and strafing steps of 3 every
        // third; backward steps of -2 drop below 0 every fourth.
        if (h.anim_step > 6) {
            h.anim_frame += 1;
            if (h.anim_frame == 13) h.anim_frame = 1;
            h.anim_step = 0;
        } else if (h.anim_step < 0) {
            h.anim_frame -= 1;
            if (h.anim_frame == 0) h.anim_frame = 12;
            h.anim_step = 6;
        }
    } else if (h.move_mode == 2) {
        int s = h.anim_step;
        // Walking adds 1 an update, so the picture changes every third one: step 3 gives 13, step
        // 24 gives 20 and starts over.
        if (s >= 3 && s <= 24 && s % 3 == 0) h.anim_frame = static_cast<int8_t>(12 + s / 3);
        if (s == 24) h.anim_step = 0;
    } else {
        h.anim_frame = 0;
    }
}

}  // namespace

void separate_human(int index, const uint8_t* others, int count) {
    Human& h = actor_pools.humans[index];
    for (int k = 0; k < count; k++) {
        int j = others[k];
        if (j == index) continue;
        Human& o = actor_pools.humans[j];
        if (!targetable(o)) continue;
        float dx = h.x - o.x, dz = h.z - o.z;
        float dd = dx * dx + dz * dz;
        // The rounded square root is 0.5 or more exactly when dd is 0.25 or more.
        if (dd >= 0.25f) continue;
        float d = std::sqrt(dd);
        if (d >= 0.5f || std::fabs(h.y - o.y) >= 1.95f) continue;
        float p = 0.5f - d;
        Vec3 n{dx, 0.0f, dz};
        vec_normalize(&n);
        // The push goes into the velocities, not the positions, so the block collision still
        // checks the move it causes. At d = 0.3 the overlap is 0.2 and each human gets 0.09.
        float px = n.x * p * 0.45f, pz = n.z * p * 0.45f;
        h.vx += px;
        h.vz += pz;
        o.vx -= px;
        o.vz -= pz;
    }
}

namespace {

// Hit direction in whole degrees within (-180, 180] for a blow travelling along angle a.
int16_t degrees_of(float a) {
    wrap_angle(&a);
    int d = static_cast<int>(a * (180.0f / PI));
    // damage_flash_due reads -180 as no hit, so a blow from that side is stored as 180.
    if (d <= -180) d = 180;
    return static_cast<int16_t>(d);
}

void zombie_blow(int index) {
    Human& h = actor_pools.humans[index];
    Vec3 strike{h.x + 0.2f * std::sin(h.yaw), h.y + 1.85f, h.z + 0.2f * std::cos(h.yaw)};
    for (int j = 0; j < MAX_HUMANS; j++) {
        Human& t = actor_pools.humans[j];
        if (!targetable(t) || t.team == h.team) continue;
        float dx = strike.x - t.x, dz = strike.z - t.z;
        if (std::sqrt(dx * dx + dz * dz) >= 0.33f) continue;
        // The strike height must lie within the target's 2 units, so his feet may be less than
        // 0.15 below or 1.85 above the zombie's. There is no break: one blow hits every enemy in
        // reach.
        if (!(t.y < strike.y && strike.y < t.y + 2.0f)) continue;

        t.hit_points = static_cast<int16_t>(t.hit_points - difficulty_loss(j, 15 + game::rand() % 5));
        Vec3 m{(t.x + h.x) / 2, h.y + 1.85f, (h.z + t.z) / 2};
        // The particle draws happen only with effects on, so this setting changes the random
        // sequence for whatever draws next.
        if (config.effects != 0) {
            for (int k = 0; k < 3; k++) {
                // Drawn last argument first, as the particle call has always taken them.
                uint8_t life = static_cast<uint8_t>(15 + game::rand() % 11);
                float vz = (game::rand() % 21 - 10) * 0.005f;
                float vy = (game::rand() % 21 - 10) * 0.005f + 0.025f;
                float vx = (game::rand() % 21 - 10) * 0.005f;
                float size = 0.12f + (game::rand() % 5 - 2) * 0.03f;
                float angle = (game::rand() % 360) * DEG;
                spawn_particle(m.x, m.y, m.z, angle, size, 0, 255, vx, vy, vz, 0.0f, -0.009f,
                               0.01f, 0, -8, life, TEX_BLOOD);
            }
        }
        world_sound(m.x, m.y, m.z, SOUND_HUMAN_HIT, 65);
        add_noise_event(m.x, m.y, m.z, 4.0f, NOISE_NO_TEAM);
        t.hit_direction = degrees_of(h.yaw + PI);
    }
}

void collide_with_blocks(int index, float ox, float oy, float oz) {
    Human& h = actor_pools.humans[index];
    Vec3 d{h.x - ox, h.y - oy, h.z - oz};
    if (d.x == 0 && d.y == 0 && d.z == 0 && h.vy == 0) return;
    vec_normalize(&d);
    // Seven numbers for each human, 0 to 6, one per push_out_of_blocks call below; an eighth probe
    // would run into the next human's.
    int probe = index * 7;
    // The calls share the position through these pointers, so each one starts from what the call
    // before it corrected.
    float* px = &h.x;
    float* py = &h.y;
    float* pz = &h.z;

    if (push_out_of_blocks(h.x, h.y + 2.0f, h.z, px, py, pz, ox, oy, oz, probe + 0, 1) &&
        h.vy > 0)
        h.vy = 0;  // head bump
    push_out_of_blocks(h.x, h.y, h.z, px, py, pz, ox, oy, oz, probe + 2, 0);
    push_out_of_blocks(h.x + 0.28f * d.x, h.y + 1.0f, h.z + 0.28f * d.z, px, py, pz, ox, oy, oz,
                       probe + 3, 2);
    // These two swap the components without negating them: sideways only for axis moves.
    push_out_of_blocks(h.x + 0.28f * d.z, h.y + 1.0f, h.z + 0.28f * d.x, px, py, pz, ox, oy, oz,
                       probe + 4, 2);
    push_out_of_blocks(h.x - 0.28f * d.z, h.y + 1.0f, h.z - 0.28f * d.x, px, py, pz, ox, oy, oz,
                       probe + 5, 2);
    if (shell.extra_collision) {
        push_out_of_blocks(h.x, h.y + 0.9f, h.z, px, py, pz, ox, oy, oz, probe + 1, 2);
        push_out_of_blocks(h.x, h.y + 1.3f, h.z, px, py, pz, ox, oy, oz, probe + 6, 2);
    }

    if (h.y < -10.0f) h.hit_points = 0;  // fallen out of the map

    // Step up a low ledge in front, unless the ground underfoot is a steep slope.
    bool low = inside(h.x + 0.2f * d.x, h.y, h.z + 0.2f * d.z);
    // A ledge is low when a block fills the spot 0.2 ahead at foot height but not 0.32 above it.
    // It is climbed 0.04 a frame rather than at once.
    bool high = inside(h.x + 0.2f * d.x, h.y + 0.32f, h.z + 0.2f * d.z);
    if (low && !high && (std::fabs(h.vx) >= 0.02f || std::fabs(h.vz) >= 0.02f) &&
        actor_pools.slide_timer[index] <= 0) {
        // The slope is the arc cosine of the normal's y: 0 degrees for a floor, about 53 for y =
        // 0.6. No face within 0.12 underfoot also allows the step.
        int f = segment_first_face(Vec3{h.x, h.y, h.z}, Vec3{h.x, h.y - 0.12f, h.z}, nullptr);
        if (f == -1 || std::acos(loaded_map.face_normal[f].y) < STEEP_SLOPE) {
            h.y += 0.04f;
            h.vy *= 0.2f;
        }
    }

    if (segment_blocked(Vec3{h.x, h.y + 1.8f, h.z}, Vec3{h.x, h.y + 0.2f, h.z})) {
        h.x = ox;
        h.z = oz;
    }
    // A head inside a block is tolerated if the spot 11 frames ahead at the present velocity is
    // free; otherwise the whole move is undone, height included.
    if (inside(h.x, h.y + 1.94f, h.z) && inside(h.x + 11 * h.vx, h.y + 1.94f, h.z + 11 * h.vz)) {
        h.x = ox;
        h.y = oy;
        h.z = oz;
    }
}

bool grounded(int index) {
    const Human& h = actor_pools.humans[index];
    float y = h.y - 0.05f;
    // The player stands only if all four points of one ring, the narrow or the wide, are in a
    // block; for the others one of two points is enough.
    if (index == mission_state.player_index) {
        const float dirs[4] = {h.yaw, h.yaw + PI, h.yaw + PI / 2, h.yaw - PI / 2};
        for (float r : {0.015f, 0.05f}) {
            bool all = true;
            for (float a : dirs) {
                if (!inside(h.x + r * std::sin(a), y, h.z + r * std::cos(a))) {
                    all = false;
                    break;
                }
            }
            if (all) return true;
        }
        return false;
    }
    return inside(h.x, y, h.z) ||
           inside(h.x - 0.03f * std::sin(h.yaw), y, h.z - 0.03f * std::cos(h.yaw));
}

void on_ground(int index) {
    Human& h = actor_pools.humans[index];
    // Landing damage has to be worked out before vy is cleared. At -0.5 the loss is 0.12 * 375 =
    // 45 plus 0 to 4; at the fall limit of -0.7 it is 120 plus 0 to 4, both before
    // difficulty_loss.
    if (h.vy < -0.38f) {
        float loss = game::rand() % 5 + (-h.vy - 0.38f) * 375.0f;
        h.hit_points = static_cast<int16_t>(std::trunc(h.hit_points - difficulty_loss(index, loss)));
    }
    h.vy = 0;
    if ((h.controls & CTRL_JUMP) && actor_pools.slide_timer[index] <= 0) h.vy = 0.22f;

    const uint16_t moving = CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT |
                            CTRL_WALK;
    // Drawn on every call, even when the answer is not needed. An idle human's slope is tested
    // about one time in four, a moving or sliding one's each time.
    bool test = game::rand() % 4 == 0;
    if (!test && !(h.controls & moving) && actor_pools.slide_timer[index] <= 0) return;
    int f = segment_first_face(Vec3{h.x, h.y + 0.25f, h.z}, Vec3{h.x, h.y - 0.1f, h.z}, nullptr);
    if (f == -1) return;
    Vec3 n = loaded_map.face_normal[f];
    float s = std::acos(n.y);
    if (!(s >= STEEP_SLOPE)) return;
    // Too steep to stand on: slide down along the face.
    h.vx = n.x * 0.12f;
    h.vz = n.z * 0.12f;
    h.vy = -0.05f * std::sin(s);
    // Looks three frames ahead: if the slide would enter a block, it loses its downward part, and
    // if the level path is blocked too, it stops.
    if (inside(h.x + 3 * h.vx, h.y + 3 * h.vy, h.z + 3 * h.vz)) {
        h.vy = 0;
        if (inside(h.x + 3 * h.vx, h.y, h.z + 3 * h.vz)) h.vx = h.vz = 0;
    }
    // While this is above 0 the human can neither jump nor step up a ledge. Each steep face found
    // starts it again, and a slide also replaces the jump speed set above.
    actor_pools.slide_timer[index] = 8;
}

void apply_gravity(int index) {
    Human& h = actor_pools.humans[index];
    for (int step = 0; step < 3; step++) {
        // The fall is split so that the ground is tested after each third: at the limit of -0.7
        // the feet drop 0.231 between tests, not the whole 0.7.
        h.y += h.vy * 0.33f;
        if (grounded(index)) {
            on_ground(index);
            return;
        }
        h.vy -= 0.0066f;
        if (h.vy < -0.7f) h.vy = -0.7f;
        // Being in the air overrides the spread of the gait.
        h.move_spread = 22;
    }
}

// crowd: the humans this one may push apart from (update_humans).
void update_alive(int index, const uint8_t* crowd, int crowd_size) {
    Human& h = actor_pools.humans[index];
    const float ox = h.x, oy = h.y, oz = h.z, old_vy = h.vy;
    const uint16_t c = h.controls;
    // Built up afresh each frame by gait, air and low hit points, so it must be complete before
    // update_human_weapon runs.
    h.move_spread = 0;

    bool up = c & CTRL_LOOK_UP, down = c & CTRL_LOOK_DOWN;
    if (up != down)
        h.pitch_speed += up ? 0.013962631f : -0.013962631f;
    else
        h.pitch_speed = 0;
    bool left = c & CTRL_TURN_LEFT, right = c & CTRL_TURN_RIGHT;
    if (left != right)
        h.yaw_speed += right ? 0.013962631f : -0.013962631f;
    else
        h.yaw_speed = 0;
    // The speed is applied before it is damped. A held key adds 0.8 degrees a frame, so the turn
    // goes 0.8, then 1.44, and levels off at 4 degrees a frame.
    h.yaw += h.yaw_speed;
    h.pitch += h.pitch_speed;
    h.yaw_speed *= 0.8f;
    h.pitch_speed *= 0.8f;

    if (index == mission_state.player_index) {
        h.yaw -= viewer.mouse_dx * mission_state.look_scale * DEG;
        h.pitch += viewer.mouse_dy * mission_state.look_scale * DEG;
    }
    if (h.pitch > PITCH_LIMIT) h.pitch = PITCH_LIMIT;
    if (h.pitch < -PITCH_LIMIT) h.pitch = -PITCH_LIMIT;

    Gait g;
    float legs_target = h.yaw;
    if (pick_gait(c, &g)) {
        h.move_mode = g.mode;
        h.anim_step = static_cast<int8_t>(h.anim_step + g.step);
        h.move_spread = g.spread;
        if (g.noise > 0) add_noise_event(h.x, h.y, h.z, g.noise, static_cast<int8_t>(h.team + 1));
        Vec3 f = forward(h.yaw + g.angle);
        h.vx += g.speed * f.x;
        h.vz += g.speed * f.z;
        legs_target = h.yaw + g.angle;
    } else {
        h.move_mode = 0;
    }
    h.legs_yaw = 0.85f * h.legs_yaw + 0.15f * legs_target;

    move_legs(h);

    h.x += h.vx;
    h.z += h.vz;
    // Halving after the move sets the top speed at twice the gait's push: running forward adds
    // 0.07 and settles at 0.14 a frame.
    h.vx *= 0.5f;
    h.vz *= 0.5f;

    separate_human(index, crowd, crowd_size);
    if (human_type_of(h.type).kind == KIND_ZOMBIE && (c & CTRL_FIRE)) zombie_blow(index);

    collide_with_blocks(index, ox, oy, oz);
    if (actor_pools.slide_timer[index] > 0) actor_pools.slide_timer[index] -= 1;
    apply_gravity(index);

    // Undo a move that tunnelled or outran the human's own speed. The fall of the undone move
    // is undone with it: a human pushed back out of a corner frame after frame stays where he
    // is, and must not gather the speed of a fall he never makes (it killed him on landing).
    float tx = h.x - ox, ty = h.y - oy, tz = h.z - oz;
    float flat = std::sqrt(tx * tx + tz * tz);
    // Doubling undoes the halving above, which gives back the step this velocity accounts for;
    // pushes and slides since then are included.
    float allowed = std::sqrt(4 * h.vx * h.vx + 4 * h.vz * h.vz);
    if (std::sqrt(tx * tx + ty * ty + tz * tz) > 1.2f || flat - allowed > 0.1f) {
        h.x = ox;
        h.y = oy;
        h.z = oz;
        if (h.vy < old_vy) h.vy = old_vy;
    } else if (index == mission_state.player_index &&
               segment_blocked(Vec3{ox, oy + 1.7f, oz}, Vec3{h.x, h.y + 1.7f, h.z})) {
        h.x = ox;
        h.z = oz;
    }

    if (h.hit_points < 40) h.move_spread += 3;
    // Runs before the death check, so a human whose hit points are gone still gets this update.
    // Losses from elsewhere, such as a grenade, also turn into dying only here.
    update_human_weapon(index);
    if (h.hit_points <= 0) {
        h.state = HUMAN_DYING;
        h.state_timer = 0;
        drop_weapons_on_death(index);
    }
}

void robot_smoke(const Human& h) {
    for (int k = 0; k < 3; k++) {
        float vz = (game::rand() % 11 - 5) * 0.01f;
        float vy = (game::rand() % 5 - 2) * 0.01f + 0.01f;
        float vx = (game::rand() % 11 - 5) * 0.01f;
        float size = 2.0f + (game::rand() % 21 - 10) * 0.1f;
        float angle = (game::rand() % 360) * DEG;
        float z = h.z + (game::rand() % 11 - 5) * 0.01f;
        float x = h.x + (game::rand() % 11 - 5) * 0.01f;
        spawn_particle(x, h.y + 0.2f, z, angle, size, 0, 80, vx, vy, vz, 0.0f, 0.0f, 0.01f, 0,
                       -1, 80, TEX_SMOKE);
    }
}

// Topples the body about the feet. The sign of tilt is the side it falls to, positive being
// backwards; state_timer drives the speed of the fall, and move_spread, no longer needed for
// aiming, serves as a flag that the head struck a wall in the frame before. It is cleared on the
// first frame because the alive update may have left a spread in it.
void update_dying(Human& h) {
    h.legs_yaw = h.yaw;
    float rel = h.hit_direction * DEG - h.yaw;
    wrap_angle(&rel);

    if (h.tilt == 0) {
        // First frame: a blow from the front throws the body backwards.
        h.tilt += std::fabs(rel) < PI / 2 ? DEG : -DEG;
        h.move_spread = 0;
        h.vy *= 0.5f;
    } else if (h.move_spread != 0) {
        // Rebound off a wall.
        h.move_spread = 0;
        h.state_timer = 10;
        h.tilt += h.tilt > 0 ? -0.1570796f : 0.1570796f;
    } else {
        // Each frame adds state_timer times 0.75 degrees, so the fall speeds up: 1 degree on the
        // first frame, then 1.5 more, then 2.25 more.
        h.tilt += h.state_timer * (h.tilt > 0 ? 0.013089966f : -0.013089966f);
    }

    h.pitch += h.pitch > 0 ? 0.10471974f : -0.10471974f;
    if (h.pitch > 1.570796f) h.pitch = 1.570796f;
    if (h.pitch < -1.570796f) h.pitch = -1.570796f;

    bool on_floor;
    if (!inside(h.x, h.y - 0.05f, h.z)) {
        h.vy -= 0.01f;
        if (h.vy < -0.4f) h.vy = -0.4f;
        h.y += h.vy;
        on_floor = false;
    } else {
        h.vy = 0;
        on_floor = true;
    }

    float a = std::fabs(h.tilt);
    float lift = 0.05f + a * 0.000029088815f;
    float st = std::sin(h.tilt), ct = std::cos(h.tilt);
    float sy = std::sin(h.yaw), cy = std::cos(h.yaw);
    // The head is 2 units up the tilted body and the middle, tested below, 1 unit.
    bool head_in = inside(h.x - 2 * st * sy, h.y + 2 * ct - lift, h.z - 2 * st * cy);
    bool rest = false;
    if (head_in) {
        bool middle_in = inside(h.x - st * sy, h.y + ct - lift, h.z - st * cy);
        if (middle_in) {
            rest = true;
        } else if (!inside(h.x, h.y + 0.1f, h.z)) {
            // The head is in a block but the middle and feet are free. Up to level, the feet slide
            // away from the obstacle so the body can go on falling; past level, it rests if the
            // feet are on a floor and otherwise rebounds next frame.
            if (a <= PI / 2) {
                float s = h.tilt > 0 ? 0.18f : -0.18f;
                h.x += s * sy;
                h.z += s * cy;
            } else if (on_floor) {
                rest = true;
            } else {
                h.move_spread = 1;
            }
        }
    } else if (on_floor && h.move_spread == 0 && a > PI / 2) {
        // Past level with the head free, the body hangs over an edge, so the feet are drawn
        // towards the head until it slips off.
        float s = h.tilt > 0 ? -0.2f : 0.2f;
        h.x += s * sy;
        h.z += s * cy;
    }

    if (a > TIP_LIMIT) {
        h.tilt = h.tilt > 0 ? TIP_LIMIT : -TIP_LIMIT;
        // Cancels the step update_humans adds afterwards, so the timer stops growing while the
        // tilt is held at its limit.
        h.state_timer -= 1;
    }

    // A body that has fallen below the map never finds a floor to rest on, so depth and tilt end
    // the fall instead.
    if (rest || (h.y < -10.0f && a > PI / 2)) {
        h.pitch = h.pitch > 0 ? PI / 2 : -PI / 2;
        h.state = HUMAN_DEAD;
        h.state_timer = 0;
        if (human_type_of(h.type).kind == KIND_ROBOT) robot_smoke(h);
    }
}

}  // namespace

void update_humans() {
    // While the humans move nobody becomes targetable (dying is the only change of that), so
    // the slots targetable now hold every human a separation can still push this frame, in
    // slot order; one that dies on the way is skipped by the push itself.
    uint8_t crowd[MAX_HUMANS];
    int crowd_size = 0;
    for (int i = 0; i < MAX_HUMANS; i++)
        if (targetable(actor_pools.humans[i])) crowd[crowd_size++] = static_cast<uint8_t>(i);
    for (int i = 0; i < MAX_HUMANS; i++) {
        Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE) continue;
        latch_trigger(h);
        h.arm_pitch *= 0.5f;
        if (h.state == HUMAN_DYING)
            update_dying(h);
        else if (h.state != HUMAN_DEAD)
            update_alive(i, crowd, crowd_size);
        // Runs after the update, so a human who has just begun dying enters his first update_dying
        // with 1. The dead are counted too, and the 8-bit timer wraps after 255.
        h.state_timer += 1;
    }
}

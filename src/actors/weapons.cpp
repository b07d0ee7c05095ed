// Weapon handling of one alive human: drop, fire delay, fire, throw, reload, switch, fire
// mode and the spread clamp, in that order, once per frame; and the drop of both weapons when
// the human starts dying. Player and AI follow the same rules; only the scope rules look at
// whether the human is the player.
#include <cmath>

#include "actors/actors.h"
#include "core/feedback.h"
#include "shots/shots.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/effects.h"
#include "core/slots.h"

namespace {

constexpr float SPREAD_STEP = 0.0026179934f;  // 0.15 degrees

// Weapon id of the current slot; ids outside the table count as empty hands.
int weapon_in_hand(const Human& h) {
    int w = h.weapon[h.slot & 1];
    return (w >= 0 && w < WEAPON_COUNT) ? w : WEAPON_NONE;
}

float rand_angle() { return static_cast<float>(game::rand() % 360) * DEG; }

// One aiming error draw: a whole number of spread steps in [-s, s].
float spread_draw(const Human& h) {
    int s = h.spread + h.move_spread;
    if (s < 0) s = 0;
    return static_cast<float>(game::rand() % (2 * s + 1) - s) * SPREAD_STEP;
}

// A point given in hundredths of a unit in the weapon's frame (relative to the shoulder
// pivot), turned by the aim and the body lean; the result is relative to the feet.
Vec3 weapon_point(const Human& h, const int16_t offset[3]) {
    Vec3 m = {offset[0] * 0.01f, offset[1] * 0.01f, offset[2] * 0.01f};
    rotate_vec(&m, 0.0f, h.pitch, 0.0f);
    m.y += 1.6f;
    rotate_vec(&m, 0.0f, h.tilt, h.yaw);
    return m;
}

void muzzle_effects(const Human& h, const WeaponSpec& w, Vec3 m) {
    world_sound(m.x, m.y, m.z, w.shot_sound, static_cast<uint8_t>(w.shot_volume));
    float flash_size = w.power * 0.003f;
    uint8_t flash_alpha = 160;
    float noise = 12.0f;
    if (w.silenced) {
        flash_size = 0.06f;
        flash_alpha = 120;
        noise = 3.0f;
    }
    add_noise_event(m.x, m.y, m.z, noise, static_cast<int8_t>(h.team + 1));
    spawn_particle(m.x, m.y, m.z, rand_angle(), flash_size, 0, flash_alpha, 0, 0, 0, 0, 0, 0, 0,
                   0, 1, TEX_MUZZLE_FLASH);

    Vec3 a = {std::sin(h.yaw) * std::cos(h.pitch), std::sin(h.pitch),
              std::cos(h.yaw) * std::cos(h.pitch)};
    Vec3 v = a * 0.015f;
    spawn_particle(m.x, m.y, m.z, rand_angle(), w.power * 0.002f, 0, 120, v.x, v.y + 0.002f, v.z,
                   0, 0, 0.015f, 0, -12, 12, TEX_SMOKE);
    v = a * 0.045f;
    spawn_particle(m.x, m.y, m.z, rand_angle(), w.power * 0.0016f, 0, 120, v.x, v.y, v.z, 0, 0,
                   0.018f, 0, -14, 10, TEX_SMOKE);
}

void mark_player_bullet(int slot, uint8_t kind) {
    if (slot >= 0) shot.bullets[slot].stat_kind = kind;
}

void count_player_shot() { mission_state.stats.rounds_fired++; }

// Bullets of one trigger pull, from the eye point.
void fire_bullets(const Human& h, int weapon, const WeaponSpec& w, bool player) {
    float ex = h.x, ey = h.y + 1.9f, ez = h.z;
    int8_t speed = static_cast<int8_t>(w.speed);
    uint8_t power = static_cast<uint8_t>(w.power);
    int8_t pen = static_cast<int8_t>(w.penetrations);
    if (weapon != WEAPON_M1) {
        float e1 = spread_draw(h);
        float e2 = spread_draw(h);
        int b = spawn_bullet(ex, ey, ez, h.yaw + e2, h.pitch + e1, speed, 40, power, pen, h.team);
        if (player) {
            count_player_shot();
            mark_player_bullet(b, 1);
        }
        return;
    }

    // The shotgun: six pellets on a widening spiral around the aim point.
    uint8_t pellet = static_cast<uint8_t>(static_cast<int>(w.power * 0.26666668f));
    float e1 = spread_draw(h);
    float e2 = spread_draw(h);
    float r = static_cast<float>(game::rand() % 10) * 0.00017453288f;
    float f = rand_angle();
    int b = spawn_bullet(ex, ey, ez, h.yaw + e1 + r * std::cos(f), h.pitch + e2 + r * std::sin(f),
                         speed, 40, pellet, pen, h.team);
    if (player) {
        count_player_shot();
        mark_player_bullet(b, 2);
    }
    for (int k = 0; k < 5; k++) {
        r += 0.012217302f - k * 0.0013962631f;
        f += static_cast<float>(game::rand() % 80) * DEG + 1.3962631f;
        int8_t s = k < 2 ? speed : static_cast<int8_t>(speed - 1);
        b = spawn_bullet(ex, ey, ez, h.yaw + e1 + r * std::cos(f), h.pitch + e2 + r * std::sin(f),
                         s, 40, pellet, pen, h.team);
        if (player) mark_player_bullet(b, 2);
    }
}

void eject_shell(const Human& h, const WeaponSpec& w) {
    Vec3 e = weapon_point(h, w.eject_offset);
    float sz = (game::rand() % 41 - 20) * 0.001f;
    float sy = w.shell_up * 0.012f + (game::rand() % 41 - 20) * 0.001f;
    Vec3 s = {w.shell_side * 0.012f, sy, sz};
    rotate_vec(&s, 0.0f, h.tilt + h.pitch, h.yaw);
    float spin = static_cast<float>(game::rand() % 61 - 30) * DEG;
    float angle = rand_angle();
    spawn_particle(h.x + e.x, h.y + e.y, h.z + e.z, angle, w.power * 0.0006f, 0, 255, s.x + h.vx,
                   s.y, s.z + h.vz, spin, -0.015f, 0, 0, 0, 25, TEX_SHELL_CASE);
}

void recoil(Human& h, const WeaponSpec& w, bool player) {
    if (w.scope == 2) {
        h.pitch += (3.0f + (game::rand() % 13 - 6) * 0.1f) * DEG;
        h.yaw += (game::rand() % 13 - 6) * 0.0017453289f;
        h.arm_pitch = 0.06981317f;
    } else if (w.scope == 1 && mission_state.scope_on == 1 && player) {
        h.pitch += (1.6f + (game::rand() % 9 - 4) * 0.1f) * DEG;
        h.yaw += (game::rand() % 9 - 4) * 0.0017453289f;
        h.arm_pitch = w.spread_per_shot * 0.008726645f;
    } else {
        h.spread = static_cast<int8_t>(h.spread + w.spread_per_shot);
        h.arm_pitch = w.spread_per_shot * 0.008726645f;
    }
}

void fire(Human& h, int weapon, bool player) {
    const WeaponSpec& w = WEAPON_SPECS[weapon];
    // Without the scope a sniper rifle is fired from the hip.
    if (w.scope == 2 && mission_state.scope_on == 0 && player) h.spread = 20;
    int s = h.slot & 1;
    h.rounds[s]--;
    h.fire_delay = static_cast<int8_t>(w.fire_interval);

    Vec3 m = Vec3{h.x, h.y, h.z} + weapon_point(h, w.muzzle_offset);
    muzzle_effects(h, w, m);
    fire_bullets(h, weapon, w, player);
    eject_shell(h, w);
    recoil(h, w, player);
}

void throw_step(Human& h, bool player) {
    int s = h.slot & 1;
    if ((h.controls & CTRL_FIRE) && h.state == HUMAN_READY && h.rounds[s] != 0 && h.fire_delay == 0) {
        h.rounds[s]--;
        h.fire_delay = 35;
        float e1 = spread_draw(h);
        float e2 = spread_draw(h);
        int g = throw_grenade(h.x, h.y + 1.9f, h.z, h.yaw + e2, h.pitch + e1, 0.8f, 100, 1);
        if (player && g != -1) actor_pools.grenades[g].from_player = 1;
        h.arm_pitch = 0.34906578f;
        if (h.spare[s] == 0) h.weapon[s] = WEAPON_NONE;  // the last grenade has left the hand
    }
    // The next grenade is in hand at once: there is no reload for grenades.
    if (h.weapon[s] == WEAPON_GRENADE && h.rounds[s] == 0 && h.spare[s] != 0) {
        h.rounds[s] = 1;
        h.spare[s]--;
    }
}

void reload_steps(Human& h) {
    int s = h.slot & 1;
    if ((h.controls & CTRL_RELOAD) && weapon_in_hand(h) != WEAPON_NONE && h.state == HUMAN_READY &&
        h.spare[s] != 0) {
        h.state = HUMAN_RELOADING;
        h.state_timer = 0;
    }
    if (h.state != HUMAN_RELOADING) return;
    h.arm_pitch = -0.34906578f;
    const WeaponSpec& w = WEAPON_SPECS[weapon_in_hand(h)];
    if (h.state_timer >= w.reload_frames) {
        // What was left in the old magazine is thrown away with it.
        int magazine = w.magazine > 0 ? w.magazine : 0;
        if (h.spare[s] >= magazine) {
            h.rounds[s] = static_cast<uint8_t>(magazine);
            h.spare[s] = static_cast<uint8_t>(h.spare[s] - magazine);
        } else {
            h.rounds[s] = h.spare[s];
            h.spare[s] = 0;
        }
        h.state = HUMAN_READY;
        h.state_timer = 0;
    }
}

void switch_steps(Human& h, bool player) {
    if ((h.controls & CTRL_SWITCH) && h.state == HUMAN_READY) {
        h.state = HUMAN_SWITCHING;
        h.state_timer = 0;
        h.slot = static_cast<int8_t>(1 - (h.slot & 1));
        if (player) mission_state.scope_on = 0;
    }
    if (h.state != HUMAN_SWITCHING) return;
    h.arm_pitch = (2.0f * h.state_timer - 20.0f) * DEG;
    if (h.state_timer >= 10) {
        h.state = HUMAN_READY;
        h.state_timer = 0;
    }
}

}  // namespace

void latch_trigger(Human& h) {
    const bool held = (h.controls & CTRL_FIRE) != 0;
    const bool once_per_press = weapon_spec_of(h.weapon[h.slot & 1]).semi_auto != 0 ||
                                human_type_of(h.type).kind == KIND_ZOMBIE;
    if (held && once_per_press && h.fire_latch) h.controls &= ~CTRL_FIRE;
    h.fire_latch = held ? 1 : 0;
}

void release_trigger(Human& h) {
    h.controls &= ~CTRL_FIRE;
    h.fire_latch = 0;
}

void update_human_weapon(int index) {
    if (index < 0 || index >= MAX_HUMANS) return;
    Human& h = actor_pools.humans[index];
    bool player = index == mission_state.player_index;
    int s = h.slot & 1;

    // Drop.
    int weapon = weapon_in_hand(h);
    if ((h.controls & CTRL_DROP) && weapon != WEAPON_NONE && h.state == HUMAN_READY) {
        spawn_pickup(h.x + 0.5f * std::sin(h.yaw), h.y + 1.6f, h.z + 0.5f * std::cos(h.yaw),
                     h.yaw + PI, static_cast<uint8_t>(weapon), h.rounds[s], h.spare[s], h.yaw,
                     0.15f, 0.0f);
        h.weapon[s] = WEAPON_NONE;
        h.rounds[s] = 0;
        h.spare[s] = 0;
        weapon = WEAPON_NONE;
    }

    if (h.fire_delay > 0) h.fire_delay--;

    if ((h.controls & CTRL_FIRE) && weapon != WEAPON_NONE && weapon != WEAPON_GRENADE &&
        weapon != WEAPON_CASE && h.state == HUMAN_READY && h.rounds[s] != 0 && h.fire_delay == 0) {
        fire(h, weapon, player);
    }

    if (weapon == WEAPON_GRENADE) throw_step(h, player);

    reload_steps(h);
    switch_steps(h, player);

    // Fire mode: the GLOCK18 toggles between semi and full automatic in any alive state.
    if (h.controls & CTRL_FIRE_MODE) {
        int c = h.slot & 1;
        if (h.weapon[c] == WEAPON_GLOCK18_SEMI) {
            h.weapon[c] = WEAPON_GLOCK18_FULL;
        } else if (h.weapon[c] == WEAPON_GLOCK18_FULL) {
            h.weapon[c] = WEAPON_GLOCK18_SEMI;
        }
    }

    // Spread recovers by one step a frame, within the weapon's limits.
    const WeaponSpec& w = WEAPON_SPECS[weapon_in_hand(h)];
    int spread = h.spread - 1;
    if (spread < w.spread_min) spread = w.spread_min;
    if (spread > w.spread_max) spread = w.spread_max;
    h.spread = static_cast<int8_t>(spread);
}

void drop_weapons_on_death(int index) {
    if (index < 0 || index >= MAX_HUMANS) return;
    Human& h = actor_pools.humans[index];
    for (int s = 0; s < 2; s++) {
        // Both slots draw their throw, empty hands too: a pickup of weapon 0 stays a free
        // slot, so only the random values are spent.
        float vy = static_cast<float>(game::rand() % 20) * 0.01f;
        float speed = 0.03f + static_cast<float>(game::rand() % 10) * 0.01f;
        float direction = rand_angle();
        float angle = rand_angle();
        int w = h.weapon[s];
        if (w > WEAPON_NONE && w < WEAPON_COUNT)
            spawn_pickup(h.x, h.y + 1.6f, h.z, angle, static_cast<uint8_t>(w), h.rounds[s],
                         h.spare[s], direction, speed, vy);
        h.weapon[s] = WEAPON_NONE;
    }
}

// Bullets in flight and what they hit (the bullets and noises themselves: shots/shots.h).
//
// A bullet moves in sub-steps of 0.25 units, `speed` of them per frame. At every sub-step it is
// tested against the humans (three body bands), the articles and, when the frame's path
// crosses a block at all, the block interior. A final graze test catches faces thinner than a
// sub-step that the samples jumped over.
#include <cmath>

#include "actors/actors.h"
#include "core/feedback.h"
#include "combat/combat.h"
#include "shots/shots.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/difficulty.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/collision.h"
#include "core/vecmath.h"
#include "core/effects.h"

namespace {

constexpr float SUB_STEP = 0.25f;

// One body band of a human: where it is, what a hit there does.
struct Zone {
    float radius;          // horizontal reach from the human's axis
    float low, high;       // height above the feet, [low, high)
    int8_t spread;         // victim's aiming error after the hit
    float knock;           // knock-back = step (x, z) x knock
    uint8_t volume;        // hit sound volume
    float noise;           // noise radius
    // Power kept after passing through. Single precision on purpose: for every byte power the
    // truncated product is that of the decimal factor (90 x 0.7 keeps 63), which a double 0.7,
    // a little below 0.7, misses for 90, 170 and 180.
    float pass_factor;
    double droplet_factor; // droplet count = power x this
    float mist_growth;
    int decal_reach[2];    // decal test length in sub-steps: [stopped, passing]
    float decal_size;
    int decal_alpha;
    int16_t decal_fade;
};

constexpr float LEG_REACH = 0.26f;  // the widest band's radius

enum ZoneId { ZONE_LEG = 0, ZONE_BODY = 1, ZONE_HEAD = 2 };

const Zone ZONES[3] = {
    {  // ZONE_LEG
        .radius = LEG_REACH,
        .low = 0.0f,
        .high = 1.05f,
        .spread = 8,
        .knock = 0.7f,
        .volume = 65,
        .noise = 4.0f,
        .pass_factor = 0.7f,
        .droplet_factor = 0.049,
        .mist_growth = 0.03f,
        .decal_reach = {6, 8},
        .decal_size = 0.2f,
        .decal_alpha = 135,
        .decal_fade = 150,
    },
    {  // ZONE_BODY
        .radius = 0.24f,
        .low = 1.05f,
        .high = 1.75f,
        .spread = 10,
        .knock = 0.8f,
        .volume = 70,
        .noise = 5.0f,
        .pass_factor = 0.6f,
        .droplet_factor = 0.07,
        .mist_growth = 0.03f,
        .decal_reach = {7, 10},
        .decal_size = 0.25f,
        .decal_alpha = 140,
        .decal_fade = 160,
    },
    {  // ZONE_HEAD
        .radius = 0.15f,
        .low = 1.75f,
        .high = 2.04f,
        .spread = 15,
        .knock = 0.6f,
        .volume = 75,
        .noise = 6.0f,
        .pass_factor = 0.5f,
        .droplet_factor = 0.14,
        .mist_growth = 0.05f,
        .decal_reach = {8, 12},
        .decal_size = 0.3f,
        .decal_alpha = 145,
        .decal_fade = 170,
    },
};

int zone_damage(int zone, int power) {
    switch (zone) {
        case ZONE_LEG: {
            int r = game::rand() % 6;
            return r + static_cast<int>(power * 0.7f);
        }
        case ZONE_BODY: return power + (game::rand() & 7);
        default: return (game::rand() & 15) + 2 * power;
    }
}

float rand_angle() { return static_cast<float>(game::rand() % 360) * DEG; }

// Particle whose only random value is its angle.
void particle(Vec3 p, float size, uint8_t shade, uint8_t alpha, Vec3 v, float growth,
              int8_t alpha_change, uint8_t life, int8_t texture) {
    spawn_particle(p.x, p.y, p.z, rand_angle(), size, shade, alpha, v.x, v.y, v.z, 0.0f, 0.0f,
                   growth, 0, alpha_change, life, texture);
}

// Velocity (k sx, 0.01 + k sy, k sz): the drift of smoke thrown back along or ahead of a shot.
Vec3 drift(Vec3 step, float k) { return {k * step.x, 0.01f + k * step.y, k * step.z}; }

bool bullet_blood_decal(const Bullet& b, Vec3 pos, Vec3 step, const Zone& z) {
    if (!(b.power > 32 || game::rand() % 2 == 0)) return false;
    int reach = z.decal_reach[b.penetrations > 0 ? 1 : 0];
    Vec3 hit;
    int f = segment_first_face(pos, pos + step * static_cast<float>(reach), &hit);
    if (f < 0) return false;
    int alpha = (b.power >> 1) + z.decal_alpha;
    if (alpha > 255) alpha = 255;
    spawn_decal(hit - step * 0.04f, nullptr, loaded_map.face_normal[f], rand_angle(),
                z.decal_size + 0.006f * b.power, 0.0f, static_cast<uint8_t>(alpha), -1, TEX_BLOOD, -1,
                z.decal_fade);
    return true;
}

void hit_effects(const Bullet& b, Vec3 pos, Vec3 step, int zone, bool robot) {
    const Zone& z = ZONES[zone];
    if (!config.effects) {
        particle(pos, 0.3f, 20, 120, drift(step, -0.12f), 0.03f, -5, 24, TEX_SMOKE);
        return;
    }
    particle(pos, 0.15f, 0, 240, step * -0.1f, z.mist_growth, -12, 20, TEX_BLOOD);
    if (robot) return;
    int drops = static_cast<int>(b.power * z.droplet_factor);
    for (int i = 0; i < drops; i++) {
        // Arguments drawn last to first, as the game always has.
        uint8_t life = static_cast<uint8_t>(17 + game::rand() % 11);
        float vz = 0.01f * (game::rand() % 13 - 6);
        float vy = 0.03f + 0.01f * (game::rand() % 13 - 6);
        float vx = 0.01f * (game::rand() % 13 - 6);
        float size = 0.16f + 0.04f * (game::rand() % 5 - 2);
        float angle = rand_angle();
        spawn_particle(pos.x, pos.y, pos.z, angle, size, 0, 255, vx, vy, vz, 0.0f, -0.01f, 0.01f,
                       0, -5, life, TEX_BLOOD);
    }
    bullet_blood_decal(b, pos, step, z);
}

// Which band of human h the point lies in, or -1.
int zone_of(const Human& h, Vec3 pos) {
    float dx = pos.x - h.x, dz = pos.z - h.z;
    float d = std::sqrt(dx * dx + dz * dz);
    float dy = pos.y - h.y;
    for (int zone = 0; zone < 3; zone++) {
        const Zone& z = ZONES[zone];
        if (d < z.radius && dy >= z.low && dy < z.high) return zone;
    }
    return -1;
}

// Humans and articles that this frame's flight can reach at all, in slot order. Nothing moves
// while the bullets are updated, so the sub-steps need test only these.
struct Candidates {
    int humans[MAX_HUMANS];
    int human_count;
    int articles[MAX_ARTICLES];
    int article_count;
};

// Axis-aligned box around the frame's path; the margin covers the rounding of the repeated
// sub-step additions.
struct PathBox {
    Vec3 lo, hi;
    float margin;
    bool near(float x, float y0, float y1, float z, float reach) const {
        return x > lo.x - reach - margin && x < hi.x + reach + margin &&
               z > lo.z - reach - margin && z < hi.z + reach + margin &&
               y1 > lo.y - margin && y0 < hi.y + margin;
    }
};

void gather_candidates(Vec3 from, Vec3 to, int steps, Candidates* out) {
    PathBox box = {{std::fmin(from.x, to.x), std::fmin(from.y, to.y), std::fmin(from.z, to.z)},
                   {std::fmax(from.x, to.x), std::fmax(from.y, to.y), std::fmax(from.z, to.z)},
                   0.0f};
    // Each sub-step addition rounds by up to half a unit in the last place of the coordinate,
    // so far from the origin the sub-step points drift off the straight path: at 100000 units
    // by about 0.004 a step. Twice that bound per step, plus a small fixed amount.
    float extent = std::fmax(std::fmax(std::fabs(from.x), std::fabs(from.y)), std::fabs(from.z));
    extent = std::fmax(extent, std::fmax(std::fmax(std::fabs(to.x), std::fabs(to.y)),
                                         std::fabs(to.z)));
    box.margin = 0.01f + static_cast<float>(steps + 2) * 1.2e-7f * (extent + 1.0f);
    out->human_count = 0;
    for (int i = 0; i < MAX_HUMANS; i++) {
        const Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD || h.state == HUMAN_DYING) continue;
        if (box.near(h.x, h.y + ZONES[ZONE_LEG].low, h.y + ZONES[ZONE_HEAD].high, h.z, LEG_REACH))
            out->humans[out->human_count++] = i;
    }
    out->article_count = 0;
    for (int i = 0; i < MAX_ARTICLES; i++) {
        const Article& a = actor_pools.articles[i];
        if (a.hit_points <= 0 || a.type < 0 || a.type >= ARTICLE_TYPE_COUNT) continue;
        float r = ARTICLE_TYPES[a.type].size * 0.013f;
        if (r < 0) continue;
        if (box.near(a.x, a.y - r, a.y + r, a.z, r)) out->articles[out->article_count++] = i;
    }
}

// Human pass of one sub-step. Returns true when the bullet was stopped.
bool hit_humans(Bullet& b, Vec3 pos, Vec3 step, const Candidates& near) {
    for (int c = 0; c < near.human_count; c++) {
        int i = near.humans[c];
        Human& h = actor_pools.humans[i];
        // Nowhere near the widest band: skip the exact test.
        if (std::fabs(pos.x - h.x) >= LEG_REACH || std::fabs(pos.z - h.z) >= LEG_REACH) continue;
        if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD || h.state == HUMAN_DYING) continue;
        if (h.team == b.team || i == b.last_hit) continue;
        int zone = zone_of(h, pos);
        if (zone < 0) continue;
        const Zone& z = ZONES[zone];
        bool robot = human_type_of(h.type).kind == KIND_ROBOT;

        hit_effects(b, pos, step, zone, robot);

        int before = h.hit_points;
        h.hit_points = static_cast<int16_t>(h.hit_points - difficulty_loss(i, zone_damage(zone, b.power)));
        h.spread = z.spread;
        h.vx = step.x * z.knock;
        h.vz = step.z * z.knock;
        world_sound(pos.x, pos.y, pos.z, SOUND_HUMAN_HIT, z.volume);
        add_noise_event(pos.x, pos.y, pos.z, z.noise, NOISE_NO_TEAM);
        h.hit_direction = hit_direction_of(b.yaw + PI);

        if (b.stat_kind == 1) {
            mission_state.stats.rounds_on_target++;
            if (zone == ZONE_HEAD) mission_state.stats.headshots++;
        } else if (b.stat_kind == 2) {
            mission_state.stats.pellet_hits++;
            if (zone == ZONE_HEAD) mission_state.stats.pellet_headshots++;
        }
        if (b.stat_kind != 0 && before > 0 && h.hit_points <= 0) mission_state.stats.kills++;

        if (b.penetrations < 1 || robot) {
            b.life = 0;
            return true;
        }
        b.power = static_cast<uint8_t>(static_cast<int>(b.power * z.pass_factor));
        b.penetrations--;
        b.last_hit = static_cast<int8_t>(i);
        if (config.effects) particle(pos, 0.08f, 0, 240, step * 0.6f, 0.06f, -24, 10, TEX_BLOOD);
    }
    return false;
}

void hit_articles(Bullet& b, Vec3 pos, Vec3 step, const Candidates& near) {
    for (int c = 0; c < near.article_count; c++) {
        Article& a = actor_pools.articles[near.articles[c]];
        if (a.hit_points <= 0) continue;
        if (a.type < 0 || a.type >= ARTICLE_TYPE_COUNT) continue;
        const ArticleType& t = ARTICLE_TYPES[a.type];
        Vec3 d = Vec3{a.x, a.y, a.z} - pos;
        if (!(vec_length(d) <= t.size * 0.013f)) continue;
        particle(pos, 0.1f, 10, 160, drift(step, -0.12f), 0.01f, -12, 255, TEX_SMOKE);
        particle(pos, 0.1f, 10, 160, drift(step, 0.12f), 0.01f, -12, 255, TEX_SMOKE);
        int hp = a.hit_points - b.power / 4;
        if (hp <= 0) {
            a.hit_points = -25;
            world_sound(a.x, a.y, a.z, t.sound, 95);
        } else {
            a.hit_points = static_cast<int8_t>(hp);
            world_sound(a.x, a.y, a.z, t.sound, 90);
        }
        b.power = static_cast<uint8_t>(static_cast<int>(b.power * 0.7f));
    }
}

int impact_sound() { return game::rand() % 3 == 1 ? SOUND_IMPACT_2 : SOUND_IMPACT; }

// Flight and hits of one bullet for one frame.
void update_bullet(Bullet& b) {
    b.life--;
    if (game::rand() & 1) add_noise_event(b.x, b.y, b.z, 2.0f, NOISE_NO_TEAM);

    float cp = std::cos(b.pitch);
    Vec3 step = {SUB_STEP * cp * std::sin(b.yaw), SUB_STEP * std::sin(b.pitch),
                 SUB_STEP * cp * std::cos(b.yaw)};
    int steps = b.speed > 0 ? b.speed : 0;
    Vec3 pos = {b.x, b.y, b.z};
    Vec3 path = step * static_cast<float>(steps);
    bool blocked = steps > 0 && segment_blocked(pos, pos + path);
    bool wall_hit = false;
    Candidates near;
    near.human_count = near.article_count = 0;
    if (steps > 0) gather_candidates(pos, pos + path, steps, &near);

    int player_team = 0;
    bool has_player = mission_state.player_index >= 0 && mission_state.player_index < MAX_HUMANS;
    if (has_player) player_team = actor_pools.humans[mission_state.player_index].team;

    for (int s = 0; s < steps; s++) {
        pos = pos + step;
        b.x = pos.x;
        b.y = pos.y;
        b.z = pos.z;
        hit_humans(b, pos, step, near);
        if (b.life == 0) break;
        hit_articles(b, pos, step, near);

        if (blocked && point_in_blocks(pos.x, pos.y, pos.z)) {
            wall_hit = true;
            particle(pos, 0.15f, 20, 160, drift(step, -0.14f), 0.012f, -8, 20, TEX_SMOKE);
            world_sound(pos.x, pos.y, pos.z, impact_sound(), 80);
            add_noise_event(pos.x, pos.y, pos.z, 3.0f, NOISE_NO_TEAM);
            if (b.penetrations < 1) {
                b.life = 0;
                return;
            }
            b.power = static_cast<uint8_t>(static_cast<int>(b.power * 0.6));
            b.penetrations--;
            particle(pos, 0.15f, 20, 160, drift(step, 0.25f), 0.01f, -8, 20, TEX_SMOKE);
        }

        // Nobody hears a bullet whizz by while no human is the player (the demo missions).
        if (has_player && b.team != player_team) {
            Vec3 c = {mission_state.camera.x, mission_state.camera.y, mission_state.camera.z};
            if (vec_length(pos - c) < 1.2f) world_sound(pos.x, pos.y, pos.z, SOUND_WHIZ, 80);
        }
    }

    if (blocked && !wall_hit) {
        Vec3 hit;
        if (segment_first_face(pos - path, pos, &hit) >= 0) {
            particle(hit, 0.12f, 20, 150, drift(step, -0.1f), 0.01f, -9, 255, TEX_SMOKE);
            particle(hit, 0.12f, 20, 150, drift(step, 0.2f), 0.01f, -9, 255, TEX_SMOKE);
            world_sound(hit.x, hit.y, hit.z, impact_sound(), 75);
            double keep = b.penetrations >= 1 ? 0.75 : 0.55;
            b.power = static_cast<uint8_t>(static_cast<int>(b.power * keep));
        }
    }
}

}  // namespace

void update_bullets() {
    for (int i = 0; i < MAX_BULLETS; i++) {
        if (shot.bullets[i].life != 0) update_bullet(shot.bullets[i]);
    }
}

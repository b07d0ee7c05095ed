// Grenades: flight under gravity and drag, bounces off block faces that lose more speed the
// more head-on they are, and the explosion when the fuse runs out.
#include <cmath>

#include "actors/actors.h"
#include "core/feedback.h"
#include "shots/shots.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/difficulty.h"
#include "core/shell.h"
#include "core/random.h"
#include "core/slots.h"
#include "map/collision.h"
#include "core/vecmath.h"
#include "core/effects.h"

namespace {

// Both damage and push scale with what is left of this distance, 7.5 - d, so they fade to nothing
// at its edge.
constexpr float BLAST_RADIUS = 7.5f;

float rand_angle() { return static_cast<float>(game::rand() % 360) * DEG; }

// r % n - half, as a whole number.
int jitter(int n) { return game::rand() % n - n / 2; }

// The large smoke clouds of an explosion. The random values are drawn velocity z, y, x, then
// size, angle, and the position offsets z, y, x.
void smoke_cloud(Vec3 g, int pos_xz, int pos_y, int vel_xz, int vel_y, int size_range,
                 uint8_t alpha, float spin, float growth, uint8_t life) {
    // Each value is drawn in a statement of its own because C++ does not fix the order in which
    // call arguments are evaluated; drawn inside the call, the same random sequence could give
    // different clouds.
    float vz = jitter(vel_xz) * 0.01f;
    float vy = jitter(vel_y) * 0.01f + 0.01f;
    float vx = jitter(vel_xz) * 0.01f;
    float size = 3.0f + jitter(size_range) * 0.1f;
    float angle = rand_angle();
    float pz = jitter(pos_xz) * 0.01f;
    float py = jitter(pos_y) * 0.01f;
    float px = jitter(pos_xz) * 0.01f;
    spawn_particle(g.x + px, g.y + py, g.z + pz, angle, size, 0, alpha, vx, vy, vz, spin, 0,
                   growth, 0, -1, life, TEX_SMOKE);
}

void explosion_effects(Vec3 g) {
    spawn_particle(g.x, g.y, g.z, rand_angle(), 2.0f, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 2, TEX_MUZZLE_FLASH);
    spawn_particle(g.x, g.y, g.z, rand_angle(), 1.8f, 220, 150, 0, 0.01f, 0, 0, 0, 0.01f, 0, -3,
                   50, TEX_SMOKE);
    smoke_cloud(g, 7, 5, 5, 3, 11, 120, 0.0f, 0.015f, 120);
    smoke_cloud(g, 13, 11, 7, 5, 21, 100, DEG, 0.01f, 100);
    smoke_cloud(g, 13, 11, 7, 5, 21, 100, -DEG, 0.01f, 100);
    spawn_particle(g.x, g.y, g.z, rand_angle(), 3.0f, 0, 60, 0, 0, 0, 0, 0, 0.5f, 0, -10, 255,
                   TEX_SMOKE);
}

// Damage and push at one test point of a human (legs or chest). Returns true if it applied.
bool blast_point(int index, Vec3 g, Vec3 p, float damage_factor, float push_factor) {
    Human& h = actor_pools.humans[index];
    float d = vec_length(g - p);
    if (!(d < BLAST_RADIUS)) return false;
    // Legs and chest are tested apart, so a low wall can shield the legs while the chest still
    // takes its share.
    if (segment_blocked(g, p)) return false;
    float left = BLAST_RADIUS - d;
    // The factors are negative and the sign is turned back here, leaving a positive loss cut to
    // whole points. With d = 2.5, 5 are left: 56 points at the legs or 70 at the chest, before
    // difficulty_loss.
    int loss = -static_cast<int>(left * damage_factor);
    h.hit_points = static_cast<int16_t>(h.hit_points - difficulty_loss(index, loss));
    if (config.effects) {
        spawn_particle(p.x, p.y, p.z, rand_angle(), 0.2f, 0, 240, 0, 0, 0, 0, 0, 0.08f, 0, -20,
                       255, TEX_BLOOD);
    } else {
        spawn_particle(p.x, p.y, p.z, rand_angle(), 0.4f, 0, 120, 0, 0, 0, 0, 0, 0.03f, 0, -10,
                       255, TEX_SMOKE);
    }
    Vec3 u = g - p;
    vec_normalize(&u);
    float s = left * push_factor;
    h.vx -= s * u.x;
    h.vy -= s * u.y;
    h.vz -= s * u.z;
    h.hit_direction = hit_direction_of(angle_of(g.x - h.x, g.z - h.z));
    return true;
}

void explode(Grenade& gr) {
    Vec3 g = {gr.x, gr.y, gr.z};
    explosion_effects(g);

    for (int i = 0; i < MAX_HUMANS; i++) {
        Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD) continue;
        // Only a human above zero before both points were applied counts as a kill, so one already
        // dying is not counted again. The change to HUMAN_DYING is left to update_alive.
        int before = h.hit_points;
        blast_point(i, g, {h.x, h.y + 0.2f, h.z}, -11.333334f, 0.021333333f);
        blast_point(i, g, {h.x, h.y + 1.8f, h.z}, -14.000001f, 0.016f);
        if (gr.from_player == 1 && before > 0 && h.hit_points <= 0) mission_state.stats.kills++;
    }

    for (int i = 0; i < MAX_ARTICLES; i++) {
        Article& a = actor_pools.articles[i];
        if (a.hit_points <= 0 || a.type < 0 || a.type >= ARTICLE_TYPE_COUNT) continue;
        Vec3 p = {a.x, a.y, a.z};
        float d = vec_length(g - p);
        if (!(d < BLAST_RADIUS) || segment_blocked(g, p)) continue;
        spawn_particle(p.x, p.y, p.z, rand_angle(), 0.25f, 10, 180, 0, 0.01f, 0, 0, 0, 0.04f, 0,
                       -12, 255, TEX_SMOKE);
        world_sound(p.x, p.y, p.z, ARTICLE_TYPES[a.type].sound, 92);
        int hp = a.hit_points + static_cast<int>((BLAST_RADIUS - d) * -13.333334f);
        // Zero would mark the slot as free, so a destroyed article goes straight to -25. At d =
        // 4.5 the loss is 40.
        a.hit_points = hp <= 0 ? -25 : static_cast<int8_t>(hp);
    }

    world_sound(g.x, g.y, g.z, SOUND_EXPLOSION, 100);
    add_noise_event(g.x, g.y, g.z, 8.0f, NOISE_NO_TEAM);
    gr.active = 0;
}

void update_grenade(Grenade& gr) {
    Vec3 old = {gr.x, gr.y, gr.z};
    Vec3 v = {gr.vx, gr.vy, gr.vz};
    // The whole step is taken first and then tested; on a hit the grenade is put back where the
    // frame began, so a bounce frame changes the velocity only.
    Vec3 now = old + v;
    gr.x = now.x;
    gr.y = now.y;
    gr.z = now.z;

    int f = segment_first_face(old, now, nullptr);
    if (f >= 0) {
        if (vec_length(v) > 0.4f) world_sound(now.x, now.y, now.z, SOUND_GRENADE_BOUNCE, 85);
        gr.x = old.x;
        gr.y = old.y;
        gr.z = old.z;
        Vec3 n = loaded_map.face_normal[f];
        Vec3 dir = v;
        vec_normalize(&dir);
        // a runs from pi/2 (grazing) to pi (head-on), and 0.6366199 is 2/pi, which maps that span
        // to 0..1. Striking at 45 degrees, a = 3pi/4 and k = 0.7 - 0.5 * 0.4 = 0.5.
        float a = vec_angle(&n, &dir);
        // 0.7 of the speed is kept on a grazing hit, 0.3 on a head-on one.
        float k = 0.7f - (a - PI / 2) * 0.6366199f * 0.4f;
        // A half turn about the normal keeps the part along it and reverses the rest; multiplying
        // by -k swaps that round, which makes a mirror bounce. On a floor (0.2, -0.2, 0) becomes
        // (-0.2, -0.2, 0), then (0.1, 0.1, 0).
        rotate_about_axis(&v, n, PI);
        v = v * -k;
    }

    v.y -= 0.017f;
    gr.vx = v.x * 0.98f;
    gr.vy = v.y * 0.98f;
    gr.vz = v.z * 0.98f;

    // Counted down before the test, so a fuse of n explodes in the nth update; 0 wraps to 255 and
    // lasts 256 updates.
    gr.fuse--;
    if (gr.fuse == 0) explode(gr);
}

}  // namespace

// Takes the first free slot and returns its index, or -1 with nothing written when all are in use.
// from_player is cleared, so kills count only if it is set to 1 on the returned slot afterwards.
int throw_grenade(float x, float y, float z, float yaw, float pitch, float speed, uint8_t fuse,
                  uint8_t active) {
    for (int i = 0; i < MAX_GRENADES; i++) {
        Grenade& g = actor_pools.grenades[i];
        if (g.active != 0) continue;
        g.x = x;
        g.y = y;
        g.z = z;
        float cp = std::cos(pitch);
        g.vx = speed * std::sin(yaw) * cp;
        g.vy = speed * std::sin(pitch);
        g.vz = speed * std::cos(yaw) * cp;
        g.angle = yaw + PI;
        g.fuse = fuse;
        g.active = active;
        g.from_player = 0;
        return i;
    }
    return -1;
}

void update_grenades() {
    for (int i = 0; i < MAX_GRENADES; i++) {
        if (actor_pools.grenades[i].active != 0) update_grenade(actor_pools.grenades[i]);
    }
}

#include <cmath>

#include "actors/actors.h"
#include "core/constants.h"
#include "core/random.h"
#include "map/collision.h"

int spawn_pickup(float x, float y, float z, float angle, uint8_t weapon, uint8_t rounds,
                 uint8_t spare, float direction, float speed, float vy) {
    // Weapon ids come from point files too; an id past the table makes no pickup.
    if (weapon >= WEAPON_COUNT) return -1;
    for (int i = 0; i < MAX_PICKUPS; i++) {
        WeaponPickup& p = actor_pools.pickups[i];
        if (p.weapon != WEAPON_NONE) continue;
        p.x = x;
        p.y = y;
        p.z = z;
        p.angle = angle;
        p.vx = std::sin(direction) * speed;
        p.vz = std::cos(direction) * speed;
        p.vy = vy;
        p.weapon = weapon;  // 0 leaves the slot free
        p.rounds = rounds;
        p.spare = spare;
        p.falling = 1;
        return i;
    }
    return -1;
}

// Two half-steps of a falling pickup; a horizontal step into a block is taken back, and the
// fall ends once the ground lies just below.
static void fall_pickup(WeaponPickup& p) {
    for (int half = 0; half < 2; half++) {
        p.y += 0.5f * p.vy;
        p.x += 0.5f * p.vx;
        p.z += 0.5f * p.vz;
        if (point_in_blocks(p.x, p.y, p.z)) {
            p.x -= 0.5f * p.vx;
            p.z -= 0.5f * p.vz;
        }
        if (point_in_blocks(p.x, p.y - 0.08f, p.z)) {
            p.falling = 0;
            return;
        }
        p.vy -= 0.015f;
        if (p.vy < -0.18f) p.vy = -0.18f;
        p.vx *= 0.98f;
        p.vz *= 0.98f;
    }
}

// Could take some pickup now: on its feet, the hand slot empty, not a zombie.
static bool may_take_pickups(const Human& h) {
    return h.state == HUMAN_READY && h.weapon[h.slot & 1] == WEAPON_NONE &&
           human_type_of(h.type).kind != KIND_ZOMBIE;
}

// The first human (lowest index) of the candidates who may take the pickup, or -1.
static int pickup_taker(const WeaponPickup& p, const int* candidates, int count) {
    for (int k = 0; k < count; k++) {
        int i = candidates[k];
        const Human& h = actor_pools.humans[i];
        if (h.state != HUMAN_READY) continue;
        if (h.weapon[h.slot & 1] != WEAPON_NONE) continue;
        float dx = p.x - h.x, dz = p.z - h.z;
        if (std::sqrt(dx * dx + dz * dz) >= 0.38f) continue;
        float dy = p.y - h.y;
        if (!(dy > -0.1f && dy < 2.0f)) continue;
        if (human_type_of(h.type).kind == KIND_ZOMBIE) continue;
        return i;
    }
    return -1;
}

void update_pickups() {
    // The humans who may take a pickup, in index order, gathered at the first live pickup.
    // Taking one only ever removes its taker from them (the hand is filled, the state becomes
    // Switching) and nothing else here changes a human, so every pickup still finds the same
    // first taker as a search over all humans would.
    int candidates[MAX_HUMANS];
    int count = -1;
    for (int i = 0; i < MAX_PICKUPS; i++) {
        WeaponPickup& p = actor_pools.pickups[i];
        if (p.weapon == WEAPON_NONE) continue;
        if (p.falling == 1) fall_pickup(p);
        if (count < 0) {
            count = 0;
            for (int j = 0; j < MAX_HUMANS; j++)
                if (may_take_pickups(actor_pools.humans[j])) candidates[count++] = j;
        }

        int taker = pickup_taker(p, candidates, count);
        if (taker < 0) continue;
        Human& h = actor_pools.humans[taker];
        int s = h.slot & 1;
        h.weapon[s] = static_cast<int8_t>(p.weapon);
        h.rounds[s] = p.rounds;
        h.spare[s] = p.spare;
        h.state = HUMAN_SWITCHING;
        h.state_timer = 0;
        p.weapon = WEAPON_NONE;
    }
}

int spawn_article(float x, float y, float z, float angle, int8_t type, int8_t drop) {
    // Article kinds come from point files; a kind past the table makes nothing.
    if (type < 0 || type >= ARTICLE_TYPE_COUNT) return -1;
    int index = -1;
    for (int i = 0; i < MAX_ARTICLES; i++) {
        if (actor_pools.articles[i].hit_points == 0) {
            index = i;
            break;
        }
    }
    if (index < 0) return -1;

    const ArticleType& kind = ARTICLE_TYPES[type];
    Article& a = actor_pools.articles[index];
    a.x = x;
    a.y = y;
    a.z = z;
    if (drop != 0) {
        Vec3 hit;
        if (segment_first_face(Vec3{x, y, z}, Vec3{x, y - 100.0f, z}, &hit) != -1) {
            a.x = hit.x;
            a.y = hit.y + kind.size * 0.01f;
            a.z = hit.z;
        }
    }
    a.tilt = 0;
    a.angle = angle;
    a.type = type;
    a.hit_points = kind.hit_points;  // the add-on row without a file stays 0: no article
    a.spin_tilt = static_cast<int8_t>(game::rand() % 41 - 20);
    a.spin_angle = static_cast<int8_t>(game::rand() % 21 - 10);
    a.vx = static_cast<int8_t>(game::rand() % 7 - 3);
    a.vy = static_cast<int8_t>(game::rand() % 3 + kind.jump);
    a.vz = static_cast<int8_t>(game::rand() % 7 - 3);
    return index;
}

void update_articles() {
    for (int i = 0; i < MAX_ARTICLES; i++) {
        Article& a = actor_pools.articles[i];
        if (a.hit_points >= 0) continue;
        a.x += a.vx * 0.01f;
        a.y += a.vy * 0.01f;
        a.z += a.vz * 0.01f;
        a.tilt += a.spin_tilt * DEG;
        a.angle += a.spin_angle * DEG;
        a.vy = static_cast<int8_t>(a.vy - 1);
        a.hit_points = static_cast<int8_t>(a.hit_points + 1);
    }
}

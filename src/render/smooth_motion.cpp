#include "render/smooth_motion.h"

#include <cmath>

#include "actors/actors.h"
#include "core/angles.h"
#include "core/effects.h"
#include "shots/shots.h"

namespace {

// Farther than a human walks, falls or is knocked back in one frame, or a camera follows
// him: a slot that moved more was put there (a respawn, a lift) and is not swept across.
constexpr float JUMP_DISTANCE = 2.5f;

// One slot of a pool in a snapshot: where it is drawn, what tells it from the next object
// to take the slot, and whether it is the object of the snapshot before.
struct ItemSlot {
    ItemPose pose;
    int key;      // 0: nothing drawn; else it changes when another object takes the slot
    bool joined;  // the same object as in the snapshot before
};

struct HumanSlot {
    HumanPose pose;
    bool live;
    bool joined;
};

struct Snapshot {
    Camera camera;
    bool camera_joined;
    int player_index;
    int first_person;
    int scene;
    HumanSlot humans[MAX_HUMANS];
    ItemSlot bullets[MAX_BULLETS];
    ItemSlot grenades[MAX_GRENADES];
    ItemSlot pickups[MAX_PICKUPS];
    ItemSlot articles[MAX_ARTICLES];
    ItemSlot particles[MAX_PARTICLES];
    float particle_looks[MAX_PARTICLES][3];  // size, shade, alpha
};

// The two last snapshots (older and newer swap their places at every step) and the picture
// being drawn between them.
struct SmoothState {
    Snapshot shots[2];
    int newer;        // index of the newer snapshot in shots
    bool taken;       // a snapshot exists (else every picture is the world's)
    bool afresh;      // the next snapshot joins nothing before it
    bool picture;     // between smooth_picture_begin and smooth_picture_end
    float fraction;
    PendingLook look;
    Camera camera;    // the camera of the picture being drawn
};
SmoothState smooth = {};

float distance_squared(float ax, float ay, float az, float bx, float by, float bz) {
    float dx = bx - ax, dy = by - ay, dz = bz - az;
    return dx * dx + dy * dy + dz * dz;
}

bool near(const ItemPose& a, const ItemPose& b) {
    return distance_squared(a.x, a.y, a.z, b.x, b.y, b.z) <= JUMP_DISTANCE * JUMP_DISTANCE;
}

// A slot continues the object of the snapshot before when it held one then, holds one now
// with the same key, and (for what walks, rolls or falls) has not jumped.
void join(ItemSlot* now, const ItemSlot& before, bool afresh, bool check_distance) {
    now->joined = !afresh && now->key != 0 && before.key == now->key &&
                  (!check_distance || near(before.pose, now->pose));
}

HumanPose pose_of(const Human& h) {
    return HumanPose{h.x, h.y, h.z, h.yaw, h.legs_yaw, h.pitch, h.arm_pitch, h.tilt, h.anim_frame};
}

ItemPose item_pose(float x, float y, float z, float turn, float tilt) {
    return ItemPose{x, y, z, turn, tilt};
}

ItemPose bullet_pose(const Bullet& b) { return item_pose(b.x, b.y, b.z, b.yaw, b.pitch); }
ItemPose grenade_pose(const Grenade& g) { return item_pose(g.x, g.y, g.z, g.angle, 0); }
ItemPose pickup_pose(const WeaponPickup& p) { return item_pose(p.x, p.y, p.z, p.angle, 0); }
ItemPose article_pose(const Article& a) { return item_pose(a.x, a.y, a.z, a.angle, a.tilt); }
ItemPose particle_pose(const Particle& p) { return item_pose(p.x, p.y, p.z, p.angle, 0); }

ItemPose mix_item(const ItemPose& a, const ItemPose& b, float t) {
    return ItemPose{mix_value(a.x, b.x, t), mix_value(a.y, b.y, t), mix_value(a.z, b.z, t),
                    mix_angle(a.turn, b.turn, t), mix_angle(a.tilt, b.tilt, t)};
}

const Snapshot& newer_shot() { return smooth.shots[smooth.newer]; }
const Snapshot& older_shot() { return smooth.shots[1 - smooth.newer]; }

// An item of a pool in the picture: between the snapshots when its slot joined them, else
// where the newer snapshot has it.
ItemPose drawn_item(const ItemSlot* newer, const ItemSlot* older, int index) {
    const ItemSlot& n = newer[index];
    if (!n.joined) return n.pose;
    return mix_item(older[index].pose, n.pose, smooth.fraction);
}

bool own_view(const Snapshot& s, int index) {
    return s.first_person == 1 && index == s.player_index;
}

}  // namespace

float mix_value(float a, float b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + (b - a) * t;
}

float mix_angle(float a, float b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    float d = std::remainder(b - a, 2.0f * PI);  // the short way round, within +-pi
    return a + d * t;
}

void smooth_snap() { smooth.afresh = true; }

void smooth_take_snapshot(int scene) {
    smooth.newer = 1 - smooth.newer;
    const Snapshot& before = older_shot();
    Snapshot& s = smooth.shots[smooth.newer];
    bool afresh = !smooth.taken || smooth.afresh || before.scene != scene ||
                  before.player_index != mission_state.player_index ||
                  before.first_person != mission_state.first_person;
    smooth.taken = true;
    smooth.afresh = false;

    s.scene = scene;
    s.player_index = mission_state.player_index;
    s.first_person = mission_state.first_person;
    s.camera = mission_state.camera;
    const Camera& c = before.camera;
    s.camera_joined = !afresh && distance_squared(c.x, c.y, c.z, s.camera.x, s.camera.y,
                                                  s.camera.z) <= JUMP_DISTANCE * JUMP_DISTANCE;

    for (int i = 0; i < MAX_HUMANS; i++) {
        const Human& h = actor_pools.humans[i];
        HumanSlot& n = s.humans[i];
        const HumanSlot& b = before.humans[i];
        n.pose = pose_of(h);
        n.live = h.state != HUMAN_FREE;
        n.joined = !afresh && n.live && b.live &&
                   distance_squared(b.pose.x, b.pose.y, b.pose.z, n.pose.x, n.pose.y,
                                    n.pose.z) <= JUMP_DISTANCE * JUMP_DISTANCE;
    }
    // Keys: a bullet's, grenade's and particle's life or fuse only runs down, so one that
    // grew is a new object; a pickup is known by its weapon, an article by its type.
    for (int i = 0; i < MAX_BULLETS; i++) {
        const Bullet& o = shot.bullets[i];
        ItemSlot& n = s.bullets[i];
        n.pose = bullet_pose(o);
        n.key = o.life;
        n.joined = !afresh && o.life != 0 && before.bullets[i].key > o.life;
    }
    for (int i = 0; i < MAX_GRENADES; i++) {
        const Grenade& o = actor_pools.grenades[i];
        ItemSlot& n = s.grenades[i];
        n.pose = grenade_pose(o);
        n.key = o.active ? o.fuse + 1 : 0;
        n.joined = !afresh && n.key != 0 && before.grenades[i].key >= n.key &&
                   near(before.grenades[i].pose, n.pose);
    }
    for (int i = 0; i < MAX_PICKUPS; i++) {
        const WeaponPickup& o = actor_pools.pickups[i];
        ItemSlot& n = s.pickups[i];
        n.pose = pickup_pose(o);
        n.key = o.weapon;
        join(&n, before.pickups[i], afresh, true);
    }
    for (int i = 0; i < MAX_ARTICLES; i++) {
        const Article& o = actor_pools.articles[i];
        ItemSlot& n = s.articles[i];
        n.pose = article_pose(o);
        n.key = o.hit_points == 0 ? 0 : o.type + 1;
        join(&n, before.articles[i], afresh, true);
    }
    for (int i = 0; i < MAX_PARTICLES; i++) {
        const Particle& o = effect_pools.particles[i];
        ItemSlot& n = s.particles[i];
        const ItemSlot& b = before.particles[i];
        n.pose = particle_pose(o);
        s.particle_looks[i][0] = o.size;
        s.particle_looks[i][1] = o.shade;
        s.particle_looks[i][2] = o.alpha;
        n.key = o.life == 0 ? 0 : (o.texture + 1) << 8 | o.life;
        // Same texture, and a life that ran down (or has no limit: 255 stays 255).
        n.joined = !afresh && n.key != 0 && b.key != 0 && (b.key >> 8) == (n.key >> 8) &&
                   ((b.key & 255) > o.life || o.life == 255);
    }
}

void smooth_picture_begin(float fraction, PendingLook look) {
    if (!smooth.taken) return;
    smooth.picture = true;
    smooth.fraction = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
    smooth.look = look;
    const Snapshot& n = newer_shot();
    const Snapshot& o = older_shot();
    Camera c = n.camera;
    if (n.camera_joined) {
        float t = smooth.fraction;
        c.x = mix_value(o.camera.x, n.camera.x, t);
        c.y = mix_value(o.camera.y, n.camera.y, t);
        c.z = mix_value(o.camera.z, n.camera.z, t);
        c.yaw = mix_angle(o.camera.yaw, n.camera.yaw, t);
        c.pitch = mix_angle(o.camera.pitch, n.camera.pitch, t);
        c.roll = mix_angle(o.camera.roll, n.camera.roll, t);
    }
    if (own_view(n, n.player_index)) {
        // The eye looks where the mouse has turned it by now.
        c.yaw = n.camera.yaw + look.yaw;
        c.pitch = n.camera.pitch + look.pitch;
    }
    smooth.camera = c;
}

void smooth_picture_end() { smooth.picture = false; }

bool smooth_picture_on() { return smooth.picture; }

const Camera& drawn_camera() { return smooth.picture ? smooth.camera : mission_state.camera; }

HumanPose drawn_human(int index) {
    if (!smooth.picture) return pose_of(actor_pools.humans[index]);
    const Snapshot& n = newer_shot();
    const HumanSlot& h = n.humans[index];
    HumanPose p = h.pose;
    if (h.joined) {
        const HumanPose& a = older_shot().humans[index].pose;
        const HumanPose& b = h.pose;
        float t = smooth.fraction;
        p.x = mix_value(a.x, b.x, t);
        p.y = mix_value(a.y, b.y, t);
        p.z = mix_value(a.z, b.z, t);
        p.yaw = mix_angle(a.yaw, b.yaw, t);
        p.legs_yaw = mix_angle(a.legs_yaw, b.legs_yaw, t);
        p.pitch = mix_angle(a.pitch, b.pitch, t);
        p.arm_pitch = mix_angle(a.arm_pitch, b.arm_pitch, t);
        p.tilt = mix_angle(a.tilt, b.tilt, t);
        // Leg frames are separate meshes (the in-between ones among them): the nearer.
        p.anim_frame = t < 0.5f ? a.anim_frame : b.anim_frame;
    }
    if (own_view(n, index)) {
        // Arms and weapon stay with the eye.
        p.yaw = h.pose.yaw + smooth.look.yaw;
        p.pitch = h.pose.pitch + smooth.look.pitch;
    }
    return p;
}

ItemPose drawn_bullet(int index) {
    if (!smooth.picture) return bullet_pose(shot.bullets[index]);
    return drawn_item(newer_shot().bullets, older_shot().bullets, index);
}

ItemPose drawn_grenade(int index) {
    if (!smooth.picture) return grenade_pose(actor_pools.grenades[index]);
    return drawn_item(newer_shot().grenades, older_shot().grenades, index);
}

ItemPose drawn_pickup(int index) {
    if (!smooth.picture) return pickup_pose(actor_pools.pickups[index]);
    return drawn_item(newer_shot().pickups, older_shot().pickups, index);
}

ItemPose drawn_article(int index) {
    if (!smooth.picture) return article_pose(actor_pools.articles[index]);
    return drawn_item(newer_shot().articles, older_shot().articles, index);
}

ParticlePose drawn_particle(int index) {
    if (!smooth.picture) {
        const Particle& p = effect_pools.particles[index];
        return ParticlePose{particle_pose(p), p.size, float(p.shade), float(p.alpha)};
    }
    const Snapshot& n = newer_shot();
    const Snapshot& o = older_shot();
    ParticlePose p{drawn_item(n.particles, o.particles, index), 0, 0, 0};
    const float* b = n.particle_looks[index];
    const float* a = n.particles[index].joined ? o.particle_looks[index] : b;
    p.size = mix_value(a[0], b[0], smooth.fraction);
    p.shade = mix_value(a[1], b[1], smooth.fraction);
    p.alpha = mix_value(a[2], b[2], smooth.fraction);
    return p;
}

#include "autoplay/autoplay.h"

#include <cmath>
#include <cstdlib>

#include "actors/actors.h"
#include "autoplay/blow.h"
#include "autoplay/body.h"
#include "autoplay/clearance.h"
#include "autoplay/exposure.h"
#include "autoplay/guard.h"
#include "autoplay/melee.h"
#include "autoplay/objective.h"
#include "autoplay/standoff.h"
#include "autoplay/stranded.h"
#include "autoplay/walk_graph.h"
#include "autoplay/watch.h"
#include "shots/shots.h"
#include "core/constants.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/collision.h"
#include "map/points.h"

namespace {

constexpr int REACTION_FRAMES = 7;      // about 200 ms from first sight to the first shot
constexpr int SIDESTEP_HEARD_FRAMES = 300;    // a noise heard this lately may still be someone there
constexpr float SIDESTEP_UNSEEN_RANGE = 16.0f;  // ground unseen this near may hold a gun on the step
constexpr int SIDESTEP_UNSEEN_MAX = 32;
constexpr float SIDESTEP_CAREFUL_RANGE = 30.0f;  // a fight nearer than this: the sidestep keeps to cover
constexpr int FORGET_FRAMES = 30;       // out of sight this long: the next sight is a new one
constexpr float SIGHT_RANGE = 75.0f;    // the far plane (80) less the fog
constexpr float REGION = 4.0f;          // exploration squares
constexpr int REPLAN_FRAMES = 45;
constexpr int REGION_TURNS = 6;  // turns to one place to look over before it is given up
constexpr float FALLEN_REACH = 3.0f;     // a fallen human's guns come to rest this near him
constexpr float EXPOSURE_COST = 2.0f;    // a step in the robot's sight costs this much more way
constexpr int ROBOT_ROUNDS = 80;          // rifle rounds wanted in hand before taking on the robot
constexpr float ZOMBIE_KEEP_AWAY = 4.0f;  // nearer than this a zombie is backed away from
constexpr int FIGHT_ON_FRAMES = 60;       // an enemy seen this lately holds the eyes
constexpr float SWAP_RANGE = 12.0f;       // an enemy this near leaves no time for a reload
constexpr float ZOMBIE_CLEAR = 8.0f;      // no gun is dropped or fetched with a zombie this near
// On guard, where one view takes in most of the ground the kept human can be shot from, the
// eyes stay on it and only glance at the rest in between.
constexpr float MAIN_SHARE = 0.6f;
constexpr int MAIN_DWELL = 30;
constexpr int GLANCE_DWELL = 12;
constexpr int ONTO_PICKUP_FRAMES = 60;    // stepping onto a weapon this long: out of reach
constexpr int SWEEP_QUIET_FRAMES = 1500;  // this long without an enemy in sight: swept
constexpr float BEYOND_TARGET = 30.0f;    // no shot with a human of the side this far behind

struct Memory {
    int seen_frame = -100000;  // last frame in sight
    int first_seen = -100000;  // first frame of the present sighting
    Vec3 at{};                 // where it was last seen
    Vec3 motion{};             // how far it moved a frame, from two sightings in a row
    int looked_for = -100000;  // last frame its last place was looked at and it was not there
    bool fell = false;         // seen to fall: its guns lie about where it was last seen
};

struct State {
    bool ready = false;
    int frame = 0;
    int last_mission_frames = 0;
    uint32_t rng = 1;
    Memory humans[MAX_HUMANS];
    uint8_t pickup_known[MAX_PICKUPS];  // 1 seen, 2 seen but out of reach
    int onto_pickup = -1, onto_frames = 0;  // the weapon stepped onto, and for how long
    int onto_last = -1000;                  // the last frame it was stepped onto
    uint8_t region_seen[MAX_REGIONS];
    uint8_t region_turns[MAX_REGIONS];  // times the exploring turned to the region from another
    int32_t region_node[MAX_REGIONS];
    int region_nx = 0, region_nz = 0;
    // The way being followed.
    int32_t path[WALK_MAX_PATH];
    int path_len = 0, path_pos = 0, path_goal = -1, planned_at = -1000;
    // Aim.
    int target = -1;
    float err_yaw = 0, err_pitch = 0;
    // Hurt, heard.
    int last_hp = 0;
    int hurt_frame = -100000;
    float threat_yaw = 0;
    int blow_turn_until = -1;  // turning toward a blow from outside the view
    Vec3 noise_at{};
    int noise_frame = -100000;
    int shot_frame = -100000;        // an enemy shot heard
    int heard_shot_frame = -100000;  // ... while unhurt: worth a look
    // Not getting on.
    Vec3 stuck_at{};
    int stuck_check = 0;
    int unstick_until = -1;
    uint16_t unstick_bits = 0;
    // Cover.
    int cover_node = -1;
    int cover_until = -1;
    int cover_checked = -1000;
    // Where to fight several from.
    int spot = -1;
    int spot_checked = -1000;
    // Strafing in a fight.
    int strafe_until = 0;
    uint16_t strafe_bit = CTRL_STRAFE_LEFT;
    uint16_t prev_controls = 0;
    int next_throw = 0;  // no grenade before this frame
    int scope_pressed = -100;
    // Looks over the shoulder.
    int glance_at = 20;  // the first a moment after the start: what lies about
    int glance_until = -1;
    float glance_yaw = 0, glance_back = 0;
    // Keeping a human alive: the post beside him and the ground watched from it in turn; once
    // he is seen shot, for a while a post that sees the side the shot came from.
    GuardPost guard;
    int watch = 0, watch_until = 0;
    bool watch_main = false;
    int kept = -1, kept_hp = 0;
    bool kept_shot = false;
    float kept_shot_from = 0;
    int kept_hit_frame = -100000;  // the kept human last seen or heard hit
    Vec3 kept_threat{};            // a point along the line his hit came from
    int turned_post_until = -1;
    int fired_frame = -100000;  // the last frame the trigger was pulled at an enemy
    // Stranded where the walk graph finds no way on.
    int stranded_frames = 0;
    int climb_node = -1, climb_until = -1, climb_turn = 0;
    WatchSpot watch_spot;       // open ground not seen lately, to glance at
    Vec3 last_feet{};           // where the feet were the frame before
    // Fighting the robot from afar: the spot chosen, when, and since when it is stood on.
    int standoff = -1, standoff_for = -1;
    int standoff_checked = -1000, standoff_since = -1;
    Vec3 standoff_enemy{};
    bool exposure_on = false;  // `exposure` holds the robot's sight lines from exposure_for
    Vec3 exposure_for{};
    int sweeps = 0;  // times every region was looked over
    int contact_frame = 0;  // the last frame an enemy was fought in sight or a blow was taken
};

State st;
// A human known of from memory is known to be down only once seen down: out of sight he may
// have died unseen, or not.
bool known_down(int i) { return st.humans[i].fell; }
float node_dist[WALK_MAX_NODES];
float node_avoid[WALK_MAX_NODES];
float exposure[WALK_MAX_NODES];   // the nodes the robot sees (standoff_exposure)
float path_cost[WALK_MAX_NODES];  // node_avoid and exposure together

uint32_t next_random() {
    st.rng ^= st.rng << 13;
    st.rng ^= st.rng >> 17;
    st.rng ^= st.rng << 5;
    return st.rng;
}
float random_between(float lo, float hi) { return lo + (hi - lo) * float(next_random() % 10001) / 10000.0f; }

float wrap(float a) { return std::remainder(a, 2.0f * PI); }
float yaw_to(Vec3 from, Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z); }
float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
float pitch_to(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, flat_distance(from, to)); }

bool alive(const Human& h) { return human_alive(h); }
Vec3 feet(const Human& h) { return {h.x, h.y, h.z}; }
Vec3 eye_of(const Human& h) { return {h.x, h.y + EYE, h.z}; }

Human* player() {
    int p = mission_state.player_index;
    return p >= 0 && p < MAX_HUMANS ? &actor_pools.humans[p] : nullptr;
}

// Half the original's view field, up and down (the player's own field setting widens only
// the drawing).
float half_view_y(const Human& p) {
    int scope = 0;
    if (mission_state.scope_on == 1 && mission_state.first_person == 1) {
        int s = weapon_spec_of(p.weapon[p.slot == 1 ? 1 : 0]).scope;
        scope = s == 1 || s == 2 ? s : 0;
    }
    return ORIGINAL_VIEW_Y_DEGREES[scope] * 0.5f * DEG;
}

// In the player's view: within the field of view of where he looks (4:3 wide) and not behind
// a wall.
bool in_view(const Human& p, Vec3 point) {
    Vec3 eye = eye_of(p);
    float d = vec_length(point - eye);
    if (d > SIGHT_RANGE) return false;
    float half_y = half_view_y(p), half_x = std::atan(std::tan(half_y) * 4.0f / 3.0f);
    if (std::fabs(wrap(yaw_to(eye, point) - p.yaw)) > half_x) return false;
    if (std::fabs(pitch_to(eye, point) - p.pitch) > half_y) return false;
    return !segment_blocked(eye, point);
}

int region_of(Vec3 at) {
    if (st.region_nx == 0) return -1;
    int i = int((at.x - walk.x0) / REGION), j = int((at.z - walk.z0) / REGION);
    int b = int((at.y + 2.0f) / 3.0f);
    if (i < 0 || j < 0 || i >= st.region_nx || j >= st.region_nz) return -1;
    b = b < 0 ? 0 : b >= REGION_BANDS ? REGION_BANDS - 1 : b;
    return (b * st.region_nz + j) * st.region_nx + i;
}

Vec3 node_place(int n) { return walk_node_point(n); }

const Human* watcher = nullptr;
bool watcher_sees(Vec3 at) { return in_view(*watcher, at); }

void mark_seen(int node) {
    int r = region_of(node_place(node));
    if (r >= 0) st.region_seen[r] = 1;
}

void begin_mission() {
    State fresh;
    fresh.rng = random_state.rand_state * 2654435761u + 12345u;
    if (fresh.rng == 0) fresh.rng = 1;
    st = fresh;
    for (uint8_t& k : st.pickup_known) k = 0;
    build_walk_graph();
    st.region_nx = std::min(32, int(walk.nx * walk.cell / REGION) + 1);
    st.region_nz = std::min(32, int(walk.nz * walk.cell / REGION) + 1);
    for (int r = 0; r < MAX_REGIONS; ++r) st.region_seen[r] = 0, st.region_turns[r] = 0, st.region_node[r] = -1;
    for (int n = 0; n < walk.node_count; ++n) {
        node_avoid[n] = 0;
        const WalkNode& w = walk.nodes[n];
        int r = region_of(Vec3{w.x, w.y, w.z});
        if (r < 0) continue;
        // The region's node nearest its centre stands for it.
        float cx = walk.x0 + (r % st.region_nx + 0.5f) * REGION;
        float cz = walk.z0 + ((r / st.region_nx) % st.region_nz + 0.5f) * REGION;
        int old = st.region_node[r];
        if (old < 0 || std::hypot(w.x - cx, w.z - cz) <
                           std::hypot(walk.nodes[old].x - cx, walk.nodes[old].z - cz))
            st.region_node[r] = n;
    }
    for (int r = 0; r < MAX_REGIONS; ++r)
        if (st.region_node[r] < 0) st.region_seen[r] = 1;
    watch_reset();
    const Human* p = player();
    st.last_hp = p ? p->hit_points : 0;
    st.ready = true;
}

// A weapon come to rest where a human was seen to fall: the guns he carried.
bool by_the_fallen(const WeaponPickup& k) {
    if (k.falling) return false;
    for (const Memory& m : st.humans)
        if (m.fell && flat_distance(m.at, Vec3{k.x, k.y, k.z}) < FALLEN_REACH && std::fabs(m.at.y - k.y) < 1.5f)
            return true;
    return false;
}

// What the player sees and hears this frame, into memory.
void perceive(const Human& p) {
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index) continue;
        if (!alive(h)) {
            // Seen down (or felt at the feet): his guns lie about where he fell.
            Memory& m = st.humans[i];
            if (!m.fell && h.state != HUMAN_FREE &&
                (flat_distance(feet(h), feet(p)) < 1.2f || in_view(p, Vec3{h.x, h.y + 0.3f, h.z}) ||
                 in_view(p, Vec3{h.x, h.y + CHEST, h.z}))) {
                m.fell = true;
                m.at = feet(h);
            }
            continue;
        }
        Vec3 chest{h.x, h.y + CHEST, h.z}, head{h.x, h.y + 1.85f, h.z};
        bool near = flat_distance(feet(h), feet(p)) < 1.2f;  // felt, whatever the view
        if (!near && !in_view(p, chest) && !in_view(p, head)) continue;
        Memory& m = st.humans[i];
        if (m.seen_frame < st.frame - FORGET_FRAMES) m.first_seen = st.frame;
        m.motion = m.seen_frame == st.frame - 1 ? feet(h) - m.at : Vec3{};
        m.seen_frame = st.frame;
        m.at = feet(h);
        m.fell = false;
    }
    // Noises of the other side that reach the player, as they reach the AI.
    for (const NoiseEvent& n : shot.noises) {
        if (n.source == 0 || n.source == NOISE_NO_TEAM || n.source == p.team + 1) continue;
        if (vec_length(Vec3{n.x, n.y, n.z} - feet(p)) > n.radius) continue;
        st.noise_at = Vec3{n.x, n.y, n.z};
        st.noise_frame = st.frame;
        if (n.radius >= 3.0f && n.radius != 4.0f) st.shot_frame = st.frame;  // a shot, not a step
    }
    if (p.hit_points < st.last_hp) {
        st.hurt_frame = st.frame;
        // The blow came from where the bullet's shove says: a hit throws the body along the
        // bullet's flight, faster than any gait moves it, so the shooter lies the other way
        // (as a person feels it, roughly). Without a shove worth the name (a blast, a blow),
        // from the last shot heard. One from outside the view is turned to.
        float from = 0;
        if (blow_came_from(p, &from)) {
            st.threat_yaw = wrap(from + random_between(-0.2f, 0.2f));
            float half_x = std::atan(std::tan(half_view_y(p)) * 4.0f / 3.0f);
            if (std::fabs(wrap(st.threat_yaw - p.yaw)) > half_x) st.blow_turn_until = st.frame + 30;
        } else if (st.frame - st.shot_frame < 20) {
            st.threat_yaw = yaw_to(feet(p), st.noise_at);
        }
    } else if (st.frame - st.shot_frame < 2 && st.frame - st.hurt_frame > 60) {
        st.threat_yaw = yaw_to(feet(p), st.noise_at);
        st.heard_shot_frame = st.frame;
    }
    st.last_hp = p.hit_points;
    // Weapons lying in sight.
    if (st.frame % 5 == 0)
        for (int i = 0; i < MAX_PICKUPS; ++i) {
            const WeaponPickup& k = actor_pools.pickups[i];
            if (k.weapon == WEAPON_NONE) {
                st.pickup_known[i] = 0;
                continue;
            }
            float d = vec_length(Vec3{k.x, k.y, k.z} - feet(p));
            // What lies at the player's feet he notices, in view or not.
            if (!st.pickup_known[i] &&
                (d < 2.5f || (d < 30.0f && in_view(p, Vec3{k.x, k.y + 0.15f, k.z})) || by_the_fallen(k)))
                st.pickup_known[i] = 1;
        }
    // The places looked over.
    int here = region_of(feet(p));
    if (here >= 0) st.region_seen[here] = 1;
    if (st.frame % 6 == 0)
        for (int r = 0; r < MAX_REGIONS; ++r) {
            if (st.region_seen[r]) continue;
            const WalkNode& w = walk.nodes[st.region_node[r]];
            Vec3 at{w.x, w.y + 1.0f, w.z};
            if (vec_length(at - eye_of(p)) < 14.0f && in_view(p, at)) st.region_seen[r] = 1;
        }
}

// Rounds left in a slot, the magazine in the gun and the spare ones.
int ammo_of(const Human& h, int s) { return h.rounds[s] + h.spare[s]; }
bool is_gun(int w) { return w != WEAPON_NONE && w != WEAPON_GRENADE && w != WEAPON_CASE && w > 0 && w < WEAPON_COUNT; }
bool usable_gun(const Human& h, int s) { return is_gun(h.weapon[s]) && ammo_of(h, s) > 0; }

// The slot holding grenades, or -1.
int grenade_slot(const Human& h) {
    for (int k = 0; k < 2; ++k)
        if (h.weapon[k] == WEAPON_GRENADE && h.rounds[k] + h.spare[k] > 0) return k;
    return -1;
}
// Where a grenade thrown from the eye along (yaw, pitch) comes down to the height `floor`, as
// the grenade flies (0.8 a frame, gravity 0.017 a frame, drag 0.98); false when its flight
// meets a block before it comes down, or the fuse would run out first.
bool grenade_lands(Vec3 eye, float yaw, float pitch, float floor, Vec3* at) {
    Vec3 g = eye;
    Vec3 v{0.8f * std::sin(yaw) * std::cos(pitch), 0.8f * std::sin(pitch),
           0.8f * std::cos(yaw) * std::cos(pitch)};
    for (int f = 0; f < 90; ++f) {
        Vec3 next = g + v;
        if (v.y < 0 && next.y <= floor) {
            *at = next;
            return true;
        }
        if (segment_blocked(g, next)) return false;
        g = next;
        v.y -= 0.017f;
        v = v * 0.98f;
    }
    return false;
}

// The pitch of a throw that lands within a step of `target`, or a value above 2 when none does.
float throw_pitch(Vec3 eye, Vec3 target) {
    float yaw = yaw_to(eye, target);
    float best = 9, best_miss = 1.2f;
    for (float pitch = -0.3f; pitch < 1.0f; pitch += 0.02f) {
        Vec3 at;
        if (!grenade_lands(eye, yaw, pitch, target.y + 0.2f, &at)) continue;
        float miss = flat_distance(at, target);
        if (miss < best_miss) best_miss = miss, best = pitch;
    }
    return best;
}

// ---- Ways -----------------------------------------------------------------------------------

// Plans a way to node `goal`; false when it cannot be reached.
bool plan_to(const Human& p, int goal) {
    int from = walk_node_at(feet(p));
    if (from < 0 || goal < 0) return false;
    const float* avoid = node_avoid;
    if (st.exposure_on) {
        // Out of the robot's sight line where another way will do.
        for (int n = 0; n < walk.node_count; ++n) path_cost[n] = node_avoid[n] + exposure[n];
        avoid = path_cost;
    }
    st.path_len = walk_find_path(from, goal, st.path, WALK_MAX_PATH, avoid);
    st.path_pos = 0;
    st.path_goal = goal;
    st.planned_at = st.frame;
    return st.path_len > 0;
}

int node_near(Vec3 at) { return walk_node_at(at); }

// Keeps a way to `goal` planned (again after a while, or when the goal changed).
bool way_to(const Human& p, int goal) {
    if (goal < 0) return false;
    if (goal != st.path_goal || st.frame - st.planned_at > REPLAN_FRAMES || st.path_len == 0)
        return plan_to(p, goal);
    return st.path_len > 0;
}

// The next point to head for along the way, and whether the step there needs a jump.
bool next_waypoint(const Human& p, Vec3* at, bool* jump) {
    if (st.path_len == 0) return false;
    while (st.path_pos < st.path_len - 1) {
        const WalkNode& w = walk.nodes[st.path[st.path_pos]];
        if (flat_distance(Vec3{w.x, w.y, w.z}, feet(p)) < 0.5f && std::fabs(w.y - p.y) < 1.0f)
            ++st.path_pos;
        else
            break;
    }
    // Skip ahead to the farthest node of this floor in a straight, open line.
    int pick = st.path_pos;
    for (int k = st.path_pos + 1; k < st.path_len && k < st.path_pos + 8; ++k) {
        const WalkNode& w = walk.nodes[st.path[k]];
        const WalkNode& prev = walk.nodes[st.path[k - 1]];
        if (std::fabs(w.y - prev.y) > 0.3f || std::fabs(w.y - p.y) > 0.4f) break;
        if (segment_blocked(Vec3{p.x, p.y + 0.5f, p.z}, Vec3{w.x, w.y + 0.5f, w.z}) ||
            segment_blocked(Vec3{p.x, p.y + 1.7f, p.z}, Vec3{w.x, w.y + 1.7f, w.z}))
            break;
        pick = k;
    }
    const WalkNode& w = walk.nodes[st.path[pick]];
    *at = Vec3{w.x, w.y, w.z};
    *jump = w.y > p.y + 0.3f && flat_distance(*at, feet(p)) < 1.0f;
    if (st.path_pos == st.path_len - 1 && flat_distance(*at, feet(p)) < 0.3f) return false;
    return true;
}

// The control bits that move the body toward world heading `heading` while it looks along
// `yaw`: the gait whose direction lies nearest.
uint16_t move_bits(float yaw, float heading) {
    static const uint16_t GAITS[8] = {
        CTRL_FORWARD,                        // 0
        CTRL_FORWARD | CTRL_STRAFE_RIGHT,    // +45
        CTRL_STRAFE_RIGHT,                   // +90
        CTRL_BACK | CTRL_STRAFE_RIGHT,       // +135
        CTRL_BACK,                           // 180
        CTRL_BACK | CTRL_STRAFE_LEFT,        // -135
        CTRL_STRAFE_LEFT,                    // -90
        CTRL_FORWARD | CTRL_STRAFE_LEFT,     // -45
    };
    float rel = wrap(heading - yaw);
    int k = int(std::lround(rel / (PI / 4)));
    return GAITS[(k + 8) & 7];
}

// Costs of the way from the player's node to every node.
bool distances_from(const Human& p) {
    int from = walk_node_at(feet(p));
    if (from < 0) return false;
    walk_distances(from, node_dist);
    return true;
}

// The nearest node that is out of sight of `threat` (an eye), within `range` of the way.
int cover_from(const Human& p, Vec3 threat, float range) {
    if (!distances_from(p)) return -1;
    int best = -1;
    float best_d = range;
    for (int n = 0; n < walk.node_count; ++n) {
        float d = node_dist[n];
        if (d < 0 || d >= best_d) continue;
        const WalkNode& w = walk.nodes[n];
        if (w.near_wall == 0 && d > 2.0f) continue;  // cover lies beside walls
        if (segment_blocked(Vec3{w.x, w.y + EYE, w.z}, threat) &&
            segment_blocked(Vec3{w.x, w.y + 1.2f, w.z}, threat)) {
            best = n;
            best_d = d;
        }
    }
    return best;
}

// The nearest region not looked over yet (all of them again once every one was).
int explore_node(const Human& p) {
    if (!distances_from(p)) return -1;
    for (int pass = 0; pass < 2; ++pass) {
        int best = -1;
        float best_d = 1e9f;
        for (int r = 0; r < MAX_REGIONS; ++r) {
            if (st.region_seen[r]) continue;
            int n = st.region_node[r];
            float d = node_dist[n];
            if (d < 0 || d >= best_d) continue;
            best = n;
            best_d = d;
        }
        if (best >= 0) return best;
        for (int r = 0; r < MAX_REGIONS; ++r) st.region_seen[r] = st.region_node[r] < 0, st.region_turns[r] = 0;
        ++st.sweeps;
        int here = region_of(feet(p));
        if (here >= 0) st.region_seen[here] = 1;
    }
    return -1;
}

// ---- Aim and fire ---------------------------------------------------------------------------

// A line of fire clear of every human on the player's side.
bool fire_line_clear(const Human& p, Vec3 to, const Objective& o) {
    Vec3 eye = eye_of(p);
    Vec3 d = to - eye;
    float len = vec_length(d);
    if (len < 1e-3f) return true;
    d = d * (1.0f / len);
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index || !alive(h) || (h.team != p.team && !o.spared[i])) continue;
        for (float hh : {0.5f, 1.2f, 1.8f}) {
            Vec3 c{h.x, h.y + hh, h.z};
            float t = vec_dot(c - eye, d);
            if (t < 0) continue;
            if (t <= len) {
                if (vec_length(eye + d * t - c) < 0.7f) return false;
            } else if (t < len + BEYOND_TARGET && !segment_blocked(eye, c)) {
                // Behind the target: a miss, or a round through him, flies on at him; the
                // farther, the wider the spread of the misses.
                if (vec_length(eye + d * t - c) < 0.7f + 0.02f * t) return false;
            }
        }
    }
    return true;
}

struct Aim {
    int8_t dx = 0, dy = 0;
    bool on_target = false;
};

// Look counts that turn the view toward `point` (with the aim's closing error) and whether
// the shot after them would go where it should.
Aim aim_at(const Human& p, Vec3 point, float tolerance) {
    Aim a;
    float scale = mission_state.look_scale * DEG;
    if (scale <= 0) return a;
    Vec3 eye = eye_of(p);
    float yaw = yaw_to(eye, point), pitch = pitch_to(eye, point);
    float want_yaw = yaw + st.err_yaw, want_pitch = pitch + st.err_pitch;
    float turn = wrap(want_yaw - p.yaw), lift = want_pitch - p.pitch;
    long dx = std::lround(-turn / scale), dy = std::lround(lift / scale);
    dx = dx > 127 ? 127 : dx < -127 ? -127 : dx;
    dy = dy > 127 ? 127 : dy < -127 ? -127 : dy;
    a.dx = int8_t(dx);
    a.dy = int8_t(dy);
    float after_yaw = p.yaw - a.dx * scale, after_pitch = p.pitch + a.dy * scale;
    a.on_target = std::fabs(wrap(yaw - after_yaw)) < tolerance && std::fabs(pitch - after_pitch) < tolerance * 1.5f;
    return a;
}

// Look counts that turn toward a heading and a pitch, at most `rate` radians a frame.
Aim look_toward(const Human& p, float yaw, float pitch, float rate) {
    Aim a;
    float scale = mission_state.look_scale * DEG;
    if (scale <= 0) return a;
    float turn = wrap(yaw - p.yaw), lift = pitch - p.pitch;
    turn = turn > rate ? rate : turn < -rate ? -rate : turn;
    lift = lift > rate ? rate : lift < -rate ? -rate : lift;
    long dx = std::lround(-turn / scale), dy = std::lround(lift / scale);
    a.dx = int8_t(dx > 127 ? 127 : dx < -127 ? -127 : dx);
    a.dy = int8_t(dy > 127 ? 127 : dy < -127 ? -127 : dy);
    return a;
}

// The enemy in sight to fight: the objective's target first, then the nearest.
int choose_target(const Human& p, const Objective& o) {
    int best = -1;
    float best_score = 1e9f;
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index || !alive(h) || h.team == p.team || o.spared[i]) continue;
        if (st.humans[i].seen_frame != st.frame) continue;
        float score = flat_distance(feet(h), feet(p));
        if (i == o.human && o.kind == OBJ_KILL) score -= 15.0f;
        if (score < best_score) best_score = score, best = i;
    }
    return best;
}

bool is_zombie(const Human& h) { return human_type_of(h.type).kind == KIND_ZOMBIE; }

constexpr float LURK_RANGE = 20.0f;  // an enemy out of view nearer than this is looked for
constexpr int STRANDED_FRAMES = 900;  // wanting to go on this long without a way: stranded
constexpr float CLIMB_REACH = 1.6f;   // an edge this much higher is jumped for

// An enemy seen a while ago, out of view now, that was near and stood where it could shoot
// the player: nearer than `nearer_than`, the nearest such. Once its place is back in view
// without it, it is left alone for a while.
int lurking_enemy(const Human& p, const Objective& o, float nearer_than) {
    int best = -1;
    float best_d = std::min(nearer_than, LURK_RANGE);
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index || known_down(i) || h.team == p.team || o.spared[i] || is_zombie(h)) continue;
        Memory& m = st.humans[i];
        int ago = st.frame - m.seen_frame;
        if (ago < 1 || ago > 600 || st.frame - m.looked_for < 150) continue;
        float d = flat_distance(m.at, feet(p));
        if (d >= best_d) continue;
        Vec3 chest = m.at + Vec3{0, CHEST, 0};
        if (in_view(p, chest)) {
            m.looked_for = st.frame;  // its place in sight, and nobody there
            continue;
        }
        if (segment_blocked(m.at + Vec3{0, EYE, 0}, eye_of(p))) continue;
        best = i;
        best_d = d;
    }
    return best;
}

// Zombies seen lately within `range` of the player (and near his floor): where they were last
// seen. They fight hand to hand, so only the near ones matter.
int zombies_near(const Human& p, const Objective& o, float range, Vec3* at) {
    int count = 0;
    for (int i = 0; i < MAX_HUMANS && count < MELEE_MAX_NEAR; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index || known_down(i) || h.team == p.team || o.spared[i] || !is_zombie(h)) continue;
        const Memory& m = st.humans[i];
        if (st.frame - m.seen_frame > 45) continue;
        if (flat_distance(m.at, feet(p)) > range || std::fabs(m.at.y - p.y) > 2.5f) continue;
        at[count++] = m.at;
    }
    return count;
}

// Shooting the robot from the stand-off spot: no shot comes back, so a shot that may miss is
// still worth its round once the spread is as small as the gun makes it.
bool at_standoff(int target) {
    if (target < 0 || target != st.standoff_for || st.standoff < 0) return false;
    const Human* p = player();
    Vec3 spot = node_place(st.standoff);
    return p && flat_distance(spot, feet(*p)) < 1.5f;
}

// Rounds left in a slot that holds an automatic gun (0 for a pistol or nothing).
int automatic_rounds(const Human& h, int s) {
    return is_gun(h.weapon[s]) && !weapon_spec_of(h.weapon[s]).semi_auto ? ammo_of(h, s) : 0;
}

bool is_robot(const Human& h) { return human_type_of(h.type).kind == KIND_ROBOT; }

// The robot lately known of (seen, and not found gone from where it was seen), or -1.
int heavy_enemy(const Human& p, const Objective& o) {
    int best = -1;
    float best_d = 1e9f;
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index || known_down(i) || h.team == p.team || o.spared[i] || !is_robot(h)) continue;
        if (st.humans[i].seen_frame <= -100000) continue;
        float d = flat_distance(st.humans[i].at, feet(p));
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

// A robot is fought from beyond the range it notices the player at: out of its sight line
// within that range, and from a spot that sees it from farther off when nothing else is to be
// done. Sets the goal (`*hold` off while on the way); true while on the spot, nothing in sight.
bool stand_off(const Human& p, const Objective& o, int target, bool fetching, int* goal, bool* hold) {
    int heavy = heavy_enemy(p, o);
    if (heavy < 0) {
        st.standoff = -1;
        st.exposure_on = false;
        return false;
    }
    Memory& m = st.humans[heavy];
    Vec3 enemy_eye = m.at + Vec3{0, EYE, 0};
    if (!st.exposure_on || flat_distance(st.exposure_for, m.at) > 2.0f) {
        standoff_exposure(enemy_eye, STANDOFF_NEAR, EXPOSURE_COST, exposure);
        st.exposure_on = true;
        st.exposure_for = m.at;
        st.planned_at = -1000;
    }
    bool in_sight = m.seen_frame == st.frame;
    // (A few units of slack against the spot's own range: no dithering at the edge.)
    bool exposed = standoff_exposed(enemy_eye, eye_of(p), STANDOFF_NEAR - 3.0f);
    // Another enemy at hand is fought where it stands, unless the robot has the player in view.
    if (target >= 0 && target != heavy && !(exposed && in_sight)) return false;
    if (!exposed && *hold) return false;  // shooting at it from afar already
    // Nothing to shoot it with: rounds first (out of its sight line).
    if (!exposed && (fetching || !(usable_gun(p, 0) || usable_gun(p, 1)))) return false;
    if (!exposed && *goal >= 0 && target != heavy) return false;
    if (heavy != st.standoff_for || flat_distance(m.at, st.standoff_enemy) > 2.0f ||
        st.frame - st.standoff_checked > 60) {
        st.standoff_for = heavy;
        st.standoff_enemy = m.at;
        st.standoff_checked = st.frame;
        int spot = distances_from(p) ? standoff_node(m.at, node_dist, STANDOFF_NEAR) : -1;
        if (spot != st.standoff) st.standoff_since = -1;
        st.standoff = spot;
    }
    if (st.standoff < 0) return false;
    Vec3 spot = node_place(st.standoff);
    bool there = flat_distance(spot, feet(p)) < 0.8f && std::fabs(spot.y - p.y) < 1.0f;
    if (!there) {
        *goal = st.standoff;
        *hold = false;
        return false;
    }
    if (target == heavy) {
        *hold = true;
        return false;
    }
    // On the spot and it is not seen where it was: it has gone elsewhere, look for it anew.
    if (st.standoff_since < 0) st.standoff_since = st.frame;
    if (st.frame - st.standoff_since > 90) {
        m.seen_frame = -100000;
        st.standoff = -1;
        return false;
    }
    *goal = -3;
    *hold = false;
    return true;
}

// The eyes of the enemies remembered about (seen lately, not far), but `besides`.
int known_threats(const Human& p, const Objective& o, int besides, Vec3* threats) {
    int count = 0;
    for (int i = 0; i < MAX_HUMANS && count < EXPOSURE_MAX_THREATS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (i == mission_state.player_index || i == besides || known_down(i) || h.team == p.team || o.spared[i]) continue;
        if (st.frame - st.humans[i].seen_frame > 600 || flat_distance(st.humans[i].at, feet(p)) > 50.0f) continue;
        threats[count++] = st.humans[i].at + Vec3{0, EYE, 0};
    }
    return count;
}

// Whether a sidestep to `step` comes out into the sight of an enemy other than the one fought,
// where the body now stands hidden from it: one remembered, one heard (a step or a shot)
// lately, or one that may stand on ground near that has not been in view lately.
bool sidestep_exposed(const Human& p, const Objective& o, int target, Vec3 step) {
    Vec3 threats[EXPOSURE_MAX_THREATS + 1 + SIDESTEP_UNSEEN_MAX];
    int count = known_threats(p, o, target, threats);
    if (st.frame - st.noise_frame < SIDESTEP_HEARD_FRAMES) threats[count++] = st.noise_at + Vec3{0, EYE, 0};
    count += watch_stale_points(st.frame, feet(p), SIDESTEP_UNSEEN_RANGE, st.region_node, MAX_REGIONS,
                                threats + count, SIDESTEP_UNSEEN_MAX);
    return step_opens_to(feet(p), step, threats, count);
}

// The shot's spread (steps of 0.15 degrees: the weapon's, and `moving` more for the gait of
// this frame) small enough for a body at that distance.
bool spread_allows(const Human& p, int moving, float distance) {
    float spread = (p.spread + moving) * 0.0026179934f;
    return distance < 6.0f || spread <= 0.30f / distance + 0.004f;
}

}  // namespace

void autoplay_reset() { st.ready = false; }

PlayerCommand autoplay_command() {
    PlayerCommand cmd{};
    Human* pp = player();
    if (!pp || !alive(*pp) || mission_state.mission_result != MISSION_RUNNING) {
        st.prev_controls = 0;
        return cmd;
    }
    if (mission_state.mission_frames < st.last_mission_frames) st.ready = false;
    st.last_mission_frames = mission_state.mission_frames;
    if (!st.ready) begin_mission();
    const Human& p = *pp;
    ++st.frame;
    perceive(p);
    Objective obj = read_objective(p);

    uint16_t c = 0;
    Aim look;
    bool looking = false;
    bool fire = false;
    bool steady = false;
    const int s = p.slot & 1;
    const int weapon = p.weapon[s];
    const WeaponSpec& held = weapon_spec_of(weapon);

    // ---- The fight --------------------------------------------------------------------------
    int target = choose_target(p, obj);
    // Hit from outside the view: turn to the shooter, once no enemy is in front. One in sight
    // is fought on: turning from him at the blow gives him free shots, while the shove's
    // heading is rough and the one who struck may be him after all (a shot from the side).
    if (st.frame < st.blow_turn_until && std::fabs(wrap(st.threat_yaw - p.yaw)) < 0.25f) st.blow_turn_until = -1;
    bool turning_to_blow = st.frame < st.blow_turn_until && target < 0;
    // An enemy known to be near and able to shoot, out of view: face it before a farther one.
    int lurker = -1;
    if (!turning_to_blow) {
        float nearer = target >= 0 ? flat_distance(feet(actor_pools.humans[target]), feet(p)) - 5.0f : 1e9f;
        lurker = lurking_enemy(p, obj, nearer);
        if (lurker >= 0) target = -1;
    }
    // The target to kill is marked on the map: where its post is open to the player, watch it.
    bool watch_mark = false;
    if (!turning_to_blow && lurker < 0 && target < 0 && obj.kind == OBJ_KILL && obj.human >= 0) {
        Vec3 mark = obj.at + Vec3{0, EYE, 0};
        float d = flat_distance(obj.at, feet(p));
        watch_mark = d > 3.0f && d < 45.0f && !segment_blocked(mark, eye_of(p));
    }
    if (target != st.target) {
        st.target = target;
        st.err_yaw = random_between(-0.10f, 0.10f);
        st.err_pitch = random_between(-0.05f, 0.05f);
    }
    st.err_yaw = st.err_yaw * 0.72f + random_between(-0.004f, 0.004f);
    st.err_pitch = st.err_pitch * 0.72f + random_between(-0.003f, 0.003f);
    if (target >= 0 || st.hurt_frame == st.frame) st.contact_frame = st.frame;
    float target_distance = 0;
    if (target >= 0) {
        const Human& t = actor_pools.humans[target];
        Vec3 point{t.x, t.y + CHEST, t.z};
        target_distance = vec_length(point - eye_of(p));
        if (target_distance < 8.0f) point.y = t.y + 1.8f;  // close: the head
        // A zombie soaks up body hits: the head, worth twice, wherever it can be aimed at.
        if (is_zombie(t) && target_distance < 20.0f) point.y = t.y + 1.9f;
        // Lead a moving target by the bullet's flight time (0.25 a sub-step, speed sub-steps).
        float bullet = std::max(1.0f, held.speed * 0.25f);
        point = point + st.humans[target].motion * (target_distance / bullet);
        float tolerance = std::max(0.012f, 0.20f / std::max(target_distance, 0.5f));
        look = aim_at(p, point, tolerance);
        looking = true;
        bool ready = st.frame - st.humans[target].first_seen >= REACTION_FRAMES;
        if (ready && look.on_target && is_gun(weapon) && p.rounds[s] > 0 &&
            (spread_allows(p, 0, target_distance) || (at_standoff(target) && p.spread <= held.spread_min)) &&
            fire_line_clear(p, point, obj)) {
            fire = true;
            // A sidestep widens the shot: stand still for it unless it is close.
            steady = !spread_allows(p, 7, target_distance);
        }
    } else if (turning_to_blow) {
        look = look_toward(p, st.threat_yaw, 0.0f, 0.35f);
        looking = true;
    } else if (watch_mark) {
        Vec3 at = obj.at + Vec3{0, CHEST, 0};
        look = look_toward(p, yaw_to(eye_of(p), at), pitch_to(eye_of(p), at), 0.35f);
        looking = true;
    } else if (lurker >= 0) {
        Vec3 at = st.humans[lurker].at + Vec3{0, CHEST, 0};
        look = look_toward(p, yaw_to(eye_of(p), at), pitch_to(eye_of(p), at), 0.35f);
        looking = true;
    } else if (obj.kind == OBJ_DESTROY && obj.article >= 0) {
        const Article& a = actor_pools.articles[obj.article];
        Vec3 point{a.x, a.y, a.z};
        if (a.hit_points > 0 && vec_length(point - eye_of(p)) < 25.0f && in_view(p, point) &&
            fire_line_clear(p, point, obj)) {
            look = aim_at(p, point, std::max(0.01f, 0.1f / vec_length(point - eye_of(p))));
            looking = true;
            if (look.on_target && is_gun(weapon) && p.rounds[s] > 0) fire = true;
        }
    }

    // A grenade where it pays: over the cover an enemy just went behind, far enough off that
    // the blast does not reach the player or a human of his side.
    bool throwing = false;
    int gslot = grenade_slot(p);
    if (target < 0 && gslot >= 0 && st.frame >= st.next_throw) {
        int best = -1;
        for (int i = 0; i < MAX_HUMANS; ++i) {
            const Human& h = actor_pools.humans[i];
            if (i == mission_state.player_index || known_down(i) || h.team == p.team || obj.spared[i]) continue;
            const Memory& m = st.humans[i];
            int ago = st.frame - m.seen_frame;
            float d = flat_distance(m.at, feet(p));
            if (ago < 10 || ago > 90 || d < 10.0f || d > 24.0f) continue;
            bool friend_near = false;
            for (int j = 0; j < MAX_HUMANS; ++j) {
                const Human& f = actor_pools.humans[j];
                if (j != mission_state.player_index && alive(f) && (f.team == p.team || obj.spared[j]) &&
                    vec_length(feet(f) - m.at) < 9.0f)
                    friend_near = true;
            }
            if (!friend_near) best = i;
        }
        if (best >= 0) {
            Vec3 at = st.humans[best].at;
            float pitch = throw_pitch(eye_of(p), at);
            if (pitch < 2) {
                throwing = true;
                if (s != gslot) {
                    if (p.state == HUMAN_READY) c |= CTRL_SWITCH;
                } else {
                    float yaw = yaw_to(eye_of(p), at);
                    look = look_toward(p, yaw, pitch, 0.3f);
                    looking = true;
                    if (p.state == HUMAN_READY && std::fabs(wrap(yaw - p.yaw)) < 0.02f &&
                        std::fabs(pitch - p.pitch) < 0.02f && p.fire_delay == 0) {
                        c |= CTRL_FIRE;
                        st.next_throw = st.frame + 150;
                    }
                }
            }
        }
    }

    // The human to keep alive seen hurt, or heard hurt close by (a hit's noise carries 4 at
    // the least): his blood flies back toward the shot, and one look shows which way.
    if (obj.kind == OBJ_DEFEND && obj.human >= 0) {
        const Human& k = actor_pools.humans[obj.human];
        Vec3 chest{k.x, k.y + CHEST, k.z};
        if (obj.human == st.kept && k.hit_points < st.kept_hp && k.hit_direction != -180 &&
            (in_view(p, chest) || vec_length(chest - eye_of(p)) < 4.0f)) {
            st.kept_shot = true;
            st.kept_shot_from = k.hit_direction * DEG;
            st.kept_hit_frame = st.frame;
            // Where the shot came from: somewhere along that line beyond him.
            st.kept_threat = chest + Vec3{std::sin(st.kept_shot_from) * 20.0f, 0, std::cos(st.kept_shot_from) * 20.0f};
        }
        st.kept = obj.human;
        st.kept_hp = k.hit_points;
    }

    // ---- Where to go ------------------------------------------------------------------------
    bool hurt = st.frame - st.hurt_frame < 25;
    Vec3 zombie_at[MELEE_MAX_NEAR];
    int zombie_count = zombies_near(p, obj, ZOMBIE_KEEP_AWAY, zombie_at);
    int goal = -1;
    bool hold = false;     // stand and fight
    if (target >= 0) {
        const Human& t = actor_pools.humans[target];
        // Close enough and in sight: stand and shoot, sidestepping when it gets hot; but an
        // enemy too far off to be shot at for a long while is walked toward.
        bool out_of_shot = target_distance > 25.0f && st.frame - st.fired_frame > 150 &&
                           st.frame - st.humans[target].first_seen > 150;
        if (target_distance < 80.0f && !out_of_shot) {
            hold = true;
        } else {
            goal = node_near(feet(t));
        }
    }
    // Cover when the fight goes badly: out of the threat's sight until reloaded and healed of
    // the moment (hit points do not come back, but the enemy's aim settles elsewhere).
    // (Not from a zombie at hand: it walks round any cover; distance is what keeps it off.)
    if (zombie_count == 0 &&
        ((hurt && p.hit_points < 80) || (target >= 0 && p.rounds[s] == 0 && ammo_of(p, s) > 0))) {
        if (st.frame - st.cover_checked > 30) {
            st.cover_checked = st.frame;
            // Hurt from a side well away from the enemy fought (a shooter out of view): the
            // cover is from where the blow came, not from the one in the sights.
            Vec3 blow_from = eye_of(p) + Vec3{std::sin(st.threat_yaw) * 8, 0, std::cos(st.threat_yaw) * 8};
            bool hit_from_aside = hurt && target >= 0 &&
                std::fabs(wrap(st.threat_yaw - yaw_to(feet(p), feet(actor_pools.humans[target])))) > 0.8f;
            Vec3 threat = target >= 0 && !hit_from_aside ? eye_of(actor_pools.humans[target]) : blow_from;
            st.cover_node = cover_from(p, threat, 10.0f);
            if (st.cover_node >= 0) st.cover_until = st.frame + 60;
        }
    }
    bool in_cover_move = st.cover_node >= 0 && st.frame < st.cover_until;
    if (in_cover_move) {
        goal = st.cover_node;
        hold = false;
    }
    // Fighting one of several: from a spot near that fewer of the others see (not on guard:
    // there the post comes first).
    if (hold && target >= 0 && zombie_count == 0 && obj.kind != OBJ_DEFEND) {
        if (st.frame - st.spot_checked >= 15) {
            st.spot_checked = st.frame;
            st.spot = -1;
            Vec3 threats[EXPOSURE_MAX_THREATS];
            int count = known_threats(p, obj, -1, threats);
            if (count >= 2 && distances_from(p))
                st.spot = choose_fight_spot(walk_node_at(feet(p)), node_dist, 4.0f,
                                            feet(actor_pools.humans[target]) + Vec3{0, CHEST, 0}, threats, count,
                                            target_distance > 20.0f ? EXPOSURE_CROWD_FAR : EXPOSURE_CROWD).node;
        }
        if (st.spot >= 0 && !steady) goal = st.spot;
    } else {
        st.spot = -1;
    }

    // A weapon to take: into an empty hand, or for a gun that has nothing left to fire.
    // In a fight only what lies a step or two away is taken, unless nothing is left to fire.
    int pickup = -1;
    bool for_robot = false;  // an automatic gun for the robot, in place of the lighter slot
    bool armed = usable_gun(p, 0) || usable_gun(p, 1);
    // With nothing left to fire, any known gun is worth the walk.
    float reach = !armed ? 1e9f : hold ? 4.0f : 18.0f;
    // A spot to fight from gives way to a weapon at hand: the empty hand drawn to take it
    // holds no gun to steady, and were the spot to win there the gun would be drawn again.
    bool spot_goal = st.spot >= 0 && goal == st.spot && !in_cover_move;
    if (goal < 0 || spot_goal) {
        // The case, once carried, fills its hand for good: nothing is dropped for a gun.
        bool carrying_case = p.weapon[0] == WEAPON_CASE || p.weapon[1] == WEAPON_CASE;
        bool need = !carrying_case && (!usable_gun(p, 0) || !usable_gun(p, 1));
        bool want_case = obj.kind == OBJ_CASE && !obj.carrying && !hold;
        // A robot that must fall (every enemy must) takes a rifle's rounds by the hundred: with
        // a pistol in hand, or a rifle nearly dry, a known automatic gun is fetched first, from
        // anywhere.
        int light = automatic_rounds(p, 0) <= automatic_rounds(p, 1) ? 0 : 1;
        bool arm_for_robot = obj.kind == OBJ_CLEAR && !need && !carrying_case && target < 0 && zombie_count == 0 &&
                             heavy_enemy(p, obj) >= 0 && automatic_rounds(p, 1 - light) < ROBOT_ROUNDS &&
                             automatic_rounds(p, light) < ROBOT_ROUNDS / 2;

        float best = 1e9f;
        for (int i = 0; i < MAX_PICKUPS; ++i) {
            const WeaponPickup& k = actor_pools.pickups[i];
            if (k.weapon == WEAPON_NONE || k.falling) continue;
            bool is_case = k.weapon == WEAPON_CASE;
            bool rifle = arm_for_robot && is_gun(k.weapon) && !weapon_spec_of(k.weapon).semi_auto &&
                         k.rounds + k.spare >= ROBOT_ROUNDS / 4;
            if (is_case ? !want_case : (!(need || rifle) || st.pickup_known[i] != 1 || k.rounds + k.spare == 0))
                continue;
            float d = flat_distance(Vec3{k.x, k.y, k.z}, feet(p)) + std::fabs(k.y - p.y) * 3;
            if (!is_case && d > reach && !rifle) continue;
            if (d < best) best = d, pickup = i, for_robot = rifle;
        }
        // A weapon the walk graph finds no way to (beyond a wall or a fence, on a ledge out of
        // reach) is given up, before anything is dropped for it.
        if (pickup >= 0 && actor_pools.pickups[pickup].weapon != WEAPON_CASE && walk_node_at(feet(p)) >= 0) {
            const WeaponPickup& k = actor_pools.pickups[pickup];
            bool at_hand = flat_distance(Vec3{k.x, k.y, k.z}, feet(p)) < 0.9f && std::fabs(k.y - p.y) < 1.0f;
            if (!at_hand && !way_to(p, node_near(Vec3{k.x, k.y, k.z}))) {
                st.pickup_known[pickup] = 2;
                pickup = -1;
            }
        }
    }
    // A zombie near while a gun in hand or in the other slot still fires: that gun holds it
    // off; the hand is never emptied for a new one, nor walked to it empty, until it is down.
    Vec3 zombie_close_at[MELEE_MAX_NEAR];
    bool zombie_close = zombies_near(p, obj, ZOMBIE_CLEAR, zombie_close_at) > 0;
    if (pickup >= 0 && zombie_close && armed && actor_pools.pickups[pickup].weapon != WEAPON_CASE) pickup = -1;
    if (pickup >= 0) {
        const WeaponPickup& k = actor_pools.pickups[pickup];
        Vec3 at{k.x, k.y, k.z};
        // The hand that takes it must be empty: the slot without a gun worth keeping.
        int free_slot = p.weapon[0] == WEAPON_NONE ? 0 : p.weapon[1] == WEAPON_NONE ? 1 : -1;
        if (free_slot < 0) free_slot = !usable_gun(p, 0) ? 0 : !usable_gun(p, 1) ? 1 : (ammo_of(p, 0) < ammo_of(p, 1) ? 0 : 1);
        if (for_robot) free_slot = automatic_rounds(p, 0) <= automatic_rounds(p, 1) ? 0 : 1;
        if (p.weapon[free_slot] == WEAPON_CASE) free_slot = 1 - free_slot;
        if (p.state == HUMAN_READY && flat_distance(at, feet(p)) < 3.0f) {
            if (s != free_slot) c |= CTRL_SWITCH;
            else if (weapon != WEAPON_NONE) c |= CTRL_DROP;
        }
        // Once going straight onto it, straight on it goes while near: the walk graph's node
        // beside it would lead the feet back out and in again across the edge of that reach.
        float onto_reach = st.onto_pickup == pickup && st.frame - st.onto_last <= 1 ? 1.5f : 0.9f;
        if (flat_distance(at, feet(p)) < onto_reach && std::fabs(at.y - p.y) < 1.0f) {
            st.onto_last = st.frame;
            // The last steps straight onto it; a weapon these steps do not reach (against a
            // wall, in a corner the body does not fit) is given up.
            st.onto_frames = st.onto_pickup == pickup ? st.onto_frames + 1 : 0;
            st.onto_pickup = pickup;
            if (st.onto_frames > ONTO_PICKUP_FRAMES && k.weapon != WEAPON_CASE) st.pickup_known[pickup] = 2;
            c |= move_bits(p.yaw, yaw_to(feet(p), at));
            if (!looking) {
                look = look_toward(p, yaw_to(feet(p), at), -0.3f, 0.25f);
                looking = true;
            }
            goal = -2;
        } else {
            goal = node_near(at);
        }
    }

    if (stand_off(p, obj, target, pickup >= 0, &goal, &hold) && !looking) {
        Vec3 at = st.humans[st.standoff_for].at;
        Vec3 chest{at.x, at.y + CHEST, at.z};
        look = look_toward(p, yaw_to(eye_of(p), chest), pitch_to(eye_of(p), chest), 0.2f);
        looking = true;
    }
    if (goal == -1 && !hold) {
        switch (obj.kind) {
        case OBJ_GOTO:
            // A human held by the other side is safe from it until he is freed; once he follows
            // the player any enemy left about shoots him. The ground is swept clear first.
            // Swept: every region looked over, or no enemy seen nor a blow taken for a while.
            if (obj.frees >= 0 && st.sweeps == 0 && st.frame - st.contact_frame < SWEEP_QUIET_FRAMES) break;
            goal = node_near(obj.at);
            break;
        case OBJ_ESCORT:
        case OBJ_CASE:
        case OBJ_DESTROY:
            goal = node_near(obj.at);
            break;
        case OBJ_DEFEND:
            if (obj.human >= 0) {
                if (st.kept_shot) {
                    // Best of all, the spot in the line of that shot: it sees the shooter. The
                    // eyes stay on that line, glancing at the rest of the ground between whiles
                    // (the shooter may be down already and another one at work).
                    int line = shot_line_post(obj.at, st.kept_shot_from);
                    GuardPost g = line >= 0 ? choose_guard_post(obj.at, node_dist)
                                            : choose_guard_post(obj.at, node_dist, &st.kept_shot_from);
                    if (line >= 0) {
                        g.node = line;
                        if (g.look_count == GUARD_MAX_LOOKS) --g.look_count;
                        g.main_look = g.look_count++;
                        g.looks[g.main_look] = st.kept_threat;
                        g.main_share = 1;
                    }
                    if (g.node >= 0 && g.look_count > 0) {
                        st.guard = g;
                        st.watch = 0;
                        st.watch_until = 0;
                        st.turned_post_until = st.frame + 450;
                    }
                    st.kept_shot = false;
                }
                if (st.guard.node < 0 || flat_distance(st.guard.kept, obj.at) > 2.0f ||
                    (st.turned_post_until >= 0 && st.frame > st.turned_post_until)) {
                    st.guard = choose_guard_post(obj.at, node_dist);
                    st.turned_post_until = -1;
                }
                goal = st.guard.node;
            } else {
                goal = node_near(obj.at);
            }
            break;
        case OBJ_KILL:
            if (obj.human >= 0 && st.humans[obj.human].seen_frame > -100000 &&
                st.frame - st.humans[obj.human].seen_frame < 600)
                goal = node_near(st.humans[obj.human].at);
            else
                goal = node_near(obj.at);
            break;
        case OBJ_CLEAR:
            break;
        }
        if (obj.kind == OBJ_ESCORT) {
            // A human brought over who must reach a place follows the player, walking straight
            // at him: the player leads him round what stands in the way, going back to him when
            // the line between them is blocked or he falls behind: the one the chain waits for
            // first, then the others (going to whichever is farthest back would swing between
            // two that stand apart).
            int back = -1;
            for (int k = -1; k < MAX_HUMANS && back < 0; ++k) {
                int i = k < 0 ? obj.human : k;
                if (i < 0 || (k >= 0 && i == obj.human)) continue;
                const Human& e = actor_pools.humans[i];
                if (!obj.escorted[i] || !alive(e) || e.team != p.team || i == mission_state.player_index) continue;
                float d = flat_distance(feet(e), feet(p));
                bool cut = segment_blocked(Vec3{e.x, e.y + 0.4f, e.z}, Vec3{p.x, p.y + 0.4f, p.z}) ||
                           segment_blocked(Vec3{e.x, e.y + 1.0f, e.z}, Vec3{p.x, p.y + 1.0f, p.z});
                if ((cut || d > 5.0f) && d > 1.5f) back = i;
            }
            if (back >= 0) goal = node_near(feet(actor_pools.humans[back]));
        }
        if (obj.kind == OBJ_DEFEND && goal >= 0) {
            // On guard here: at the post, or anywhere near the place without one.
            const WalkNode& w = walk.nodes[goal];
            float there = goal == st.guard.node ? 0.3f : 4.0f;
            if (flat_distance(Vec3{w.x, w.y, w.z}, feet(p)) < there && std::fabs(w.y - p.y) < 1.0f) goal = -3;
        }
        if (obj.kind == OBJ_DESTROY && looking) goal = -3;  // in sight: shoot it from here
        if (goal == -1 || (goal == -3 && obj.kind == OBJ_DEFEND)) {
            // Heard or lately seen enemies first, then the places not looked over.
            int recent = -1;
            int newest = st.frame - 300;
            for (int i = 0; i < MAX_HUMANS; ++i) {
                const Human& h = actor_pools.humans[i];
                if (known_down(i) || h.team == p.team || i == mission_state.player_index || obj.spared[i]) continue;
                if (st.humans[i].seen_frame > newest) newest = st.humans[i].seen_frame, recent = i;
            }
            bool stay = goal == -3;
            if (recent >= 0 && flat_distance(st.humans[recent].at, feet(p)) > 2.0f &&
                (!stay || flat_distance(st.humans[recent].at, obj.at) < 20.0f))
                goal = node_near(st.humans[recent].at);
            else if (st.frame - st.noise_frame < 200 && flat_distance(st.noise_at, feet(p)) > 2.0f &&
                     (!stay || flat_distance(st.noise_at, obj.at) < 20.0f))
                goal = node_near(st.noise_at);
            else if (!stay) {
                int r = st.path_goal >= 0 ? region_of(node_place(st.path_goal)) : -1;
                if (st.path_len > 0 && st.frame - st.planned_at < REPLAN_FRAMES && r >= 0 &&
                    !st.region_seen[r])
                    goal = st.path_goal;
                else
                    goal = explore_node(p);
                // Turning again and again between two places to look over, as the way to each
                // in turn puts the other nearer, reaches neither: one turned to that often is
                // given up until the next sweep.
                if (goal >= 0 && goal != st.path_goal && st.path_goal >= 0) {
                    int r = region_of(node_place(goal));
                    if (r >= 0 && ++st.region_turns[r] >= REGION_TURNS) {
                        st.region_seen[r] = 1;
                        goal = explore_node(p);
                    }
                }
            }
        }
    }

    // Hit by someone unseen: the eyes go where the shot came from, whichever way the feet go.
    if (!looking && target < 0 && st.frame - st.hurt_frame < 60) {
        look = look_toward(p, st.threat_yaw, 0.0f, 0.2f);
        looking = true;
    }
    // The same for a shot at the human kept alive.
    if (!looking && target < 0 && st.frame - st.kept_hit_frame < 60) {
        look = look_toward(p, yaw_to(eye_of(p), st.kept_threat), pitch_to(eye_of(p), st.kept_threat), 0.2f);
        looking = true;
    }

    // ---- Moving -----------------------------------------------------------------------------
    bool moving = false;
    bool heading_look = false;  // the eye only follows the way
    float heading = 0;
    if (goal >= 0 && way_to(p, goal)) {
        Vec3 at;
        bool jump = false;
        if (next_waypoint(p, &at, &jump)) {
            heading = yaw_to(feet(p), at);
            // Pushing but held (on a door frame or a corner the way hugs): the feet step off it.
            bool held = flat_distance(st.last_feet, feet(p)) < 0.02f;
            float walk_heading = held ? clear_heading(feet(p), heading) : heading;
            bool off_way = std::fabs(wrap(walk_heading - heading)) > 0.2f;
            if (!looking) {
                look = look_toward(p, heading, std::max(-0.5f, std::min(0.5f, (at.y - p.y) * 0.3f)), 0.22f);
                looking = true;
                heading_look = true;
                // Turn first, then run: no running sideways into walls on a sharp bend.
                if (std::fabs(wrap(heading - p.yaw)) < 0.8f)
                    c |= off_way ? move_bits(p.yaw, walk_heading) : CTRL_FORWARD;
            } else {
                c |= move_bits(p.yaw, walk_heading);
            }
            heading = walk_heading;
            if (jump) c |= CTRL_JUMP;
            moving = true;
        } else {
            mark_seen(goal);  // there: the place is looked over
        }
    } else if (goal >= 0) {
        mark_seen(goal);  // no way there: another goal next time
    }
    if (hold && target >= 0) {
        // Sidestep now and then while the enemy shoots, standing still for the far shots.
        if (st.frame >= st.strafe_until) {
            st.strafe_until = st.frame + 20 + int(next_random() % 30);
            st.strafe_bit = (next_random() & 1) ? CTRL_STRAFE_LEFT : CTRL_STRAFE_RIGHT;
        }
        // Bullets take frames to arrive: a body on the move is hard to hit from afar.
        float side = p.yaw + (st.strafe_bit == CTRL_STRAFE_RIGHT ? PI / 2 : -PI / 2);
        Vec3 step{p.x + std::sin(side) * 0.8f, p.y, p.z + std::cos(side) * 0.8f};
        int n = walk_node_at(step);
        if (n < 0 || std::fabs(walk.nodes[n].y - p.y) > 0.35f ||
            segment_blocked(Vec3{p.x, p.y + 1.0f, p.z}, Vec3{step.x, p.y + 1.0f, step.z})) {
            st.strafe_bit = st.strafe_bit == CTRL_STRAFE_RIGHT ? CTRL_STRAFE_LEFT : CTRL_STRAFE_RIGHT;
            st.strafe_until = st.frame + 20 + int(next_random() % 30);
        }
        // Out from behind cover into the sight of others about: the other way, where that keeps
        // the body hidden from them (both ways open: the sidestep goes on, a body on the move
        // being harder to hit than one standing). Not on guard, where the post comes first.
        if (!steady && !moving && target_distance < SIDESTEP_CAREFUL_RANGE && obj.kind != OBJ_DEFEND &&
            sidestep_exposed(p, obj, target, step)) {
            float other = p.yaw + (st.strafe_bit == CTRL_STRAFE_RIGHT ? -PI / 2 : PI / 2);
            Vec3 back{p.x + std::sin(other) * 0.8f, p.y, p.z + std::cos(other) * 0.8f};
            int m = walk_node_at(back);
            bool open = m >= 0 && std::fabs(walk.nodes[m].y - p.y) <= 0.35f &&
                        !segment_blocked(Vec3{p.x, p.y + 1.0f, p.z}, Vec3{back.x, p.y + 1.0f, back.z}) &&
                        !sidestep_exposed(p, obj, target, back);
            if (open) st.strafe_bit = st.strafe_bit == CTRL_STRAFE_RIGHT ? CTRL_STRAFE_LEFT : CTRL_STRAFE_RIGHT;
        }
        if (!steady && !moving) c |= st.strafe_bit;
    }
    // A zombie at hand: back away over open floor while shooting, whatever else moved us; only
    // while there is something to fire (with nothing left the way to a gun comes first).
    if (zombie_count > 0 && (usable_gun(p, 0) || usable_gun(p, 1))) {
        uint16_t away = melee_keep_away(feet(p), p.yaw, zombie_at, zombie_count);
        if (away != 0) {
            c &= ~(CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT);
            c |= away;
        }
    }

    // Stranded: wanting to go on and no way found for a while: jump for the nearest edge above.
    bool wants_on = !moving && target < 0 && !hold && goal != -2 && goal != -3 && pickup < 0;
    st.stranded_frames = wants_on ? st.stranded_frames + 1 : 0;
    if (st.stranded_frames > STRANDED_FRAMES) {
        if (st.frame >= st.climb_until) {
            st.climb_node = climb_out_node(feet(p), CLIMB_REACH, st.climb_turn++);
            st.climb_until = st.frame + 45;
        }
        if (st.climb_node >= 0) {
            Vec3 at = node_place(st.climb_node);
            float heading = yaw_to(feet(p), at);
            look = look_toward(p, heading, 0.0f, 0.3f);
            looking = true;
            c &= ~(CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT);
            if (std::fabs(wrap(heading - p.yaw)) < 0.5f) c |= CTRL_FORWARD;
            if (flat_distance(at, feet(p)) < 1.2f) c |= CTRL_JUMP;
        }
    }
    // Not getting on: jump, sidestep, and plan around the place.
    if (moving) {
        if (st.frame - st.stuck_check >= 40) {
            if (flat_distance(st.stuck_at, feet(p)) < 0.3f) {
                st.unstick_until = st.frame + 12;
                st.unstick_bits = ((next_random() & 1) ? CTRL_STRAFE_LEFT : CTRL_STRAFE_RIGHT) | CTRL_BACK;
                if (st.path_len > 0) {
                    int k = st.path_pos + 1 < st.path_len ? st.path_pos + 1 : st.path_pos;
                    node_avoid[st.path[k]] += 4.0f;
                }
                st.planned_at = -1000;
            }
            st.stuck_at = feet(p);
            st.stuck_check = st.frame;
        }
        if (st.frame < st.unstick_until) {
            c &= ~(CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT);
            c |= st.unstick_bits;
            if (st.frame == st.unstick_until - 6) c |= CTRL_JUMP;
        }
    } else {
        st.stuck_check = st.frame;
        st.stuck_at = feet(p);
    }

    // Open ground near by not seen lately draws the eye while no enemy does (on the move the
    // feet keep to the way); in a defence the post has its own round of looks, and the way to
    // it is no time for looking about.
    if (st.frame % 6 == 0) {
        watcher = &p;
        st.watch_spot = watch_update(st.frame, eye_of(p), st.region_node, MAX_REGIONS, watcher_sees);
    }
    // An enemy in sight a moment ago: the fight is on, and the eyes stay with it.
    bool fight_on = false;
    for (int i = 0; i < MAX_HUMANS; ++i)
        if (i != mission_state.player_index && actor_pools.humans[i].team != p.team &&
            !known_down(i) && st.frame - st.humans[i].seen_frame < FIGHT_ON_FRAMES)
            fight_on = true;
    if ((!looking || heading_look) && target < 0 && obj.kind != OBJ_DEFEND && !fight_on && st.watch_spot.any) {
        Vec3 at = st.watch_spot.at;
        look = look_toward(p, yaw_to(eye_of(p), at), pitch_to(eye_of(p), at), 0.3f);
        looking = true;
        // (A step to get unstuck or away from a zombie keeps its own gait.)
        if (moving && st.frame >= st.unstick_until && zombie_count == 0) {
            c &= ~(CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT);
            c |= move_bits(p.yaw, heading);
        }
    }

    // On guard at the post: the ground from which the kept human can be shot, watched in turn.
    bool watching = obj.kind == OBJ_DEFEND && goal == -3 && st.guard.look_count > 0 && target < 0;
    if (watching && !looking && st.frame - st.hurt_frame >= 60 && st.frame - st.heard_shot_frame >= 40 &&
        st.frame - st.noise_frame >= 60) {
        int main_look = st.guard.main_share < MAIN_SHARE ? -1 : st.guard.main_look;
        if (st.frame >= st.watch_until) {
            st.watch = (st.watch + 1) % st.guard.look_count;
            st.watch_until = st.frame + 14;
            if (main_look >= 0 && st.guard.look_count > 1) {
                // The widest view most of the time, a glance at each other one in between.
                st.watch_main = !st.watch_main;
                if (st.watch == main_look) st.watch = (st.watch + 1) % st.guard.look_count;
                st.watch_until = st.frame + (st.watch_main ? MAIN_DWELL : GLANCE_DWELL);
            }
        }
        Vec3 at = st.guard.looks[main_look >= 0 && st.watch_main ? main_look : st.watch];
        look = look_toward(p, yaw_to(eye_of(p), at), pitch_to(eye_of(p), at), 0.2f);
        looking = true;
    }
    // Looking about when nothing else draws the eye: toward the last blow, or ahead.
    if (!looking && target < 0 && st.frame >= st.glance_at) {
        // Now and then a look over the shoulder: nobody walks a map with eyes only ahead.
        if (st.glance_until < st.frame) {
            st.glance_until = st.frame + 24;
            st.glance_yaw = wrap(p.yaw + PI + random_between(-0.6f, 0.6f));
            st.glance_back = p.yaw;
        }
        float yaw = st.glance_until - st.frame > 12 ? st.glance_yaw : st.glance_back;
        look = look_toward(p, yaw, 0.0f, 0.35f);
        looking = true;
        if (moving) {
            c &= ~(CTRL_FORWARD | CTRL_BACK | CTRL_STRAFE_LEFT | CTRL_STRAFE_RIGHT);
            if (st.path_len > 0) {
                Vec3 at;
                bool jump;
                if (next_waypoint(p, &at, &jump)) c |= move_bits(p.yaw, yaw_to(feet(p), at));
            }
        }
        if (st.glance_until <= st.frame + 1) st.glance_at = st.frame + 120 + int(next_random() % 120);
    }
    if (!looking) {
        if (st.frame - st.hurt_frame < 60 || st.frame - st.heard_shot_frame < 40)
            look = look_toward(p, st.threat_yaw, 0.0f, 0.2f);
        else if ((goal == -3 || !moving) && st.frame - st.noise_frame < 300)
            look = look_toward(p, yaw_to(feet(p), st.noise_at), 0.0f, 0.1f);  // where they come from
        else if (goal == -3 || !moving)
            look = look_toward(p, p.yaw + 0.05f, -p.pitch * 0.2f + p.pitch, 0.05f);
        else
            look = look_toward(p, p.yaw, 0.0f, 0.05f);
    }

    // ---- The weapon -------------------------------------------------------------------------
    if (p.state == HUMAN_READY && !(c & (CTRL_SWITCH | CTRL_DROP)) && !throwing) {
        const int o = 1 - s;
        bool holding_case = weapon == WEAPON_CASE;
        const WeaponSpec& other = weapon_spec_of(p.weapon[o]);
        // Run dry with the enemy at hand (or a zombie coming on): the other gun is drawn
        // sooner than this one is reloaded. Not a sniper rifle, which scatters unscoped.
        bool dry_at_hand = is_gun(weapon) && p.rounds[s] == 0 &&
                           ((target >= 0 && (target_distance < SWAP_RANGE || is_zombie(actor_pools.humans[target]))) ||
                            zombie_close) &&
                           is_gun(p.weapon[o]) && p.rounds[o] > 0 && other.scope == 0;
        if ((!usable_gun(p, s) || holding_case) && usable_gun(p, o) && pickup < 0) {
            c |= CTRL_SWITCH;
        } else if (dry_at_hand && pickup < 0) {
            c |= CTRL_SWITCH;
        } else if (is_gun(weapon) && target < 0 && usable_gun(p, o) && other.magazine > held.magazine &&
                   pickup < 0) {
            c |= CTRL_SWITCH;  // no enemy in sight: back to the gun with the bigger magazine
        } else if (is_gun(weapon) && p.rounds[s] == 0 && p.spare[s] > 0) {
            c |= CTRL_RELOAD;
        } else if (is_gun(weapon) && target < 0 && st.frame - st.humans[st.target >= 0 ? st.target : 0].seen_frame > 45 &&
                   p.rounds[s] < held.magazine / 3 && p.spare[s] > 0) {
            c |= CTRL_RELOAD;
        }
    }
    if (fire && target >= 0) st.fired_frame = st.frame;
    if (fire) {
        // Semi-automatic guns fire once per press: the trigger is let go between shots.
        bool single = held.semi_auto == 1;
        if (!single || !(st.prev_controls & CTRL_FIRE)) c |= CTRL_FIRE;
    }

    // The scope for a far shot with a gun that has one (a sniper rifle fired without it
    // scatters), off again once the fight is over; one press, then the view has changed.
    bool want_scope = target >= 0 && held.scope >= 1 && target_distance > 8.0f &&
                      p.state == HUMAN_READY && !(c & (CTRL_SWITCH | CTRL_DROP));
    if (want_scope != (mission_state.scope_on == 1) && st.frame - st.scope_pressed > 3 &&
        (want_scope || held.scope == 0 || target < 0)) {
        cmd.actions |= PA_SCOPE;
        st.scope_pressed = st.frame;
    }

    st.last_feet = feet(p);
    // Keys that act once per press are let go for a frame between presses.
    const uint16_t edge = CTRL_JUMP | CTRL_RELOAD | CTRL_SWITCH | CTRL_DROP;
    c &= ~(st.prev_controls & edge);
    cmd.controls = c;
    cmd.mouse_dx = look.dx;
    cmd.mouse_dy = look.dy;
    st.prev_controls = c;
    return cmd;
}

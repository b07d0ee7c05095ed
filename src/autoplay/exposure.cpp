#include "autoplay/exposure.h"

#include <cmath>

#include "autoplay/body.h"
#include "autoplay/walk_graph.h"
#include "map/collision.h"

namespace {

constexpr float STEP_COST = 0.4f;  // a unit of walking is worth this much of an enemy's view

constexpr float BODY_HALF_WIDTH = 0.25f;

bool open_to(Vec3 from, int n) { return body_open_to(from, walk_node_point(n, 0)); }

}  // namespace

// Its head, its chest, or either side of it (a body is half a unit across: one hidden to the
// eye's line by a hair still shows a shoulder past a door's edge).
bool body_open_to(Vec3 from, Vec3 feet) {
    Vec3 eye = feet + Vec3{0, EYE, 0}, chest = feet + Vec3{0, CHEST, 0};
    if (!segment_blocked(from, eye) || !segment_blocked(from, chest)) return true;
    float dx = chest.x - from.x, dz = chest.z - from.z;
    float len = std::hypot(dx, dz);
    if (len < 1e-3f) return true;
    Vec3 side{-dz / len * BODY_HALF_WIDTH, 0, dx / len * BODY_HALF_WIDTH};
    return !segment_blocked(from, chest + side) || !segment_blocked(from, chest - side);
}

bool step_opens_to(Vec3 here, Vec3 step, const Vec3* threats, int count) {
    for (int k = 0; k < count; ++k)
        if (body_open_to(threats[k], step) && !body_open_to(threats[k], here)) return true;
    return false;
}

int exposure_at(int n, const Vec3* threats, int count) {
    int seen = 0;
    for (int k = 0; k < count; ++k)
        if (open_to(threats[k], n)) ++seen;
    return seen;
}

FightSpot choose_fight_spot(int here, const float* dist, float range, Vec3 target, const Vec3* threats,
                            int count, int crowd) {
    FightSpot best;
    if (here < 0 || count < 2) return best;
    int now = exposure_at(here, threats, count);
    if (now < crowd) return best;
    float best_score = float(now);
    for (int n = 0; n < walk.node_count; ++n) {
        float d = dist[n];
        if (d < 0 || d > range || n == here) continue;
        if (std::fabs(walk.nodes[n].y - walk.nodes[here].y) > 0.6f) continue;
        if (segment_blocked(walk_node_point(n, EYE), target)) continue;  // the target out of the line of fire (shots leave from the eye)
        int e = exposure_at(n, threats, count);
        float score = float(e) + d * STEP_COST / range;
        if (e < now && score < best_score) {
            best_score = score;
            best.node = n;
            best.exposure = e;
        }
    }
    return best;
}

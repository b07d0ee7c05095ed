#include "autoplay/exposure.h"

#include <cmath>

#include "autoplay/walk_graph.h"
#include "map/collision.h"

namespace {

constexpr float EYE = 1.9f;
constexpr float CHEST = 1.5f;
constexpr float STEP_COST = 0.4f;  // a unit of walking is worth this much of an enemy's view

Vec3 node_at(int n, float above) { return Vec3{walk.nodes[n].x, walk.nodes[n].y + above, walk.nodes[n].z}; }

}  // namespace

int exposure_at(int n, const Vec3* threats, int count) {
    Vec3 eye = node_at(n, EYE), chest = node_at(n, CHEST);
    int seen = 0;
    for (int k = 0; k < count; ++k)
        if (!segment_blocked(threats[k], eye) || !segment_blocked(threats[k], chest)) ++seen;
    return seen;
}

FightSpot choose_fight_spot(int here, const float* dist, float range, Vec3 target, const Vec3* threats,
                            int count) {
    FightSpot best;
    if (here < 0 || count <= 1) return best;
    int now = exposure_at(here, threats, count);
    if (now < EXPOSURE_CROWD) return best;
    float best_score = float(now);
    for (int n = 0; n < walk.node_count; ++n) {
        float d = dist[n];
        if (d < 0 || d > range || n == here) continue;
        if (std::fabs(walk.nodes[n].y - walk.nodes[here].y) > 0.6f) continue;
        if (segment_blocked(node_at(n, EYE), target)) continue;  // the target out of the line of fire (shots leave from the eye)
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

/*
 * Weighs walk nodes by what an eye above them sees of one enemy, to pick a firing spot or price
 * exposed ground.
 */
#include "autoplay/standoff.h"

#include <cmath>

#include "autoplay/body.h"
#include "autoplay/walk_graph.h"
#include "map/collision.h"

bool standoff_exposed(Vec3 enemy_eye, Vec3 eye, float near) {
    // Exactly `near` away counts as unexposed, and standoff_node accepts that range too.
    if (vec_length(enemy_eye - eye) >= near) return false;
    return !segment_blocked(enemy_eye, eye);
}

int standoff_node(Vec3 enemy_feet, const float* dist, float near) {
    Vec3 chest{enemy_feet.x, enemy_feet.y + CHEST, enemy_feet.z};
    int best = -1;
    float best_d = 1e30f;
    for (int n = 0; n < walk.node_count; ++n) {
        float d = dist[n];
        // Drops unreached nodes and, before any sight test, those no cheaper than the best; ties
        // keep the lower id.
        if (d < 0 || d >= best_d) continue;
        const WalkNode& w = walk.nodes[n];
        Vec3 eye{w.x, w.y + EYE, w.z};
        // With `near` at 52, ranges from 52 to 70 pass.
        float range = vec_length(chest - eye);
        // A little inside the far edge: the view's own test is from wherever the body stops.
        if (range < near || range > STANDOFF_FAR - 2.0f) continue;
        if (segment_blocked(eye, chest)) continue;
        best = n;
        best_d = d;
    }
    return best;
}

void standoff_exposure(Vec3 enemy_eye, float near, float weight, float* cost) {
    for (int n = 0; n < walk.node_count; ++n) {
        const WalkNode& w = walk.nodes[n];
        // Every entry is overwritten, so a second call replaces the first enemy's costs.
        cost[n] = standoff_exposed(enemy_eye, Vec3{w.x, w.y + EYE, w.z}, near) ? weight : 0.0f;
    }
}

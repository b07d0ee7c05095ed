#include "autoplay/watch.h"

#include <cmath>

#include "autoplay/body.h"
#include "autoplay/walk_graph.h"
#include "map/collision.h"

namespace {

// An enemy that has not noticed the player sees him in a wide field only this near; farther
// off only straight ahead of himself, where the player's own view ahead meets him.
constexpr float WATCH_RANGE = 20.0f;
constexpr float WATCH_NEAR = 3.0f;     // at hand: the body feels what is there
constexpr int WATCH_STALE = 900;       // seen this long ago: worth another look

int32_t watched_at[MAX_REGIONS];

}  // namespace

void watch_reset() {
    for (int32_t& w : watched_at) w = -100000;
}

WatchSpot watch_update(int frame, Vec3 eye, const int32_t* region_node, int regions,
                       bool (*visible)(Vec3)) {
    WatchSpot spot;
    float best = WATCH_RANGE;
    if (regions > MAX_REGIONS) regions = MAX_REGIONS;
    for (int r = 0; r < regions; ++r) {
        int n = region_node[r];
        if (n < 0) continue;
        const WalkNode& w = walk.nodes[n];
        Vec3 at{w.x, w.y + CHEST, w.z};  // a standing enemy's chest
        float d = vec_length(at - eye);
        if (d > WATCH_RANGE) continue;
        if (d < WATCH_NEAR || visible(at)) {
            watched_at[r] = frame;
            continue;
        }
        if (frame - watched_at[r] < WATCH_STALE || d >= best) continue;
        if (segment_blocked(eye, at)) continue;
        best = d;
        spot.any = true;
        spot.at = at;
    }
    return spot;
}

int watch_stale_points(int frame, Vec3 at, float range, const int32_t* region_node, int regions, Vec3* out,
                       int max) {
    int count = 0;
    if (regions > MAX_REGIONS) regions = MAX_REGIONS;
    for (int r = 0; r < regions && count < max; ++r) {
        int n = region_node[r];
        if (n < 0 || frame - watched_at[r] < WATCH_STALE) continue;
        const WalkNode& w = walk.nodes[n];
        Vec3 eye{w.x, w.y + CHEST, w.z};
        if (vec_length(eye - at) <= range) out[count++] = eye;
    }
    return count;
}

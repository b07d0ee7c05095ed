#include "autoplay/stranded.h"

#include <cmath>

#include "autoplay/walk_graph.h"

namespace {

constexpr float SEARCH = 4.0f;  // how far round the feet an edge is looked for
constexpr float STEP = 0.3f;    // rises a body walks over
constexpr int MAX_FOUND = 8;

}  // namespace

int climb_out_node(Vec3 feet, float reach, int turn) {
    int found[MAX_FOUND];
    float dist[MAX_FOUND];
    int count = 0;
    for (int n = 0; n < walk.node_count; ++n) {
        const WalkNode& w = walk.nodes[n];
        float up = w.y - feet.y;
        if (up <= STEP || up > reach) continue;
        float d = std::hypot(w.x - feet.x, w.z - feet.z);
        if (d > SEARCH) continue;
        // Keep the nearest few, nearest first.
        int k;
        if (count < MAX_FOUND) {
            k = count++;
        } else {
            k = MAX_FOUND - 1;
            if (d >= dist[k]) continue;
        }
        while (k > 0 && dist[k - 1] > d) {
            found[k] = found[k - 1];
            dist[k] = dist[k - 1];
            --k;
        }
        found[k] = n;
        dist[k] = d;
    }
    if (count == 0) return -1;
    return found[(turn % count + count) % count];
}

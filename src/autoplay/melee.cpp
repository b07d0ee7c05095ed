#include "autoplay/melee.h"

#include <cmath>

#include "actors/human.h"
#include "autoplay/walk_graph.h"
#include "core/constants.h"
#include "map/collision.h"

namespace {

struct MeleeGait {
    uint16_t bits;
    float angle;  // of the motion, from the view's heading
    float speed;  // a frame
};

// The gaits of the movement table that move the body (walking is too slow to matter here).
constexpr MeleeGait GAITS[8] = {
    {CTRL_FORWARD, 0.0f, GAIT_SPEED_FORWARD},
    {CTRL_FORWARD | CTRL_STRAFE_RIGHT, PI / 4, GAIT_SPEED_FORWARD_SIDE},
    {CTRL_STRAFE_RIGHT, PI / 2, GAIT_SPEED_SIDE},
    {CTRL_BACK | CTRL_STRAFE_RIGHT, 3 * PI / 4, GAIT_SPEED_BACK},
    {CTRL_BACK, PI, GAIT_SPEED_BACK},
    {CTRL_BACK | CTRL_STRAFE_LEFT, -3 * PI / 4, GAIT_SPEED_BACK},
    {CTRL_STRAFE_LEFT, -PI / 2, GAIT_SPEED_SIDE},
    {CTRL_FORWARD | CTRL_STRAFE_LEFT, -PI / 4, GAIT_SPEED_FORWARD_SIDE},
};

constexpr float PROBE_STEP = 0.5f;
constexpr int PROBES = 8;            // floor looked at up to 4 units ahead
constexpr float LOOK_AHEAD = 15.0f;  // frames of motion weighed (half a second)

// How far floor runs open along `heading` from `from`: walkable, without a step up or down a
// human would not walk, and not through a block at knee or chest height.
float open_run(Vec3 from, float heading) {
    float sx = std::sin(heading), sz = std::cos(heading);
    Vec3 prev = from;
    float run = 0;
    for (int k = 1; k <= PROBES; ++k) {
        float d = k * PROBE_STEP;
        Vec3 at{from.x + sx * d, prev.y, from.z + sz * d};
        int n = walk_node_at(at);
        if (n < 0 || std::fabs(walk.nodes[n].y - prev.y) > 0.5f) break;
        Vec3 next{at.x, walk.nodes[n].y, at.z};
        if (segment_blocked(Vec3{prev.x, prev.y + 0.5f, prev.z}, Vec3{next.x, next.y + 0.5f, next.z}) ||
            segment_blocked(Vec3{prev.x, prev.y + 1.3f, prev.z}, Vec3{next.x, next.y + 1.3f, next.z}))
            break;
        prev = next;
        run = d;
    }
    return run;
}

}  // namespace

uint16_t melee_keep_away(Vec3 feet, float yaw, const Vec3* near, int count) {
    if (count <= 0) return 0;
    uint16_t best_bits = 0;
    float best = -1e9f;
    for (const MeleeGait& g : GAITS) {
        float heading = yaw + g.angle;
        float run = open_run(feet, heading);
        if (run < 1.0f) continue;  // a wall or an edge right there
        // Where the gait takes the body in a moment, and how near the nearest enemy then is.
        float reach = std::fmin(run, g.speed * LOOK_AHEAD);
        Vec3 then{feet.x + std::sin(heading) * reach, feet.y, feet.z + std::cos(heading) * reach};
        float nearest = 1e9f;
        for (int i = 0; i < count; ++i)
            nearest = std::fmin(nearest, std::hypot(near[i].x - then.x, near[i].z - then.z));
        // Open floor ahead counts too: a short run ends in a corner the enemy walks into.
        float score = nearest + 0.4f * run;
        if (score > best) best = score, best_bits = g.bits;
    }
    return best_bits;
}

#include "autoplay/guard.h"

#include <algorithm>
#include <cmath>

#include "autoplay/body.h"
#include "autoplay/walk_graph.h"
#include "map/collision.h"

namespace {

constexpr float THREAT_NEAR = 5.0f;   // closer ground is watched anyway
constexpr float THREAT_FAR = 40.0f;   // a rifle's reach
constexpr float POST_WALK = 7.0f;     // the post lies at most this far to walk from him
constexpr int MAX_SAMPLES = 400;
constexpr int MAX_CANDIDATES = 80;
constexpr float VIEW_HALF = 0.61f;    // 35 degrees: well inside the view's half width

struct Sample {
    Vec3 at;      // chest height over the floor
    float angle;  // round the post
    float distance;
};

Sample samples[MAX_SAMPLES];
int candidates[MAX_CANDIDATES];
int found_nodes[WALK_MAX_NODES];

float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// One node in `stride` columns each way: the floor sampled a step or so apart.
bool on_lattice(int n, int stride) {
    int c = walk.nodes[n].column;
    return (c % walk.nx) % stride == 0 && (c / walk.nx) % stride == 0;
}

}  // namespace

GuardPost choose_guard_post(Vec3 kept, float* scratch, const float* toward) {
    GuardPost post;
    post.kept = kept;
    int from = walk_node_at(kept);
    if (from < 0 || walk.nx == 0) return post;
    walk_distances(from, scratch);
    Vec3 target{kept.x, kept.y + CHEST, kept.z};
    int stride = std::max(1, int(std::lround(1.6f / walk.cell)));

    // The floor within reach that sees him: where a shot at him can come from (evenly thinned
    // out to the pool's size).
    int seen = 0;
    for (int n = 0; n < walk.node_count; ++n) {
        if (!on_lattice(n, stride)) continue;
        float d = flat(walk_node_point(n, 0), kept);
        if (d < THREAT_NEAR || d > THREAT_FAR) continue;
        if (toward) {
            float off = std::atan2(walk.nodes[n].x - kept.x, walk.nodes[n].z - kept.z) - *toward;
            if (std::fabs(std::remainder(off, 2.0f * 3.14159265f)) > 0.61f) continue;
        }
        if (!segment_blocked(walk_node_point(n, EYE), target)) found_nodes[seen++] = n;
    }
    int sample_count = std::min(seen, MAX_SAMPLES);
    for (int s = 0; s < sample_count; ++s) samples[s].at = walk_node_point(found_nodes[s * seen / sample_count], CHEST);

    // Places near him to stand, a step apart.
    int found = 0;
    for (int n = 0; n < walk.node_count; ++n) {
        if (scratch[n] < 0 || scratch[n] > POST_WALK || !on_lattice(n, 2)) continue;
        if (flat(walk_node_point(n, 0), kept) < 1.0f) continue;  // not in his place
        found_nodes[found++] = n;
    }
    int count = std::min(found, MAX_CANDIDATES);
    for (int k = 0; k < count; ++k) candidates[k] = found_nodes[k * found / count];
    float best_score = -1e9f;
    for (int k = 0; k < count; ++k) {
        int n = candidates[k];
        Vec3 eye = walk_node_point(n, EYE);
        int sees = 0;
        for (int s = 0; s < sample_count; ++s)
            if (!segment_blocked(eye, samples[s].at)) ++sees;
        float score = float(sees) - 2.0f * scratch[n];
        if (score > best_score) best_score = score, post.node = n;
    }
    if (post.node < 0) post.node = from;

    // What the post sees of that ground, by sectors round it: one point a sector, at the
    // sector's middle distance, to look at in turn.
    Vec3 eye = walk_node_point(post.node, EYE);
    int watched = 0;
    for (int s = 0; s < sample_count; ++s) {
        if (segment_blocked(eye, samples[s].at)) continue;
        samples[watched].at = samples[s].at;
        samples[watched].angle = std::atan2(samples[s].at.x - eye.x, samples[s].at.z - eye.z);
        samples[watched].distance = flat(samples[s].at, eye);
        ++watched;
    }
    std::sort(samples, samples + watched, [](const Sample& a, const Sample& b) { return a.angle < b.angle; });
    constexpr float SECTOR = 2.0f * 3.14159265f / GUARD_MAX_LOOKS;
    for (int first = 0; first < watched;) {
        int sector = int((samples[first].angle + 3.14159265f) / SECTOR);
        int end = first;
        while (end < watched && int((samples[end].angle + 3.14159265f) / SECTOR) == sector) ++end;
        std::sort(samples + first, samples + end, [](const Sample& a, const Sample& b) { return a.distance < b.distance; });
        if (post.look_count < GUARD_MAX_LOOKS) post.looks[post.look_count++] = samples[(first + end) / 2].at;
        first = end;
    }
    // The view that takes in the most of it at once.
    int best_count = -1;
    for (int k = 0; k < post.look_count; ++k) {
        float toward = std::atan2(post.looks[k].x - eye.x, post.looks[k].z - eye.z);
        int count = 0;
        for (int s = 0; s < watched; ++s)
            if (std::fabs(std::remainder(samples[s].angle - toward, 2.0f * 3.14159265f)) < VIEW_HALF) ++count;
        if (count > best_count) best_count = count, post.main_look = k;
    }
    if (watched > 0) post.main_share = float(best_count) / float(watched);
    return post;
}

int shot_line_post(Vec3 kept, float from) {
    Vec3 dir{std::sin(from), 0.0f, std::cos(from)};
    for (float d = 1.0f; d <= 3.01f; d += 0.4f) {
        int n = walk_node_at(Vec3{kept.x + dir.x * d, kept.y, kept.z + dir.z * d});
        if (n < 0 || std::fabs(walk.nodes[n].y - kept.y) > 0.5f) continue;
        // On his side of any wall, in the open line.
        if (segment_blocked(Vec3{kept.x, kept.y + CHEST, kept.z}, walk_node_point(n, CHEST))) continue;
        Vec3 eye = walk_node_point(n, EYE);
        Vec3 beyond{kept.x + dir.x * (d + 5.0f), kept.y + CHEST, kept.z + dir.z * (d + 5.0f)};
        if (!segment_blocked(eye, beyond)) return n;
    }
    return -1;
}

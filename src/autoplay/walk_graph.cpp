#include "autoplay/walk_graph.h"

#include <algorithm>
#include <cmath>

#include "map/block_map.h"
#include "map/collision.h"
#include "map/column_span.h"

WalkGraph walk;

namespace {

constexpr float MIN_CELL = 0.4f;
constexpr float ORIGIN_NUDGE = 0.0371f;
constexpr float BODY = 1.95f;        // free height a human needs above his feet
constexpr float STEP = 0.3f;         // rises a body walks over
constexpr float JUMP = 1.1f;         // rises a running jump clears
constexpr float SAFE_DROP = 3.5f;    // falls that cost no hit points
constexpr float FLAT = 0.6427876f;   // cos 50 degrees: steeper tops are slid down
constexpr int MAX_SPANS = 12;        // solid stretches kept per column

using Span = ColumnSpan;

const int DI[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int DJ[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// The stretch of the vertical line through (x, z) inside block b, as the inside test sees it
// (strictly behind every face plane); false when the line misses it.
bool column_through(int b, float x, float z, Span* out) {
    return column_span(&loaded_map.face_normal[b * 6], &loaded_map.face_centre[b * 6], x, z, out);
}

// The merged solid stretches of the column through (x, z), bottom to top.
int cut_column(float x, float z, Span* spans) {
    int n = 0;
    for (int b = 0; b < loaded_map.block_count; ++b) {
        Span s;
        if (!column_through(b, x, z, &s)) continue;
        if (n < MAX_SPANS) spans[n++] = s;
    }
    for (int k = 1; k < n; ++k)  // a handful: insertion sort
        for (int m = k; m > 0 && spans[m].lo < spans[m - 1].lo; --m) std::swap(spans[m], spans[m - 1]);
    int m = 0;
    for (int k = 0; k < n; ++k) {
        if (m > 0 && spans[k].lo <= spans[m - 1].hi) {
            if (spans[k].hi > spans[m - 1].hi) spans[m - 1].hi = spans[k].hi, spans[m - 1].top_ny = spans[k].top_ny;
        } else {
            spans[m++] = spans[k];
        }
    }
    return m;
}

bool inside_column(int i, int j) { return i >= 0 && j >= 0 && i < walk.nx && j < walk.nz; }

// Free of blocks along the body's line from one floor to the other, at knee and chest height.
bool passage_clear(const WalkNode& a, const WalkNode& b) {
    float base = std::max(a.y, b.y);
    for (float h : {0.5f, 1.2f, 1.75f})
        if (segment_blocked(Vec3{a.x, base + h, a.z}, Vec3{b.x, base + h, b.z})) return false;
    return true;
}

}  // namespace

void walk_direction(int d, int* di, int* dj) {
    *di = DI[d & 7];
    *dj = DJ[d & 7];
}

void build_walk_graph() {
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    for (int b = 0; b < loaded_map.block_count; ++b)
        for (int k = 0; k < 8; ++k) {
            x0 = std::min(x0, loaded_map.blocks[b].corner_x[k] * 0.1f);
            x1 = std::max(x1, loaded_map.blocks[b].corner_x[k] * 0.1f);
            z0 = std::min(z0, loaded_map.blocks[b].corner_z[k] * 0.1f);
            z1 = std::max(z1, loaded_map.blocks[b].corner_z[k] * 0.1f);
        }
    walk.node_count = 0;
    walk.nx = walk.nz = 0;
    if (loaded_map.block_count == 0) {
        walk.column_first[0] = 0;
        return;
    }
    float cell = MIN_CELL;
    while ((x1 - x0) / cell + 1 > 320 || (z1 - z0) / cell + 1 > 320) cell *= 1.25f;
    walk.cell = cell;
    // Column centres off the round coordinates maps are built on: a line exactly on the face
    // two blocks share lies inside neither, and would see a gap in a floor.
    walk.x0 = x0 + cell / 2 + ORIGIN_NUDGE;
    walk.z0 = z0 + cell / 2 + ORIGIN_NUDGE;
    walk.nx = std::max(1, int((x1 - x0) / cell));
    walk.nz = std::max(1, int((z1 - z0) / cell));

    // Nodes: every top flat enough with a body's room above it.
    for (int j = 0; j < walk.nz; ++j)
        for (int i = 0; i < walk.nx; ++i) {
            int c = j * walk.nx + i;
            walk.column_first[c] = walk.node_count;
            Span s[MAX_SPANS];
            float x = walk.x0 + i * cell, z = walk.z0 + j * cell;
            int n = cut_column(x, z, s);
            for (int k = 0; k < n; ++k) {
                float room = k + 1 < n ? s[k + 1].lo : 1e9f;
                if (s[k].top_ny < FLAT || room - s[k].hi < BODY || s[k].hi < -9.0f) continue;
                if (walk.node_count >= WALK_MAX_NODES) break;
                WalkNode& w = walk.nodes[walk.node_count++];
                w = WalkNode{};
                w.x = x;
                w.y = s[k].hi;
                w.z = z;
                w.column = c;
                for (int d = 0; d < 8; ++d) w.links[d] = 0xff, w.to[d] = -1;
            }
        }
    walk.column_first[walk.nx * walk.nz] = walk.node_count;

    // Links: the nodes of the columns around that a human reaches from each node.
    for (int id = 0; id < walk.node_count; ++id) {
        WalkNode& a = walk.nodes[id];
        int i = a.column % walk.nx, j = a.column / walk.nx;
        for (int d = 0; d < 8; ++d) {
            int ni = i + DI[d], nj = j + DJ[d];
            if (!inside_column(ni, nj)) continue;
            int nc = nj * walk.nx + ni;
            int best = -1;
            float best_rise = 0;
            for (int m = walk.column_first[nc]; m < walk.column_first[nc + 1]; ++m) {
                float rise = walk.nodes[m].y - a.y;
                if (rise > JUMP || rise < -SAFE_DROP) continue;
                // The highest floor within reach: a drop lands on the first floor below.
                if (best < 0 || walk.nodes[m].y > walk.nodes[best].y) best = m, best_rise = rise;
            }
            if (best < 0 || !passage_clear(a, walk.nodes[best])) continue;
            a.to[d] = best;
            a.links[d] = best_rise > STEP ? LINK_JUMP : best_rise < -STEP ? LINK_DROP : LINK_WALK;
            ++a.link_count;
        }
    }
    // Near a wall: a neighbour column without a floor at about this height.
    for (int id = 0; id < walk.node_count; ++id) {
        WalkNode& a = walk.nodes[id];
        for (int d = 0; d < 8; ++d)
            if (a.to[d] < 0 || a.links[d] != LINK_WALK) a.near_wall = 1;
    }
}

int walk_node_at(Vec3 p) {
    if (walk.nx == 0) return -1;
    int ci = int(std::lround((p.x - walk.x0) / walk.cell));
    int cj = int(std::lround((p.z - walk.z0) / walk.cell));
    // The floor underfoot first; off the graph (on a ledge too narrow for it, in mid-air),
    // the nearest floor around, so a way back onto it is found.
    for (int pass = 0; pass < 2; ++pass) {
        int reach = pass == 0 ? 2 : 8;
        int best = -1;
        float best_d = 1e9f;
        for (int j = cj - reach; j <= cj + reach; ++j)
            for (int i = ci - reach; i <= ci + reach; ++i) {
                if (!inside_column(i, j)) continue;
                int c = j * walk.nx + i;
                for (int m = walk.column_first[c]; m < walk.column_first[c + 1]; ++m) {
                    const WalkNode& w = walk.nodes[m];
                    if (w.link_count == 0) continue;  // an island: nowhere to go from it
                    if (pass == 0 && (w.y > p.y + 0.45f || w.y < p.y - 2.5f)) continue;
                    if (pass == 1 && (w.y > p.y + 1.0f || w.y < p.y - 4.0f)) continue;
                    float dx = w.x - p.x, dz = w.z - p.z;
                    float d = dx * dx + dz * dz + (p.y - w.y) * (p.y - w.y) * 0.5f;
                    if (d < best_d) best_d = d, best = m;
                }
            }
        if (best >= 0) return best;
    }
    return -1;
}

namespace {

// The search's working arrays (one search at a time).
float g_cost[WALK_MAX_NODES];
int32_t came_from[WALK_MAX_NODES];
uint32_t stamp[WALK_MAX_NODES];
uint32_t search_stamp = 0;
struct Open {
    float f;
    int32_t node;
};
Open heap[WALK_MAX_NODES * 2];
int heap_size = 0;

void heap_push(float f, int node) {
    if (heap_size >= WALK_MAX_NODES * 2) return;
    int k = heap_size++;
    while (k > 0) {
        int parent = (k - 1) / 2;
        if (heap[parent].f <= f) break;
        heap[k] = heap[parent];
        k = parent;
    }
    heap[k] = {f, node};
}

Open heap_pop() {
    Open top = heap[0];
    Open last = heap[--heap_size];
    int k = 0;
    for (;;) {
        int c = 2 * k + 1;
        if (c >= heap_size) break;
        if (c + 1 < heap_size && heap[c + 1].f < heap[c].f) ++c;
        if (heap[c].f >= last.f) break;
        heap[k] = heap[c];
        k = c;
    }
    heap[k] = last;
    return top;
}

float step_cost(const WalkNode& a, int d, const float* avoid) {
    const WalkNode& b = walk.nodes[a.to[d]];
    float cost = walk.cell * ((d & 1) ? 1.4142f : 1.0f);
    if (a.links[d] == LINK_JUMP) cost += 2.0f;
    if (a.links[d] == LINK_DROP) cost += 0.5f;
    if (b.near_wall) cost += walk.cell * 0.8f;
    if (avoid) cost += avoid[a.to[d]];
    return cost;
}

// A diagonal step needs both straight steps beside it, so the body does not cut a corner.
bool diagonal_open(const WalkNode& a, int d) {
    if (!(d & 1)) return true;
    return a.to[(d + 7) & 7] >= 0 && a.to[(d + 1) & 7] >= 0;
}

int search(int from, int to, const float* avoid) {
    if (++search_stamp == 0) {
        for (uint32_t& s : stamp) s = 0;
        search_stamp = 1;
    }
    heap_size = 0;
    const WalkNode& goal = walk.nodes[to >= 0 ? to : from];
    auto h = [&](int n) {
        if (to < 0) return 0.0f;
        const WalkNode& w = walk.nodes[n];
        return std::sqrt((w.x - goal.x) * (w.x - goal.x) + (w.z - goal.z) * (w.z - goal.z));
    };
    stamp[from] = search_stamp;
    g_cost[from] = 0;
    came_from[from] = -1;
    heap_push(h(from), from);
    int reached = 0;
    while (heap_size > 0) {
        Open o = heap_pop();
        int n = o.node;
        if (o.f > g_cost[n] + h(n) + 1e-4f) continue;  // a stale entry
        ++reached;
        if (n == to) return reached;
        const WalkNode& a = walk.nodes[n];
        for (int d = 0; d < 8; ++d) {
            int m = a.to[d];
            if (m < 0 || !diagonal_open(a, d)) continue;
            float g = g_cost[n] + step_cost(a, d, avoid);
            if (stamp[m] == search_stamp && g_cost[m] <= g) continue;
            stamp[m] = search_stamp;
            g_cost[m] = g;
            came_from[m] = n;
            heap_push(g + h(m), m);
        }
    }
    return to < 0 ? reached : 0;
}

}  // namespace

int walk_find_path(int from, int to, int32_t* out, int max, const float* avoid) {
    if (from < 0 || to < 0 || from >= walk.node_count || to >= walk.node_count) return 0;
    if (!search(from, to, avoid)) return 0;
    int n = 0;
    for (int k = to; k >= 0; k = came_from[k]) ++n;
    if (n > max) return 0;
    int k = to;
    for (int i = n - 1; i >= 0; --i, k = came_from[k]) out[i] = k;
    return n;
}

int walk_distances(int from, float* dist) {
    if (from < 0 || from >= walk.node_count) return 0;
    int reached = search(from, -1, nullptr);
    for (int n = 0; n < walk.node_count; ++n) dist[n] = stamp[n] == search_stamp ? g_cost[n] : -1.0f;
    return reached;
}

// Proof that a map holds its humans: a flood fill of every floor a human can reach from the
// mission's starts and AI path points, on a grid of vertical columns cut out of the blocks with
// the game's own inside test (a point counts as inside a block when it lies strictly behind
// all six face planes). A human stands on the top of a solid stretch of a column when the
// free space above it is a body high and a body wide; from there he walks or steps to a
// neighbouring column, jumps up to a floor within a jump's reach or falls to the first floor
// below. A column with nothing under him is a way out of the world.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "authoring/compile.h"

namespace {

constexpr float CELL = 0.15f;          // column spacing, below the thinnest wall (0.2)
constexpr float ORIGIN_NUDGE = 0.0371f;  // keeps column centres off the round block faces
constexpr float BODY_HEIGHT = 1.9f;    // free height a human needs (head probe at 1.94)
constexpr float KNEE = 0.33f;          // below this the body rises over an obstacle (steps)
constexpr float JUMP_REACH = 1.6f;     // a jump's apex (about 1.25) plus a step up at the top
constexpr float STEEPEST = 0.6427876f;  // cos 50 degrees: a steeper top is slid down, not stood on
constexpr float LOST_BELOW = -10.0f;   // the game kills a human whose feet fall below this
constexpr float REPORT_SPACING = 4.0f; // ways out closer than this to a reported one are the same
constexpr int MAX_REPORTS = 12;

struct Span {
    float lo, hi;  // a solid stretch of a column
    float top_ny;  // the upward part of the normal of the face on top
};

struct Columns {
    float x0 = 0, z0 = 0;
    int nx = 0, nz = 0;
    std::vector<int> first;   // index into spans of each column's first span; nx * nz + 1 entries
    std::vector<Span> spans;  // per column, sorted and merged, bottom to top

    Vec3 centre(int c) const { return {x0 + (c % nx) * CELL, 0, z0 + (c / nx) * CELL}; }
    int count(int c) const { return first[c + 1] - first[c]; }
    const Span& span(int c, int k) const { return spans[first[c] + k]; }
    // Top of the free space above span k (the next span's bottom, or far above).
    float free_top(int c, int k) const { return k + 1 < count(c) ? span(c, k + 1).lo : 1e9f; }
};

// The stretch of the vertical line through (x, z) that lies inside block b (open interval),
// false when the line misses it.
bool column_through(const Block& b, float x, float z, Span* out) {
    float a = -1e9f, e = 1e9f, top_ny = 1;
    for (int f = 0; f < 6; ++f) {
        Vec3 n = compiled_face_normal(b, f);
        if (vec_length(n) == 0) return false;  // never solid
        Vec3 c = compiled_face_centre(b, f);
        // Inside when n . (c - q) > 0, q = (x, y, z): linear in y.
        float k = n.x * (c.x - x) + n.y * c.y + n.z * (c.z - z);
        if (std::fabs(n.y) < 1e-6f) {
            if (k <= 0) return false;
        } else if (n.y > 0) {
            if (k / n.y < e) e = k / n.y, top_ny = n.y;
        } else {
            a = std::max(a, k / n.y);
        }
    }
    if (a >= e) return false;
    *out = {a, e, top_ny};
    return true;
}

void block_extent(const Block& b, float* x0, float* z0, float* x1, float* z1) {
    *x0 = *z0 = 1e9f;
    *x1 = *z1 = -1e9f;
    for (int k = 0; k < 8; ++k) {
        *x0 = std::min(*x0, b.corner_x[k] * 0.1f);
        *x1 = std::max(*x1, b.corner_x[k] * 0.1f);
        *z0 = std::min(*z0, b.corner_z[k] * 0.1f);
        *z1 = std::max(*z1, b.corner_z[k] * 0.1f);
    }
}

Columns cut_columns(const CompiledMap& map) {
    Columns g;
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    for (const Block& b : map.blocks) {
        float a, c, d, e;
        block_extent(b, &a, &c, &d, &e);
        x0 = std::min(x0, a), z0 = std::min(z0, c), x1 = std::max(x1, d), z1 = std::max(z1, e);
    }
    if (map.blocks.empty()) return g;
    // Two empty columns all round, so that whoever gets past the outermost block falls.
    g.x0 = x0 - 2 * CELL + ORIGIN_NUDGE;
    g.z0 = z0 - 2 * CELL + ORIGIN_NUDGE;
    g.nx = int((x1 - g.x0) / CELL) + 3;
    g.nz = int((z1 - g.z0) / CELL) + 3;
    std::vector<std::pair<int, Span>> cut;
    for (const Block& b : map.blocks) {
        float a, c, d, e;
        block_extent(b, &a, &c, &d, &e);
        int i0 = std::max(0, int((a - g.x0) / CELL)), i1 = std::min(g.nx - 1, int((d - g.x0) / CELL) + 1);
        int j0 = std::max(0, int((c - g.z0) / CELL)), j1 = std::min(g.nz - 1, int((e - g.z0) / CELL) + 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                Span s;
                if (column_through(b, g.x0 + i * CELL, g.z0 + j * CELL, &s))
                    cut.push_back({j * g.nx + i, s});
            }
    }
    std::sort(cut.begin(), cut.end(), [](const auto& p, const auto& q) {
        return p.first != q.first ? p.first < q.first : p.second.lo < q.second.lo;
    });
    g.first.assign(size_t(g.nx) * g.nz + 1, 0);
    size_t k = 0;
    for (int c = 0; c < g.nx * g.nz; ++c) {
        g.first[c] = int(g.spans.size());
        for (; k < cut.size() && cut[k].first == c; ++k) {
            Span s = cut[k].second;
            // Touching blocks leave their common face outside both: a human standing exactly
            // there is still held by the one below, so touching stretches merge.
            if (g.first[c] < int(g.spans.size()) && s.lo <= g.spans.back().hi) {
                if (s.hi > g.spans.back().hi) g.spans.back().hi = s.hi, g.spans.back().top_ny = s.top_ny;
            } else {
                g.spans.push_back(s);
            }
        }
    }
    g.first[size_t(g.nx) * g.nz] = int(g.spans.size());
    return g;
}

// 1 when no solid stretch of column c overlaps the heights (lo, hi).
bool clear_between(const Columns& g, int c, float lo, float hi) {
    for (int k = 0; k < g.count(c); ++k) {
        const Span& s = g.span(c, k);
        if (s.lo < hi && s.hi > lo) return false;
    }
    return true;
}

// A human fits on span k of column c: a top flat enough to stand on, a body's height free
// above it, and the body's width (the eight columns around) free at shoulder height.
// Anything lower beside him he can jump onto, so it does not keep him away.
bool fits(const Columns& g, int c, int k) {
    if (g.span(c, k).top_ny < STEEPEST) return false;
    float s = g.span(c, k).hi;
    if (g.free_top(c, k) < s + BODY_HEIGHT) return false;
    int i = c % g.nx, j = c / g.nx;
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            if (i + di < 0 || j + dj < 0 || i + di >= g.nx || j + dj >= g.nz) continue;
            if (!clear_between(g, (j + dj) * g.nx + i + di, s + JUMP_REACH, s + BODY_HEIGHT)) return false;
        }
    return true;
}

// The block nearest to a world point (distance to its corner box).
int nearest_block(const CompiledMap& map, Vec3 p) {
    int best = -1;
    float best_d = 1e30f;
    for (size_t i = 0; i < map.blocks.size(); ++i) {
        const Block& b = map.blocks[i];
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (int k = 0; k < 8; ++k) {
            float v[3] = {b.corner_x[k] * 0.1f, b.corner_y[k] * 0.1f, b.corner_z[k] * 0.1f};
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
        }
        float q[3] = {p.x, p.y, p.z}, d = 0;
        for (int a = 0; a < 3; ++a) {
            float o = std::max({lo[a] - q[a], 0.0f, q[a] - hi[a]});
            d += o * o;
        }
        if (d < best_d) best_d = d, best = int(i);
    }
    return best;
}

}  // namespace

std::vector<WayOut> find_ways_out(const CompiledMap& map, const std::vector<Vec3>& starts) {
    std::vector<WayOut> out;
    Columns g = cut_columns(map);
    if (g.nx == 0) return out;
    std::vector<char> seen(g.spans.size(), 0);
    std::vector<int> queue;  // (column, span) packed as the span's index in g.spans
    std::vector<int> column_of(g.spans.size());
    for (int c = 0; c < g.nx * g.nz; ++c)
        for (int k = 0; k < g.count(c); ++k) column_of[g.first[c] + k] = c;
    auto leave = [&](Vec3 at) {
        for (const WayOut& w : out)
            if (std::hypot(w.at.x - at.x, w.at.z - at.z) < REPORT_SPACING) return;
        out.push_back({at, nearest_block(map, at + Vec3{0, 1, 0})});
    };
    for (Vec3 s : starts) {
        int i = int(std::lround((s.x - g.x0) / CELL)), j = int(std::lround((s.z - g.z0) / CELL));
        if (i < 0 || j < 0 || i >= g.nx || j >= g.nz) {
            leave(s);
            continue;
        }
        int c = j * g.nx + i, found = -1;
        // The floor the point stands on: the highest top at most a step above its feet.
        for (int k = 0; k < g.count(c); ++k)
            if (g.span(c, k).hi <= s.y + KNEE) found = k;
        if (found < 0) {
            leave(s);
            continue;
        }
        int id = g.first[c] + found;
        if (!seen[id]) seen[id] = 1, queue.push_back(id);
    }
    static const int DI[4] = {1, -1, 0, 0}, DJ[4] = {0, 0, 1, -1};
    for (size_t q = 0; q < queue.size(); ++q) {
        int id = queue[q], c = column_of[id], k = id - g.first[c];
        float y = g.span(c, k).hi, room = g.free_top(c, k);
        int i = c % g.nx, j = c / g.nx;
        Vec3 here = g.centre(c) + Vec3{0, y, 0};
        if (y < LOST_BELOW) {
            leave(here);
            continue;
        }
        for (int d = 0; d < 4; ++d) {
            int ni = i + DI[d], nj = j + DJ[d];
            if (ni < 0 || nj < 0 || ni >= g.nx || nj >= g.nz) {
                leave(here);
                continue;
            }
            int n = nj * g.nx + ni;
            for (int m = 0; m < g.count(n); ++m) {
                const Span& s = g.span(n, m);
                float top = g.free_top(n, m);
                if (s.hi > y + JUMP_REACH) break;
                // Walking on, stepping up, jumping up or falling to the first floor below.
                float need = std::max(y, s.hi) + BODY_HEIGHT;
                if (top < need || room < need) continue;
                int nid = g.first[n] + m;
                if (seen[nid] || !fits(g, n, m)) continue;
                seen[nid] = 1;
                queue.push_back(nid);
            }
            // Nothing under the neighbour at this height, and the body can step into it: a
            // human walking on falls out of the world.
            bool floor_below = g.count(n) > 0 && g.span(n, 0).hi <= y + KNEE;
            if (!floor_below && clear_between(g, n, y + KNEE, y + BODY_HEIGHT)) leave(here);
        }
    }
    return out;
}

std::vector<Vec3> mission_starts(const CompiledMission& m) {
    std::vector<Vec3> out;
    for (const PointRecord& p : m.points)
        if (p.kind == POINT_HUMAN || p.kind == POINT_HUMAN_NO_SECOND || p.kind == POINT_PATH ||
            p.kind == POINT_PATH_FORK)
            out.push_back(Vec3{p.x, p.y, p.z} * 0.1f);
    return out;
}

int check_enclosure(const CompiledMap& map, const std::vector<Vec3>& starts, const std::string& label,
                    const std::string& from, bool as_error, CompileLog& log) {
    std::vector<WayOut> ways = find_ways_out(map, starts);
    int n = 0;
    for (const WayOut& w : ways) {
        if (n++ == MAX_REPORTS) break;
        char text[200];
        std::snprintf(text, sizeof text,
                      "a human can leave the world at %.1f %.1f %.1f (from the starts of %s), "
                      "next to this block",
                      w.at.x, w.at.y, w.at.z, from.c_str());
        int line = w.block >= 0 && size_t(w.block) < map.block_lines.size() ? map.block_lines[w.block] : 0;
        if (as_error) log.error(label, line, text);
        else log.warn(label, line, text);
    }
    if (ways.size() > size_t(MAX_REPORTS)) {
        std::string more = std::to_string(ways.size() - MAX_REPORTS) + " more ways out from the starts of " + from;
        if (as_error) log.error(label, 0, more);
        else log.warn(label, 0, more);
    }
    return int(ways.size());
}

// Proof that a map holds its humans: a flood fill of every floor a human can reach from the
// mission's starts and AI path points, on a grid of vertical columns cut out of the blocks with
// the game's own inside test (a point counts as inside a block when it lies strictly behind
// all six face planes). A human stands on the top of a solid stretch of a column when the
// free space above it is a body high and a body wide; from there he walks or steps to a
// neighbouring column, jumps up to a floor within a jump's reach or falls to the first floor
// below. From every floor he reaches he may also run off an edge or take a running jump, and
// then he flies the arc the game's movement gives him (a run's speed at most, gravity three
// times a frame) over whatever lies in his way, landing wherever his feet meet a top. A column
// with nothing under him is a way out of the world.
//
// Columns are cut lazily, a tile of them at a time, only where the fill or a flight goes, so
// the proof costs what the reachable floor costs and nothing for empty space between blocks;
// the number of tiles and of frames flown is capped and a map past either cap is reported as
// not proven.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "authoring/compile.h"
#include "map/column_span.h"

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

// Flight, as the movement code moves a human in the air: the legs add their push and half the
// speed is lost every frame, so a run settles at twice its push (0.07 forward: 0.14 a frame);
// gravity is applied in three steps a frame; a jump starts at 0.22 upwards.
constexpr float RUN_SPEED = 0.14f;
constexpr float FLIGHT_SPEEDS[] = {RUN_SPEED, 0.07f};  // a run, and a walk-paced hop
constexpr int NEAR_EDGE = 4;  // columns from a level's edge where every column takes off
constexpr int FLIGHT_DIRECTIONS = 32;
constexpr float JUMP_VY = 0.22f;
constexpr float GRAVITY_STEP = 0.0066f;
constexpr float FALL_STEP = 0.33f;
constexpr float FASTEST_FALL = -0.7f;
constexpr float GROUND_PROBE = 0.05f;  // a human stands when a point this far under his feet is solid
constexpr int MAX_FLIGHT_FRAMES = 400;

// Tiles of TILE x TILE columns; the cap bounds the proof's memory (a tile holds a few KB).
constexpr int TILE = 16;
constexpr int MAX_TILES = 12000;  // about 3 million columns: 69,000 square units of floor
constexpr float FAR_OUT = 100000;  // the grid's origin lies no further out than this
// Frames of flight the proof flies at most (the busiest built-in map needs under 40 million,
// about a second); a map past it, all slopes and edges, is reported as not proven.
constexpr size_t MAX_FLIGHT_WORK = 120000000;

using Span = ColumnSpan;  // a solid stretch of a column, the normal on its top

struct Tile {
    int first[TILE * TILE + 1];  // index into spans of each column's first span
};

// A column's stretches: spans[base .. base + n), bottom to top.
struct Column {
    int base = 0, n = 0;
};

struct Columns {
    const CompiledMap* map = nullptr;
    float x0 = 0, z0 = 0;                // world position of column (0, 0)
    float bx0 = 0, bz0 = 0, bx1 = 0, bz1 = 0;  // the blocks' extent: nothing lies outside it
    std::vector<float> ext;              // per block x0 z0 x1 z1
    std::vector<Span> spans;
    std::vector<Tile> tiles;
    std::unordered_map<int64_t, int> tile_at;
    // The tiles used last, by a hash of their place: flights and the fill come back to the
    // same few tiles again and again.
    static constexpr int RECENT = 256;
    int64_t recent_key[RECENT];
    int recent_tile[RECENT];
    Columns() { std::fill(recent_key, recent_key + RECENT, INT64_MIN); }
    bool full = false;  // the tile cap was reached: the proof is incomplete

    Vec3 centre(int i, int j) const { return {x0 + i * CELL, 0, z0 + j * CELL}; }
    Column at(int i, int j);
    const Span& span(const Column& c, int k) const { return spans[c.base + k]; }
    // Top of the free space above span k (the next span's bottom, or far above).
    float free_top(const Column& c, int k) const { return k + 1 < c.n ? spans[c.base + k + 1].lo : 1e9f; }

  private:
    int cut_tile(int ti, int tj);
};

// The stretch of the vertical line through (x, z) that lies inside block b (open interval),
// false when the line misses it.
bool column_through(const Block& b, float x, float z, Span* out) {
    Vec3 normals[6], centres[6];
    for (int f = 0; f < 6; ++f) {
        normals[f] = compiled_face_normal(b, f);
        if (vec_length(normals[f]) == 0) return false;  // never solid
        centres[f] = compiled_face_centre(b, f);
    }
    return column_span(normals, centres, x, z, out);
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

Columns make_columns(const CompiledMap& map) {
    Columns g;
    g.map = &map;
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    for (const Block& b : map.blocks) {
        float a, c, d, e;
        block_extent(b, &a, &c, &d, &e);
        g.ext.insert(g.ext.end(), {a, c, d, e});
        if (!(std::isfinite(a) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e))) continue;
        x0 = std::min(x0, a), z0 = std::min(z0, c), x1 = std::max(x1, d), z1 = std::max(z1, e);
    }
    if (x0 > x1) x0 = z0 = x1 = z1 = 0;
    // Column (0, 0) two empty columns outside the outermost block, as the grid has always lain;
    // a block further out than any floor a human could walk to does not move it.
    g.x0 = std::max(x0, -FAR_OUT) - 2 * CELL + ORIGIN_NUDGE;
    g.z0 = std::max(z0, -FAR_OUT) - 2 * CELL + ORIGIN_NUDGE;
    g.bx0 = x0, g.bz0 = z0, g.bx1 = x1, g.bz1 = z1;
    return g;
}

// Index of the column nearest to an offset from column 0 (offsets of a flight lie within
// a few thousand columns of the map).
int nearest_column(float offset) {
    constexpr double BIAS = 1 << 24;  // keeps the sum positive, so that truncation rounds down
    return int(double(offset) * (1.0 / CELL) + 0.5 + BIAS) - (1 << 24);
}

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int Columns::cut_tile(int ti, int tj) {
    if (int(tiles.size()) >= MAX_TILES) {
        full = true;
        return -1;
    }
    tiles.emplace_back();
    int t = int(tiles.size()) - 1;
    float tx0 = x0 + ti * TILE * CELL, tz0 = z0 + tj * TILE * CELL;
    float tx1 = tx0 + (TILE - 1) * CELL, tz1 = tz0 + (TILE - 1) * CELL;
    std::vector<std::pair<int, Span>> cut;
    for (size_t bi = 0; bi < map->blocks.size(); ++bi) {
        const float* e = &ext[bi * 4];
        if (!(e[2] >= tx0 && e[0] <= tx1 && e[3] >= tz0 && e[1] <= tz1)) continue;
        // The block's columns within the tile (in float first: a block may reach far out).
        auto index = [](float v) { return int(std::clamp(v / CELL, -1.0f, float(TILE))); };
        int i0 = std::max(0, index(e[0] - tx0)), i1 = std::min(TILE - 1, index(e[2] - tx0) + 1);
        int j0 = std::max(0, index(e[1] - tz0)), j1 = std::min(TILE - 1, index(e[3] - tz0) + 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                Span s;
                if (column_through(map->blocks[bi], tx0 + i * CELL, tz0 + j * CELL, &s)) cut.push_back({j * TILE + i, s});
            }
    }
    std::sort(cut.begin(), cut.end(), [](const auto& p, const auto& q) {
        return p.first != q.first ? p.first < q.first : p.second.lo < q.second.lo;
    });
    int* first = tiles[t].first;
    size_t k = 0;
    for (int c = 0; c < TILE * TILE; ++c) {
        first[c] = int(spans.size());
        for (; k < cut.size() && cut[k].first == c; ++k) {
            Span s = cut[k].second;
            // Touching blocks leave their common face outside both: a human standing exactly
            // there is still held by the one below, so touching stretches merge.
            if (first[c] < int(spans.size()) && s.lo <= spans.back().hi) {
                if (s.hi > spans.back().hi) spans.back().hi = s.hi, spans.back().top_ny = s.top_ny;
            } else {
                spans.push_back(s);
            }
        }
    }
    first[TILE * TILE] = int(spans.size());
    return t;
}

Column Columns::at(int i, int j) {
    Vec3 p = centre(i, j);
    if (p.x < bx0 - CELL || p.x > bx1 + CELL || p.z < bz0 - CELL || p.z > bz1 + CELL) return {};
    int ti = floor_div(i, TILE), tj = floor_div(j, TILE);
    int64_t key = (int64_t(ti) << 32) | uint32_t(tj);
    int slot = (ti * 31 + tj) & (RECENT - 1);
    if (recent_key[slot] != key) {
        auto it = tile_at.find(key);
        int t = it != tile_at.end() ? it->second : cut_tile(ti, tj);
        if (t < 0) return {};
        if (it == tile_at.end()) tile_at.emplace(key, t);
        recent_key[slot] = key, recent_tile[slot] = t;
    }
    const int* first = tiles[recent_tile[slot]].first;
    int c = (j - tj * TILE) * TILE + (i - ti * TILE);
    return {first[c], first[c + 1] - first[c]};
}

// 1 when no solid stretch of the column overlaps the heights (lo, hi).
bool clear_between(const Columns& g, const Column& c, float lo, float hi) {
    for (int k = 0; k < c.n; ++k) {
        const Span& s = g.span(c, k);
        if (s.lo < hi && s.hi > lo) return false;
    }
    return true;
}

// A human fits on span k of column (i, j): a top flat enough to stand on, a body's height free
// above it, and the body's width (the eight columns around) free at shoulder height.
// Anything lower beside him he can jump onto, so it does not keep him away.
bool fits(Columns& g, int i, int j, int k) {
    Column c = g.at(i, j);
    if (g.span(c, k).top_ny < STEEPEST) return false;
    float s = g.span(c, k).hi;
    if (g.free_top(c, k) < s + BODY_HEIGHT) return false;
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di)
            if (!clear_between(g, g.at(i + di, j + dj), s + JUMP_REACH, s + BODY_HEIGHT)) return false;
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

// Columns a full-speed running jump crosses before it comes down a step below its own height,
// with room to spare: a takeoff further than this from the edge of its level lands on it.
int jump_reach_columns() {
    float y = 0, vy = JUMP_VY;
    int frames = 0;
    while (frames < MAX_FLIGHT_FRAMES) {
        ++frames;
        bool down = false;
        for (int s = 0; s < 3 && !down; ++s) {
            y += vy * FALL_STEP;
            if (y <= -KNEE - GROUND_PROBE) down = true;
            vy = std::max(vy - GRAVITY_STEP, FASTEST_FALL);
        }
        if (down) break;
    }
    // Every column within that distance of a span further than that (in neighbour steps)
    // from its level's edge lies on the level: the straight chain of neighbours to it has as
    // many steps as its distance in columns along x or z, and it would meet the edge first.
    return int(frames * RUN_SPEED / CELL) + 3;
}

struct Fill {
    Columns g;
    std::vector<char> seen;  // per span
    struct Entry {
        int id, i, j;
    };
    std::vector<Entry> queue;
    std::vector<WayOut>* out;
    size_t flight_frames = 0;
    bool over_budget() const { return g.full || flight_frames > MAX_FLIGHT_WORK; }

    void leave(Vec3 at) {
        for (const WayOut& w : *out)
            if (std::hypot(w.at.x - at.x, w.at.z - at.z) < REPORT_SPACING) return;
        out->push_back({at, nearest_block(*g.map, at + Vec3{0, 1, 0})});
    }
    void reach(int i, int j, const Column& c, int k) {
        int id = c.base + k;
        if (size_t(id) >= seen.size()) seen.resize(g.spans.size(), 0);
        if (seen[id]) return;
        seen[id] = 1;
        queue.push_back({id, i, j});
    }
    // He comes to span k of column (i, j), walking or flying; a top he cannot stand on
    // throws him off again, and that is not followed.
    void land(int i, int j, const Column& c, int k) {
        int id = c.base + k;
        if (size_t(id) < seen.size() && seen[id]) return;
        if (fits(g, i, j, k)) reach(i, j, c, k);
    }
    void walk_from(const Entry& e);
    void fly(const Entry& e, float dx, float dz, float speed, bool jump);
};

void Fill::walk_from(const Entry& e) {
    static const int DI[4] = {1, -1, 0, 0}, DJ[4] = {0, 0, 1, -1};
    Column c = g.at(e.i, e.j);
    int k = e.id - c.base;
    float y = g.span(c, k).hi, room = g.free_top(c, k);
    Vec3 here = g.centre(e.i, e.j) + Vec3{0, y, 0};
    if (y < LOST_BELOW) {
        leave(here);
        return;
    }
    for (int d = 0; d < 4; ++d) {
        int ni = e.i + DI[d], nj = e.j + DJ[d];
        Column n = g.at(ni, nj);
        for (int m = 0; m < n.n; ++m) {
            const Span& s = g.span(n, m);
            float top = g.free_top(n, m);
            if (s.hi > y + JUMP_REACH) break;
            // Walking on, stepping up, jumping up or falling to the first floor below.
            float need = std::max(y, s.hi) + BODY_HEIGHT;
            if (top < need || room < need) continue;
            land(ni, nj, n, m);
        }
        // Nothing under the neighbour at this height, and the body can step into it: a
        // human walking on falls out of the world.
        bool floor_below = n.n > 0 && g.span(n, 0).hi <= y + KNEE;
        if (!floor_below && clear_between(g, n, y + KNEE, y + BODY_HEIGHT)) leave(here);
    }
}

// One flight from the floor of entry e along (dx, dz) at a constant ground speed, pressing on
// against whatever stops him (a wall he rises along may still be cleared at the top).
void Fill::fly(const Entry& e, float dx, float dz, float speed, bool jump) {
    Column c = g.at(e.i, e.j);
    float y = g.span(c, e.id - c.base).hi, vy = jump ? JUMP_VY : 0;
    Vec3 p = g.centre(e.i, e.j);
    int ci = e.i, cj = e.j;
    Column here = c;
    bool walking = !jump;  // running off an edge: on his own floor until he leaves its column
    for (int frame = 0; frame < MAX_FLIGHT_FRAMES; ++frame) {
        ++flight_frames;
        // The legs' push, in two halves so that no column in the way is stepped over.
        for (int h = 0; h < 2; ++h) {
            Vec3 q = p + Vec3{dx, 0, dz} * (speed * 0.5f);
            int qi = nearest_column(q.x - g.x0), qj = nearest_column(q.z - g.z0);
            if (qi == ci && qj == cj) {
                p = q;
                continue;
            }
            walking = false;
            Column n = g.at(qi, qj);
            bool blocked = false;
            int step = -1;
            for (int m = 0; m < n.n; ++m) {
                const Span& s = g.span(n, m);
                if (s.lo >= y + BODY_HEIGHT || s.hi <= y) continue;
                if (s.hi <= y + KNEE && step < 0) step = m;
                else blocked = true;
            }
            if (blocked) break;  // held at the obstacle this frame
            p = q, ci = qi, cj = qj, here = n;
            if (step >= 0) {
                land(ci, cj, here, step);  // feet against a low top: he steps onto it
                return;
            }
        }
        if (walking) continue;
        const Column& n = here;
        // Nothing under him here: he can stop pushing and fall out of the world.
        bool below = false;
        for (int m = 0; m < n.n && !below; ++m) below = g.span(n, m).hi <= y + 1e-4f;
        if (!below || y < LOST_BELOW) {
            leave(g.centre(ci, cj) + Vec3{0, y, 0});
            return;
        }
        for (int s = 0; s < 3; ++s) {
            float ny = y + vy * FALL_STEP;
            for (int m = 0; m < n.n; ++m) {
                const Span& sp = g.span(n, m);
                if (vy > 0 && sp.lo >= y + BODY_HEIGHT && sp.lo < ny + BODY_HEIGHT) {
                    ny = sp.lo - BODY_HEIGHT;  // head against a ceiling: the rise stops
                    vy = 0;
                }
                if (vy <= 0 && sp.hi <= y + 1e-4f && sp.hi >= ny - GROUND_PROBE) {
                    land(ci, cj, n, m);
                    return;
                }
            }
            y = ny;
            vy = std::max(vy - GRAVITY_STEP, FASTEST_FALL);
        }
    }
}

// Levels: connected flat floor whose tops differ by less than a kerb between neighbours
// (LEVEL_STEP) and by at most a step over the whole level. A flight that starts on a level
// and only passes over it, or runs into a wall higher than any jump from it climbs
// (TALL_WALL), comes down on it again. So flights are flown only from spans within a flight's
// reach of the level's other edges (drops, low walls, slopes, steps); edge_distance gives
// that distance (in columns, eight neighbours a step) for the first `reached` entries.
constexpr float LEVEL_STEP = 0.06f;
constexpr float FLAT = 0.999f;
constexpr float TALL_WALL = 1.3f + KNEE + 0.05f;  // the apex plus the step over a top, a margin

std::vector<int> edge_distance(Fill& f, size_t reached) {
    std::vector<int> index_of(f.g.spans.size(), -1);
    std::vector<float> top(reached);
    std::vector<char> flat(reached);
    for (size_t q = 0; q < reached; ++q) {
        const Fill::Entry& e = f.queue[q];
        index_of[e.id] = int(q);
        Column c = f.g.at(e.i, e.j);
        top[q] = f.g.span(c, e.id - c.base).hi;
        flat[q] = f.g.span(c, e.id - c.base).top_ny >= FLAT;
    }
    // The reached flat span on q's level in column (i + di, j + dj): its entry, -1 when the
    // column has none, -2 when its solid stands in the way of every flight from the level.
    // A span the body does not fit on (beside a wall or under an overhang: solid at the
    // shoulders a column away) is as good as the level when every column around it is level or
    // tall wall: a flight landing there ends, and nothing on it is climbed (-3).
    auto column_kind = [&](int i, int j, float y, float level_lo, float level_hi, int* id) {
        Column c = f.g.at(i, j);
        for (int m = 0; m < c.n; ++m) {
            const Span& s = f.g.span(c, m);
            if (s.lo <= level_lo && s.hi >= level_hi + TALL_WALL) return -2;
            if (std::fabs(s.hi - y) >= LEVEL_STEP || s.top_ny < FLAT) continue;
            *id = c.base + m;
            return 0;
        }
        return -1;
    };
    auto neighbour = [&](size_t q, int di, int dj, float level_lo, float level_hi) {
        const Fill::Entry& e = f.queue[q];
        int id = -1, kind = column_kind(e.i + di, e.j + dj, top[q], level_lo, level_hi, &id);
        if (kind < 0) return kind;
        if (size_t(id) < index_of.size() && index_of[id] >= 0) return flat[index_of[id]] ? index_of[id] : -1;
        if (level_lo < -1e8f) return -1;  // joining levels: reached spans only
        for (int bj = -1; bj <= 1; ++bj)
            for (int bi = -1; bi <= 1; ++bi)
                if (column_kind(e.i + di + bi, e.j + dj + bj, top[q], level_lo, level_hi, &id) == -1) return -1;
        return -3;
    };
    std::vector<int> level(reached, -1);
    std::vector<float> level_lo, level_hi;
    std::vector<size_t> work;
    for (size_t q0 = 0; q0 < reached; ++q0) {
        if (!flat[q0] || level[q0] >= 0) continue;
        int l = int(level_lo.size());
        level_lo.push_back(top[q0]), level_hi.push_back(top[q0]);
        level[q0] = l;
        work.assign(1, q0);
        while (!work.empty()) {
            size_t q = work.back();
            work.pop_back();
            level_lo[l] = std::min(level_lo[l], top[q]), level_hi[l] = std::max(level_hi[l], top[q]);
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    int n = (di || dj) ? neighbour(q, di, dj, -1e9f, 1e9f) : -1;
                    if (n >= 0 && level[n] < 0) level[n] = l, work.push_back(size_t(n));
                }
        }
    }
    std::vector<int> dist(f.g.spans.size(), -1);
    std::vector<size_t> front;
    for (size_t q = 0; q < reached; ++q) {
        int l = level[q];
        bool inside = flat[q] && level_hi[l] - level_lo[l] <= KNEE;
        for (int dj = -1; dj <= 1 && inside; ++dj)
            for (int di = -1; di <= 1 && inside; ++di)
                if ((di || dj) && neighbour(q, di, dj, level_lo[l], level_hi[l]) == -1) inside = false;
        if (!inside) dist[f.queue[q].id] = 0, front.push_back(q);
    }
    for (size_t at = 0; at < front.size(); ++at) {
        size_t q = front[at];
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                int n = (di || dj) ? neighbour(q, di, dj, -1e9f, 1e9f) : -1;
                if (n < 0 || dist[f.queue[n].id] >= 0) continue;
                dist[f.queue[n].id] = dist[f.queue[q].id] + 1;
                front.push_back(size_t(n));
            }
    }
    return dist;
}

}  // namespace

EnclosureProof prove_enclosure(const CompiledMap& map, const std::vector<Vec3>& starts) {
    EnclosureProof proof;
    if (map.blocks.empty()) return proof;
    Fill f{make_columns(map), {}, {}, &proof.ways_out};
    for (Vec3 s : starts) {
        if (!(std::fabs(s.x) <= FAR_OUT && std::fabs(s.z) <= FAR_OUT && std::isfinite(s.y))) {
            f.leave(s);  // nowhere a floor could be (or not a place at all)
            continue;
        }
        int i = nearest_column(s.x - f.g.x0), j = nearest_column(s.z - f.g.z0);
        Column c = f.g.at(i, j);
        int found = -1;
        // The floor the point stands on: the highest top at most a step above its feet.
        for (int k = 0; k < c.n; ++k)
            if (f.g.span(c, k).hi <= s.y + KNEE) found = k;
        if (found < 0) {
            f.leave(s);
            continue;
        }
        f.reach(i, j, c, found);
    }
    const int reach_cols = jump_reach_columns();
    size_t walked = 0, flown = 0;
    while (walked < f.queue.size() && !f.over_budget()) {
        for (; walked < f.queue.size() && !f.g.full; ++walked) {
            Fill::Entry e = f.queue[walked];  // a copy: the walk grows the queue
            f.walk_from(e);
        }
        if (f.g.full) break;
        // Every floor reached by walking: the flights from its edges.
        std::vector<int> dist = edge_distance(f, walked);
        size_t upto = walked;
        for (; flown < upto && !f.over_budget(); ++flown) {
            Fill::Entry e = f.queue[flown];
            int d = dist[e.id];
            if (d < 0 || d > reach_cols) continue;  // (-1: no edge on its level at all)
            // Further in, the flights of every other column each way and every other
            // direction: their spacing there is finer than the directions' at that distance.
            bool near = d < NEAR_EDGE;
            if (!near && ((e.i | e.j) & 1)) continue;
            for (int a = 0; a < FLIGHT_DIRECTIONS; a += near ? 1 : 2) {
                float angle = a * (6.2831853f / FLIGHT_DIRECTIONS);
                float dx = std::sin(angle), dz = std::cos(angle);
                // Away from the edge a run-up at full speed reaches every point a slower jump
                // from nearer the edge does; at the edge, where there may be no room for a
                // run-up, he also hops at a walk's pace and runs or walks off.
                f.fly(e, dx, dz, RUN_SPEED, true);
                if (d > 0) continue;
                for (float v : FLIGHT_SPEEDS) {
                    if (v != RUN_SPEED) f.fly(e, dx, dz, v, true);
                    f.fly(e, dx, dz, v, false);
                }
            }
        }
    }
    proof.complete = !f.over_budget();
    proof.columns = f.g.tiles.size() * TILE * TILE;
    return proof;
}

std::vector<WayOut> find_ways_out(const CompiledMap& map, const std::vector<Vec3>& starts) {
    return prove_enclosure(map, starts).ways_out;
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
                    const std::string& from, bool as_error, CompileLog& log, bool* proven) {
    EnclosureProof proof = prove_enclosure(map, starts);
    const std::vector<WayOut>& ways = proof.ways_out;
    auto report = [&](int line, const std::string& text) {
        if (as_error) log.error(label, line, text);
        else log.warn(label, line, text);
    };
    int n = 0;
    for (const WayOut& w : ways) {
        if (n++ == MAX_REPORTS) break;
        char text[200];
        std::snprintf(text, sizeof text,
                      "a human can leave the world at %.1f %.1f %.1f (from the starts of %s), "
                      "next to this block",
                      w.at.x, w.at.y, w.at.z, from.c_str());
        int line = w.block >= 0 && size_t(w.block) < map.block_lines.size() ? map.block_lines[w.block] : 0;
        report(line, text);
    }
    if (ways.size() > size_t(MAX_REPORTS))
        report(0, std::to_string(ways.size() - MAX_REPORTS) + " more ways out from the starts of " + from);
    if (!proof.complete) report(0, enclosure_unproven_text(from));
    if (proven) *proven = proof.complete;
    return int(ways.size());
}

std::string enclosure_unproven_text(const std::string& from) {
    char text[240];
    std::snprintf(text, sizeof text,
                  "the floor reachable from the starts of %s is larger than the enclosure proof "
                  "covers (about %d square units, or %d million frames of flight from its "
                  "edges): the map is not proven to hold its humans",
                  from.c_str(), int(float(MAX_TILES) * TILE * TILE * CELL * CELL),
                  int(MAX_FLIGHT_WORK / 1000000));
    return text;
}

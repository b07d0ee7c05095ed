// Point, segment and push-out queries on the prepared block map.
#include "map/collision.h"

#include <algorithm>
#include <cmath>

#include "core/plane.h"
#include "core/vecmath.h"

// The exact face test: Q is behind face `id` (centre c) when the angle between the direction
// from Q to the centre and the face normal exceeds FACE_ANGLE_LIMIT.
static inline bool behind_face_exact(const Vec3& centre, const Vec3& normal, const Vec3& q) {
    Vec3 v = centre - q;
    vec_normalize(&v);
    return vec_angle(&v, &normal) > FACE_ANGLE_LIMIT;
}

// Same answer as behind_face_exact, decided without the square root and the arc cosine
// whenever the point is clearly on one side. The limit sits 3.3e-7 below a right angle, so
// the exact test says "behind" exactly when the normalised dot product is below about 3.3e-7.
// Away from that boundary (|dot| above 1e-5 of |v|, far beyond float rounding of the dot
// product) the sign alone decides; near it, and for zero or NaN values, the exact test runs.
// So does a point within 1e-10 of the centre: there the squares lose precision or vanish
// (the exact test then leaves v unnormalised and calls the point behind).
static inline bool behind_face(const Vec3& centre, const Vec3& normal, const Vec3& q) {
    Vec3 v = centre - q;
    float d = v.x * normal.x + v.y * normal.y + v.z * normal.z;
    float vv = v.x * v.x + v.y * v.y + v.z * v.z;
    float margin = 1e-10f * vv;  // (1e-5 |v|)^2
    if (vv > 1e-20f && d * d > margin) {
        if (d > 0) return false;
        if (d < 0) return true;
    }
    return behind_face_exact(centre, normal, q);
}

// The face of each block that last put a point behind it, and the one that last cleared a
// segment of it. The tests below are tried from there: their answers (some face behind, some
// face clear) do not depend on the order the faces are tried in, and the face that answered
// last time most often answers again. Only an order: any value 0..5 gives the same results.
static uint8_t behind_hint[MAX_BLOCKS];
static uint8_t clear_hint[MAX_BLOCKS];

static inline int next_face(int f) { return f == 5 ? 0 : f + 1; }

// Q lies outside the block's bound box: then the inside test fails. A point with an infinite
// or undefined coordinate is never ruled out here (the inside test can pass it).
static inline bool outside_bound(int block, const Vec3& q) {
    const Vec3& lo = loaded_map.bound_lo[block];
    const Vec3& hi = loaded_map.bound_hi[block];
    if (!(q.x < lo.x || q.x > hi.x || q.y < lo.y || q.y > hi.y || q.z < lo.z || q.z > hi.z))
        return false;
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Q lies in the block's core: then the inside test passes (never true for infinite or
// undefined coordinates, nor for a block without a core).
static inline bool in_core(int block, const Vec3& q) {
    const Vec3& lo = loaded_map.core_lo[block];
    const Vec3& hi = loaded_map.core_hi[block];
    return q.x > lo.x && q.x < hi.x && q.y > lo.y && q.y < hi.y && q.z > lo.z && q.z < hi.z;
}

int block_contains_point(int block, Vec3 q) {
    if (block < loaded_map.cells_block_count) {
        if (outside_bound(block, q)) return 0;
        if (in_core(block, q)) return 1;
    }
    const Vec3* centres = &loaded_map.face_centre[block * 6];
    const Vec3* normals = &loaded_map.face_normal[block * 6];
    uint8_t& hint = behind_hint[block];
    for (int n = 0, f = hint; n < 6; n++, f = next_face(f))
        if (behind_face(centres[f], normals[f], q)) {
            hint = (uint8_t)f;
            return 0;
        }
    return 1;
}

static inline bool in_cell(int block, int band_x, int band_z) {
    return (loaded_map.block_band_mask_x[block] >> band_x & 1) && (loaded_map.block_band_mask_z[block] >> band_z & 1);
}

// Calls visit(i) for every block i in cell (band_x, band_z), in index order, until it returns
// true. The cell's list holds exactly the blocks in_cell accepts; it is cut at the block count
// (a map emptied by hand keeps its lists), and blocks added without preparing the grid again
// are walked one by one against the masks.
template <class Visit>
static inline void visit_cell(int band_x, int band_z, Visit visit) {
    const int n = loaded_map.block_count;
    if (n <= loaded_map.cells_block_count) {
        const int c = grid_cell(band_x, band_z);
        const uint8_t* list = loaded_map.cell_blocks[c];
        for (int k = 0, m = loaded_map.cell_block_count[c]; k < m; k++) {
            int i = list[k];
            if (i >= n || visit(i)) return;
        }
        return;
    }
    for (int i = 0; i < n; i++)
        if (in_cell(i, band_x, band_z) && visit(i)) return;
}

int point_in_blocks(float x, float y, float z) {
    int bx = band_of(x, loaded_map.grid_split_x);
    int bz = band_of(z, loaded_map.grid_split_z);
    Vec3 q = {x, y, z};
    int found = 0;
    visit_cell(bx, bz, [&](int i) { return (found = block_contains_point(i, q)) != 0; });
    return found;
}

// True when the whole segment, widened by the probe step and by float rounding, lies clearly
// on the outer side of one face plane of the block. Every probe point Q = X + step that the
// face walk below could test is then behind that face by more than 1e-5 of its distance to
// the face centre, where the inside test answers "behind" without doubt, so the block cannot
// give a candidate and skipping it changes no result. Zero or NaN values never skip.
// The probe step moves Q by up to SEGMENT_NUDGE x |normal| in the plane's value; the normal
// of a face too small to normalise exactly can be up to 1.5 long, hence its own term.
static inline bool segment_clear_of_block(int block, const Vec3& from, const Vec3& to,
                                          float base_margin) {
    uint8_t& hint = clear_hint[block];
    for (int n = 0, f = hint; n < 6; n++, f = next_face(f)) {
        int id = block * 6 + f;
        const Plane& p = loaded_map.face_plane[id];
        float pf = p.a * from.x + p.b * from.y + p.c * from.z + p.d;
        float pt = p.a * to.x + p.b * to.y + p.c * to.z + p.d;
        const Vec3& c = loaded_map.face_centre[id];
        float to_centre = std::fabs(c.x - from.x) + std::fabs(c.y - from.y) + std::fabs(c.z - from.z);
        float nudge = SEGMENT_NUDGE * (std::fabs(p.a) + std::fabs(p.b) + std::fabs(p.c));
        float margin = base_margin + nudge + 2e-5f * to_centre;
        if (pf > margin && pt > margin) {
            hint = (uint8_t)f;
            return true;
        }
    }
    return false;
}

// Walks the faces the segment crosses; stops at the first candidate when `first_only`.
static int segment_search(const Vec3& from_ref, const Vec3& to_ref, Vec3* hit, bool first_only) {
    // Copies, so that a caller may pass one of the end points as `hit` as well.
    const Vec3 from = from_ref, to = to_ref;
    float len = vec_length(from - to);
    Vec3 step = to - from;
    vec_normalize(&step);
    step = step * SEGMENT_NUDGE;

    int fx = band_of(from.x, loaded_map.grid_split_x), fz = band_of(from.z, loaded_map.grid_split_z);
    int tx = band_of(to.x, loaded_map.grid_split_x), tz = band_of(to.z, loaded_map.grid_split_z);
    bool filtered = fx == tx && fz == tz;

    // Scale of the rounding in the crossing points and of the distances to the face centres,
    // for the block rejection below.
    float reach = std::fabs(from.x) + std::fabs(from.y) + std::fabs(from.z) + std::fabs(to.x) +
                  std::fabs(to.y) + std::fabs(to.z);
    float base_margin = 0.0001f + 1e-5f * reach + 2e-5f * (len + 1.0f);

    // A candidate is a crossing point X (on the segment up to rounding) with X + step inside
    // the block, so inside its bound box: a block whose box the segment's box, widened by the
    // step and by the rounding of X, misses gives none. Not for infinite or undefined ends.
    const bool bounded = std::isfinite(reach) && std::isfinite(len);
    const float pad = 0.002f + 1e-4f * (reach + len);
    const Vec3 seg_lo = {std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad,
                         std::min(from.z, to.z) - pad};
    const Vec3 seg_hi = {std::max(from.x, to.x) + pad, std::max(from.y, to.y) + pad,
                         std::max(from.z, to.z) + pad};
    const int bound_count = bounded ? loaded_map.cells_block_count : 0;

    int best = -1;
    float best_distance = 0;
    // Block i's candidates; true when the first one ends the search.
    auto search_block = [&](int i) {
        if (i < bound_count) {
            const Vec3& lo = loaded_map.bound_lo[i];
            const Vec3& hi = loaded_map.bound_hi[i];
            if (seg_hi.x < lo.x || seg_lo.x > hi.x || seg_hi.y < lo.y || seg_lo.y > hi.y ||
                seg_hi.z < lo.z || seg_lo.z > hi.z)
                return false;
        }
        if (segment_clear_of_block(i, from, to, base_margin)) return false;
        for (int f = 0; f < 6; f++) {
            int id = i * 6 + f;
            Vec3 x;
            if (!plane_intersect_line(&x, loaded_map.face_plane[id], from, to)) continue;
            float distance = vec_length(from - x);
            if (distance > len || vec_length(to - x) > len) continue;
            if (!block_contains_point(i, x + step)) continue;
            if (first_only) {
                best = id;
                return true;
            }
            if (best == -1 || distance < best_distance) {
                best = id;
                best_distance = distance;
                if (hit) *hit = x;
            }
        }
        return false;
    };
    if (filtered) {
        visit_cell(fx, fz, search_block);
    } else {
        for (int i = 0; i < loaded_map.block_count; i++)
            if (search_block(i)) break;
    }
    return best;
}

int segment_first_face(const Vec3& from, const Vec3& to, Vec3* hit) {
    return segment_search(from, to, hit, false);
}

int segment_blocked(const Vec3& from, const Vec3& to) {
    return segment_search(from, to, nullptr, true) != -1 ? 1 : 0;
}

int find_entered_block(float x, float y, float z, int probe, uint8_t* face) {
    if (probe < 0 || probe >= MAX_PROBES) return -1;
    int bx = band_of(x, loaded_map.grid_split_x);
    int bz = band_of(z, loaded_map.grid_split_z);
    Vec3 q = {x, y, z};
    int result = -1;
    const int prepared = loaded_map.cells_block_count;
    visit_cell(bx, bz, [&](int i) {
        uint8_t& hint = loaded_map.entry_face_hint[i][probe];
        const Vec3* centres = &loaded_map.face_centre[i * 6];
        const Vec3* normals = &loaded_map.face_normal[i * 6];
        // The faces from the hint on; the first one behind becomes the hint. A point in the
        // block's core passes every face, so only the hint's own face is tried for it.
        int f = hint % 6;
        bool inside = true;
        if (behind_face(centres[f], normals[f], q)) {
            hint = (uint8_t)f;
            inside = false;
        } else if (!(i < prepared && in_core(i, q))) {
            for (int n = 1; n < 6; n++) {
                f = next_face(f);
                if (behind_face(centres[f], normals[f], q)) {
                    hint = (uint8_t)f;
                    inside = false;
                    break;
                }
            }
        }
        if (inside) {
            result = i;
            *face = hint;
        }
        return false;
    });
    return result;
}

int push_out_of_blocks(float x, float y, float z, float* px, float* py, float* pz, float ox,
                       float oy, float oz, int probe, uint8_t mode) {
    if (probe < 0 || probe >= MAX_PROBES) return 0;
    uint8_t f = 0;
    int i = find_entered_block(x, y, z, probe, &f);
    if (i == -1) return 0;
    float requested_y = *py;

    Vec3 d = {*px - ox, *py - oy, *pz - oz};
    float len = vec_length(d);
    vec_normalize(&d);
    Vec3 n = loaded_map.face_normal[i * 6 + f];

    float a = vec_angle(&d, &n);
    float t = a != 0.0f ? 3.141592f / a - 1.0f : 0.0f;

    Vec3 w = d + n;
    vec_normalize(&w);
    d = (1.0f - t) * w + t * d;
    if (d.x == 0.0f && d.y == 0.0f) d = n;
    vec_normalize(&d);

    float s = t * len;
    *px = ox + s * d.x;
    *py = oy + s * d.y;
    *pz = oz + s * d.z;

    if (point_in_blocks(*px, *py, *pz)) {
        *px = ox;
        *py = oy;
        *pz = oz;
    }
    if (mode == 1) {
        if (requested_y < *py) *py = requested_y;
    } else if (mode == 2) {
        *py = requested_y;
    }
    return 1;
}

#include "render/visibility.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>
#include <glm/matrix.hpp>

#include "core/constants.h"
#include "core/matrix.h"
#include "map/block_map.h"
#include "render/device.h"
#include "render/gfx.h"

namespace {

// A face is taken as turned away only when the eye is well behind its plane (the sine of the
// angle beyond 0.1): a nearly edge-on face can turn round when the rasteriser snaps its corners.
constexpr float BACK_FACE_SINE = 0.1f;
// Points this much (of w) beyond a side of the frustum are outside it: a few pixels, more than
// the shader's half-pixel shift.
constexpr float FRUSTUM_MARGIN = 0.01f;
// An occluder is used only when every point of it a ray on the screen meets lies at least
// this deep (view depth, world units): well clear of the near plane, so its faces are never
// clipped away.
constexpr float OCCLUDER_NEAREST = 0.15f;
// Steps of the 16-bit depth buffer a hidden point keeps behind the occluder's front.
constexpr float DEPTH_STEPS = 3.0f / 65535.0f;
// The smallest shrink of an occluder (world units): a few hundredths of a pixel at worst.
constexpr float MIN_SHRINK = 0.01f;
constexpr int MAX_OCCLUDERS = MAX_BLOCKS;

struct Box {
    float lo[3], hi[3];
    int axis;  // -1 a single block; else the axis along which blocks were joined
};

struct Occluder {
    float lo[3], hi[3];      // shrunk, world units
    float rect[4];           // its screen extent: x0, y0, x1, y1 in normalised coordinates
};

struct Visibility {
    bool on;
    glm::mat4 clip;  // world -> clip
    glm::mat4 view, view_inverse;
    float eye[3];
    float tan_x, tan_y;  // half the view's width and height at depth 1
    float far_z;
    Box boxes[MAX_OCCLUDERS];
    int box_count;
    Occluder occluders[MAX_OCCLUDERS];
    int occluder_count;
    bool face_shows[MAX_FACES];
    int run_first[BLOCK_TEXTURES][MAX_FACE_RUNS];
    int run_count[BLOCK_TEXTURES][MAX_FACE_RUNS];
    int runs[BLOCK_TEXTURES];
    VisibilityCounts counts;
};
Visibility vis;
bool culling = true;

glm::vec4 to_clip(const float p[3]) { return vis.clip * glm::vec4(p[0], p[1], p[2], 1.0f); }

// The corners of a block in the order the file gives them, world units.
void block_corners(const Block& b, float out[8][3]) {
    for (int k = 0; k < 8; k++) {
        out[k][0] = b.corner_x[k] * MAP_SCALE;
        out[k][1] = b.corner_y[k] * MAP_SCALE;
        out[k][2] = b.corner_z[k] * MAP_SCALE;
    }
}

// Whether block i is a closed axis-aligned box: its eight corners are the eight corners of
// their bounding box, each face's four corners are one whole side of it in order round the
// side, and each face is turned outwards (drawn from outside). Its extent in file units.
bool block_box(int i, Box* box) {
    const Block& b = loaded_map.blocks[i];
    const float* c[3] = {b.corner_x, b.corner_y, b.corner_z};
    for (int a = 0; a < 3; a++) {
        box->lo[a] = *std::min_element(c[a], c[a] + 8);
        box->hi[a] = *std::max_element(c[a], c[a] + 8);
        if (!(box->lo[a] < box->hi[a]) || !std::isfinite(box->lo[a]) || !std::isfinite(box->hi[a]))
            return false;
    }
    box->axis = -1;
    int seen = 0;
    int code[8];
    for (int k = 0; k < 8; k++) {
        code[k] = 0;
        for (int a = 0; a < 3; a++) {
            if (c[a][k] == box->hi[a]) code[k] |= 1 << a;
            else if (c[a][k] != box->lo[a]) return false;
        }
        seen |= 1 << code[k];
    }
    if (seen != 0xFF) return false;
    for (int f = 0; f < 6; f++) {
        const int* fc = FACE_CORNERS[f];
        // The side: the axis on which all four corners agree.
        int side = -1;
        for (int a = 0; a < 3 && side < 0; a++) {
            int bit = code[fc[0]] >> a & 1;
            bool same = true;
            for (int k = 1; k < 4; k++) same = same && (code[fc[k]] >> a & 1) == bit;
            if (same) side = a;
        }
        if (side < 0) return false;
        for (int k = 0; k < 4; k++) {
            int d = code[fc[k]] ^ code[fc[(k + 1) & 3]];
            if (d == 0 || (d & (d - 1)) != 0) return false;  // not one step along an edge
        }
        // Drawn as (d0, d1, d2) with d[k] = corner fc[3 - k]: its normal must point outwards.
        float p[3][3];
        for (int k = 0; k < 3; k++)
            for (int a = 0; a < 3; a++) p[k][a] = c[a][fc[3 - k]];
        float u[3], v[3];
        for (int a = 0; a < 3; a++) {
            u[a] = p[1][a] - p[0][a];
            v[a] = p[2][a] - p[0][a];
        }
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        bool high = (code[fc[0]] >> side & 1) != 0;
        if (!(high ? n[side] > 0 : n[side] < 0)) return false;
    }
    return true;
}

bool block_drawn_in_depth_pass(int i, unsigned depth_pass_textures) {
    for (int f = 0; f < 6; f++) {
        int t = loaded_map.blocks[i].face_texture[f];
        if (t < 0 || t >= BLOCK_TEXTURES || !(depth_pass_textures >> t & 1)) return false;
    }
    return true;
}

// Joins boxes that share a whole face into one, each join along the same axis as the joins
// before it: the faces round such a row meet edge to edge at the same corners, so the row's
// surface has no gap the rasteriser could leave open.
void join_boxes() {
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i < vis.box_count; i++) {
            for (int j = 0; j < vis.box_count; j++) {
                if (i == j) continue;
                Box& a = vis.boxes[i];
                const Box& b = vis.boxes[j];
                for (int k = 0; k < 3; k++) {
                    if (a.hi[k] != b.lo[k]) continue;
                    if ((a.axis >= 0 && a.axis != k) || (b.axis >= 0 && b.axis != k)) continue;
                    int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
                    if (a.lo[k1] != b.lo[k1] || a.hi[k1] != b.hi[k1] || a.lo[k2] != b.lo[k2] ||
                        a.hi[k2] != b.hi[k2])
                        continue;
                    a.hi[k] = b.hi[k];
                    a.axis = k;
                    vis.boxes[j] = vis.boxes[--vis.box_count];
                    if (i == vis.box_count) i = j;  // a itself moved
                    joined = true;
                    break;
                }
            }
        }
    }
}

// The screen extent (normalised coordinates, x0, y0, x1, y1) of the part of the box at view
// depth z0 or more: its corners there and the points where its edges cross that depth.
void clipped_rect(const float lo[3], const float hi[3], float z0, float rect[4]) {
    float q[8][3], z[8];
    for (int k = 0; k < 8; k++) {
        q[k][0] = k & 1 ? hi[0] : lo[0];
        q[k][1] = k & 2 ? hi[1] : lo[1];
        q[k][2] = k & 4 ? hi[2] : lo[2];
        z[k] = (vis.view * glm::vec4(q[k][0], q[k][1], q[k][2], 1.0f)).z;
    }
    rect[0] = rect[1] = 1e30f;
    rect[2] = rect[3] = -1e30f;
    auto add = [&](const float* p) {
        glm::vec4 c = to_clip(p);
        if (!(c.w > 0)) return;
        rect[0] = std::min(rect[0], c.x / c.w);
        rect[1] = std::min(rect[1], c.y / c.w);
        rect[2] = std::max(rect[2], c.x / c.w);
        rect[3] = std::max(rect[3], c.y / c.w);
    };
    for (int k = 0; k < 8; k++) {
        if (z[k] >= z0) add(q[k]);
        for (int a = 0; a < 3; a++) {
            if (k >> a & 1) continue;
            int m = k | 1 << a;
            if ((z[k] >= z0) == (z[m] >= z0)) continue;
            float t = (z0 - z[k]) / (z[m] - z[k]);
            float p[3] = {q[k][0], q[k][1], q[k][2]};
            p[a] = q[k][a] + t * (q[m][a] - q[k][a]);
            add(p);
        }
    }
}

// The occluders of this view: each box the eye is well clear of, shrunk by how far a point
// must lie behind its front to be sure to lose the depth test there.
void prepare_occluders() {
    // Depth d = A - B / z for view depth z: A and -B are the projection's row 2 and 3 in
    // column 2.
    const glm::mat4& p = gfx.projection;
    // Cosine of the widest angle between a ray on the screen and the view direction.
    float cos_edge = 1.0f / std::sqrt(1.0f + vis.tan_x * vis.tan_x + vis.tan_y * vis.tan_y);
    float far_z = vis.far_z;
    float B = -p[3][2];
    vis.occluder_count = 0;
    for (int i = 0; i < vis.box_count; i++) {
        const Box& b = vis.boxes[i];
        float lo[3], hi[3], gap2 = 0;
        for (int a = 0; a < 3; a++) {
            lo[a] = b.lo[a] * MAP_SCALE;
            hi[a] = b.hi[a] * MAP_SCALE;
            float g = std::max(std::max(lo[a] - vis.eye[a], vis.eye[a] - hi[a]), 0.0f);
            gap2 += g * g;
        }
        // Every point of the box a ray on the screen meets lies at least this deep.
        float z0 = std::sqrt(gap2) * cos_edge;
        if (!(z0 > OCCLUDER_NEAREST)) continue;
        float zmax = 0;
        for (int k = 0; k < 8; k++) {
            float q[3] = {k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]};
            zmax = std::max(zmax, (vis.view * glm::vec4(q[0], q[1], q[2], 1.0f)).z);
        }
        zmax = std::min(zmax, far_z);
        float room = B - DEPTH_STEPS * zmax;
        if (!(zmax > z0) || !(room > 0)) continue;
        // A point at least s along the ray behind the front lies at least s x cos_edge deeper,
        // and B (1 / z - 1 / (z + that)) >= DEPTH_STEPS up to zmax.
        float shrink = std::max(MIN_SHRINK, DEPTH_STEPS * zmax * zmax / room / cos_edge);
        Occluder& o = vis.occluders[vis.occluder_count];
        bool empty = false;
        for (int a = 0; a < 3; a++) {
            o.lo[a] = lo[a] + shrink;
            o.hi[a] = hi[a] - shrink;
            empty = empty || !(o.lo[a] < o.hi[a]);
        }
        if (empty) continue;
        // What it hides shows on the screen within the part of it at depth z0 or more.
        clipped_rect(lo, hi, z0 * 0.999f, o.rect);
        if (o.rect[2] < -1 || o.rect[0] > 1 || o.rect[3] < -1 || o.rect[1] > 1) continue;
        vis.occluder_count++;
    }
    // The largest on screen first: they hide the most.
    std::sort(vis.occluders, vis.occluders + vis.occluder_count,
              [](const Occluder& x, const Occluder& y) {
                  return (x.rect[2] - x.rect[0]) * (x.rect[3] - x.rect[1]) >
                         (y.rect[2] - y.rect[0]) * (y.rect[3] - y.rect[1]);
              });
}

// Whether the segment from the eye to p passes through the box (p inside it included): then p
// lies behind the box's front as seen from the eye. The points for which this holds form a
// convex set, so a shape whose corners all pass is hidden whole.
bool segment_meets(const float p[3], const Occluder& o) {
    float t0 = 0, t1 = 1;
    for (int a = 0; a < 3; a++) {
        float e = vis.eye[a], d = p[a] - e;
        if (d == 0) {
            if (e < o.lo[a] || e > o.hi[a]) return false;
            continue;
        }
        float ta = (o.lo[a] - e) / d, tb = (o.hi[a] - e) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the convex hull of the points surely adds nothing to the picture: wholly outside one
// side of the frustum, or wholly behind one occluder. Behind: the part of the view it can
// cover (its screen extent, cut to the screen, between its least and greatest view depth) is
// a six-sided convex shape; when the eight corners of that lie behind an occluder, so does
// the whole of it.
bool points_hidden(const float (*p)[3], int n) {
    glm::vec4 c[8];
    for (int k = 0; k < n; k++) c[k] = to_clip(p[k]);
    // Outside one plane: x > w, x < -w, y > w, y < -w, z < 0, z > w.
    for (int side = 0; side < 6; side++) {
        bool out = true;
        for (int k = 0; k < n && out; k++) {
            float m = FRUSTUM_MARGIN * std::fabs(c[k].w);
            float v;
            switch (side) {
            case 0: v = c[k].x - c[k].w; break;
            case 1: v = -c[k].x - c[k].w; break;
            case 2: v = c[k].y - c[k].w; break;
            case 3: v = -c[k].y - c[k].w; break;
            case 4: v = -c[k].z; break;
            default: v = c[k].z - c[k].w; break;
            }
            out = v > m;
        }
        if (out) return true;
    }
    if (vis.occluder_count == 0) return false;
    float rect[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    float zlo = 1e30f, zhi = 0;
    for (int k = 0; k < n; k++) {
        if (!(c[k].w > 0)) return false;
        rect[0] = std::min(rect[0], c[k].x / c[k].w);
        rect[1] = std::min(rect[1], c[k].y / c[k].w);
        rect[2] = std::max(rect[2], c[k].x / c[k].w);
        rect[3] = std::max(rect[3], c[k].y / c[k].w);
        zlo = std::min(zlo, c[k].w);
        zhi = std::max(zhi, c[k].w);
    }
    // Nothing beyond the screen's edges or the far plane is drawn.
    const float edge = 1.0f + FRUSTUM_MARGIN;
    for (int k = 0; k < 2; k++) rect[k] = std::max(rect[k], -edge);
    for (int k = 2; k < 4; k++) rect[k] = std::min(rect[k], edge);
    zhi = std::min(zhi, vis.far_z);
    zlo = std::min(zlo, zhi);
    float q[8][3];
    bool made = false;
    for (int i = 0; i < vis.occluder_count; i++) {
        const Occluder& o = vis.occluders[i];
        if (rect[0] < o.rect[0] || rect[1] < o.rect[1] || rect[2] > o.rect[2] || rect[3] > o.rect[3])
            continue;
        if (!made) {
            for (int k = 0; k < 8; k++) {
                float z = k & 4 ? zhi : zlo;
                glm::vec4 v((k & 1 ? rect[2] : rect[0]) * z * vis.tan_x,
                            (k & 2 ? rect[3] : rect[1]) * z * vis.tan_y, z, 1.0f);
                glm::vec4 w = vis.view_inverse * v;
                for (int a = 0; a < 3; a++) q[k][a] = w[a];
            }
            made = true;
        }
        bool hidden = true;
        for (int k = 0; k < 8 && hidden; k++) hidden = segment_meets(q[k], o);
        if (hidden) return true;
    }
    return false;
}

// Whether the eye lies well behind the plane of triangle (a, b, c) as drawn: the rasteriser
// then culls it as a back face.
bool turned_away(const float a[3], const float b[3], const float c[3]) {
    float u[3], v[3], e[3];
    for (int k = 0; k < 3; k++) {
        u[k] = b[k] - a[k];
        v[k] = c[k] - a[k];
        e[k] = vis.eye[k] - a[k];
    }
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float s = n[0] * e[0] + n[1] * e[1] + n[2] * e[2];
    float nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    float ee = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    return nn > 0 && s < -BACK_FACE_SINE * nn * ee;
}

bool face_shows(int f, const float corners[8][3]) {
    const int* fc = FACE_CORNERS[f];
    const float* d[4] = {corners[fc[3]], corners[fc[2]], corners[fc[1]], corners[fc[0]]};
    if (turned_away(d[0], d[1], d[2]) && turned_away(d[0], d[2], d[3])) return false;
    float p[4][3];
    for (int k = 0; k < 4; k++)
        for (int a = 0; a < 3; a++) p[k][a] = d[k][a];
    return !points_hidden(p, 4);
}

void build_runs() {
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        int n = 0, face = 0;
        bool open = false;
        for (int i = 0; i < loaded_map.block_count; i++) {
            for (int f = 0; f < 6; f++) {
                if (loaded_map.blocks[i].face_texture[f] != t) continue;
                if (vis.face_shows[i * 6 + f]) {
                    if (open) vis.run_count[t][n - 1] += 6;
                    else {
                        vis.run_first[t][n] = face * 6;
                        vis.run_count[t][n] = 6;
                        n++;
                    }
                    open = true;
                } else {
                    open = false;
                }
                face++;
            }
        }
        vis.runs[t] = n;
    }
}

}  // namespace

void set_world_culling(bool on) { culling = on; }

void visibility_begin(unsigned depth_pass_textures) {
    vis.on = culling;
    if (!vis.on) return;
    vis.view = gfx.view;
    vis.clip = matrix_multiply(gfx.view, gfx.projection);
    vis.view_inverse = glm::inverse(gfx.view);
    for (int a = 0; a < 3; a++) vis.eye[a] = vis.view_inverse[3][a];
    const glm::mat4& p = gfx.projection;
    vis.tan_x = p[0][0] != 0 ? 1.0f / p[0][0] : 1e9f;
    vis.tan_y = p[1][1] != 0 ? 1.0f / p[1][1] : 1e9f;
    vis.far_z = p[2][2] != 1.0f ? p[3][2] / (1.0f - p[2][2]) : 1e9f;  // f = B / (A - 1)
    vis.counts = VisibilityCounts{};

    vis.box_count = 0;
    int blocks = std::min(loaded_map.block_count, MAX_BLOCKS);
    for (int i = 0; i < blocks; i++) {
        if (!block_drawn_in_depth_pass(i, depth_pass_textures)) continue;
        if (block_box(i, &vis.boxes[vis.box_count])) vis.box_count++;
    }
    join_boxes();
    prepare_occluders();
    vis.counts.occluders = vis.occluder_count;

    for (int i = 0; i < blocks; i++) {
        float corners[8][3];
        block_corners(loaded_map.blocks[i], corners);
        for (int f = 0; f < 6; f++) {
            int t = loaded_map.blocks[i].face_texture[f];
            if (t < 0 || t >= BLOCK_TEXTURES) continue;
            bool shows = face_shows(f, corners);
            vis.face_shows[i * 6 + f] = shows;
            vis.counts.faces++;
            if (shows) vis.counts.faces_shown++;
        }
    }
    build_runs();
}

void visibility_end() { vis.on = false; }

bool visibility_on() { return vis.on; }

int visibility_block_runs(int t, int* first, int* count) {
    if (t < 0 || t >= BLOCK_TEXTURES) return 0;
    if (!vis.on) {
        if (loaded_map.face_count[t] <= 0) return 0;
        first[0] = 0;
        count[0] = loaded_map.face_count[t] * 6;
        return 1;
    }
    int n = vis.runs[t];
    for (int k = 0; k < n; k++) {
        first[k] = vis.run_first[t][k];
        count[k] = vis.run_count[t][k];
    }
    return n;
}

bool visibility_mesh_shows(int mesh_slot, const glm::mat4& world) {
    if (!vis.on || !mesh_loaded(mesh_slot)) return true;
    const Mesh& m = device_state.mesh_table[mesh_slot];
    if (!m.has_bounds || !m.vertices) return true;
    vis.counts.meshes++;
    float p[8][3];
    for (int k = 0; k < 8; k++) {
        glm::vec4 q = world * glm::vec4(k & 1 ? m.bound_hi[0] : m.bound_lo[0],
                                        k & 2 ? m.bound_hi[1] : m.bound_lo[1],
                                        k & 4 ? m.bound_hi[2] : m.bound_lo[2], 1.0f);
        if (!(q.w > 0)) return true;
        for (int a = 0; a < 3; a++) p[k][a] = q[a] / q.w;
    }
    if (points_hidden(p, 8)) return false;
    vis.counts.meshes_shown++;
    return true;
}

int visibility_far_runs(int mesh_slot, int first_index, int index_count, const glm::mat4& world,
                        int* first, int* count) {
    if (index_count <= 0) return 0;
    const Mesh* m = mesh_loaded(mesh_slot) ? &device_state.mesh_table[mesh_slot] : nullptr;
    if (!vis.on || !m || !m->indices || !m->vertices || first_index < 0 ||
        index_count > m->index_count - first_index || index_count > 3 * MAX_FAR_TRIANGLES) {
        first[0] = first_index;
        count[0] = index_count;
        return 1;
    }
    // Depth of the far plane's last step but a few: an occluder's front nearer than that
    // wins over anything drawn at the far plane.
    const glm::mat4& p = gfx.projection;
    float A = p[2][2], B = -p[3][2];
    float z_far = B / (A - 1.0f + DEPTH_STEPS) * 0.999f;
    int n = 0;
    bool open = false;
    for (int at = first_index; at + 3 <= first_index + index_count; at += 3) {
        bool hidden = true, ahead = true;
        float w3[3][3], q[3][3];
        for (int k = 0; k < 3 && hidden; k++) {
            uint32_t v = m->indices[at + k];
            if (v >= (uint32_t)m->vertex_count) {
                hidden = false;
                break;
            }
            const MeshVertex& mv = m->vertices[v];
            glm::vec4 w = world * glm::vec4(mv.x, mv.y, mv.z, 1.0f);
            float z = (vis.view * w).z;
            for (int a = 0; a < 3; a++) w3[k][a] = w[a];
            ahead = ahead && z > 0;
            // The same ray, out to that depth: the triangle there covers the same pixels.
            float s = ahead ? z_far / z : 0.0f;
            for (int a = 0; a < 3; a++) q[k][a] = vis.eye[a] + (w[a] - vis.eye[a]) * s;
        }
        // A triangle reaching behind the eye is left out only when outside the frustum.
        hidden = hidden && points_hidden(ahead ? q : w3, 3);
        if (hidden) {
            open = false;
        } else if (open) {
            count[n - 1] += 3;
        } else {
            first[n] = at;
            count[n] = 3;
            n++;
            open = true;
        }
    }
    return n;
}

VisibilityCounts visibility_counts() { return vis.counts; }

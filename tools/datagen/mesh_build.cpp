/*
 * Turns solids placed by affine transforms into textured triangles appended to a MeshData. A box
 * is a taper with scale 1, a taper works out eight corners for a hexahedron, and a hexahedron
 * hands its six faces to one routine that picks winding and texture coordinates; cylinders and
 * ellipsoids append their own strips. Winding is decided in local coordinates before the transform
 * places the points, so a mirroring transform would turn the faces inside out. Indices are offset
 * by the vertex count at the moment a face starts, which lets solids share one mesh.
 */
#include <algorithm>
#include <cmath>

#include "mesh.h"
#include "core/constants.h"

float length(V3 a) { return std::sqrt(dot(a, a)); }
// A zero vector comes back as zero instead of dividing by zero; xf_segment and add_face test for
// that result to spot degenerate directions.
V3 normalize(V3 a) {
    float l = length(a);
    return l > 0 ? a * (1.0f / l) : V3{0, 0, 0};
}

V3 Xform::rotate(V3 p) const {
    return {r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z, r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z,
            r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z};
}
V3 Xform::apply(V3 p) const { return rotate(p) + t; }

Xform xf_identity() { return Xform{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}}; }
Xform xf_translate(V3 t) {
    Xform x = xf_identity();
    x.t = t;
    return x;
}
// A quarter turn takes local z to +y, which stands a cylinder upright, and takes +y to -z.
Xform xf_rot_x(float a) {
    float c = std::cos(a), s = std::sin(a);
    // z towards y: (0,0,1) -> (0, s, c)
    return Xform{{{1, 0, 0}, {0, c, s}, {0, -s, c}}, {0, 0, 0}};
}
Xform xf_rot_y(float a) {
    float c = std::cos(a), s = std::sin(a);
    // z towards x: (0,0,1) -> (s, 0, c)
    return Xform{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}, {0, 0, 0}};
}
Xform xf_rot_z(float a) {
    float c = std::cos(a), s = std::sin(a);
    return Xform{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}, {0, 0, 0}};
}
Xform xf_scale(float sx, float sy, float sz) { return Xform{{{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}}, {0, 0, 0}}; }

// The right factor acts first, so b's offset goes through a before a's own offset is added.
// translate(h) * rotation * translate(-h) therefore turns about h and leaves h in place.
Xform operator*(const Xform& a, const Xform& b) {
    Xform o;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) o.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
    o.t = a.apply(b.t);
    return o;
}

Xform xf_from_to(V3 from, V3 to) {
    V3 a = normalize(from), b = normalize(to);
    V3 axis = cross(a, b);
    float s = length(axis), c = dot(a, b);
    // Parallel directions have no usable cross product, so the sign of the dot product chooses
    // between no turn and half a turn. For (0,-1,0) to (0,1,0) the axis becomes (0,0,1) and the
    // matrix diag(-1,-1,1).
    if (s < 1e-6f) {
        if (c > 0) return xf_identity();
        // half a turn about any axis perpendicular to a
        V3 p = std::fabs(a.x) < 0.9f ? normalize(cross(a, V3{1, 0, 0})) : normalize(cross(a, V3{0, 1, 0}));
        axis = p; s = 0; c = -1;
    } else {
        axis = axis * (1.0f / s);
    }
    // Rodrigues' rotation formula with sine s and cosine c; it needs the unit axis made above.
    float t = 1 - c, x = axis.x, y = axis.y, z = axis.z;
    return Xform{{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                  {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                  {t * x * z - s * y, t * y * z + s * x, t * z * z + c}},
                 {0, 0, 0}};
}

// The axes are unit vectors, so nothing is stretched: a solid has to span z = 0 to |b - a| itself
// to reach from a to b.
Xform xf_segment(V3 a, V3 b, V3 up_hint) {
    V3 z = normalize(b - a);
    V3 x = normalize(cross(up_hint, z));
    // A hint exactly along the segment leaves x at zero, so +z takes over as the hint.
    if (length(x) < 1e-4f) x = normalize(cross(V3{0, 0, 1}, z));
    V3 y = cross(z, x);
    Xform o;
    // columns are the local axes
    o.r[0][0] = x.x; o.r[0][1] = y.x; o.r[0][2] = z.x;
    o.r[1][0] = x.y; o.r[1][1] = y.y; o.r[1][2] = z.y;
    o.r[2][0] = x.z; o.r[2][1] = y.z; o.r[2][2] = z.z;
    o.t = a;
    return o;
}

UvRect uv_px(int x0, int y0, int x1, int y1, int size) {
    float s = float(size);
    // half a pixel inside, so linear filtering does not pull in the neighbouring region
    return UvRect{(x0 + 0.5f) / s, (y0 + 0.5f) / s, (x1 - 0.5f) / s, (y1 - 0.5f) / s};
}
// v grows downwards, so fy 0.55 to 1 is the lower 45 percent. The cuts are not inset again, so two
// parts split at 0.55 meet at the same v.
UvRect uv_sub(UvRect r, float fy0, float fy1, float fx0, float fx1) {
    return UvRect{r.u0 + (r.u1 - r.u0) * fx0, r.v0 + (r.v1 - r.v0) * fy0, r.u0 + (r.u1 - r.u0) * fx1,
                  r.v0 + (r.v1 - r.v0) * fy1};
}
BoxUv box_uv(UvRect all) { return BoxUv{{all, all, all, all, all, all}}; }
BoxUv box_uv(UvRect sides, UvRect tb) { return BoxUv{{sides, sides, tb, tb, sides, sides}}; }
BoxUv box_uv(UvRect front, UvRect back, UvRect sides, UvRect top, UvRect bottom) {
    // Slots follow the face order of BoxUv, negative side first, hence bottom before top and back
    // before front.
    return BoxUv{{sides, sides, bottom, top, back, front}};
}

// Adds a planar polygon (3 or 4 corners, local coordinates) with texture coordinates from
// projecting it on its own right/up axes, wound to face away from `inside`.
static void add_face(MeshData& m, const Xform& xf, const V3* pts, int n, UvRect uv, V3 inside) {
    V3 c{0, 0, 0};
    for (int i = 0; i < n; ++i) c = c + pts[i];
    c = c * (1.0f / n);
    V3 nrm = normalize(cross(pts[1] - pts[0], pts[2] - pts[0]));
    // The first three corners have no normal when two of them coincide. A taper with tx = 0 merges
    // corners 3 and 2 of the -z face, and the other triangle then supplies the normal.
    if (n == 4 && length(nrm) < 1e-6f) nrm = normalize(cross(pts[2] - pts[0], pts[3] - pts[0]));
    bool flip = dot(nrm, c - inside) < 0;
    if (flip) nrm = nrm * -1.0f;
    // Faces pointing mostly up or down take z as the picture's up, since y would be nearly
    // parallel to the normal. On a top face the picture's upper edge then lies towards +z.
    V3 up = std::fabs(nrm.y) > 0.7f ? V3{0, 0, 1} : V3{0, 1, 0};
    V3 right = normalize(cross(up, nrm * -1.0f));
    V3 up2 = normalize(cross(nrm * -1.0f, right));
    float smin = 1e9f, smax = -1e9f, tmin = 1e9f, tmax = -1e9f;
    for (int i = 0; i < n; ++i) {
        float s = dot(pts[i], right), t = dot(pts[i], up2);
        smin = std::min(smin, s); smax = std::max(smax, s);
        tmin = std::min(tmin, t); tmax = std::max(tmax, t);
    }
    uint32_t base = uint32_t(m.vertices.size());
    for (int i = 0; i < n; ++i) {
        float s = dot(pts[i], right), t = dot(pts[i], up2);
        // Fractions are taken over the widest extent, so a taper crops the picture instead of
        // squeezing it: with a base from -0.10 to 0.10, a top corner at -0.08 gets 0.02 / 0.20 =
        // 0.1.
        float fu = smax > smin ? (s - smin) / (smax - smin) : 0.5f;
        float fv = tmax > tmin ? (tmax - t) / (tmax - tmin) : 0.5f;
        m.vertices.push_back({xf.apply(pts[i]), uv.u0 + (uv.u1 - uv.u0) * fu, uv.v0 + (uv.v1 - uv.v0) * fv});
    }
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c2) {
        if (flip) std::swap(b, c2);
        m.indices.push_back(base + a); m.indices.push_back(base + b); m.indices.push_back(base + c2);
    };
    // clockwise seen from outside == cross(b - a, c - a) along the outward normal
    tri(0, 1, 2);
    if (n == 4) tri(0, 2, 3);
}

void add_hexahedron(MeshData& m, const Xform& xf, const V3 k[8], const BoxUv& uv) {
    V3 centre{0, 0, 0};
    for (int i = 0; i < 8; ++i) centre = centre + k[i];
    centre = centre * 0.125f;
    // Corners must run round the edge of the face, because add_face splits it along corners 0 and
    // 2. The direction is free, as add_face flips it against the centre.
    const int faces[6][4] = {
        {0, 4, 7, 3},  // -x
        {1, 2, 6, 5},  // +x
        {0, 1, 5, 4},  // -y
        {3, 7, 6, 2},  // +y
        {0, 3, 2, 1},  // -z
        {4, 5, 6, 7},  // +z
    };
    for (int f = 0; f < 6; ++f) {
        V3 p[4] = {k[faces[f][0]], k[faces[f][1]], k[faces[f][2]], k[faces[f][3]]};
        add_face(m, xf, p, 4, uv.face[f], centre);
    }
}

void add_box(MeshData& m, const Xform& xf, V3 lo, V3 hi, const BoxUv& uv) {
    add_taper(m, xf, lo, hi, 1.0f, 1.0f, uv);
}

void add_taper(MeshData& m, const Xform& xf, V3 lo, V3 hi, float tx, float tz, const BoxUv& uv,
               float shift_z) {
    float cx = (lo.x + hi.x) * 0.5f, cz = (lo.z + hi.z) * 0.5f;
    float hx = (hi.x - lo.x) * 0.5f, hz = (hi.z - lo.z) * 0.5f;
    V3 k[8];
    for (int i = 0; i < 8; ++i) {
        bool px = (i == 1 || i == 2 || i == 5 || i == 6);
        bool py = (i == 2 || i == 3 || i == 6 || i == 7);
        bool pz = i >= 4;
        float sx = py ? tx : 1.0f, sz = py ? tz : 1.0f;
        // Only the top corners are scaled and shifted. With z from -0.07 to 0.17, tz 0.75 and
        // shift_z -0.04, centre 0.05 and half depth 0.12 put the top at -0.08 to 0.10.
        k[i] = V3{cx + (px ? hx : -hx) * sx, py ? hi.y : lo.y, cz + (pz ? hz : -hz) * sz + (py ? shift_z : 0.0f)};
    }
    add_hexahedron(m, xf, k, uv);
}

void add_cylinder(MeshData& m, const Xform& xf, float z0, float z1, float r0, float r1, int seg,
                  UvRect side, UvRect caps) {
    V3 centre{0, 0, (z0 + z1) * 0.5f};
    for (int i = 0; i < seg; ++i) {
        float a0 = 2 * PI * i / seg, a1 = 2 * PI * (i + 1) / seg;
        V3 p[4] = {{r0 * std::cos(a0), r0 * std::sin(a0), z0}, {r0 * std::cos(a1), r0 * std::sin(a1), z0},
                   {r1 * std::cos(a1), r1 * std::sin(a1), z1}, {r1 * std::cos(a0), r1 * std::sin(a0), z1}};
        UvRect strip{side.u0 + (side.u1 - side.u0) * i / seg, side.v0, side.u0 + (side.u1 - side.u0) * (i + 1) / seg, side.v1};
        // side strips: u around, v along the axis (set directly, not projected)
        uint32_t base = uint32_t(m.vertices.size());
        float us[4] = {strip.u0, strip.u1, strip.u1, strip.u0};
        float vs[4] = {strip.v1, strip.v1, strip.v0, strip.v0};
        for (int c = 0; c < 4; ++c) m.vertices.push_back({xf.apply(p[c]), us[c], vs[c]});
        V3 mid = (p[0] + p[2]) * 0.5f;
        V3 nrm = cross(p[1] - p[0], p[2] - p[0]);
        V3 out{mid.x, mid.y, 0};
        // The corner order already faces outward when z0 < z1; the radial test turns it when z1
        // lies below z0.
        bool flip = dot(nrm, out) < 0;
        uint32_t t[6] = {0, 1, 2, 0, 2, 3};
        if (flip) { std::swap(t[1], t[2]); std::swap(t[4], t[5]); }
        for (uint32_t q : t) m.indices.push_back(base + q);
    }
    for (int end = 0; end < 2; ++end) {
        float z = end ? z1 : z0, r = end ? r1 : r0;
        // A pointed end has no cap, and skipping it also keeps r out of the divisions below when
        // it is zero.
        if (r <= 0) continue;
        for (int i = 0; i < seg; ++i) {
            float a0 = 2 * PI * i / seg, a1 = 2 * PI * (i + 1) / seg;
            V3 p[3] = {{0, 0, z}, {r * std::cos(a0), r * std::sin(a0), z}, {r * std::cos(a1), r * std::sin(a1), z}};
            uint32_t base = uint32_t(m.vertices.size());
            for (int c = 0; c < 3; ++c) {
                float fu = 0.5f + 0.5f * p[c].x / r, fv = 0.5f - 0.5f * p[c].y / r;
                m.vertices.push_back({xf.apply(p[c]), caps.u0 + (caps.u1 - caps.u0) * fu, caps.v0 + (caps.v1 - caps.v0) * fv});
            }
            V3 nrm = cross(p[1] - p[0], p[2] - p[0]);
            bool flip = dot(nrm, V3{0, 0, z - centre.z}) < 0;
            m.indices.push_back(base);
            m.indices.push_back(base + (flip ? 2 : 1));
            m.indices.push_back(base + (flip ? 1 : 2));
        }
    }
}

void add_ellipsoid(MeshData& m, const Xform& xf, float rx, float ry, float rz, int seg, int rings,
                   UvRect uv, bool inward, float u_repeat) {
    // i = 0 lies towards +z and i grows towards +x. i = seg returns to the start but gets its own
    // u, so the last strip does not run the picture backwards.
    auto pos = [&](int i, int j) {
        float th = PI * j / rings;          // 0 at the top
        float ph = 2 * PI * i / seg;
        return V3{rx * std::sin(th) * std::sin(ph), ry * std::cos(th), rz * std::sin(th) * std::cos(ph)};
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < seg; ++i) {
            V3 p[4] = {pos(i, j), pos(i + 1, j), pos(i + 1, j + 1), pos(i, j + 1)};
            // With u_repeat 2 and a rectangle from 0 to 1, u runs from 0 to 2, so repeating relies
            // on the texture wrapping.
            float u0 = uv.u0 + (uv.u1 - uv.u0) * u_repeat * i / seg, u1 = uv.u0 + (uv.u1 - uv.u0) * u_repeat * (i + 1) / seg;
            float v0 = uv.v0 + (uv.v1 - uv.v0) * j / rings, v1 = uv.v0 + (uv.v1 - uv.v0) * (j + 1) / rings;
            float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
            uint32_t base = uint32_t(m.vertices.size());
            for (int c = 0; c < 4; ++c) m.vertices.push_back({xf.apply(p[c]), us[c], vs[c]});
            V3 mid = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
            auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
                V3 nrm = cross(p[b] - p[a], p[c] - p[a]);
                if (length(nrm) < 1e-9f) return;   // the pole triangles collapse
                // The solid is centred on the local origin, so mid itself points outward; inward
                // reverses the choice.
                bool flip = (dot(nrm, mid) < 0) != inward;
                m.indices.push_back(base + a);
                m.indices.push_back(base + (flip ? c : b));
                m.indices.push_back(base + (flip ? b : c));
            };
            emit(0, 1, 2);
            emit(0, 2, 3);
        }
}

#pragma once
// Building meshes from solids (boxes, tapered boxes, cylinders, ellipsoids) and writing them
// as DirectX .x text files.
//
// Models are built in a "body frame": x to the model's right, y up, z forward. The game
// draws every model turned by half a turn (its yaw + pi), so the file stores the model
// turned by half a turn about y: forward becomes -z in the file (see export_mesh).
// Faces are wound clockwise as seen from outside (the front-face order of the game's
// counter-clockwise culling); the builders check every face against the solid's centre.
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"

struct V3 {
    float x, y, z;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float length(V3 a);
V3 normalize(V3 a);

// Affine transform p' = R p + t.
struct Xform {
    float r[3][3];
    V3 t;
    V3 apply(V3 p) const;
    V3 rotate(V3 p) const;
};
Xform xf_identity();
Xform xf_translate(V3 t);
Xform xf_rot_x(float radians);   // positive turns +z towards +y (raises the front)
Xform xf_rot_y(float radians);   // positive turns +z towards +x
Xform xf_rot_z(float radians);   // positive turns +x towards +y
Xform xf_scale(float sx, float sy, float sz);
Xform operator*(const Xform& a, const Xform& b);   // a after b
// The rotation taking direction `from` to direction `to` (shortest turn).
Xform xf_from_to(V3 from, V3 to);
// A frame whose local z runs from a to b (its length is |b - a|) with local y kept close to
// up_hint; the solid is then built along local z.
Xform xf_segment(V3 a, V3 b, V3 up_hint);

// Texture rectangle in texture coordinates (v = 0 at the top of the picture).
struct UvRect {
    float u0, v0, u1, v1;
};
// A rectangle of a size x size pixel texture, from pixel corners.
UvRect uv_px(int x0, int y0, int x1, int y1, int size = 256);
// Texture rectangles for the six faces of a box: -x, +x, -y, +y, -z (back), +z (front).
struct BoxUv {
    UvRect face[6];
};
// The part of r between the fractions fy0 and fy1 of its height (and fx0..fx1 of its width).
UvRect uv_sub(UvRect r, float fy0, float fy1, float fx0 = 0.0f, float fx1 = 1.0f);
BoxUv box_uv(UvRect all);
BoxUv box_uv(UvRect sides, UvRect top_bottom);
BoxUv box_uv(UvRect front, UvRect back, UvRect sides, UvRect top, UvRect bottom);

struct MeshVtx {
    V3 p;
    float u, v;
};
struct MeshData {
    std::vector<MeshVtx> vertices;
    std::vector<uint32_t> indices;   // triangles
    int triangle_count() const { return int(indices.size() / 3); }
};

// A convex solid of eight corners in the order (-x-y-z, +x-y-z, +x+y-z, -x+y-z, -x-y+z,
// +x-y+z, +x+y+z, -x+y+z), given in local coordinates and placed by xf.
void add_hexahedron(MeshData& m, const Xform& xf, const V3 corners[8], const BoxUv& uv);
void add_box(MeshData& m, const Xform& xf, V3 lo, V3 hi, const BoxUv& uv);
// A box whose top (+y) face is scaled by top_x, top_z about the box's vertical axis and
// shifted by top_shift_z along z.
void add_taper(MeshData& m, const Xform& xf, V3 lo, V3 hi, float top_x, float top_z,
               const BoxUv& uv, float top_shift_z = 0.0f);
// A cylinder (or cone frustum) along local z from z0 to z1, radii r0 at z0 and r1 at z1.
void add_cylinder(MeshData& m, const Xform& xf, float z0, float z1, float r0, float r1,
                  int segments, UvRect side, UvRect caps);
// An ellipsoid at the origin of xf with radii rx, ry, rz; inward = faces seen from inside.
void add_ellipsoid(MeshData& m, const Xform& xf, float rx, float ry, float rz, int segments,
                   int rings, UvRect uv, bool inward = false, float u_repeat = 1.0f);

// Writes the mesh as .x text: the body frame turned by half a turn about y and scaled.
std::string x_file_text(const MeshData& m, float scale, bool turn_half = true);
bool write_x_file(const char* out_dir, const char* rel_path, const MeshData& m, float scale,
                  bool turn_half = true);

/*
 * Generates the test scene's textures and meshes in code, writes them to disk and loads them into
 * numbered renderer slots. Textures are per-pixel functions that return packed ARGB colours, which
 * write_png turns into PNG files. Meshes grow in a MeshData out of quads and triangles, which the
 * solid, beam and prism helpers place and write_x saves as text .x files. The texture rectangles
 * and the pixel functions share one layout, so a change to one needs the same change in the other.
 * write_and_load runs the whole sequence, and the leg tweens come last because they read key
 * frames already loaded.
 */
#include "world_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "render/device.h"
#include "core/constants.h"

namespace assets {
namespace {


// Region of a texture in 0..1 coordinates. v0 is the edge that goes to the top of a side face,
// matching row 0 of the generated images.
struct Rect {
    float u0, v0, u1, v1;
};

// A triangle-list mesh being built; every face is kept facing out of the part it belongs to
// (clockwise seen from outside, the winding the culling keeps).
struct MeshData {
    // Corners are not shared between faces: each face appends its own, so two faces meeting at an
    // edge can carry different texture coordinates there.
    std::vector<Vec3> p;
    // Two floats per entry of p, in the same order. write_x indexes it as i * 2 and i * 2 + 1, so
    // both must grow together.
    std::vector<float> uv;
    // Three indices into p per triangle.
    std::vector<int> tri;
};

// Corners run round the face, with a at (u0, v0) and c at (u1, v1). They may be given in either
// direction, because the winding is worked out from centre, a point inside the part. With inward
// set, the face is turned to look towards centre instead.
void add_quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect r, Vec3 centre, bool inward) {
    Vec3 q[4] = {a, b, c, d};
    float uv[4][2] = {{r.u0, r.v0}, {r.u1, r.v0}, {r.u1, r.v1}, {r.u0, r.v1}};
    Vec3 n = vec_cross(b - a, c - a);
    // If a, b and c are in line or two of them coincide, the first cross product vanishes, so the
    // normal comes from the other half of the quad.
    if (vec_length(n) < 1e-9f) n = vec_cross(c - a, d - a);
    Vec3 mid = (a + b + c + d) * 0.25f;
    float side = vec_dot(n, mid - centre);
    int order[4] = {0, 1, 2, 3};
    // Swapping corners 1 and 3 reverses the winding but keeps the 0-2 diagonal. Each texture
    // coordinate is fetched with the same index as its position, so the picture stays attached to
    // its corners.
    if ((side < 0) != inward) {
        order[1] = 3;
        order[3] = 1;
    }
    int base = (int)m.p.size();
    for (int k : order) {
        m.p.push_back(q[k]);
        m.uv.push_back(uv[k][0]);
        m.uv.push_back(uv[k][1]);
    }
    int t[6] = {0, 1, 2, 0, 2, 3};
    for (int k : t) m.tri.push_back(base + k);
}

void add_tri(MeshData& m, Vec3 a, Vec3 b, Vec3 c, const float uv[3][2], Vec3 centre) {
    Vec3 q[3] = {a, b, c};
    int order[3] = {0, 1, 2};
    // Same test as in add_quad: a negative product means the normal points back towards centre,
    // and swapping two corners turns it round.
    if (vec_dot(vec_cross(b - a, c - a), (a + b + c) * (1.0f / 3) - centre) < 0) {
        order[1] = 2;
        order[2] = 1;
    }
    int base = (int)m.p.size();
    for (int k : order) {
        m.p.push_back(q[k]);
        m.uv.push_back(uv[k][0]);
        m.uv.push_back(uv[k][1]);
        m.tri.push_back(base++);
    }
}

// The sum doubled is six times the triangle's middle, so middle minus centre is -5 times the
// middle and points back at the origin. This needs a triangle whose plane does not pass through
// the origin.
void add_tri_inward(MeshData& m, Vec3 a, Vec3 b, Vec3 c, const float uv[3][2]) {
    // Seen from the origin: the "centre" is pushed outside, beyond the triangle.
    add_tri(m, a, b, c, uv, (a + b + c) * 2.0f);
}

// Six-sided solid: ring t above ring b (same order); faces top, bottom, then the sides
// t[i] t[i+1] (side 0 is the front when the rings start at (-x, -z), (+x, -z)).
void add_hexa(MeshData& m, const Vec3 t[4], const Vec3 b[4], const Rect uv[6],
              bool inward = false) {
    // The mean of the eight corners lies inside a convex solid, which is what add_quad needs to
    // tell outside from inside.
    Vec3 centre{};
    for (int i = 0; i < 4; i++) centre = centre + t[i] + b[i];
    centre = centre * 0.125f;
    add_quad(m, t[0], t[1], t[2], t[3], uv[0], centre, inward);
    add_quad(m, b[3], b[2], b[1], b[0], uv[1], centre, inward);
    for (int i = 0; i < 4; i++) {
        int j = (i + 1) % 4;
        add_quad(m, t[i], t[j], b[j], b[i], uv[2 + i], centre, inward);
    }
}

// lo must be the smaller corner on each axis. Both rings start at (-x, -z), so uv[2] lands on the
// -z face, the front of the soldier.
void add_box(MeshData& m, Vec3 lo, Vec3 hi, const Rect uv[6], bool inward = false) {
    Vec3 t[4] = {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Vec3 b[4] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}};
    add_hexa(m, t, b, uv, inward);
}

void add_box(MeshData& m, Vec3 lo, Vec3 hi, Rect all) {
    Rect uv[6] = {all, all, all, all, all, all};
    add_box(m, lo, hi, uv);
}

// A square beam from a to b, half widths w (sideways) and h (the other way).
void add_beam(MeshData& m, Vec3 a, Vec3 b, float w, float h, Rect all) {
    // a and b must differ, since the direction is divided by its length.
    Vec3 d = b - a;
    float len = vec_length(d);
    d = d * (1.0f / len);
    // The helper axis must not be parallel to the beam. Below 0.9 the cross product with x has
    // length above 0.43, and otherwise y is nearly perpendicular, so the division that follows
    // stays well conditioned.
    Vec3 ref = std::fabs(d.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 e1 = vec_cross(ref, d);
    e1 = e1 * (1.0f / vec_length(e1));
    Vec3 e2 = vec_cross(d, e1);
    // For a beam along -z, e1 comes out along y and e2 along x, so there w is the half size in
    // height and h the one across.
    Vec3 ring[4] = {e1 * -w + e2 * -h, e1 * w + e2 * -h, e1 * w + e2 * h, e1 * -w + e2 * h};
    Vec3 t[4], bb[4];
    for (int i = 0; i < 4; i++) {
        t[i] = a + ring[i];
        bb[i] = b + ring[i];
    }
    Rect uv[6] = {all, all, all, all, all, all};
    add_hexa(m, t, bb, uv);
}

// An n-sided prism, or a cone when the top radius is 0, standing on the y axis.
void add_round(MeshData& m, float y0, float y1, float r0, float r1, int n, Rect side, Rect cap) {
    // r0 is the radius at y0 and r1 the one at y1. Angle 0 points to +z, so the side texture
    // starts and ends there.
    Vec3 centre{0, (y0 + y1) * 0.5f, 0};
    float cu = (cap.u0 + cap.u1) * 0.5f, cv = (cap.v0 + cap.v1) * 0.5f;
    for (int i = 0; i < n; i++) {
        float a0 = 2 * PI * i / n, a1 = 2 * PI * (i + 1) / n;
        Vec3 t0{r1 * std::sin(a0), y1, r1 * std::cos(a0)}, t1{r1 * std::sin(a1), y1, r1 * std::cos(a1)};
        Vec3 b0{r0 * std::sin(a0), y0, r0 * std::cos(a0)}, b1{r0 * std::sin(a1), y0, r0 * std::cos(a1)};
        float u0 = side.u0 + (side.u1 - side.u0) * i / n;
        float u1 = side.u0 + (side.u1 - side.u0) * (i + 1) / n;
        // A cone's upper edge shrinks to one point, so each slice gets a single side triangle and
        // no top cap. A prism slice gets a side quad and a top triangle. Both get a bottom
        // triangle.
        if (r1 > 0) {
            add_quad(m, t0, t1, b1, b0, Rect{u0, side.v0, u1, side.v1}, centre, false);
            const float top_uv[3][2] = {{cu, cv}, {cap.u0, cap.v0}, {cap.u1, cap.v0}};
            add_tri(m, Vec3{0, y1, 0}, t0, t1, top_uv, centre);
        } else {
            // The tip takes the middle of the slice's u range, so the texture narrows evenly
            // towards it.
            const float side_uv[3][2] = {{(u0 + u1) * 0.5f, side.v0}, {u1, side.v1}, {u0, side.v1}};
            add_tri(m, t0, b1, b0, side_uv, centre);
        }
        const float bottom_uv[3][2] = {{cu, cv}, {cap.u0, cap.v1}, {cap.u1, cap.v1}};
        add_tri(m, Vec3{0, y0, 0}, b0, b1, bottom_uv, centre);
    }
}

// Scales about the origin, so feet at y = 0 and the arms' shoulder pivot stay where they are.
void scale_mesh(MeshData& m, float s) {
    for (Vec3& v : m.p) v = v * s;
}

// Needs two uv values per vertex and three indices per triangle. Returns false if the file cannot
// be opened or closed properly.
bool write_x(const std::string& path, const MeshData& m) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    // List entries in the text format are separated by a comma and the last one ends in a
    // semicolon, hence the test on the last index in each loop below.
    std::fprintf(f, "xof 0303txt 0032\n\nMesh part {\n %zu;\n", m.p.size());
    for (size_t i = 0; i < m.p.size(); i++)
        std::fprintf(f, " %.6f;%.6f;%.6f;%s\n", m.p[i].x, m.p[i].y, m.p[i].z,
                     i + 1 < m.p.size() ? "," : ";");
    size_t faces = m.tri.size() / 3;
    std::fprintf(f, " %zu;\n", faces);
    for (size_t i = 0; i < faces; i++)
        std::fprintf(f, " 3;%d,%d,%d;%s\n", m.tri[i * 3], m.tri[i * 3 + 1], m.tri[i * 3 + 2],
                     i + 1 < faces ? "," : ";");
    // One material, then one material index per face, all 0. The material is plain white, so the
    // texture's colours are not tinted.
    std::fprintf(f, " MeshMaterialList {\n  1;\n  %zu;\n", faces);
    for (size_t i = 0; i < faces; i++) std::fprintf(f, "  0%s\n", i + 1 < faces ? "," : ";");
    std::fprintf(f,
                 "  Material {\n   1.000000;1.000000;1.000000;1.000000;;\n   0.000000;\n"
                 "   0.000000;0.000000;0.000000;;\n   0.000000;0.000000;0.000000;;\n  }\n }\n");
    std::fprintf(f, " MeshTextureCoords {\n  %zu;\n", m.p.size());
    for (size_t i = 0; i < m.p.size(); i++)
        std::fprintf(f, "  %.6f;%.6f;%s\n", m.uv[i * 2], m.uv[i * 2 + 1],
                     i + 1 < m.p.size() ? "," : ";");
    std::fprintf(f, " }\n}\n");
    // Buffered text may reach the disk only at this point, so a failure such as a full disk can
    // first show up here.
    return std::fclose(f) == 0;
}

// --- textures -----------------------------------------------------------------------------

uint32_t rgb(uint32_t c, int alpha = 255) { return (uint32_t)alpha << 24 | (c & 0xFFFFFF); }

// Scales the three colour channels and leaves alpha alone. Each channel is clamped before it is
// shifted back, otherwise a bright one would spill into its neighbour: 200 * 1.4 = 280 becomes
// 255.
uint32_t shade(uint32_t c, float k) {
    auto ch = [&](int s) {
        int v = (int)(((c >> s) & 255) * k);
        return (uint32_t)(v < 0 ? 0 : v > 255 ? 255 : v) << s;
    };
    return (c & 0xFF000000) | ch(16) | ch(8) | ch(0);
}

// Cheap repeatable noise in 0..1.
float noise(int x, int y, int seed) {
    // The arithmetic is unsigned so that overflow wraps in a defined way, and the same x, y and
    // seed give the same value on each run. The textures pass different seeds to get unrelated
    // patterns.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 982451653u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (float)((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

bool write_png(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& f) {
    // ARGB8888 matches the packed 0xAARRGGBB values that f returns, so pixels can be stored as
    // whole 32-bit words.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    for (int y = 0; y < h; y++) {
        // pitch is the row length in bytes and may include padding, so the row is found through a
        // byte pointer.
        uint32_t* row = (uint32_t*)((uint8_t*)s->pixels + y * s->pitch);
        for (int x = 0; x < w; x++) row[x] = f(x, y);
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A round sprite: colour c, alpha falling from `peak` at the centre to 0 at the rim.
uint32_t sprite(int x, int y, int size, uint32_t c, int peak, float hard) {
    // Half a pixel is added to measure from pixel centres, which makes the sprite symmetric. For
    // size 64, x = 31 and x = 32 give -1/64 and +1/64.
    float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
    float r = std::sqrt(dx * dx + dy * dy);
    // Outside the rim 1 - r is negative, and a fractional power of it would be NaN, so the corners
    // are set to 0 first. A smaller `hard` keeps the sprite dense further out: at r = 0.5 an
    // exponent of 0.5 gives 0.71 of the peak, 0.8 gives 0.57.
    float a = r >= 1 ? 0 : std::pow(1 - r, hard);
    return rgb(c, (int)(peak * a));
}

// --- the soldier --------------------------------------------------------------------------
// Skin atlas: uniform top left, face top right, helmet bottom left, boots and hands bottom
// right. Model space: feet at y = 0, front towards -z, the model's right towards -x; built in
// world units and scaled by 1 / 0.9 to make up for the drawing scale.
const Rect UNIFORM{0.02f, 0.02f, 0.48f, 0.48f};
// The rectangles stop 0.02 short of their quarter, a little over one pixel of 64, so that texture
// filtering does not pull in colour from the neighbouring part.
const Rect FACE{0.52f, 0.02f, 0.98f, 0.48f};
const Rect HELMET{0.02f, 0.52f, 0.48f, 0.98f};
const Rect BOOTS{0.52f, 0.52f, 0.73f, 0.98f};
const Rect HANDS{0.77f, 0.52f, 0.98f, 0.98f};
constexpr float TO_MODEL = 1.0f / 0.9f;

// Paints the 64 x 64 atlas that the rectangles above index. The quarters split at pixel 32, and
// the bottom right one splits again at 48 into boots and hands.
uint32_t skin_pixel(int x, int y) {
    bool right = x >= 32, bottom = y >= 32;
    if (!right && !bottom) {  // camouflage
        // Dividing by 4 gives one noise value per 4 x 4 block, which makes patches. Roughly 30%
        // come out dark and 20% light.
        float n = noise(x / 4, y / 4, 1);
        return rgb(n < 0.3f ? shade(UNIFORM_RGB, 0.7f) : n > 0.8f ? shade(UNIFORM_RGB, 1.25f) : UNIFORM_RGB);
    }
    if (right && !bottom) {  // face: eyes and mouth on skin
        int fx = x - 32, fy = y;
        if (fy >= 11 && fy <= 14 && ((fx >= 7 && fx <= 12) || (fx >= 19 && fx <= 24))) return rgb(0x201810);
        if (fy >= 22 && fy <= 23 && fx >= 11 && fx <= 20) return rgb(0x803C30);
        return rgb(FACE_RGB);
    }
    if (!right && bottom) return rgb(noise(x / 3, y / 3, 2) < 0.2f ? shade(HELMET_RGB, 0.8f) : HELMET_RGB);
    if (x < 48) return rgb(0x181818);  // boots
    return rgb(FACE_RGB);             // hands
}

MeshData body_mesh() {
    MeshData m;
    Rect torso[6] = {UNIFORM, UNIFORM, UNIFORM, UNIFORM, UNIFORM, UNIFORM};
    add_box(m, {-0.22f, 0.98f, -0.12f}, {0.22f, 1.62f, 0.12f}, torso);
    add_box(m, {-0.06f, 1.62f, -0.05f}, {0.06f, 1.68f, 0.05f}, UNIFORM);  // collar
    // The third entry is side 0, the -z face, so the face looks forward.
    Rect head[6] = {HELMET, HELMET, FACE, HELMET, HELMET, HELMET};
    add_box(m, {-0.11f, 1.68f, -0.12f}, {0.11f, 1.92f, 0.11f}, head);
    // The helmet sticks out past the head and covers it from 1.86 up, the top quarter of the face
    // picture. That reaches down to about pixel row 8.6, so the eyes at rows 11 to 14 stay
    // visible.
    add_box(m, {-0.14f, 1.86f, -0.15f}, {0.14f, 1.99f, 0.14f}, HELMET);
    scale_mesh(m, TO_MODEL);
    return m;
}

// One leg from the hip, swung forward by `swing` radians, the knee bent by `knee`.
void add_leg(MeshData& m, float side, float swing, float knee) {
    Vec3 hip{side, 1.0f, 0};
    // Angle 0 points straight down and a positive angle turns towards -z, the front.
    auto dir = [](float a) { return Vec3{0, -std::cos(a), -std::sin(a)}; };
    Vec3 knee_p = hip + dir(swing) * 0.48f;
    // The shin hangs at swing - knee, so a positive knee folds it backwards. Standing straight,
    // the ankle ends at 1.0 - 0.48 - 0.44 = 0.08.
    Vec3 ankle = knee_p + dir(swing - knee) * 0.44f;
    add_beam(m, hip, knee_p, 0.085f, 0.09f, UNIFORM);
    add_beam(m, knee_p, ankle, 0.075f, 0.08f, UNIFORM);
    // The boot lies level along z whatever the angle of the shin.
    Vec3 toe = ankle + Vec3{0, 0, -0.2f};
    add_beam(m, ankle + Vec3{0, 0, 0.06f}, toe, 0.07f, 0.06f, BOOTS);
}

// The left leg gets the opposite swing. Each pose makes the same seven solids in the same order, 7
// * 24 = 168 vertices, and the leg beams have no x component, so add_beam keeps one helper axis.
// Corners therefore match from pose to pose, which blending two frames relies on.
MeshData legs_mesh(float swing, float knee_right, float knee_left) {
    MeshData m;
    add_box(m, {-0.2f, 0.9f, -0.11f}, {0.2f, 1.02f, 0.11f}, UNIFORM);  // hips
    add_leg(m, -0.11f, swing, knee_right);
    add_leg(m, 0.11f, -swing, knee_left);
    scale_mesh(m, TO_MODEL);
    return m;
}

// Arms from the shoulder pivot (origin) to the two hands.
MeshData arms_mesh(Vec3 right_hand, Vec3 left_hand) {
    MeshData m;
    Vec3 rs{-0.2f, 0, 0}, ls{0.2f, 0, 0};
    auto arm = [&](Vec3 s, Vec3 hand) {
        // The elbow is the midpoint of the arm lowered by 0.08 and moved back by 0.02, so the arm
        // looks bent. The hand is a cube centred on the target point.
        Vec3 mid = (s + hand) * 0.5f + Vec3{0, -0.08f, 0.02f};
        add_beam(m, s, mid, 0.055f, 0.055f, UNIFORM);
        add_beam(m, mid, hand, 0.045f, 0.045f, UNIFORM);
        add_box(m, hand + Vec3{-0.04f, -0.04f, -0.04f}, hand + Vec3{0.04f, 0.04f, 0.04f}, HANDS);
    };
    arm(rs, right_hand);
    arm(ls, left_hand);
    scale_mesh(m, TO_MODEL);
    return m;
}

// --- weapons and things -------------------------------------------------------------------
const Rect METAL{0.02f, 0.02f, 0.48f, 0.98f};
// METAL and WOOD are the left and right halves of the picture weapon_pixel paints, again with a
// margin around the split at pixel 32.
const Rect WOOD{0.52f, 0.02f, 0.98f, 0.98f};

uint32_t weapon_pixel(int x, int y) {
    if (x < 32) return rgb(noise(x, y, 3) < 0.15f ? shade(METAL_RGB, 1.4f) : METAL_RGB);
    // Wood grain: three darker rows out of each nine.
    return rgb((y / 3) % 3 == 0 ? shade(WOOD_RGB, 0.85f) : WOOD_RGB);
}

// Rifle: origin at the grip, muzzle at (0, 0, -0.8), stock behind.
MeshData rifle_mesh() {
    // Weapons are not passed through scale_mesh, unlike the body, legs and arms.
    MeshData m;
    add_box(m, {-0.04f, -0.01f, -0.42f}, {0.04f, 0.1f, 0.06f}, METAL);    // receiver
    add_beam(m, {0, 0.05f, -0.42f}, {0, 0.05f, -0.82f}, 0.016f, 0.016f, METAL);  // barrel
    add_box(m, {-0.035f, 0.0f, -0.6f}, {0.035f, 0.07f, -0.42f}, WOOD);    // fore-end
    add_beam(m, {0, -0.01f, -0.16f}, {0, -0.26f, -0.24f}, 0.03f, 0.05f, METAL);  // magazine
    add_beam(m, {0, 0.0f, 0.0f}, {0, -0.15f, 0.04f}, 0.03f, 0.035f, WOOD);       // grip
    add_box(m, {-0.035f, -0.1f, 0.06f}, {0.035f, 0.07f, 0.46f}, WOOD);    // stock
    return m;
}

// Pistol: origin at the hand, muzzle at (0, 0.11, -0.23).
MeshData pistol_mesh() {
    MeshData m;
    add_box(m, {-0.028f, 0.06f, -0.24f}, {0.028f, 0.15f, 0.06f}, METAL);  // slide
    add_beam(m, {0, 0.07f, 0.02f}, {0, -0.12f, 0.07f}, 0.026f, 0.04f, METAL);  // grip
    return m;
}

MeshData grenade_mesh() {
    MeshData m;
    // Equal radii make an eight-sided prism. The small box continues upwards from its top at 0.09.
    add_round(m, -0.09f, 0.09f, 0.07f, 0.07f, 8, METAL, METAL);
    add_box(m, {-0.02f, 0.09f, -0.02f}, {0.02f, 0.13f, 0.02f}, WOOD);
    return m;
}

MeshData bullet_mesh() {
    MeshData m;
    add_beam(m, {0, 0, 1.5f}, {0, 0, -1.5f}, 0.25f, 0.25f, Rect{0, 0, 1, 1});
    return m;
}

// Sky dome, seen from inside: a sphere of radius 3.5 (70 units at the drawing scale of 20,
// inside the far plane). The texture runs from the zenith (v = 0) to the nadir (v = 1).
MeshData sky_mesh() {
    MeshData m;
    const int rings = 8, segments = 16;
    const float r = 3.5f;
    auto at = [&](int ring, int seg) {
        // e is the angle down from the zenith and a the turn about y. Ring 0 is the zenith, ring 4
        // the horizon at v = 0.5 and ring 8 the nadir.
        float e = PI * ring / rings, a = 2 * PI * seg / segments;
        return Vec3{r * std::sin(e) * std::sin(a), r * std::cos(e), r * std::sin(e) * std::cos(a)};
    };
    for (int i = 0; i < rings; i++)
        for (int j = 0; j < segments; j++) {
            Rect uv{(float)j / segments, (float)i / rings, (float)(j + 1) / segments,
                    (float)(i + 1) / rings};
            Vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // At the poles two corners of the quad fall together, so a single triangle is used
            // there in place of a quad with one empty half.
            if (i == 0) {  // the cap: a and b are both the zenith
                const float t[3][2] = {{uv.u0, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
                add_tri_inward(m, a, c, d, t);
            } else if (i == rings - 1) {
                const float t[3][2] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u0, uv.v1}};
                add_tri_inward(m, a, b, d, t);
            } else {
                add_quad(m, a, b, c, d, uv, Vec3{}, true);
            }
        }
    return m;
}

MeshData cardboard_mesh() {  // size 28: half height 0.56 model units
    MeshData m;
    add_box(m, {-0.6f, -0.56f, -0.5f}, {0.6f, 0.56f, 0.5f}, Rect{0, 0, 1, 1});
    return m;
}

MeshData cone_mesh() {  // size 35: foot 0.7 below the origin
    MeshData m;
    // The foot plate uses the lowest tenth of the texture and the cone the rest, and the two meet
    // at y = -0.62.
    add_box(m, {-0.45f, -0.7f, -0.45f}, {0.45f, -0.62f, 0.45f}, Rect{0, 0.9f, 1, 1});
    add_round(m, -0.62f, 0.7f, 0.32f, 0.0f, 10, Rect{0, 0, 1, 0.9f}, Rect{0, 0.9f, 1, 1});
    return m;
}

// Only the pointer to the name is kept, so the text must live until the loop that writes the files
// has run.
struct MeshFile {
    int slot;
    const char* name;
    MeshData data;
};

}  // namespace

// Returns true only if each file was written and loaded and each tween slot is filled. Texture and
// mesh slots are numbered apart: 13 is the flash among the textures and the pistol among the
// meshes.
bool write_and_load(const std::string& dir) {
    std::error_code ec;
    // The error_code form does not throw. If the directory could not be made, opening the files in
    // it fails and the result turns false.
    std::filesystem::create_directories(dir, ec);
    auto path = [&](const char* name) { return dir + "/" + name; };
    bool ok = true;

    // Textures.
    struct Tex {
        int slot;
        const char* name;
        int size;
        std::function<uint32_t(int, int)> f;
    } textures[] = {
        {WALL_TEXTURE, "wall.png", 64,
         [](int x, int y) {
             // Bricks are 32 x 16 pixels, with odd rows shifted by half a brick: at y = 20, x = 16
             // gives bx = 0, a joint. Two whole bricks and four rows fit into 64 pixels, so the
             // pattern repeats without a seam.
             int row = y / 16, bx = (x + (row % 2) * 16) % 32;
             if (y % 16 == 0 || bx == 0) return rgb(shade(WALL_RGB, 0.6f));
             return rgb(shade(WALL_RGB, 0.92f + 0.16f * noise(x / 2, y / 2, 4)));
         }},
        {PLAIN_TEXTURE, "plain.png", 16, [](int, int) { return rgb(PLAIN_RGB); }},
        {FLOOR_TEXTURE, "floor.png", 64,
         [](int x, int y) { return rgb(((x / 16 + y / 16) % 2) ? shade(FLOOR_RGB, 0.85f) : FLOOR_RGB); }},
        {SKIN_TEXTURE, "skin.png", 64, skin_pixel},
        {33, "rifle.png", 64, weapon_pixel},
        {19, "pistol.png", 64, [](int x, int y) { return weapon_pixel(x % 32, y); }},
        {32, "grenade.png", 64, weapon_pixel},
        {18, "bullet.png", 16, [](int, int) { return rgb(BULLET_RGB); }},
        {35, "sky.png", 64,
         [](int x, int y) {
             float t = y / 63.0f;
             // Rows 0 to 34 are sky, 35 to 37 a pale band and the rest ground. The horizon is at v
             // = 0.5, so the sky colour runs slightly below it.
             uint32_t c = t < 0.55f ? SKY_TOP_RGB : t < 0.6f ? 0xB4C8DC : 0x506040;
             if (t > 0.2f && t < 0.45f && noise(x / 6, y / 3, 5) > 0.8f) c = 0xE6E6EA;
             return rgb(c);
         }},
        {12, "smoke.png", 64, [](int x, int y) { return sprite(x, y, 64, SMOKE_RGB, 255, 0.8f); }},
        {13, "flash.png", 64,
         [](int x, int y) {
             float a = std::atan2(y - 31.5f, x - 31.5f);
             // |cos(3a)| peaks six times per turn, which gives six rays. Alpha keeps its full
             // value along a ray and drops to 60% halfway between two.
             float star = 0.6f + 0.4f * std::fabs(std::cos(a * 3));
             uint32_t s = sprite(x, y, 64, FLASH_RGB, 255, 0.6f);
             return (s & 0xFFFFFF) | (uint32_t)((s >> 24) * star) << 24;
         }},
        {14, "blood.png", 64,
         [](int x, int y) {
             // A solid core with spatters towards the rim.
             uint32_t s = sprite(x, y, 64, BLOOD_RGB, 255, 0.5f);
             float dx = x - 31.5f, dy = y - 31.5f;
             bool rim = dx * dx + dy * dy > 18 * 18;
             // Beyond 18 pixels from the centre about 40% of the 4 x 4 blocks lose their alpha but
             // keep their colour, which breaks up the edge.
             return rim && noise(x / 4, y / 4, 6) < 0.4f ? (s & 0xFFFFFF) : s;
         }},
        {15, "shell.png", 16,
         [](int x, int) { return (x >= 5 && x <= 10) ? rgb(0xC8A040) : 0u; }},
        {49, "cardboard.png", 32,
         [](int, int y) { return rgb(y == 15 || y == 16 ? shade(BOX_RGB, 0.7f) : BOX_RGB); }},
        {57, "cone.png", 32,
         [](int, int y) { return rgb((y / 6) % 3 == 1 ? 0xF0F0F0 : CONE_RGB); }},
    };
    for (Tex& t : textures) {
        std::string p = path(t.name);
        // The call stands left of && so that it still runs after an earlier failure. One bad file
        // does not stop the others from being tried, and ok stays false.
        ok = write_png(p, t.size, t.size, t.f) && ok;
        ok = load_texture(t.slot, p.c_str()) == 1 && ok;
    }

    // Legs: standing, six running and four walking key frames (one vertex order for all).
    std::vector<MeshFile> meshes;
    meshes.push_back({0, "body.x", body_mesh()});
    meshes.push_back({1, "legs.x", legs_mesh(0, 0, 0)});
    for (int k = 0; k < 6; k++) {
        // The six phases are 60 degrees apart, starting at 30.
        float phase = 2 * PI * k / 6 + PI / 6;
        // s is the swing of the right leg and c has the sign of its rate of change. While c is
        // positive the right leg is moving forward, so its knee bends, and while it is negative
        // the left knee does. For k = 0, s = 0.325 and c = 0.87, giving knees of about 0.78 and
        // 0.1.
        float s = 0.65f * std::sin(phase);
        float c = std::cos(phase);
        // Static, with one buffer per frame, because MeshFile keeps the pointer. A single shared
        // buffer would leave all six entries with the last name.
        static char names[6][16];
        std::snprintf(names[k], sizeof names[k], "run%02d.x", k + 1);
        meshes.push_back({2 + k, names[k], legs_mesh(s, c > 0 ? 0.9f * c : 0.1f, c < 0 ? -0.9f * c : 0.1f)});
    }
    for (int k = 0; k < 4; k++) {
        float s = 0.32f * std::sin(2 * PI * k / 4 + PI / 4);
        static char names[4][16];
        std::snprintf(names[k], sizeof names[k], "walk%02d.x", k + 1);
        meshes.push_back({17 + k, names[k], legs_mesh(s, 0.15f, 0.15f)});
    }
    // Hand targets are relative to the shoulders, right hand first. In arm01 the left hand reaches
    // 0.25 further forward than the right, in arm02 the hands are close together, and in arm00
    // both hang 0.6 below the shoulders.
    meshes.push_back({8, "arm01.x", arms_mesh({-0.08f, 0.08f, -0.37f}, {-0.02f, 0.06f, -0.62f})});
    meshes.push_back({9, "arm02.x", arms_mesh({-0.03f, 0.06f, -0.55f}, {0.0f, 0.04f, -0.53f})});
    meshes.push_back({27, "arm00.x", arms_mesh({-0.24f, -0.6f, -0.04f}, {0.24f, -0.6f, -0.04f})});
    meshes.push_back({24, "rifle.x", rifle_mesh()});
    meshes.push_back({13, "pistol.x", pistol_mesh()});
    meshes.push_back({23, "grenade.x", grenade_mesh()});
    meshes.push_back({12, "bullet.x", bullet_mesh()});
    meshes.push_back({26, "sky.x", sky_mesh()});
    meshes.push_back({46, "cardboard.x", cardboard_mesh()});
    meshes.push_back({61, "cone.x", cone_mesh()});
    for (MeshFile& mf : meshes) {
        std::string p = path(mf.name);
        ok = write_x(p, mf.data) && ok;
        ok = load_mesh(p.c_str(), mf.slot) == 1 && ok;
    }
    // In-between leg frames, as start-up builds them.
    const int tweens[10][3] = {{17, 18, 47}, {18, 19, 48}, {19, 20, 49}, {20, 17, 50}, {2, 3, 51},
                               {3, 4, 52},   {4, 5, 53},   {5, 6, 54},   {6, 7, 55},   {7, 2, 56}};
    // Each row holds two neighbouring key frames and the slot for the frame between them. The rows
    // 20 to 17 and 7 to 2 close the walking and running loops.
    for (const auto& t : tweens) {
        // Must come after the loading loop, since both source slots have to be filled by then. The
        // outcome is read back through mesh_loaded.
        tween_mesh(t[0], t[1], t[2], 0.5f);
        ok = mesh_loaded(t[2]) && ok;
    }
    return ok;
}

}  // namespace assets

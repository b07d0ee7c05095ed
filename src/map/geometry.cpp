// Everything derived from the blocks once per load: face normals, centres and planes, the
// 4 x 4 search grid, and the shaded vertex arrays (one buffer per block texture).
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/plane.h"
#include "core/vecmath.h"
#include "core/feedback.h"
#include "map/block_map.h"

// Turns the loaded blocks into the data that collision queries and drawing read from bmap.
// prepare_block_geometry runs the steps in order: faces, search grid, vertices. Faces must come
// before vertices, because shading reads face_normal. Centres, planes and grid splits are stored
// in world units, while the vertices keep the file units of the corners.
static Vec3 corner(const Block& b, int k) { return {b.corner_x[k], b.corner_y[k], b.corner_z[k]}; }

static void prepare_faces() {
    for (int i = 0; i < loaded_map.block_count; i++) {
        const Block& b = loaded_map.blocks[i];
        for (int f = 0; f < 6; f++) {
            Vec3 p0 = corner(b, FACE_CORNERS[f][0]);
            Vec3 p1 = corner(b, FACE_CORNERS[f][1]);
            Vec3 p2 = corner(b, FACE_CORNERS[f][2]);
            Vec3 p3 = corner(b, FACE_CORNERS[f][3]);
            int id = i * 6 + f;
            Vec3 n;
            if (is_proper_triangle(p3.x, p3.y, p3.z, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z))
                face_normal_of(&n, &p1, &p2, &p3);
            else
                face_normal_of(&n, &p0, &p1, &p2);
            vec_normalize(&n);
            loaded_map.face_normal[id] = n;
            loaded_map.face_centre[id] = (p0 + p1 + p2 + p3) * 0.25f * MAP_SCALE;
            loaded_map.face_plane[id] = plane_from_point_normal(loaded_map.face_centre[id], n);
        }
    }
}

// The inside test passes face f of a block only for points q with (c - q) . n >= -1e-5 |c - q|
// (c its centre, n its normal): beyond that bound the sign of the product decides, within it
// the arc cosine test, which calls "behind" anything below about 3.3e-7 |c - q|. When each
// normal has two components exactly 0 and the third at least 0.5 in size, one each way along
// every axis, the product is one coordinate's difference times that component: its sign is
// the difference's, and an inside point lies between the two centres' coordinates on each
// axis, widened by 2e-5 of its distance to a face centre. The box is widened by ten times that
// (of the largest distance from a point of the box to a centre) and 0.001 more. Narrowed by
// as much, it is the core: there every face's product is beyond that bound with the right
// sign, so every face passes.
static void prepare_bounds() {
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < loaded_map.block_count; i++) {
        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        int plus[3] = {0, 0, 0}, minus[3] = {0, 0, 0};
        bool box = true;
        for (int f = 0; f < 6 && box; f++) {
            const Vec3& n = loaded_map.face_normal[i * 6 + f];
            const Vec3& c = loaded_map.face_centre[i * 6 + f];
            const float nv[3] = {n.x, n.y, n.z}, cv[3] = {c.x, c.y, c.z};
            int axis = -1, zeros = 0;
            for (int k = 0; k < 3; k++) {
                if (nv[k] == 0.0f) zeros++;
                else if (std::fabs(nv[k]) >= 0.5f) axis = k;
            }
            box = zeros == 2 && axis >= 0 && std::isfinite(cv[0]) && std::isfinite(cv[1]) &&
                  std::isfinite(cv[2]);
            if (!box) break;
            if (nv[axis] > 0) {
                plus[axis]++;
                hi[axis] = cv[axis];
            } else {
                minus[axis]++;
                lo[axis] = cv[axis];
            }
        }
        for (int k = 0; k < 3; k++) box = box && plus[k] == 1 && minus[k] == 1;
        if (!box) {
            loaded_map.bound_lo[i] = {-inf, -inf, -inf};
            loaded_map.bound_hi[i] = {inf, inf, inf};
            loaded_map.core_lo[i] = {inf, inf, inf};
            loaded_map.core_hi[i] = {-inf, -inf, -inf};
            continue;
        }
        Vec3 mid = {(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (lo[2] + hi[2]) * 0.5f};
        Vec3 half = {std::fabs(hi[0] - lo[0]) * 0.5f, std::fabs(hi[1] - lo[1]) * 0.5f,
                     std::fabs(hi[2] - lo[2]) * 0.5f};
        float reach = 0;
        for (int f = 0; f < 6; f++) reach = std::max(reach, vec_length(loaded_map.face_centre[i * 6 + f] - mid));
        float widen = 2e-4f * (reach + vec_length(half)) + 0.001f;
        loaded_map.bound_lo[i] = {lo[0] - widen, lo[1] - widen, lo[2] - widen};
        loaded_map.bound_hi[i] = {hi[0] + widen, hi[1] + widen, hi[2] + widen};
        loaded_map.core_lo[i] = {lo[0] + widen, lo[1] + widen, lo[2] + widen};
        loaded_map.core_hi[i] = {hi[0] - widen, hi[1] - widen, hi[2] - widen};
    }
}

// Bits from the lowest to the highest band of the eight values, inclusive.
static uint8_t band_mask(const float* values, float split) {
    int lo = 3, hi = 0;
    for (int k = 0; k < 8; k++) {
        int band = band_of(values[k], split);
        if (band < lo) lo = band;
        if (band > hi) hi = band;
    }
    uint8_t mask = 0;
    // Bands between the extremes are filled even if no corner lies in them. With split 100,
    // corners at -150 and 150 fall in bands 0 and 3 and give mask 15, so a point at 0 still finds
    // the block.
    for (int band = lo; band <= hi; band++) mask |= (uint8_t)(1 << band);
    return mask;
}

static void prepare_grid() {
    int n = loaded_map.block_count;
    for (int& c : loaded_map.cell_block_count) c = 0;
    loaded_map.cells_block_count = n;
    if (n == 0) return;
    float sx = 0, sz = 0;
    for (int i = 0; i < n; i++) {
        for (int k = 0; k < 8; k++) {
            sx += std::fabs(loaded_map.blocks[i].corner_x[k]) * 0.125f;
            sz += std::fabs(loaded_map.blocks[i].corner_z[k]) * 0.125f;
        }
    }
    sx /= (float)n;
    sz /= (float)n;
    for (int i = 0; i < n; i++) {
        loaded_map.block_band_mask_x[i] = band_mask(loaded_map.blocks[i].corner_x, sx);
        loaded_map.block_band_mask_z[i] = band_mask(loaded_map.blocks[i].corner_z, sz);
    }
    for (int i = 0; i < n; i++)
        for (int bz = 0; bz < 4; bz++)
            for (int bx = 0; bx < 4; bx++)
                if ((loaded_map.block_band_mask_x[i] >> bx & 1) && (loaded_map.block_band_mask_z[i] >> bz & 1)) {
                    int c = grid_cell(bx, bz);
                    loaded_map.cell_blocks[c][loaded_map.cell_block_count[c]++] = (uint8_t)i;
                }
    loaded_map.grid_split_x = sx * 0.1f;
    loaded_map.grid_split_z = sz * 0.1f;
}

static Vec3 light_direction() {
    Vec3 light = {6, -10, 2};
    vec_normalize(&light);
    return light;
}
static const Vec3 LIGHT_DIRECTION = light_direction();

// Brightness of a face from the angle between the light and its normal: 129..255.
static int face_brightness(const Vec3& light, const Vec3& normal) {
    float a = vec_angle(&light, &normal) * 57.29579f;
    // A normal made of NaN (corners that are not numbers) is shaded like a zero normal
    // instead of converting NaN to an integer.
    if (!(a >= 0.0f && a <= 180.0f)) a = 90.0f;
    // An angle of 0 gives 129 and 90 gives 192. A normal of (0, 1, 0) is about 147.7 degrees from
    // the light direction and gives 255 - 22 = 233.
    return 255 - (int)(0.7f * (180.0f - a));
}

int face_brightness_of(int face_id) {
    if (face_id < 0 || face_id >= MAX_FACES) return 0;
    return face_brightness(LIGHT_DIRECTION, loaded_map.face_normal[face_id]);
}

static void prepare_vertices() {
    const Vec3 light = LIGHT_DIRECTION;
    int next = 0;
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        int count = 0;
        for (int i = 0; i < loaded_map.block_count; i++)
            for (int f = 0; f < 6; f++)
                if (loaded_map.blocks[i].face_texture[f] == t) count++;
        loaded_map.face_count[t] = count;
        loaded_map.vertex_start[t] = next;
        if (count == 0) continue;

        BlockVertex* out = &loaded_map.vertices[next];
        for (int i = 0; i < loaded_map.block_count; i++) {
            const Block& b = loaded_map.blocks[i];
            for (int f = 0; f < 6; f++) {
                if (b.face_texture[f] != t) continue;
                int c = face_brightness(light, loaded_map.face_normal[i * 6 + f]);
                uint32_t colour = 0xFF000000u | (uint32_t)c << 16 | (uint32_t)c << 8 | (uint32_t)c;
                BlockVertex d[4];
                for (int k = 0; k < 4; k++) {
                    int corner_no = FACE_CORNERS[f][3 - k];
                    d[k] = {b.corner_x[corner_no], b.corner_y[corner_no], b.corner_z[corner_no],
                            colour, b.face_u[f][k], b.face_v[f][k]};
                }
                *out++ = d[0];
                *out++ = d[1];
                *out++ = d[2];
                *out++ = d[0];
                *out++ = d[2];
                *out++ = d[3];
            }
        }
        loaded_map.vertex_buffer[t] = world_create_block_buffer(&loaded_map.vertices[next], count * 6);
        next += count * 6;
    }
}

void prepare_block_geometry() {
    prepare_faces();
    prepare_bounds();
    prepare_grid();
    prepare_vertices();
}

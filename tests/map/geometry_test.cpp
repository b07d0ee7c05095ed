// Vector helpers and everything prepare_block_geometry derives.
#include <cmath>

#include <random>
#include "core/vecmath.h"
#include "map_fixture.h"
#include "core/feedback.h"

TEST(VecMath, NormalizeAndAngle) {
    Vec3 v = {3, 0, 4};
    vec_normalize(&v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    Vec3 zero = {0, 0, 0};
    vec_normalize(&zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);

    Vec3 a = {1, 0, 0}, b = {0, 1, 0}, c = {-1, 0, 0};
    EXPECT_FLOAT_EQ(vec_angle(&a, &b), 1.5707964f);
    EXPECT_FLOAT_EQ(vec_angle(&a, &c), 3.1415927f);
    // A dot product a little over 1 from rounding is clamped, not NaN.
    Vec3 big = {1.0000001f, 0, 0};
    EXPECT_EQ(vec_angle(&a, &big), 0.0f);
    Vec3 nbig = {-1.0000001f, 0, 0};
    EXPECT_FLOAT_EQ(vec_angle(&a, &nbig), 3.1415927f);
    // Against a zero vector the angle is a right angle.
    EXPECT_FLOAT_EQ(vec_angle(&a, &zero), 1.5707964f);
}

TEST(VecMath, FaceNormalOf) {
    Vec3 p = {0, 0, 1}, q = {1, 0, 0}, r = {0, 0, 0}, out;
    EXPECT_EQ(face_normal_of(&out, &p, &q, &r), &out);
    // (q - r) x (p - q) = (1,0,0) x (-1,0,1) = (0,-1,0)
    EXPECT_FLOAT_EQ(out.x, 0);
    EXPECT_FLOAT_EQ(out.y, -1);
    EXPECT_FLOAT_EQ(out.z, 0);
}

TEST(VecMath, IsProperTriangle) {
    struct Case {
        float a[3], b[3], c[3];
        int expected;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, "right triangle"},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0, "three distinct collinear points"},
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, 0, "collinear, middle point last"},
        {{0, 0, 0}, {1, 0.00001f, 0}, {2, 0, 0}, 0, "off the line by less than the tolerance"},
        {{0, 0, 0}, {1, 0.1f, 0}, {2, 0, 0}, 1, "clearly off the line"},
        {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1, "two points coincide: two sides tie"},
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, 1, "all three coincide"},
        {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.8660254f, 0}, 1, "equilateral"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(is_proper_triangle(k.a[0], k.a[1], k.a[2], k.b[0], k.b[1], k.b[2], k.c[0],
                                     k.c[1], k.c[2]),
                  k.expected)
            << k.what;
}

class Geometry : public ScratchDir {};

TEST_F(Geometry, BoxNormalsCentresPlanes) {
    load_blocks({make_box(-100, 0, -50, 100, 40, 50), make_box(200, 0, 0, 300, 10, 100)});
    const Vec3 expected[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    const Vec3 centres[6] = {{0, 4, 0}, {0, 0, 0}, {0, 2, -5}, {10, 2, 0}, {0, 2, 5}, {-10, 2, 0}};
    for (int f = 0; f < 6; f++) {
        Vec3 n = loaded_map.face_normal[f];
        EXPECT_FLOAT_EQ(n.x, expected[f].x) << f;
        EXPECT_FLOAT_EQ(n.y, expected[f].y) << f;
        EXPECT_FLOAT_EQ(n.z, expected[f].z) << f;
        Vec3 c = loaded_map.face_centre[f];
        EXPECT_NEAR(c.x, centres[f].x, 1e-5) << f;
        EXPECT_NEAR(c.y, centres[f].y, 1e-5) << f;
        EXPECT_NEAR(c.z, centres[f].z, 1e-5) << f;
        Plane p = loaded_map.face_plane[f];
        EXPECT_EQ(p.a, n.x);
        EXPECT_EQ(p.b, n.y);
        EXPECT_EQ(p.c, n.z);
        EXPECT_FLOAT_EQ(p.d, -(n.x * c.x + n.y * c.y + n.z * c.z));
    }
    // Second block: top centre at (25, 1, 5) world.
    EXPECT_NEAR(loaded_map.face_centre[6 + TOP].x, 25, 1e-5);
    EXPECT_NEAR(loaded_map.face_centre[6 + TOP].y, 1, 1e-6);
    EXPECT_NEAR(loaded_map.face_centre[6 + TOP].z, 5, 1e-5);
}

TEST_F(Geometry, DegenerateFaceNormals) {
    // Top face corners 0,1,2,3 = P0..P3. P3 on P2: the first triangle is kept, normal zero.
    Block coincident = make_box(0, 0, 0, 100, 100, 100);
    coincident.corner_x[3] = coincident.corner_x[2];
    coincident.corner_z[3] = coincident.corner_z[2];
    // P2 on P1 likewise.
    Block coincident21 = make_box(0, 0, 0, 100, 100, 100);
    coincident21.corner_x[2] = coincident21.corner_x[1];
    coincident21.corner_z[2] = coincident21.corner_z[1];
    // P2 halfway between P1 and P3: three distinct collinear points switch to P0, P1, P2.
    Block collinear = make_box(0, 0, 0, 100, 100, 100);
    collinear.corner_x[2] = 50;
    collinear.corner_z[2] = 50;
    load_blocks({coincident, coincident21, collinear});

    for (int b = 0; b < 2; b++) {
        Vec3 n = loaded_map.face_normal[b * 6 + TOP];
        EXPECT_EQ(n.x, 0.0f) << b;
        EXPECT_EQ(n.y, 0.0f) << b;
        EXPECT_EQ(n.z, 0.0f) << b;
    }
    // (P1 - P2) x (P0 - P1) with P0 = (0,100,0), P1 = (100,100,0), P2 = (50,100,50):
    // (50,0,-50) x (-100,0,0) = (0, 5000, 0) -> up.
    Vec3 n = loaded_map.face_normal[12 + TOP];
    EXPECT_FLOAT_EQ(n.x, 0);
    EXPECT_FLOAT_EQ(n.y, 1);
    EXPECT_FLOAT_EQ(n.z, 0);
    // The faces keep their centres and planes even with a zero normal.
    EXPECT_EQ(loaded_map.face_plane[TOP].a, 0.0f);
    EXPECT_EQ(loaded_map.face_plane[TOP].d, 0.0f);
}

TEST_F(Geometry, BandMasksAndSplit) {
    // Mean absolute x per block: 300, 55, 22.5, 22.5 -> Sx = 100 file units.
    // z: every block from 0 to 200 except the first (-400..400): mean |z| = (400+100*3)/4 = 175.
    load_blocks({make_box(-300, 0, -400, 300, 10, 400), make_box(10, 0, 0, 100, 10, 200),
                 make_box(10, 0, 0, 35, 10, 200), make_box(10, 0, 0, 35, 10, 200)});
    EXPECT_FLOAT_EQ(loaded_map.grid_split_x, 10.0f);
    EXPECT_FLOAT_EQ(loaded_map.grid_split_z, 17.5f);
    EXPECT_EQ(loaded_map.block_band_mask_x[0], 0b1111);
    EXPECT_EQ(loaded_map.block_band_mask_x[1], 0b0100);  // 10..100: band 2 only (100 <= s)
    EXPECT_EQ(loaded_map.block_band_mask_x[2], 0b0100);
    EXPECT_EQ(loaded_map.block_band_mask_z[0], 0b1111);
    EXPECT_EQ(loaded_map.block_band_mask_z[1], 0b1110);  // 0 is band 1, 200 > 175 band 3
}

TEST(Bands, Boundaries) {
    struct Case {
        float c;
        int band;
    } cases[] = {{-10.5f, 0}, {-10, 1}, {-0.5f, 1}, {0, 1}, {0.001f, 2}, {10, 2}, {10.01f, 3}};
    for (auto k : cases) EXPECT_EQ(band_of(k.c, 10), k.band) << k.c;
    EXPECT_EQ(band_of(std::nanf(""), 10), 3);
}

TEST_F(Geometry, AxisFaceBrightness) {
    load_blocks({make_box(0, 0, 0, 100, 100, 100, 2)});
    // top, bottom, -z, +x, +z, -x
    const int brightness[6] = {233, 152, 199, 171, 186, 214};
    ASSERT_EQ(loaded_map.face_count[2], 6);
    const BlockVertex* v = &loaded_map.vertices[loaded_map.vertex_start[2]];
    for (int f = 0; f < 6; f++)
        for (int k = 0; k < 6; k++) {
            uint32_t c = (uint32_t)brightness[f];
            EXPECT_EQ(v[f * 6 + k].colour, 0xFF000000u | c << 16 | c << 8 | c) << f;
        }
}

std::vector<BlockVertex> buffer_copy;

TEST_F(Geometry, OneTextureOneBuffer) {
    buffer_copy.clear();
    feedback.create_block_buffer = [](const BlockVertex* vertices, int count) {
        EXPECT_TRUE(buffer_copy.empty());  // one buffer, for texture 3
        buffer_copy.assign(vertices, vertices + count);
        return 7;
    };
    Block a = make_box(0, 0, 0, 100, 100, 100, 3);
    Block b = make_box(200, 0, 0, 300, 100, 100, 3);
    b.face_texture[TOP] = -1;
    b.face_texture[BOTTOM] = 10;
    load_blocks({a, b});
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        EXPECT_EQ(loaded_map.face_count[t], t == 3 ? 10 : 0) << t;
        if (t != 3) {
            EXPECT_EQ(loaded_map.vertex_buffer[t], -1) << t;
        }
    }
    ASSERT_EQ(loaded_map.vertex_buffer[3], 7);
    // The front end's buffer was made from the same 60 vertices as the array in loaded_map.
    ASSERT_EQ(buffer_copy.size(), 60u);
    const BlockVertex* v = &loaded_map.vertices[loaded_map.vertex_start[3]];
    EXPECT_EQ(std::memcmp(buffer_copy.data(), v, 60 * sizeof(BlockVertex)), 0);
    feedback = WorldFeedback{};

    // Face 0 of block 0: drawing corners 3, 2, 1, 0 as D0, D2, D1 / D0, D2, D3 pattern.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; k++) {
        int d = order[k];
        int corner = FACE_CORNERS[TOP][3 - d];
        EXPECT_EQ(v[k].x, a.corner_x[corner]);
        EXPECT_EQ(v[k].y, a.corner_y[corner]);
        EXPECT_EQ(v[k].z, a.corner_z[corner]);
        EXPECT_EQ(v[k].u, a.face_u[TOP][d]);
        EXPECT_EQ(v[k].v, a.face_v[TOP][d]);
    }
    // Block 1 contributes faces 2..5 only, right after block 0's six faces.
    EXPECT_EQ(v[36].x, b.corner_x[FACE_CORNERS[MINUS_Z][3]]);
    EXPECT_EQ(v[36].u, b.face_u[MINUS_Z][0]);
    // The invisible faces still have normals and planes.
    EXPECT_FLOAT_EQ(loaded_map.face_normal[6 + TOP].y, 1);
    EXPECT_FLOAT_EQ(loaded_map.face_normal[6 + BOTTOM].y, -1);

    release_block_map();
    for (int t = 0; t < BLOCK_TEXTURES; t++) EXPECT_EQ(loaded_map.vertex_buffer[t], -1);
    release_block_map();  // a second release skips the empty slots
}

TEST_F(Geometry, BrightnessStaysInRange) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-1000, 1000);
    std::vector<Block> blocks;
    for (int i = 0; i < 160; i++) {
        Block b = make_box(0, 0, 0, 1, 1, 1, i % 10);
        for (int k = 0; k < 8; k++) {
            b.corner_x[k] = (float)coord(rng);
            b.corner_y[k] = (float)coord(rng);
            b.corner_z[k] = (float)coord(rng);
        }
        blocks.push_back(b);
    }
    load_blocks(blocks);
    int total = 0;
    for (int t = 0; t < BLOCK_TEXTURES; t++) total += loaded_map.face_count[t];
    ASSERT_EQ(total, 960);
    for (int i = 0; i < total * 6; i++) {
        int c = loaded_map.vertices[i].colour & 0xFF;
        EXPECT_GE(c, 129);
        EXPECT_LE(c, 255);
        EXPECT_EQ(loaded_map.vertices[i].colour >> 24, 0xFFu);
    }
}

TEST_F(Geometry, NotANumberAndHugeCorners) {
    Block nan_block = make_box(0, 0, 0, 100, 100, 100, 1);
    nan_block.corner_y[2] = std::nanf("");
    Block huge = make_box(-3e38f, -3e38f, -3e38f, 3e38f, 3e38f, 3e38f, 2);
    huge.corner_x[5] = 1e30f;
    load_blocks({nan_block, huge, make_box(500, 0, 0, 600, 100, 100, 3)});
    // The top face uses corner 2: its normal is not a number, shaded like a zero normal.
    EXPECT_TRUE(std::isnan(loaded_map.face_normal[TOP].y));
    EXPECT_EQ(face_brightness_of(TOP), 192);
    EXPECT_EQ(face_brightness_of(BOTTOM), 152);  // the bottom does not touch corner 2
    for (int t = 0; t < BLOCK_TEXTURES; t++)
        for (int i = 0; i < loaded_map.face_count[t] * 6; i++) {
            int c = loaded_map.vertices[loaded_map.vertex_start[t] + i].colour & 0xFF;
            EXPECT_GE(c, 129);
            EXPECT_LE(c, 255);
        }
    // The queries answer without failing (a face that is not a number passes every inside
    // test and every distance check, so the broken block stands in the way of many queries).
    int face = segment_first_face({55, 5, -5}, {55, 5, 5}, nullptr);
    EXPECT_GE(face, -1);
    EXPECT_LT(face, 18);
    float x = 55, y = 5, z = 5;
    push_out_of_blocks(x, y, z, &x, &y, &z, 55, 5, -5, 1, 0);
    point_in_blocks(std::nanf(""), 0, 0);
    segment_blocked({std::nanf(""), 0, 0}, {1, 1, 1});
}

/*
 * Pins down the conventions of the matrix and plane helpers with points whose images can be worked
 * out by hand. Vectors are rows, so products apply left to right, and view space looks along +z.
 * Projected points are compared after the divide by w, with depth running from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/matrix.h"
#include "core/plane.h"

namespace {
constexpr float HALF_PI = 1.5707963f;

void expect_vec(Vec3 v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}
}  // namespace

TEST(Matrix, TranslationScalingAndOrder) {
    expect_vec(vec_transform_coord({1, 2, 3}, matrix_translation(10, 20, 30)), 11, 22, 33);
    expect_vec(vec_transform_coord({1, 2, 3}, matrix_scaling(2, 3, 4)), 2, 6, 12);
    // a x b applies a first.
    glm::mat4 s = matrix_scaling(2, 2, 2), t = matrix_translation(1, 0, 0);
    // Scaling first gives 1 * 2 + 1 = 3; moving first, as in the next check, gives (1 + 1) * 2 =
    // 4.
    expect_vec(vec_transform_coord({1, 0, 0}, matrix_multiply(s, t)), 3, 0, 0);
    expect_vec(vec_transform_coord({1, 0, 0}, matrix_multiply(t, s)), 4, 0, 0);
    // Row-vector storage: the translation is the fourth row.
    EXPECT_FLOAT_EQ(t[3][0], 1.0f);
}

TEST(Matrix, RotationsAreLeftHanded) {
    // A heading of 90 degrees turns forward (0, 0, 1) to (1, 0, 0).
    expect_vec(vec_transform_coord({0, 0, 1}, matrix_rotation_y(HALF_PI)), 1, 0, 0);
    expect_vec(vec_transform_coord({0, 1, 0}, matrix_rotation_x(HALF_PI)), 0, 0, 1);
    expect_vec(vec_transform_coord({1, 0, 0}, matrix_rotation_z(HALF_PI)), 0, 1, 0);
    // Roll first, then pitch, then yaw.
    expect_vec(vec_transform_coord({0, 0, 1}, matrix_rotation_yaw_pitch_roll(HALF_PI, HALF_PI, 0)),
               0, -1, 0);
    // Roll takes +x to +y, which yaw leaves alone; yaw first would have ended at (0, 0, -1).
    expect_vec(vec_transform_coord({1, 0, 0}, matrix_rotation_yaw_pitch_roll(HALF_PI, 0, HALF_PI)),
               0, 1, 0);
    expect_vec(vec_transform_coord({0, 0, 1}, matrix_rotation_yaw_pitch_roll(HALF_PI, 0, 0)), 1, 0, 0);
}

TEST(Matrix, LookAtAndPerspective) {
    glm::mat4 v = matrix_look_at_lh({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    expect_vec(vec_transform_coord({0, 0, 0}, v), 0, 0, 5);
    expect_vec(vec_transform_coord({1, 2, 0}, v), 1, 2, 5);
    // Looking along +x, world +z lies to the left.
    v = matrix_look_at_lh({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    expect_vec(vec_transform_coord({0, 0, 1}, v), -1, 0, 0);
    expect_vec(vec_transform_coord({1, 0, 0}, v), 0, 0, 1);

    float fov = 65 * 0.017453289f, aspect = 4.0f / 3.0f;
    glm::mat4 p = matrix_perspective_fov_lh(fov, aspect, 0.1f, 80.0f);
    expect_vec(vec_transform_coord({0, 0, 0.1f}, p), 0, 0, 0);
    expect_vec(vec_transform_coord({0, 0, 80.0f}, p), 0, 0, 1);
    // At depth 10 the view reaches t * 10 up and aspect times that sideways, so this point is the
    // top right corner and lands on (1, 1). Its depth is far / (far - near) * (1 - near / z),
    // about 0.991.
    float t = std::tan(fov / 2);
    expect_vec(vec_transform_coord({t * 10 * aspect, t * 10, 10}, p), 1, 1,
               (80.0f / 79.9f) * (1 - 0.1f / 10));
}

TEST(Plane, FromPointNormalAndLineIntersection) {
    // The plane is y = 2: d is minus the dot product of normal and point, so (5, 3, 1) yields 3 -
    // 2 = 1, its signed distance.
    Plane p = plane_from_point_normal({0, 2, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(p.a, 0);
    EXPECT_FLOAT_EQ(p.b, 1);
    EXPECT_FLOAT_EQ(p.c, 0);
    EXPECT_FLOAT_EQ(p.d, -2);
    EXPECT_FLOAT_EQ(plane_dot_coord(p, {5, 3, 1}), 1);
    // The starting values differ from the expected hit, so an output that was never written fails
    // the check.
    Vec3 hit{9, 9, 9};
    ASSERT_TRUE(plane_intersect_line(&hit, p, {1, 5, 0}, {1, -5, 0}));
    expect_vec(hit, 1, 2, 0);
    // The whole line counts, not just the segment between the points.
    ASSERT_TRUE(plane_intersect_line(&hit, p, {0, 5, 3}, {0, 4, 3}));
    expect_vec(hit, 0, 2, 3);
    // Parallel: no point, and the output is left alone.
    hit = {7, 7, 7};
    EXPECT_FALSE(plane_intersect_line(&hit, p, {0, 5, 0}, {1, 5, 0}));
    expect_vec(hit, 7, 7, 7);
}

/*
 * Checks angle folding and vector rotation against expected values. Each case changes its argument
 * in place through a pointer. Zero yaw faces +z, and positive yaw turns towards +x.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/constants.h"

TEST(Angles, WrapAngleExamples) {
    struct Case {
        float in;
        float out;
        int turns;
    } cases[] = {
        {0.0f, 0.0f, 0},
        {3.5f * 3.14159265f, -0.5f * 3.14159265f, 1},   // 630 degrees -> -90
        {-3.5f * 3.14159265f, 0.5f * 3.14159265f, -1},
        {190.0f * DEG, -170.0f * DEG, 0},
        {180.0f * DEG, 180.0f * DEG, 0},
        {12.345f * DEG, 12.34f * DEG, 0},                // quantised to 0.01 degree
    };
    for (const Case& c : cases) {
        float a = c.in;
        // The count covers whole 360-degree turns, not the final fold: 630 degrees counts 1 and
        // leaves 270, which becomes -90 uncounted, just as 190 becomes -170 with 0.
        int turns = wrap_angle(&a);
        // The tolerance is just above one 0.01 degree step, about 1.75e-4 radians.
        EXPECT_NEAR(a, c.out, 2e-4f) << c.in;
        EXPECT_EQ(turns, c.turns) << c.in;
        EXPECT_LE(std::fabs(a), 3.1416f);
    }
}

TEST(Angles, WrapAngleOfNonFiniteIsZero) {
    float a = NAN;
    wrap_angle(&a);
    EXPECT_EQ(a, 0.0f);
    a = 1e30f;
    wrap_angle(&a);
    EXPECT_EQ(a, 0.0f);
}

TEST(Angles, RotateVecForwardGivesAimDirection) {
    float yaw = 0.7f, pitch = -0.3f;
    Vec3 v{0, 0, 1};
    rotate_vec(&v, 0, pitch, yaw);
    EXPECT_NEAR(v.x, std::sin(yaw) * std::cos(pitch), 1e-5f);
    // Positive pitch raises the aim here, whereas a positive matrix_rotation_x angle tips forward
    // down.
    EXPECT_NEAR(v.y, std::sin(pitch), 1e-5f);
    EXPECT_NEAR(v.z, std::cos(yaw) * std::cos(pitch), 1e-5f);
}

TEST(Angles, RotateVecInverseUndoesRotation) {
    Vec3 v{0.3f, 1.2f, -0.8f};
    rotate_vec(&v, 0.0f, 0.4f, 1.1f);
    // The inverse takes the steps in reverse order, so undo with negated angles in reverse.
    rotate_vec_inverse(&v, -1.1f, -0.4f, 0.0f);
    EXPECT_NEAR(v.x, 0.3f, 1e-5f);
    EXPECT_NEAR(v.y, 1.2f, 1e-5f);
    EXPECT_NEAR(v.z, -0.8f, 1e-5f);
}

TEST(Angles, RotateAboutVerticalAxisTurnsInXZ) {
    Vec3 v{0, 0, 1};
    rotate_about_axis(&v, Vec3{0, 1, 0}, 0.5f);
    EXPECT_NEAR(v.x, std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(v.z, std::cos(0.5f), 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_EQ(angle_of(0, 0), 0.0f);
}

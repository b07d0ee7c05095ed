#pragma once
// 4x4 transforms in the row-vector convention of the classic fixed-function pipeline:
// a point is a row vector multiplied on the left, v' = v * M, and M1 * M2 applies M1 first.
//
// Storage: glm::mat4, where m[r] holds row r of that convention (so m[3][0..2] is the
// translation). Because glm is column-major, glm's own "m * v" with v a column vector gives the
// same result as the row-vector product, and the 16 floats can be handed to a shader unchanged.
// Use matrix_multiply rather than glm's operator* to combine transforms.
#include <glm/mat4x4.hpp>

#include "core/vec3.h"

glm::mat4 matrix_identity();
glm::mat4 matrix_translation(float x, float y, float z);
glm::mat4 matrix_scaling(float sx, float sy, float sz);
// Roll about z first, then pitch about x, then yaw about y (left-handed, angles in radians).
glm::mat4 matrix_rotation_yaw_pitch_roll(float yaw, float pitch, float roll);
glm::mat4 matrix_rotation_x(float angle);
glm::mat4 matrix_rotation_y(float angle);
glm::mat4 matrix_rotation_z(float angle);
// a * b: the transform that applies a, then b.
glm::mat4 matrix_multiply(const glm::mat4& a, const glm::mat4& b);
// Left-handed view matrix looking from eye towards at.
glm::mat4 matrix_look_at_lh(Vec3 eye, Vec3 at, Vec3 up);
// Left-handed perspective projection; depth maps to 0 (near) .. 1 (far).
glm::mat4 matrix_perspective_fov_lh(float fov_y, float aspect, float z_near, float z_far);
// v * m for a point (w = 1), divided by the resulting w.
Vec3 vec_transform_coord(Vec3 v, const glm::mat4& m);

/*
 * Builds the world's move, scale, turn, view and projection matrices and applies them to points.
 * The builders start from an identity or zero matrix and write elements by row and column.
 * Combined turns go through matrix_multiply, whose argument order is the order of application, and
 * vec_transform_coord carries a point through the result. No state is kept between calls.
 */
#include "core/matrix.h"

#include <cmath>

namespace {
// Element at row r, column c of the row-vector convention.
inline float& at(glm::mat4& m, int r, int c) { return m[r][c]; }
}  // namespace

glm::mat4 matrix_identity() { return glm::mat4(1.0f); }

glm::mat4 matrix_translation(float x, float y, float z) {
    glm::mat4 m(1.0f);
    at(m, 3, 0) = x;
    at(m, 3, 1) = y;
    at(m, 3, 2) = z;
    return m;
}

glm::mat4 matrix_scaling(float sx, float sy, float sz) {
    glm::mat4 m(1.0f);
    at(m, 0, 0) = sx;
    at(m, 1, 1) = sy;
    at(m, 2, 2) = sz;
    return m;
}

// A positive angle turns +y towards +z: at a quarter turn (0, 1, 0) becomes (0, 0, 1).
glm::mat4 matrix_rotation_x(float a) {
    glm::mat4 m(1.0f);
    float c = std::cos(a), s = std::sin(a);
    at(m, 1, 1) = c;
    at(m, 1, 2) = s;
    at(m, 2, 1) = -s;
    at(m, 2, 2) = c;
    return m;
}

// A positive angle turns +z towards +x; the minus sign therefore sits in row 0, not in row 2.
glm::mat4 matrix_rotation_y(float a) {
    glm::mat4 m(1.0f);
    float c = std::cos(a), s = std::sin(a);
    at(m, 0, 0) = c;
    at(m, 0, 2) = -s;
    at(m, 2, 0) = s;
    at(m, 2, 2) = c;
    return m;
}

// A positive angle turns +x towards +y.
glm::mat4 matrix_rotation_z(float a) {
    glm::mat4 m(1.0f);
    float c = std::cos(a), s = std::sin(a);
    at(m, 0, 0) = c;
    at(m, 0, 1) = s;
    at(m, 1, 0) = -s;
    at(m, 1, 1) = c;
    return m;
}

// Gives what glm would write as b * a, since the first index here is glm's column.
glm::mat4 matrix_multiply(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r(0.0f);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0;
            for (int k = 0; k < 4; k++) s += a[i][k] * b[k][j];
            r[i][j] = s;
        }
    return r;
}

glm::mat4 matrix_rotation_yaw_pitch_roll(float yaw, float pitch, float roll) {
    return matrix_multiply(matrix_multiply(matrix_rotation_z(roll), matrix_rotation_x(pitch)),
                           matrix_rotation_y(yaw));
}

glm::mat4 matrix_look_at_lh(Vec3 eye, Vec3 at_point, Vec3 up) {
    Vec3 z = at_point - eye;
    float zl = vec_length(z);
    // When eye and target coincide the axis stays zero, which avoids a division by zero.
    if (zl > 0) z = z * (1.0f / zl);
    // An up vector parallel to the view direction gives a zero cross product; x and y then stay
    // zero and the view collapses.
    Vec3 x = vec_cross(up, z);
    float xl = vec_length(x);
    if (xl > 0) x = x * (1.0f / xl);
    Vec3 y = vec_cross(z, x);
    glm::mat4 m(1.0f);
    // The camera axes fill the columns, so multiplying a row vector by this matrix takes its dot
    // product with each axis.
    at(m, 0, 0) = x.x; at(m, 0, 1) = y.x; at(m, 0, 2) = z.x; at(m, 0, 3) = 0;
    at(m, 1, 0) = x.y; at(m, 1, 1) = y.y; at(m, 1, 2) = z.y; at(m, 1, 3) = 0;
    at(m, 2, 0) = x.z; at(m, 2, 1) = y.z; at(m, 2, 2) = z.z; at(m, 2, 3) = 0;
    // The last row moves the eye to the origin, measured along the camera's own axes.
    at(m, 3, 0) = -vec_dot(x, eye);
    at(m, 3, 1) = -vec_dot(y, eye);
    at(m, 3, 2) = -vec_dot(z, eye);
    at(m, 3, 3) = 1;
    return m;
}

glm::mat4 matrix_perspective_fov_lh(float fov_y, float aspect, float zn, float zf) {
    float ys = 1.0f / std::tan(fov_y * 0.5f);
    float xs = ys / aspect;
    glm::mat4 m(0.0f);
    at(m, 0, 0) = xs;
    at(m, 1, 1) = ys;
    // With zn = 1 and zf = 101 this is 1.01 and the offset below is -1.01: z = 1 gives 0, and z =
    // 101 gives 101, which is 1 after division by w = z.
    at(m, 2, 2) = zf / (zf - zn);
    at(m, 2, 3) = 1.0f;
    at(m, 3, 2) = -zn * zf / (zf - zn);
    return m;
}

Vec3 vec_transform_coord(Vec3 v, const glm::mat4& m) {
    float r[4];
    for (int j = 0; j < 4; j++) r[j] = v.x * m[0][j] + v.y * m[1][j] + v.z * m[2][j] + m[3][j];
    // A zero w is replaced by 1, so the coordinates come back undivided.
    float w = r[3] != 0.0f ? r[3] : 1.0f;
    return {r[0] / w, r[1] / w, r[2] / w};
}

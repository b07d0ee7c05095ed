/*
 * Normalises vectors, measures angles, and derives face normals and a collinearity test from
 * triangle corners.
 */
#include "core/vecmath.h"

#include <cmath>

Vec3* vec_normalize(Vec3* v) {
    float len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
    if (len == 0.0f) return v;
    v->x /= len;
    v->y /= len;
    v->z /= len;
    return v;
}

float vec_angle(const Vec3* a, const Vec3* b) {
    float d = a->x * b->x + a->y * b->y + a->z * b->z;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    if (d > 1.0f) d = 1.0f;
    if (d < -1.0f) d = -1.0f;
    return std::acos(d);
}

// The result is not normalised: its length is twice the triangle's area, and reversing the corner
// order flips it.
Vec3* face_normal_of(Vec3* out, const Vec3* p, const Vec3* q, const Vec3* r) {
    *out = vec_cross(*q - *r, *p - *q);
    return out;
}

int is_proper_triangle(float ax, float ay, float az, float bx, float by, float bz, float cx,
                       float cy, float cz) {
    float ab = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
    float bc = std::sqrt((bx - cx) * (bx - cx) + (by - cy) * (by - cy) + (bz - cz) * (bz - cz));
    float ca = std::sqrt((cx - ax) * (cx - ax) + (cy - ay) * (cy - ay) + (cz - az) * (cz - az));
    float x;
    // Corners at x = 0, 1 and 3 have sides 1, 2 and 3; the longest equals the sum of the others,
    // so x is 0 and the result is 0.
    if (ab > bc && ab > ca)
        x = std::fabs(ab - (bc + ca));
    else if (bc > ab && bc > ca)
        x = std::fabs(bc - (ab + ca));
    else if (ca > ab && ca > bc)
        x = std::fabs(ca - (ab + bc));
    else
        return 1;  // two or three sides share the maximum
    return x < 0.0001f ? 0 : 1;
}

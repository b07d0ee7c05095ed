#pragma once
// Vector helpers shared by the whole game.
#include "core/vec3.h"

// Divides *v by its length in place; a vector of length exactly 0 is left unchanged. Returns v.
Vec3* vec_normalize(Vec3* v);
// Value form of vec_normalize.
inline Vec3 vec_normalized(Vec3 v) {
    vec_normalize(&v);
    return v;
}
// Angle in radians between two unit vectors: acos of their dot product clamped to [-1, 1].
float vec_angle(const Vec3* a, const Vec3* b);
// out = (q - r) x (p - q); returns out.
Vec3* face_normal_of(Vec3* out, const Vec3* p, const Vec3* q, const Vec3* r);
// 0 when A, B, C lie on a line (the longest side equals the sum of the other two within
// 0.0001), 1 otherwise; 1 also when no side is strictly the longest.
int is_proper_triangle(float ax, float ay, float az, float bx, float by, float bz, float cx,
                       float cy, float cz);


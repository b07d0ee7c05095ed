/*
 * Builds planes and intersects them with lines, keeping no state.
 */
#include "core/plane.h"

Plane plane_from_point_normal(Vec3 point, Vec3 normal) {
    return {normal.x, normal.y, normal.z, -vec_dot(point, normal)};
}

bool plane_intersect_line(Vec3* out, Plane p, Vec3 v1, Vec3 v2) {
    Vec3 n{p.a, p.b, p.c};
    Vec3 dir = v2 - v1;
    float denom = vec_dot(n, dir);
    if (denom == 0.0f) return false;
    // This t has the opposite sign to the usual parameter, hence the subtraction below.
    float t = (p.d + vec_dot(n, v1)) / denom;
    *out = v1 - dir * t;
    return true;
}

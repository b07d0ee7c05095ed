#pragma once
// Planes as a x + b y + c z + d = 0, and the line/plane intersection the map queries use.
#include "core/vec3.h"

struct Plane {
    float a, b, c, d;
};

// Plane through point with the given normal: (a, b, c) = normal, d = -dot(point, normal).
Plane plane_from_point_normal(Vec3 point, Vec3 normal);
// Signed value a x + b y + c z + d for a point.
inline float plane_dot_coord(Plane p, Vec3 v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
// Where the infinite line through v1 and v2 meets the plane. Returns false (and leaves *out
// untouched) when the line is parallel to the plane.
bool plane_intersect_line(Vec3* out, Plane p, Vec3 v1, Vec3 v2);

#pragma once
// Angle and rotation helpers shared by movement, weapons, the AI and drawing.
#include "core/vec3.h"

// Rotates v in place: the pair (x, y) by a, then (y, z) by b, then (x, z) by c.
// With b = pitch and c = yaw, (0, 0, 1) becomes (sin yaw cos pitch, sin pitch, cos yaw cos pitch).
void rotate_vec(Vec3* v, float a, float b, float c);
// The same steps in the order (x, z) by a, (y, z) by b, (x, y) by c.
void rotate_vec_inverse(Vec3* v, float a, float b, float c);
// atan2(p, q); 0 when both are 0.
float angle_of(float p, float q);
// Wraps *a into [-pi, pi] in steps of 0.01 degree; returns the whole turns removed.
int wrap_angle(float* a);
// Value form of wrap_angle.
inline float wrapped_angle(float a) {
    wrap_angle(&a);
    return a;
}
// Rotates v in place about the direction n by the angle a.
void rotate_about_axis(Vec3* v, Vec3 n, float a);

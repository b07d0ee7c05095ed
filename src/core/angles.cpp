#include "core/angles.h"

#include <cmath>

// Turns the pair (p, q) by angle: r = |(p, q)|, t = atan2(p, q), (p, q) = r (sin(t+a), cos(t+a)).
static void turn_pair(float* p, float* q, float angle) {
    if (*p == 0.0f && *q == 0.0f) return;
    float r = std::sqrt(*p * *p + *q * *q);
    float t = std::atan2(*p, *q);
    *p = r * std::sin(t + angle);
    *q = r * std::cos(t + angle);
}

void rotate_vec(Vec3* v, float a, float b, float c) {
    turn_pair(&v->x, &v->y, a);
    turn_pair(&v->y, &v->z, b);
    turn_pair(&v->x, &v->z, c);
}

void rotate_vec_inverse(Vec3* v, float a, float b, float c) {
    turn_pair(&v->x, &v->z, a);
    turn_pair(&v->y, &v->z, b);
    turn_pair(&v->x, &v->y, c);
}

float angle_of(float p, float q) {
    if (p == 0.0f && q == 0.0f) return 0.0f;
    return std::atan2(p, q);
}

int wrap_angle(float* a) {
    double scaled = static_cast<double>(*a) * 5729.579;
    // Non-finite or absurd angles carry no heading; treat them as 0 instead of overflowing.
    if (!(std::fabs(scaled) < 2.0e9)) {
        *a = 0.0f;
        return 0;
    }
    int n = static_cast<int>(scaled);
    int m = n % 36000;
    if (m > 18000) m -= 36000;
    if (m < -18000) m += 36000;
    *a = static_cast<float>(m) * 0.00017453288f;
    return n / 36000;
}

void rotate_about_axis(Vec3* v, Vec3 n, float a) {
    float e = angle_of(std::sqrt(n.x * n.x + n.z * n.z), n.y);
    float h = angle_of(n.x, n.z);
    turn_pair(&v->x, &v->z, -h);
    turn_pair(&v->z, &v->y, -e);
    turn_pair(&v->x, &v->z, a);
    turn_pair(&v->z, &v->y, e);
    turn_pair(&v->x, &v->z, h);
}

#include "autoplay/blow.h"

#include <cmath>

namespace {
// A running body moves at most about 0.07 a frame; a bullet's shove is 0.15 to 0.2 (the hit
// replaces the body's motion, and nothing has halved it yet when the player next acts).
constexpr float SHOVE = 0.1f;
}  // namespace

bool blow_came_from(const Human& p, float* yaw) {
    if (std::hypot(p.vx, p.vz) < SHOVE) return false;
    *yaw = std::atan2(-p.vx, -p.vz);
    return true;
}

#include "autoplay/clearance.h"

#include <cmath>

#include "core/constants.h"
#include "map/collision.h"

namespace {

constexpr float REACH = 0.38f;   // the body's probes reach 0.28; a little room beyond them
constexpr float WAIST = 1.0f;    // the height they probe at
constexpr float TURN = 0.6f;     // how hard a side that touches turns the walk away

}  // namespace

float clear_heading(Vec3 feet, float heading) {
    float ax = 0, az = 0;
    for (int k = 0; k < 8; ++k) {
        float a = heading + (k - 4) * (PI / 4);  // -180 .. +135 degrees round the heading
        float off = std::fabs(std::remainder(a - heading, 2.0f * PI));
        if (off < PI / 6 || off > PI * 5 / 6) continue;  // ahead or behind: the way's business
        if (!point_in_blocks(feet.x + REACH * std::sin(a), feet.y + WAIST, feet.z + REACH * std::cos(a)))
            continue;
        ax -= std::sin(a);
        az -= std::cos(a);
    }
    float len = std::hypot(ax, az);
    if (len < 1e-3f) return heading;
    float vx = std::sin(heading) + TURN * ax / len, vz = std::cos(heading) + TURN * az / len;
    return std::atan2(vx, vz);
}

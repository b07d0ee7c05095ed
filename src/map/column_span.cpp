#include "map/column_span.h"

#include <algorithm>
#include <cmath>

bool column_span(const Vec3 normals[6], const Vec3 centres[6], float x, float z, ColumnSpan* out) {
    float lo = -1e9f, hi = 1e9f, top_ny = 1;
    for (int f = 0; f < 6; ++f) {
        Vec3 n = normals[f];
        if (n.x == 0 && n.y == 0 && n.z == 0) return false;
        Vec3 c = centres[f];
        // Inside when n . (c - q) > 0, q = (x, y, z): linear in y, k - n.y y > 0.
        float k = n.x * (c.x - x) + n.y * c.y + n.z * (c.z - z);
        if (std::fabs(n.y) < 1e-6f) {
            if (k <= 0) return false;
        } else if (n.y > 0) {
            if (k / n.y < hi) hi = k / n.y, top_ny = n.y;
        } else {
            lo = std::max(lo, k / n.y);
        }
    }
    if (lo >= hi) return false;
    *out = {lo, hi, top_ny};
    return true;
}

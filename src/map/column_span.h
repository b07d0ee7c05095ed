#pragma once
// Where the vertical line through (x, z) runs inside one block: the block is solid for y
// strictly behind every one of its six face planes, so a column meets it in one stretch.
// The walk graph of the computer player (on the loaded map) and the compiler's enclosure
// proof (on the blocks it compiles) cut their columns with it.
#include "core/vec3.h"

struct ColumnSpan {
    float lo, hi;  // a solid stretch of the column
    float top_ny;  // the upward part of the normal of the face on top
};

// normals and centres: the block's six faces. A face with a zero normal makes the block never
// solid (false), as does a line that misses it.
bool column_span(const Vec3 normals[6], const Vec3 centres[6], float x, float z, ColumnSpan* out);

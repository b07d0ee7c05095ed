#pragma once
// Keeping the body off door frames and wall corners on the way: the way's nodes may lie close
// enough to a jamb that a body heading straight for the next one rubs against it and stops.
// Reads the map's blocks only.
#include "core/vec3.h"

// The heading to walk, for a body standing at `feet` that wants to go along `heading`: turned
// away from what stands beside the body (a hand's width beyond its side), or `heading` itself
// when both sides are clear.
float clear_heading(Vec3 feet, float heading);

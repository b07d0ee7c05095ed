#pragma once
// Open ground the player has not had in view for a while: what a careful player glances at
// before turning his back to it. The map's exploration squares (regions) within sight range
// whose floor the eye can see are watched; looking at one marks it, and the nearest one left
// unwatched is where the eye goes when nothing else draws it. Only ground near enough for an
// enemy there to see the player across a wide field counts.
#include <cstdint>

#include "core/vec3.h"

// The places the exploring looks over: a 32 x 32 grid of the map by floor height bands.
constexpr int REGION_BANDS = 6;  // by floor height, 3 units a band
constexpr int MAX_REGIONS = 32 * 32 * REGION_BANDS;

struct WatchSpot {
    bool any = false;
    Vec3 at{};  // a point a body's height above the region's floor
};

// Forgets every region (a new mission).
void watch_reset();
// Marks what the eye sees now and picks the nearest open region it has not seen lately.
// `region_node` gives each region's standing node (-1: none); `visible(at)` says whether a
// point is in the player's view (field of view and line of sight).
WatchSpot watch_update(int frame, Vec3 eye, const int32_t* region_node, int regions,
                       bool (*visible)(Vec3));
// Up to `max` points a standing chest above the regions within `range` of `at` that have not
// been in view lately (where an enemy unseen may stand), in the order of the regions.
int watch_stale_points(int frame, Vec3 at, float range, const int32_t* region_node, int regions, Vec3* out,
                       int max);

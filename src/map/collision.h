#pragma once
// Collision and ray queries on the prepared block map. All positions are world units.
#include <cstdint>

#include "core/vec3.h"
#include "map/block_map.h"

constexpr float FACE_ANGLE_LIMIT = 1.570796f;  // behind a face when the angle exceeds it
constexpr float SEGMENT_NUDGE = 0.001f;        // how far past a plane a segment hit is probed

// 1 if Q lies inside block i (every face passes, faces 0..5 in order), else 0.
int block_contains_point(int block, Vec3 q);
// 1 if the point is inside some block, else 0.
int point_in_blocks(float x, float y, float z);
// Face id of the nearest face (from `from`) through which the segment enters a block, or
// -1; *hit (when given) receives the crossing point on that face's plane.
int segment_first_face(const Vec3& from, const Vec3& to, Vec3* hit);
// 1 if the segment enters any block, else 0.
int segment_blocked(const Vec3& from, const Vec3& to);
// Slides the position *px, *py, *pz (moved from ox, oy, oz) out of the block that the test
// point x, y, z has entered. mode 0: height as computed; 1: never raised above the requested
// height; 2: the requested height kept. Returns 0 (nothing written) if the test point is in no
// block, else 1. probe must be 0..799; anything else is ignored (returns 0).
int push_out_of_blocks(float x, float y, float z, float* px, float* py, float* pz, float ox,
                       float oy, float oz, int probe, uint8_t mode);
// Last block (index order) containing the point, or -1; *face = the face the probe came
// through. Updates entry_face_hint for every block the point is outside of.
int find_entered_block(float x, float y, float z, int probe, uint8_t* face);

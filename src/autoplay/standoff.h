#pragma once
// Fighting an enemy that soaks up a magazine and more (the combat robot) from beyond the range
// at which a soldier notices the player: a guard picks out a human at most about 48 units off
// even when alerted, and once fighting gives up beyond 62. From farther than that its shots
// never come, while the player, who sees to the fog, keeps shooting. Worked out on the walk
// graph (walk_graph.h) and the map's line-of-sight test.
#include "core/vec3.h"

constexpr float STANDOFF_NEAR = 52.0f;  // nearer than this, in its sight, the enemy may open fire
constexpr float STANDOFF_FAR = 72.0f;   // within the player's sight, short of the fog

// Whether a human whose eye is at `eye` sees the eye of the enemy whose eye is at `enemy_eye`
// from nearer than `near`.
bool standoff_exposed(Vec3 enemy_eye, Vec3 eye, float near);
// The node nearest by way (`dist`: costs of the way from the player to every node, negative
// where unreached) whose eye sees the enemy's chest from between `near` and STANDOFF_FAR, or
// -1 when none does.
int standoff_node(Vec3 enemy_feet, const float* dist, float near);
// Into `cost` (one entry a node): `weight` for each node whose eye the enemy sees from nearer
// than `near`, 0 for the others; a way planned with it keeps out of his sight where it can.
void standoff_exposure(Vec3 enemy_eye, float near, float weight, float* cost);

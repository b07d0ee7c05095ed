#pragma once
// Stranded: a floor the walk graph finds no way off (a pit, a track bed below the platforms
// whose edge lies a little over what it counts a jump reaches). Standing there waits for
// nothing; a person would run at the nearest edge and jump for it, one edge after another.
// Reads the walk graph (walk_graph.h) only.
#include "core/vec3.h"

// The node of a floor above the player's (higher than a step, at most `reach` higher), within
// a few units of his feet, the `turn`-th nearest of them (turns go round the ones found), or -1.
int climb_out_node(Vec3 feet, float reach, int turn);

#pragma once
// Where a blow came from that the player did not see coming. A bullet that strikes a human
// shoves his body along its flight, so in the frame after the hit the player's own motion
// points away from the shooter: what a person feels as the view lurching. Reads the player's
// human only.
#include "actors/human.h"

// The heading (radians, as yaw) of the shooter seen from the player, after a frame in which
// he was hurt; false when no shove tells it (a blow at hand, a fall).
bool blow_came_from(const Human& player, float* yaw);

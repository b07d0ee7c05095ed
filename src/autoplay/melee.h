#pragma once
// Keeping away from enemies that fight hand to hand (zombies): they have to reach the player
// to hurt him, so while he shoots he backs or sidesteps over walkable floor, never into a
// corner while another way lies open. Reads the walk graph and the map's blocks only.
#include <cstdint>

#include "core/vec3.h"

constexpr int MELEE_MAX_NEAR = 16;

// The control bits of the gait, relative to the view's heading `yaw`, that best opens the
// distance to the remembered places `near` (feet) of the hand-to-hand enemies close by, or 0
// when no gait leads over open floor.
uint16_t melee_keep_away(Vec3 feet, float yaw, const Vec3* near, int count);

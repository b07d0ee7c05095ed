#pragma once
// Drawing the effects: the particles, farthest first in the order the world computed, and
// the decals.
#include "core/effects.h"

// Draws the particles in the order world_step last computed for a picture.
void draw_particles();
void draw_decals();

#pragma once
// Hand positions of the arm poses relative to the shoulder pivot (world units; x to the
// right, y up, z forward). The arm models reach for these points and the weapon models put
// their grips on them.
#include "mesh.h"

inline constexpr V3 LONG_GUN_RIGHT_HAND{0.08f, 0.045f, 0.37f};   // arm01, the grip
inline constexpr V3 LONG_GUN_LEFT_HAND{0.05f, 0.075f, 0.56f};    // arm01, under the fore-end
inline constexpr V3 PISTOL_HAND{0.02f, 0.06f, 0.56f};            // arm02, both hands
inline constexpr V3 EMPTY_RIGHT_HAND{0.16f, -0.16f, 0.30f};      // arm00, held low in front

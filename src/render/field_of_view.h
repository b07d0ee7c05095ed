#pragma once
// The view's angles. The player may choose the field of view (config.dat byte 40): 0 keeps
// the original's (65 degrees from the top of the picture to the bottom); any other value is
// the angle in degrees from the left edge to the right edge of a 4:3 picture, as players set
// it elsewhere (the original's is about 80.7 across 4:3). A scope narrows whatever field was
// chosen by the same factor it narrows the original's.
//
// A picture wider than 4:3 sees more at the sides, not less at the top and bottom ("Hor+"):
// the vertical field stays, the horizontal one grows with the aspect. A picture narrower
// than 4:3 keeps the 4:3 picture's horizontal field and sees more above and below.
// Only the drawing widens: the computer player and the game's rules keep the original view.
#include <cstdint>

// The setting's range in 4:3-horizontal degrees (values outside it are taken as the nearest
// end; 0 is the original's).
constexpr int FIELD_OF_VIEW_LOW = 50;
constexpr int FIELD_OF_VIEW_HIGH = 130;
// The steps the options screen takes between the ends (the original's sits among them).
constexpr int FIELD_OF_VIEW_STEP = 5;
// The original's horizontal field across a 4:3 picture, degrees.
constexpr float ORIGINAL_FIELD_OF_VIEW_X = 80.69f;

// Vertical field of view (radians) of a 4:3 picture for the setting; the scope (the weapon's
// `scope` value, only while looking through it: 1 low power, 2 high power, 0 none) narrows it.
// With setting 0 these are the original's 65, 30 and 15 degrees exactly.
float field_of_view_y(uint8_t setting, int scope);

// The projection's vertical field and aspect for a picture of the given aspect (width /
// height) drawn with the 4:3 vertical field fov_y_4_3.
struct ViewShape {
    float fov_y;
    float aspect;
};
ViewShape widened_view(float fov_y_4_3, float aspect);

// Horizontal field (radians) of a projection of vertical field fov_y at the given aspect.
float horizontal_field(float fov_y, float aspect);

// The setting one click of the options screen gives (direction -1 lower, +1 higher): the next
// multiple of the step (or the original's, 0, between 80 and 85) within the range; the
// same setting at either end.
int field_of_view_step(int setting, int direction);
// The setting as the options screen shows it: "ORIGINAL" or the degrees.
void field_of_view_text(int setting, char* out, int size);

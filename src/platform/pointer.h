#pragma once
// The mouse pointer in 640 x 480 buffer pixels (mapped from the window, whatever its scale).

void pointer_position(int* x, int* y);
// Puts the pointer back at a buffer point (the player's look re-centres it every frame); in
// relative mode the pointer is held by the system and stays where it is.
void pointer_set(int x, int y);

// Relative mode (while playing): the pointer is hidden and held in the window, and its motion
// is read as look counts instead of as a position. Turning it off puts the pointer at the
// picture's centre. Without a window nothing changes.
void set_relative_mouse(int on);
// Motion since the last call in whole 640 x 480 picture pixels (window pixels scaled by the
// picture's size in the window); the fraction of a pixel is carried to the next call, so no
// motion is lost at any scale.
void take_look_counts(int* dx, int* dy);

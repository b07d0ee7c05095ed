#pragma once
// The mouse pointer in 640 x 480 buffer pixels (mapped from the window, whatever its scale).

void pointer_position(int* x, int* y);
// The buffer pixels the pointer can reach, x0..x1 and y0..y1 inclusive: the whole window where
// the picture is drawn at the window's own pixels (a wider window reaches left of 0 and right
// of 639, a taller one above 0 and below 479), the 640 x 480 picture where it is the original
// picture scaled (with bars beside it) and without a window.
struct PointerReach {
    int x0, y0, x1, y1;
};
PointerReach pointer_reach();
// Puts the pointer back at a buffer point (the player's look re-centres it every frame); in
// relative mode the pointer is held by the system and stays where it is.
void pointer_set(int x, int y);

// Relative mode (while playing): the pointer is hidden and held in the window, and its motion
// is read as look counts instead of as a position. Turning it off puts the pointer at the
// picture's centre. Without a window nothing changes.
void set_relative_mouse(int on);
// The mouse's motion since the last call, one look count per unit of motion at every window
// size and in full screen (the picture's size does not enter). A call gives at most
// LOOK_COUNTS_PER_FRAME each way; a faster flick is carried into the next calls, not lost.
constexpr int LOOK_COUNTS_PER_FRAME = 127;
void take_look_counts(int* dx, int* dy);
// The look counts take_look_counts would give now, left for it to take (a picture drawn
// before the next frame turns the view by them).
void peek_look_counts(int* dx, int* dy);

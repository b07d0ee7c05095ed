#pragma once
// The mouse pointer in 640 x 480 buffer pixels (mapped from the window, whatever its scale).

void pointer_position(int* x, int* y);
// Puts the pointer back at a buffer point (the player's look re-centres it every frame).
void pointer_set(int x, int y);

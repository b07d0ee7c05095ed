#include "platform/pointer.h"

// Without a window the pointer rests at the centre of the buffer and can be moved by tests.
static int pointer_x = 320, pointer_y = 240;

void pointer_position(int* x, int* y) {
    *x = pointer_x;
    *y = pointer_y;
}

void pointer_set(int x, int y) {
    pointer_x = x;
    pointer_y = y;
}

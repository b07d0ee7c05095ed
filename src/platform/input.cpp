#include "platform/input.h"

#include <cstring>

#include "platform/gamepad.h"
#include "platform/pointer.h"
#include "platform/window.h"

void read_input_frame(InputFrame* in) {
    std::memcpy(in->keys_before, in->keys_now, sizeof in->keys_now);
    read_key_state(in->keys_now);
    pointer_position(&in->pointer_x, &in->pointer_y);
    in->wheel = take_wheel_notches();
    in->relative_look = platform_state.relative_mouse;
    take_look_counts(&in->look_dx, &in->look_dy);
    in->pad_before = in->pad_now;
    read_gamepad(&in->pad_now, &in->pad_look_dx, &in->pad_look_dy);
    // On the screens the controller works the pointer: the left stick moves it (as far as
    // the mouse reaches), A is the left button.
    if (!platform_state.relative_mouse && gamepad_present()) {
        int dx = 0, dy = 0;
        gamepad_pointer_motion(&dx, &dy);
        if (dx != 0 || dy != 0) {
            const PointerReach r = pointer_reach();
            int x = in->pointer_x + dx, y = in->pointer_y + dy;
            in->pointer_x = x < r.x0 ? r.x0 : x > r.x1 ? r.x1 : x;
            in->pointer_y = y < r.y0 ? r.y0 : y > r.y1 ? r.y1 : y;
            pointer_set(in->pointer_x, in->pointer_y);
        }
        if (in->pad_now & PAD_JUMP) in->keys_now[VK_LBUTTON] = 0x80;
    }
}

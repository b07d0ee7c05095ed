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
    in->relative_look = plat.relative_mouse;
    take_look_counts(&in->look_dx, &in->look_dy);
    in->pad_before = in->pad_now;
    read_gamepad(&in->pad_now, &in->pad_look_dx, &in->pad_look_dy);
}

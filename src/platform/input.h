#pragma once
// The input record: everything the player did, read once at the start of a frame. The
// platform fills it; app/controls.h turns it into the frame's command. Nothing else reads
// keys, buttons or the pointer.
#include <cstdint>

struct InputFrame {
    uint8_t keys_now[256];     // bit 7 set = down, virtual-key numbering; mouse buttons 1, 2
    uint8_t keys_before[256];  // keys_now of the frame before
    int pointer_x, pointer_y;  // the pointer in 640 x 480 picture pixels
    int wheel;                 // wheel notches since the frame before, + = turned away
    // Relative mouse (while playing in a window): the motion since the frame before in
    // picture pixels, + = right and down; the pointer then rests at the centre.
    int relative_look;
    int look_dx, look_dy;
    // The game controller: PAD_* bits (platform/gamepad.h) of this frame and the one before,
    // and its right stick as look counts in picture pixels.
    uint32_t pad_now, pad_before;
    int pad_look_dx, pad_look_dy;
};

// Starts a new frame's record: keys_now moves to keys_before, then keys, pointer, wheel and
// the game controller are read (on the screens the controller's left stick moves the pointer
// and its A is the left button) (without a window: platform_state.input_keys, the test
// pointer and platform_state.input_wheel).
void read_input_frame(InputFrame* in);

inline bool input_down(const InputFrame& in, int vk) { return (in.keys_now[vk & 255] & 0x80) != 0; }
inline bool input_pressed(const InputFrame& in, int vk) {
    return (in.keys_now[vk & 255] & 0x80) && !(in.keys_before[vk & 255] & 0x80);
}
inline bool pad_down(const InputFrame& in, uint32_t bit) { return (in.pad_now & bit) != 0; }
inline bool pad_pressed(const InputFrame& in, uint32_t bit) {
    return (in.pad_now & bit) && !(in.pad_before & bit);
}
inline bool input_released(const InputFrame& in, int vk) {
    return !(in.keys_now[vk & 255] & 0x80) && (in.keys_before[vk & 255] & 0x80);
}

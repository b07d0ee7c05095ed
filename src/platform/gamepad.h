#pragma once
// Game controllers: the first one plugged in plays, hot-plugged or not. Its state goes into
// the frame's input record as PAD_* bits and look counts (platform/input.h).
#include <cstdint>

union SDL_Event;

enum PadBit : uint32_t {
    PAD_FORWARD = 1u << 0,   // left stick up
    PAD_BACK = 1u << 1,      // left stick down
    PAD_LEFT = 1u << 2,      // left stick left: side step
    PAD_RIGHT = 1u << 3,     // left stick right
    PAD_FIRE = 1u << 4,      // right trigger
    PAD_SCOPE = 1u << 5,     // left trigger
    PAD_JUMP = 1u << 6,      // A
    PAD_DROP = 1u << 7,      // B
    PAD_RELOAD = 1u << 8,    // X
    PAD_SWITCH = 1u << 9,    // Y
    PAD_WALK = 1u << 10,     // left shoulder or a press of the left stick
    PAD_FIRE_MODE = 1u << 11,// right shoulder
    PAD_CONFIRM = 1u << 12,  // Start
    PAD_BACK_TO_LIST = 1u << 13,  // Back
};

// Opens SDL's game controller support and every controller already plugged in. 1 on success.
int init_gamepads();
void close_gamepads();
// The event loop passes controller arrivals and removals here.
void gamepad_event(const SDL_Event& e);
// 1 when a controller is open.
int gamepad_present();
// Off the game (the pointer not held): the left stick moves the pointer, up to 10 picture
// pixels a frame; 0, 0 without a controller.
void gamepad_pointer_motion(int* dx, int* dy);
// This frame's buttons (PAD_* bits) and the right stick as look counts in picture pixels
// (the fraction carried to the next frame); all 0 without a controller.
void read_gamepad(uint32_t* bits, int* look_dx, int* look_dy);

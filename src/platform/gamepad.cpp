#include "platform/gamepad.h"

#include <SDL.h>

namespace {

SDL_GameController* pad = nullptr;
SDL_JoystickID pad_id = -1;
int up = 0;
int carry_x = 0, carry_y = 0;  // the fraction of a look count, in 1 / 32767

constexpr int STICK_DEAD = 8000;     // of 32767: a stick at rest never quite reads 0
constexpr int TRIGGER_DOWN = 12000;  // a trigger counts as pressed past about a third
// Full deflection of the right stick turns by 16 counts a frame (the mouse sensitivity
// applies on top); the response is quadratic, so small deflections aim finely.
constexpr int64_t LOOK_FULL = 16;

void open_first() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad = SDL_GameControllerOpen(i);
        if (pad) pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
    carry_x = carry_y = 0;
}

// Look counts of one stick axis: the part beyond the dead zone, squared, with the carry.
int look_of(int axis, int* carry) {
    int v = axis < -32767 ? -32767 : axis;
    int mag = v < 0 ? -v : v;
    if (mag <= STICK_DEAD) {
        *carry = 0;
        return 0;
    }
    int64_t live = int64_t(mag - STICK_DEAD) * 32767 / (32767 - STICK_DEAD);
    int64_t n = live * live * LOOK_FULL / 32767 * (v < 0 ? -1 : 1) + *carry;
    int64_t whole = n / 32767;
    *carry = int(n - whole * 32767);
    return int(whole);
}

}  // namespace

int init_gamepads() {
    if (up) return 1;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    up = 1;
    open_first();
    return 1;
}

void close_gamepads() {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
    pad_id = -1;
    if (up) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    up = 0;
}

void gamepad_event(const SDL_Event& e) {
    if (!up) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED && !pad) {
        open_first();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad && e.cdevice.which == pad_id) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
        pad_id = -1;
        open_first();  // another one plugged in takes over
    }
}

int gamepad_present() { return pad != nullptr; }

void read_gamepad(uint32_t* bits, int* look_dx, int* look_dy) {
    *bits = 0;
    *look_dx = *look_dy = 0;
    if (!pad) return;
    auto axis = [](SDL_GameControllerAxis a) { return int(SDL_GameControllerGetAxis(pad, a)); };
    auto button = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    uint32_t b = 0;
    int lx = axis(SDL_CONTROLLER_AXIS_LEFTX), ly = axis(SDL_CONTROLLER_AXIS_LEFTY);
    if (ly < -STICK_DEAD) b |= PAD_FORWARD;
    if (ly > STICK_DEAD) b |= PAD_BACK;
    if (lx < -STICK_DEAD) b |= PAD_LEFT;
    if (lx > STICK_DEAD) b |= PAD_RIGHT;
    if (axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TRIGGER_DOWN) b |= PAD_FIRE;
    if (axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TRIGGER_DOWN) b |= PAD_SCOPE;
    if (button(SDL_CONTROLLER_BUTTON_A)) b |= PAD_JUMP;
    if (button(SDL_CONTROLLER_BUTTON_B)) b |= PAD_DROP;
    if (button(SDL_CONTROLLER_BUTTON_X)) b |= PAD_RELOAD;
    if (button(SDL_CONTROLLER_BUTTON_Y)) b |= PAD_SWITCH;
    if (button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) || button(SDL_CONTROLLER_BUTTON_LEFTSTICK)) b |= PAD_WALK;
    if (button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) b |= PAD_FIRE_MODE;
    if (button(SDL_CONTROLLER_BUTTON_START)) b |= PAD_CONFIRM;
    if (button(SDL_CONTROLLER_BUTTON_BACK)) b |= PAD_BACK_TO_LIST;
    *bits = b;
    *look_dx = look_of(axis(SDL_CONTROLLER_AXIS_RIGHTX), &carry_x);
    *look_dy = look_of(axis(SDL_CONTROLLER_AXIS_RIGHTY), &carry_y);
}

void gamepad_pointer_motion(int* dx, int* dy) {
    *dx = *dy = 0;
    if (!pad) return;
    auto step = [](int axis) {
        int mag = axis < 0 ? -axis : axis;
        if (mag <= STICK_DEAD) return 0;
        int v = 1 + (mag - STICK_DEAD) * 9 / (32767 - STICK_DEAD);  // 1 to 10
        return axis < 0 ? -v : v;
    };
    *dx = step(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    *dy = step(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
}

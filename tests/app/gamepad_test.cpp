// A game controller through SDL's virtual joystick: plugged in while the game runs, its left
// stick moves the player, the right trigger fires, A jumps, the right stick looks; pulled out,
// the game plays on without it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "actors/world_fixture.h"
#include "app/controls.h"
#include "mission/world.h"
#include "platform/gamepad.h"
#include "platform/window.h"
#include "screens/front.h"

namespace {

void pump() {
    SDL_Event e;
    SDL_GameControllerUpdate();
    while (SDL_PollEvent(&e)) gamepad_event(e);
}

TEST(Gamepad, AVirtualControllerMovesAndFiresThePlayer) {
    ASSERT_EQ(init_gamepads(), 1) << SDL_GetError();
    EXPECT_EQ(gamepad_present(), 0);
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(gamepad_present(), 1) << "the controller plugged in is taken";
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);

    reset_world();
    flat_floor();
    for (int k = 0; k < 18; k++) reinterpret_cast<uint8_t*>(&config)[k] = 75;  // no key bound
    config.mouse_sensitivity = 15;
    int player = put_human(0, 0, 0, 0, HUMAN_SOLDIER_GREEN_AK47);
    mission_state.player_index = player;
    front.game_state = GAME_PLAYING;
    Human& p = actor_pools.humans[player];
    const float z0 = p.z;
    const int rounds0 = p.rounds[p.slot & 1];

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);         // forward
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);   // fire
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);         // look right
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);              // jump
    pump();
    InputFrame in{};
    read_input_frame(&in);
    EXPECT_EQ(in.pad_now, uint32_t(PAD_FORWARD | PAD_FIRE | PAD_JUMP));
    EXPECT_EQ(in.pad_look_dx, 16);  // full deflection
    FrameCommand f = build_frame_command(in);
    EXPECT_EQ(f.player.controls & (CTRL_FORWARD | CTRL_FIRE | CTRL_JUMP),
              CTRL_FORWARD | CTRL_FIRE | CTRL_JUMP);
    EXPECT_EQ(f.player.mouse_dx, -16);  // the same sign as the mouse moved right
    StepOptions step{WORLD_PLAY};  // a frame of play with the controller's command
    step.ai = step.events = false;
    world_step(f.player, step);
    EXPECT_LT(p.rounds[p.slot & 1], rounds0) << "the trigger fires";

    // Held on: a semi-automatic weapon does not fire again, an automatic one goes on; the
    // player keeps running.
    const bool semi = weapon_spec_of(p.weapon[p.slot & 1]).semi_auto == 1;
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    for (int frame = 0; frame < 30; ++frame) {
        pump();
        read_input_frame(&in);
        f = build_frame_command(in);
        EXPECT_EQ(f.player.controls & CTRL_FIRE, semi ? 0 : CTRL_FIRE) << frame;
        EXPECT_EQ(f.player.mouse_dx, 0) << frame;
        world_step(f.player, step);
    }
    EXPECT_GT(std::fabs(p.z - z0) + std::fabs(p.x), 1.0f) << "the stick moves the player";

    // On the screens the left stick moves the pointer and A is the left button: a click.
    front.game_state = GAME_MISSION_SELECT;
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pump();
    in.pointer_x = 320;
    platform_state.input_pointer_x = 320;
    read_input_frame(&in);
    EXPECT_EQ(in.pointer_x, 330);  // full deflection: 10 pixels a frame
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    read_input_frame(&in);
    EXPECT_EQ(in.pointer_x, 330);
    EXPECT_NE(build_frame_command(in).ui.actions & UI_BUTTON_PRESSED, 0u);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    read_input_frame(&in);
    EXPECT_NE(build_frame_command(in).ui.actions & UI_CLICK, 0u);

    // Pulled out: nothing more comes from it.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    pump();
    EXPECT_EQ(gamepad_present(), 0);
    read_input_frame(&in);
    EXPECT_EQ(in.pad_now, 0u);
    close_gamepads();
}

}  // namespace

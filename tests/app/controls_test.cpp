#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/world_fixture.h"
#include "app/controls.h"
#include "mission/world.h"
#include "platform/window.h"
#include "screens/front.h"

namespace {

// Key indexes into KEY_CODES used by these tests, bound to distinct keys.
void bind_keys() {
    for (int k = 0; k < 18; k++) reinterpret_cast<uint8_t*>(&config)[k] = 75;  // no key
    config.key_forward = 0;
    config.key_fire = 1;
    config.key_jump = 2;
    config.key_slot_0 = 3;
    config.key_slot_1 = 4;
    config.key_switch = 5;
    config.key_scope = 6;
    config.key_back = 7;
    config.mouse_sensitivity = 10;
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        front.game_state = GAME_PLAYING;  // the controls of a mission played
        flat_floor();
        bind_keys();
        clear_keys();
        player = put_human(0, 0, 0, 0, HUMAN_SOLDIER_GREEN_AK47);  // M92F (semi) in slot 0, AK47 (automatic) in slot 1
        mission_state.player_index = player;
    }
    Human& p() { return actor_pools.humans[player]; }
    void press(int vk) { in.keys_now[vk] = 0x80; }
    void hold(int vk) { in.keys_now[vk] = in.keys_before[vk] = 0x80; }
    void release(int vk) {
        in.keys_now[vk] = 0;
        in.keys_before[vk] = 0x80;
    }
    void next_frame() { std::memcpy(in.keys_before, in.keys_now, sizeof in.keys_now); }
    void clear_keys() {
        in = InputFrame{};
        in.pointer_x = 320;
        in.pointer_y = 240;
    }
    FrameCommand command() { return build_frame_command(in); }
    // The player's command of this input, applied to the world.
    void apply() { apply_player_command(command().player); }
    InputFrame in{};
    int player = -1;
};

TEST_F(Controls, HeldKeysAndPressedKeys) {
    uint8_t forward = key_code(config.key_forward), jump = key_code(config.key_jump);
    hold(forward);
    press(jump);
    apply();
    EXPECT_EQ(p().controls, CTRL_FORWARD | CTRL_JUMP);
    next_frame();  // both still down: the jump was a press, forward is held
    apply();
    EXPECT_EQ(p().controls, CTRL_FORWARD);
}

TEST_F(Controls, FireKeySaysHeldWhateverTheWeapon) {
    // The command carries the key as it is; once per press for a semi-automatic or a zombie's
    // blow is the world's rule (latch_trigger), not the translation's.
    uint8_t fire = key_code(config.key_fire);
    struct Case {
        const char* what;
        int slot;
        int type;
    } cases[] = {
        {"automatic AK47", 1, HUMAN_SOLDIER_GREEN_AK47},
        {"semi-automatic M92F", 0, HUMAN_SOLDIER_GREEN_AK47},
        {"zombie", 1, HUMAN_ZOMBIE1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p().slot = static_cast<int8_t>(c.slot);
        p().type = static_cast<int8_t>(c.type);
        clear_keys();
        press(fire);
        apply();
        EXPECT_TRUE(p().controls & CTRL_FIRE);
        next_frame();  // still down
        apply();
        EXPECT_TRUE(p().controls & CTRL_FIRE);
        release(fire);
        apply();
        EXPECT_FALSE(p().controls & CTRL_FIRE);
    }
}

TEST_F(Controls, HeldFireKeyShootsASemiAutomaticOnce) {
    // The keys through the command into a frame of play: the M92F fires on the press only,
    // and the player's controls then hold the fire bit on that frame alone.
    uint8_t fire = key_code(config.key_fire);
    p().slot = 0;
    p().rounds[0] = 15;
    std::vector<int> fired, bits;
    for (int frame = 0; frame < 12; frame++) {
        if (frame == 0 || frame == 8) press(fire);
        const int rounds = p().rounds[0];
        StepOptions step{WORLD_PLAY};
        step.ai = step.events = false;
        world_step(command().player, step);  // the whole frame of play
        next_frame();
        if (p().rounds[0] != rounds) fired.push_back(frame);
        if (p().controls & CTRL_FIRE) bits.push_back(frame);
        if (frame == 6) release(fire);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 8}));
    EXPECT_EQ(bits, (std::vector<int>{0, 8}));
}

TEST_F(Controls, SlotKeysOnlySwitchToTheOtherSlot) {
    struct Case {
        uint8_t key_index;
        int slot;
        bool switches;
    } cases[] = {
        {3, 1, true}, {3, 0, false}, {4, 0, true}, {4, 1, false}, {5, 0, true}, {5, 1, true},
    };
    for (const Case& c : cases) {
        clear_keys();
        p().slot = static_cast<int8_t>(c.slot);
        press(key_code(c.key_index));
        apply();
        EXPECT_EQ((p().controls & CTRL_SWITCH) != 0, c.switches) << int(c.key_index) << c.slot;
    }
}

TEST_F(Controls, LookCountsArePointerDistanceFromTheCentreClamped) {
    struct Case {
        int x, y, invert, dx, dy;
    } cases[] = {
        {20, 100, 0, 127, 127},   // 300 left, 140 up
        {630, 250, 0, -127, -10},
        {320, 250, 1, 0, 10},     // inverted: down looks up
        {320, 240, 0, 0, 0},
    };
    for (const Case& c : cases) {
        config.invert_mouse = static_cast<uint8_t>(c.invert);
        in.pointer_x = c.x;
        in.pointer_y = c.y;
        apply();
        EXPECT_EQ(viewer.mouse_dx, c.dx) << c.x << ',' << c.y;
        EXPECT_EQ(viewer.mouse_dy, c.dy) << c.x << ',' << c.y;
    }
}

// With the relative mouse the counts are the motion itself, with the same signs, inversion
// and clamp as the pointer's distance from the centre.
TEST_F(Controls, RelativeMotionGivesTheSameCounts) {
    struct Case {
        int dx, dy, invert, mouse_dx, mouse_dy;
    } cases[] = {
        {-300, -140, 0, 127, 127}, {310, 10, 0, -127, -10}, {0, 10, 1, 0, 10}, {0, 0, 0, 0, 0},
        {3, -2, 0, -3, 2},
    };
    for (const Case& c : cases) {
        config.invert_mouse = static_cast<uint8_t>(c.invert);
        for (int relative : {0, 1}) {
            in.relative_look = relative;
            in.look_dx = relative ? c.dx : 999;
            in.look_dy = relative ? c.dy : 999;
            in.pointer_x = relative ? 0 : 320 + c.dx;
            in.pointer_y = relative ? 0 : 240 + c.dy;
            apply();
            EXPECT_EQ(viewer.mouse_dx, c.mouse_dx) << c.dx << ',' << c.dy << " relative " << relative;
            EXPECT_EQ(viewer.mouse_dy, c.mouse_dy) << c.dx << ',' << c.dy << " relative " << relative;
        }
    }
}

// Each fixed key (or pair) and the request it gives; held = down in the frame before too.
TEST_F(Controls, FixedKeysGiveTheirRequests) {
    struct Case {
        const char* name;
        int held, pressed;    // 0 = none
        GameState state;
        uint32_t player, ui;  // the request expected, in the player's or the interface's bits
    } cases[] = {
        {"F1", 0, 0x70, GAME_PLAYING, PA_VIEW, 0},
        {"Home", 0, 0x24, GAME_PLAYING, PA_OWN_BODY, 0},
        {"F5+Return", 0x74, 0x0D, GAME_PLAYING, PA_LIFT, UI_CONFIRM},  // both down is enough
        {"F6+Return", 0x75, 0x0D, GAME_PLAYING, PA_MAGAZINE, UI_CONFIRM},
        {"F7+Left", 0x76, 0x25, GAME_PLAYING, PA_WEAPON_NEXT, 0},
        {"F7+Right", 0x76, 0x27, GAME_PLAYING, PA_WEAPON_PREV, 0},
        {"F8+Left", 0x77, 0x25, GAME_PLAYING, PA_BODY_NEXT, 0},
        {"F8+Right", 0x77, 0x27, GAME_PLAYING, PA_BODY_PREV, 0},
        {"numpad 4", 0x64, 0, GAME_PLAYING, PA_ORBIT_LEFT, 0},
        {"numpad 6", 0x66, 0, GAME_PLAYING, PA_ORBIT_RIGHT, 0},
        {"numpad 8", 0x68, 0, GAME_PLAYING, PA_ORBIT_UP, 0},
        {"numpad 5", 0x65, 0, GAME_PLAYING, PA_ORBIT_DOWN, 0},
        {"F2", 0, 0x71, GAME_PLAYING, 0, UI_HUD_MODE},
        {"F2 on the list", 0, 0x71, GAME_MISSION_SELECT, 0, 0},
        {"Escape", 0, 0x1B, GAME_PLAYING, 0, UI_BACK},
        {"Escape on the list", 0, 0x1B, GAME_MISSION_SELECT, 0, UI_BACK},
        {"Return", 0, 0x0D, GAME_OPENING, 0, UI_CONFIRM},
        {"Print Screen", 0, 0x2C, GAME_BRIEFING, 0, UI_SCREENSHOT},
        {"left button down", 0, VK_LBUTTON, GAME_MISSION_SELECT, 0, UI_BUTTON_DOWN | UI_BUTTON_PRESSED},
        {"left button held", VK_LBUTTON, 0, GAME_MISSION_SELECT, 0, UI_BUTTON_DOWN},
        {"F7 alone", 0x76, 0, GAME_PLAYING, 0, 0},
        {"F1 on the list", 0, 0x70, GAME_MISSION_SELECT, 0, 0},
    };
    for (const Case& c : cases) {
        clear_keys();
        front.game_state = c.state;
        if (c.held) hold(c.held);
        if (c.pressed) press(c.pressed);
        FrameCommand f = command();
        EXPECT_EQ(f.player.actions, c.player) << c.name;
        EXPECT_EQ(f.ui.actions, c.ui) << c.name;
    }
    // A click is the release of the left button.
    clear_keys();
    release(VK_LBUTTON);
    EXPECT_EQ(command().ui.actions, UI_CLICK);
}

TEST_F(Controls, OutsidePlayTheWorldGetsNoCommand) {
    hold(key_code(config.key_forward));
    in.pointer_x = 0;
    press(0x7B);  // F12
    for (GameState state : {GAME_OPENING, GAME_MISSION_SELECT, GAME_BRIEFING, GAME_RESULT}) {
        front.game_state = state;
        FrameCommand f = command();
        EXPECT_EQ(f.player.controls, 0) << state;
        EXPECT_EQ(f.player.mouse_dx, 0) << state;
        EXPECT_EQ(f.ui.actions & UI_RESTART, 0u) << state;
        EXPECT_EQ(f.ui.pointer_x, 0) << state;  // the menu still sees the pointer
    }
}

TEST_F(Controls, RestartDropsWhatTheNewStartWipes) {
    hold(key_code(config.key_forward));
    press(key_code(config.key_scope));
    press(0x70);  // F1
    press(0x7B);  // F12
    hold(0x74);   // F5 and Return: the lift acts on the new player
    hold(0x0D);
    in.pointer_x = 0;
    FrameCommand f = command();
    EXPECT_TRUE(f.ui.actions & UI_RESTART);
    EXPECT_EQ(f.player.controls, 0);
    EXPECT_EQ(f.player.actions, PA_LIFT);
    EXPECT_EQ(f.player.mouse_dx, 0);
}

TEST_F(Controls, DebugKeysChangeThePlayer) {
    mission_state.first_person = 1;
    press(0x70);  // F1
    apply();
    EXPECT_EQ(mission_state.first_person, 0);

    // F7 with the arrows steps the weapon of the current slot, wrapping both ways.
    clear_keys();
    p().slot = 1;
    p().weapon[1] = WEAPON_MK23_SD;
    hold(0x76);
    press(0x25);  // Left
    apply();
    EXPECT_EQ(p().weapon[1], 0);
    clear_keys();
    hold(0x76);
    press(0x27);  // Right
    apply();
    EXPECT_EQ(p().weapon[1], 22);

    // F6 with Enter adds a magazine of spare rounds.
    clear_keys();
    p().weapon[1] = WEAPON_AK47;
    p().spare[1] = 5;
    hold(0x75);
    press(0x0D);
    apply();
    EXPECT_EQ(p().spare[1], 35);

    // F5 and Enter held lift the player.
    clear_keys();
    float y = p().y;
    hold(0x74);
    hold(0x0D);
    p().vy = -0.3f;
    apply();
    EXPECT_FLOAT_EQ(p().y, y + 0.4f);
    EXPECT_FLOAT_EQ(p().vy, 0.0f);

    // Home flips the own-body view; F8 with the arrows moves the player to another slot.
    clear_keys();
    press(0x24);
    apply();
    EXPECT_EQ(viewer.show_own_body, 1);
    clear_keys();
    mission_state.player_index = 95;
    hold(0x77);
    press(0x25);
    apply();
    EXPECT_EQ(mission_state.player_index, 0);
    clear_keys();
    hold(0x77);
    press(0x27);
    apply();
    EXPECT_EQ(mission_state.player_index, 95);
}

TEST_F(Controls, ScopeKeyTogglesTheScope) {
    p().slot = 1;
    p().weapon[1] = WEAPON_PSG1;  // a sniper scope
    press(key_code(config.key_scope));
    apply();
    EXPECT_EQ(mission_state.scope_on, 1);
    update_view_settings();
    EXPECT_EQ(mission_state.scope_on, 1);
    EXPECT_FLOAT_EQ(mission_state.look_scale, 10 * 0.006f);
    next_frame();
    apply();
    EXPECT_EQ(mission_state.scope_on, 1) << "held, not pressed again";
}

}  // namespace

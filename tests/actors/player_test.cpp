#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "platform/pointer.h"
#include "world_fixture.h"

namespace {

constexpr float PI = 3.14159265f;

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

void press(int vk) { shell.keys_now[vk] = 0x80; }
void hold(int vk) { shell.keys_now[vk] = shell.keys_before[vk] = 0x80; }
void next_frame() {
    std::memcpy(shell.keys_before, shell.keys_now, sizeof shell.keys_now);
}
void clear_keys() {
    std::memset(shell.keys_now, 0, sizeof shell.keys_now);
    std::memset(shell.keys_before, 0, sizeof shell.keys_before);
}

class Player : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        flat_floor();
        bind_keys();
        clear_keys();
        pointer_set(320, 240);
        player = put_human(0, 0, 0, 0, 3);  // M92F (semi) in slot 0, AK47 (automatic) in slot 1
        shell.player_index = player;
    }
    void TearDown() override { clear_keys(); }
    Human& p() { return act.humans[player]; }
    int player = -1;
};

TEST_F(Player, HeldKeysAndPressedKeys) {
    uint8_t forward = key_code(config.key_forward), jump = key_code(config.key_jump);
    hold(forward);
    press(jump);
    update_player_control();
    EXPECT_EQ(p().controls, CTRL_FORWARD | CTRL_JUMP);
    next_frame();  // both still down: the jump was a press, forward is held
    update_player_control();
    EXPECT_EQ(p().controls, CTRL_FORWARD);
}

TEST_F(Player, FireKeyFollowsTheWeapon) {
    uint8_t fire = key_code(config.key_fire);
    // Slot 1 holds the automatic AK47: fires while held.
    press(fire);
    update_player_control();
    EXPECT_TRUE(p().controls & CTRL_FIRE);
    next_frame();
    update_player_control();
    EXPECT_TRUE(p().controls & CTRL_FIRE);
    // The semi-automatic M92F fires once per press.
    p().slot = 0;
    update_player_control();
    EXPECT_FALSE(p().controls & CTRL_FIRE);
    clear_keys();
    press(fire);
    update_player_control();
    EXPECT_TRUE(p().controls & CTRL_FIRE);
    // A zombie strikes once per press, whatever it holds.
    p().type = 29;
    p().slot = 1;
    next_frame();
    update_player_control();
    EXPECT_FALSE(p().controls & CTRL_FIRE);
}

TEST_F(Player, SlotKeysOnlySwitchToTheOtherSlot) {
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
        update_player_control();
        EXPECT_EQ((p().controls & CTRL_SWITCH) != 0, c.switches) << int(c.key_index) << c.slot;
    }
}

TEST_F(Player, MouseDeltasClampAndRecentre) {
    pointer_set(20, 100);  // 300 left, 140 up
    update_player_control();
    EXPECT_EQ(act.mouse_dx, 127);
    EXPECT_EQ(act.mouse_dy, 127);
    int x, y;
    pointer_position(&x, &y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    pointer_set(630, 250);
    update_player_control();
    EXPECT_EQ(act.mouse_dx, -127);
    EXPECT_EQ(act.mouse_dy, -10);
    config.invert_mouse = 1;
    pointer_set(320, 250);
    update_player_control();
    EXPECT_EQ(act.mouse_dx, 0);
    EXPECT_EQ(act.mouse_dy, 10);
}

TEST_F(Player, FunctionKeys) {
    act.first_person = 1;
    press(0x70);  // F1
    press(0x71);  // F2
    shell.hud_mode = 2;
    update_player_control();
    EXPECT_EQ(act.first_person, 0);
    EXPECT_EQ(shell.hud_mode, 0);

    // F7 with the arrows steps the weapon of the current slot, wrapping both ways.
    clear_keys();
    p().slot = 1;
    p().weapon[1] = 22;
    hold(0x76);
    press(0x25);  // Left
    update_player_control();
    EXPECT_EQ(p().weapon[1], 0);
    clear_keys();
    hold(0x76);
    press(0x27);  // Right
    update_player_control();
    EXPECT_EQ(p().weapon[1], 22);

    // F6 with Enter adds a magazine of spare rounds.
    clear_keys();
    p().weapon[1] = 10;
    p().spare[1] = 5;
    hold(0x75);
    press(0x0D);
    update_player_control();
    EXPECT_EQ(p().spare[1], 35);

    // F5 and Enter held lift the player.
    clear_keys();
    float y = p().y;
    hold(0x74);
    hold(0x0D);
    p().vy = -0.3f;
    update_player_control();
    EXPECT_FLOAT_EQ(p().y, y + 0.4f);
    EXPECT_FLOAT_EQ(p().vy, 0.0f);

    // Home flips the own-body view; F8 with the arrows moves the player to another slot.
    clear_keys();
    press(0x24);
    update_player_control();
    EXPECT_EQ(act.show_own_body, 1);
    clear_keys();
    shell.player_index = 95;
    hold(0x77);
    press(0x25);
    update_player_control();
    EXPECT_EQ(shell.player_index, 0);
    clear_keys();
    hold(0x77);
    press(0x27);
    update_player_control();
    EXPECT_EQ(shell.player_index, 95);
}

TEST_F(Player, ScopeAndSensitivity) {
    p().slot = 1;
    p().weapon[1] = 2;  // PSG1: sniper scope
    press(key_code(config.key_scope));
    update_player_control();
    EXPECT_EQ(act.scope_on, 1);
    update_view_settings();
    EXPECT_EQ(act.scope_on, 1);
    EXPECT_FLOAT_EQ(act.look_scale, 10 * 0.006f);
    // Starting to reload turns the scope off and restores the sensitivity.
    p().state = Reloading;
    update_view_settings();
    EXPECT_EQ(act.scope_on, 0);
    EXPECT_FLOAT_EQ(act.look_scale, 10 * 0.01f);
    // So does a weapon without a scope.
    p().state = Ready;
    act.scope_on = 1;
    p().weapon[1] = 10;
    update_view_settings();
    EXPECT_EQ(act.scope_on, 0);
    // Without a player nothing is read.
    shell.player_index = -1;
    act.scope_on = 1;
    int frames = shell.frame_counter;
    update_view_settings();
    EXPECT_EQ(act.scope_on, 1);
    EXPECT_EQ(shell.frame_counter, frames + 1);
}

TEST_F(Player, EscapeInTheMenuEndsTheGame) {
    shell.game_state = MissionSelect;
    shell.running = 1;
    press(0x1B);
    update_view_settings();
    EXPECT_EQ(shell.running, 0);
}

TEST_F(Player, EyeViewAndViewFromBehind) {
    act.first_person = 1;
    act.prev_first_person = 0;
    p().x = 1;
    p().z = 2;
    p().yaw = 0.5f;
    p().pitch = 0.2f;
    update_camera();
    EXPECT_FLOAT_EQ(shell.camera.yaw, 0.5f);
    EXPECT_FLOAT_EQ(shell.camera.pitch, 0.2f);
    EXPECT_NEAR(shell.camera.y, p().y + 1.9f + 0.01f * std::sin(0.2f), 1e-5f);
    EXPECT_NEAR(shell.camera.x, 1 + 0.01f * std::sin(0.5f) * std::cos(0.2f), 1e-5f);

    // From behind: the offsets reset, the angles ease toward the target, the eye sits back.
    act.first_person = 0;
    shell.camera.yaw = 0.5f;
    shell.camera.pitch = 0.2f;
    update_camera();
    EXPECT_FLOAT_EQ(act.cam_pitch_offset, -0.34906578f);
    EXPECT_FLOAT_EQ(shell.camera.pitch, 0.8f * 0.2f + 0.2f * (0.2f - 0.34906578f));
    Vec3 v{0, 0.3f, -1.4f};
    rotate_vec(&v, 0, shell.camera.pitch, shell.camera.yaw);
    EXPECT_NEAR(shell.camera.x, 1 + v.x, 1e-5f);
    EXPECT_NEAR(shell.camera.y, p().y + 1.9f + v.y, 1e-5f);
    EXPECT_NEAR(shell.camera.z, 2 + v.z, 1e-5f);
}

TEST_F(Player, CameraIsPulledInFrontOfAWall) {
    // A wall 0.8 behind the player (who faces +z).
    set_blocks({world_box(-20, -1, -20, 20, 0, 20), world_box(-5, 0, -2, 5, 5, -0.8f)});
    act.first_person = 0;
    act.prev_first_person = 0;
    act.cam_pitch_offset = 0;
    p().pitch = 0;
    p().yaw = 0;
    for (int k = 0; k < 40; k++) update_camera();
    EXPECT_NEAR(shell.camera.z, -0.8f + 0.05f, 1e-4f);
    EXPECT_NEAR(shell.camera.x, 0.0f, 1e-4f);
    EXPECT_GT(shell.camera.z, -0.8f);
}

TEST_F(Player, CameraCirclesTheCorpse) {
    act.first_person = 1;
    act.prev_first_person = 1;
    p().state = Dead;
    p().pitch = 0;
    for (int k = 0; k < 100; k++) update_camera();
    EXPECT_EQ(act.first_person, 0);
    float pitch = act.cam_pitch_offset + p().pitch;
    EXPECT_NEAR(pitch, -90 * DEG, 1.6f * DEG);
    // One degree per frame; the forced switch to the view from behind is seen one frame
    // later and resets the offsets once.
    EXPECT_NEAR(act.cam_yaw_offset, 99 * DEG, 1e-3f);
    for (int k = 0; k < 100; k++) update_camera();
    EXPECT_NEAR(act.cam_yaw_offset, 199 * DEG, 1e-3f);
    pitch = act.cam_pitch_offset + p().pitch;
    EXPECT_NEAR(pitch, -90 * DEG, 1.6f * DEG);
}

TEST_F(Player, OpeningCameraDrifts) {
    act.opening_targets_taken = 0;
    shell.camera = Camera{-0.5f, 5.8f, 2.9f, -2.0245814f, 0.20943947f, 0};
    shell.screen_timer = 0;
    update_opening_camera();
    EXPECT_FLOAT_EQ(shell.camera.yaw, -2.0245814f);
    EXPECT_FLOAT_EQ(act.opening_target_z, 2.9f);
    shell.screen_timer = 150;
    update_opening_camera();
    EXPECT_FLOAT_EQ(act.opening_target_yaw, -2.0245814f - 0.01570796f);
    EXPECT_FLOAT_EQ(act.opening_target_y, 5.8f - 0.005f);
    EXPECT_FLOAT_EQ(shell.camera.z, 0.8f * 2.9f + 0.2f * (2.9f + 0.008f));
    // The targets are taken once per run, not again.
    shell.camera.yaw = 1.0f;
    shell.screen_timer = 0;
    update_opening_camera();
    EXPECT_FLOAT_EQ(act.opening_target_yaw, -2.0245814f - 0.01570796f);
}

TEST(Angles, WrapAngleOfWholeTurns) {
    float a = 3.5f;
    EXPECT_EQ(wrap_angle(&a), 0);
    EXPECT_NEAR(a, -2.7832758f, 2e-6f);
    a = 7.0f;
    EXPECT_EQ(wrap_angle(&a), 1);
    EXPECT_NEAR(a, 0.7168065f, 2e-6f);
    a = -PI;
    wrap_angle(&a);
    EXPECT_GE(a, -PI);
}

TEST(Angles, RotateVecTurnsForwardIntoTheView) {
    Vec3 v{0, 0, 1};
    rotate_vec(&v, 0, 0.3f, 1.1f);
    EXPECT_NEAR(v.x, std::sin(1.1f) * std::cos(0.3f), 1e-6f);
    EXPECT_NEAR(v.y, std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(v.z, std::cos(1.1f) * std::cos(0.3f), 1e-6f);
    rotate_vec_inverse(&v, -1.1f, -0.3f, 0);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 0, 1e-6f);
    EXPECT_NEAR(v.z, 1, 1e-6f);
    Vec3 w{1, 0, 0};
    rotate_about_axis(&w, Vec3{0, 1, 0}, PI / 2);
    EXPECT_NEAR(std::fabs(w.z), 1, 1e-6f);
    EXPECT_NEAR(w.y, 0, 1e-6f);
}

}  // namespace

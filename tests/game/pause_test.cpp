// The pause screen while playing: the world stands still under it (its whole-state dump does
// not change, whatever keys are held), the pause key and Escape open and close it as set in
// config.dat, and its items restart the mission or leave to the list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/controls.h"
#include "app/game.h"
#include "screens/options_screen.h"
#include "screens/pause_screen.h"
#include "app/state_dump.h"
#include "content_fixture.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "screens/front.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

using content_fixture::InGameFolder;

constexpr int VK_P = 'P', VK_K = 'K', VK_W = 'W';

class Pause : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(platform_state.input_keys, 0, sizeof platform_state.input_keys);
        frame_input = InputFrame{};
        platform_state.message_boxes = 0;
        app = AppGlobals{};
        app.headless = 1;
        app.skip_drawing = 1;
        use_virtual_clock(1000);
        pause_screen = PauseScreen{};
        platform_state.input_pointer_x = 320;
        platform_state.input_pointer_y = 240;
    }
    void TearDown() override {
        std::memset(platform_state.input_keys, 0, sizeof platform_state.input_keys);
        set_clock(nullptr, nullptr);
    }
    // Mission 27 from its start, a fight coming the idle player's way, 60 frames in.
    void start_fight() {
        game::srand(2);
        ASSERT_EQ(start_listed_mission(27), 1);
        for (int f = 0; f < 60; ++f) run_frame();
        ASSERT_EQ(front.game_state, GAME_PLAYING);
    }
    static void tap(int vk) {
        platform_state.input_keys[vk] = 0x80;
        run_frame();
        platform_state.input_keys[vk] = 0;
    }
    // A click on an item: the screen's first frame puts the pointer where it rests, then the
    // player moves it onto the item, presses and lets go.
    static void click_item(int item) {
        run_frame();
        RowBox b = pause_item_box(item);
        platform_state.input_pointer_x = b.x + b.w / 2;
        platform_state.input_pointer_y = b.y + b.h / 2;
        platform_state.input_keys[VK_LBUTTON] = 0x80;
        run_frame();
        platform_state.input_keys[VK_LBUTTON] = 0;
        run_frame();
    }
    // The world's whole state, the frame number left out.
    static std::string world() { return state_dump_json(0).dump(); }
};

}  // namespace

TEST_F(Pause, TheWorldDoesNotStepWhilePaused) {
    InGameFolder in;
    start_fight();
    tap(VK_P);
    ASSERT_TRUE(pause_screen.open);
    const std::string still = world();
    // Held keys, the fire button and a pointer off the centre change nothing under it.
    platform_state.input_keys[VK_W] = platform_state.input_keys[VK_LBUTTON] = 0x80;
    platform_state.input_pointer_x = 500;
    for (int f = 0; f < 200; ++f) {
        run_frame();
        ASSERT_EQ(world(), still) << "paused frame " << f;
    }
    platform_state.input_pointer_x = platform_state.input_pointer_y = 20;  // the button let go beside the items
    platform_state.input_keys[VK_W] = platform_state.input_keys[VK_LBUTTON] = 0;
    run_frame();
    EXPECT_EQ(world(), still);
    tap(VK_P);  // the pause key again: the world goes on
    EXPECT_FALSE(pause_screen.open);
    run_frame();
    EXPECT_NE(world(), still);
}

// What opens and closes the screen: the Pause key always, P unless another key is set for it,
// Escape only when config.dat says so (otherwise it leaves to the list as it always has);
// on the screen Escape goes back to the game.
TEST_F(Pause, KeysThatOpenAndCloseIt) {
    InGameFolder in;
    struct Case {
        const char* what;
        uint8_t pause_key, escape_pauses;
        int vk;
        bool pauses;
        int state_after;  // game state after the key
    } cases[] = {
        {"Pause", 0, 0, 0x13, true, GAME_PLAYING},
        {"P", 0, 0, VK_P, true, GAME_PLAYING},
        {"P with K set", uint8_t(key_index_of_name("K") + 1), 0, VK_P, false, GAME_PLAYING},
        {"K set", uint8_t(key_index_of_name("K") + 1), 0, VK_K, true, GAME_PLAYING},
        {"Escape, as always", 0, 0, VK_ESCAPE, false, GAME_MISSION_SELECT},
        {"Escape set to pause", 0, 1, VK_ESCAPE, true, GAME_PLAYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        config.pause_key = c.pause_key;
        config.escape_pauses = c.escape_pauses;
        start_fight();
        tap(c.vk);
        EXPECT_EQ(pause_screen.open != 0, c.pauses);
        EXPECT_EQ(front.game_state, c.state_after);
        if (!c.pauses) continue;
        run_frame();
        tap(VK_ESCAPE);  // closes the screen, the mission goes on
        EXPECT_FALSE(pause_screen.open);
        EXPECT_EQ(front.game_state, GAME_PLAYING);
    }
    config.pause_key = config.escape_pauses = 0;
}

// The items, clicked: RESUME goes on from where it stopped, RESTART starts the mission
// again, LEAVE TO THE LIST goes to the list, OPTIONS opens the options screen over it.
TEST_F(Pause, ItemsDoWhatTheySay) {
    InGameFolder in;
    start_fight();
    tap(VK_P);
    const int frames_before = mission_state.mission_frames;
    click_item(PAUSE_RESUME);
    EXPECT_FALSE(pause_screen.open);
    EXPECT_EQ(mission_state.mission_frames, frames_before);  // the release frame was still paused
    run_frame();
    EXPECT_EQ(mission_state.mission_frames, frames_before + 1);

    tap(VK_P);
    click_item(PAUSE_RESTART);
    EXPECT_FALSE(pause_screen.open);
    EXPECT_EQ(front.game_state, GAME_PLAYING);
    EXPECT_EQ(mission_state.mission_frames, 0);

    tap(VK_P);
    click_item(PAUSE_OPTIONS);
    EXPECT_TRUE(pause_screen.open);
    EXPECT_TRUE(options_screen.open);
    tap(VK_ESCAPE);  // closes the options, back to the pause screen
    EXPECT_FALSE(options_screen.open);
    EXPECT_TRUE(pause_screen.open);

    click_item(PAUSE_LEAVE);
    EXPECT_FALSE(pause_screen.open);
    EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
}

// The pointer comes back from the look over no item: the fire button held as the player
// pauses and let go on the screen chooses nothing (at the centre, where the look leaves the
// pointer, it would restart the mission); a click on an item still works from there.
TEST_F(Pause, TheButtonHeldWhilePausingChoosesNothing) {
    InGameFolder in;
    start_fight();
    platform_state.input_keys[VK_LBUTTON] = 0x80;  // firing
    run_frame();
    tap(VK_P);
    ASSERT_TRUE(pause_screen.open);
    const int frames = mission_state.mission_frames;
    run_frame();  // the screen's first frame with the button still held
    EXPECT_EQ(platform_state.input_pointer_x, PAUSE_POINTER_X);
    EXPECT_EQ(platform_state.input_pointer_y, PAUSE_POINTER_Y);
    EXPECT_EQ(pause_screen.hover, -1);
    platform_state.input_keys[VK_LBUTTON] = 0;  // let go
    run_frame();
    run_frame();
    EXPECT_TRUE(pause_screen.open);
    EXPECT_EQ(front.game_state, GAME_PLAYING);
    EXPECT_EQ(mission_state.mission_frames, frames) << "nothing restarted or resumed";
    for (int item = 0; item < PAUSE_ITEMS; ++item)
        EXPECT_FALSE(box_holds(pause_item_box(item), PAUSE_POINTER_X, PAUSE_POINTER_Y)) << item;
    // The pointer stays the player's: moved onto RESUME and clicked, the game goes on.
    click_item(PAUSE_RESUME);
    EXPECT_FALSE(pause_screen.open);
}

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "actors/actors.h"
#include "actors/human.h"
#include "app/controls.h"
#include "app/game.h"
#include "app/state_dump.h"
#include "combat/combat.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/slots.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"
#include "render/effects.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

// Frames run without a window: keys come from platform_state.input_keys, the clock is virtual and
// nothing is drawn. The working directory is an empty folder, so demo missions find no files.
class States : public ::testing::Test {
protected:
    void SetUp() override {
        world_reset(WORLD_RUN);
        front_reset();
        menu = MenuGlobals{};
        std::memset(platform_state.input_keys, 0, sizeof platform_state.input_keys);
        frame_input = InputFrame{};
        platform_state.message_boxes = 0;
        app = AppGlobals{};
        app.headless = 1;
        use_virtual_clock(1000);
        if (!old_dir) old_dir = getcwd(nullptr, 0);
        std::string dir = std::string(testing::TempDir()) + "states_empty";
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        front.running = 1;
        mission_state.player_index = -1;
    }
    void TearDown() override {
        if (old_dir) {
            EXPECT_EQ(chdir(old_dir), 0);
            free(old_dir);
            old_dir = nullptr;
        }
        set_clock(nullptr, nullptr);
    }
    char* old_dir = nullptr;
};

void hold(int vk, bool down) { platform_state.input_keys[vk] = down ? 0x80 : 0; }

// A click is the release of the left button: one frame down, the next one up.
void click() {
    hold(VK_LBUTTON, true);
    run_frame();
    hold(VK_LBUTTON, false);
    run_frame();
}

int demo_choice_after(uint32_t seed, int rand_calls) {
    game::srand(seed);
    int r = 0;
    for (int i = 0; i < rand_calls; ++i) r = game::rand();
    return LAST_LIST_DEMO_ROW - r % LIST_DEMO_ROWS;
}

TEST_F(States, InputRecordKeepsThePreviousFrame) {
    InputFrame in{};
    hold(VK_RETURN, true);
    platform_state.wheel_notches = 2;
    read_input_frame(&in);
    EXPECT_TRUE(input_pressed(in, VK_RETURN));
    EXPECT_EQ(in.wheel, 2);
    read_input_frame(&in);
    EXPECT_TRUE(input_down(in, VK_RETURN));
    EXPECT_FALSE(input_pressed(in, VK_RETURN));
    EXPECT_EQ(in.wheel, 0) << "notches are counted once";
    hold(VK_RETURN, false);
    read_input_frame(&in);
    EXPECT_TRUE(input_released(in, VK_RETURN));
}

TEST_F(States, OpeningLeavesOnReturnOnClickAndAfter550Frames) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        SetUp();
        front.game_state = GAME_OPENING;
        front.list_fade = 0;
        if (way == 0) {
            hold(VK_RETURN, true);
            run_frame();
        } else if (way == 1) {
            hold(VK_LBUTTON, true);
            run_frame();
            EXPECT_EQ(front.game_state, GAME_OPENING) << "a press alone is no click";
            hold(VK_LBUTTON, false);
            run_frame();
        } else {
            for (int f = 0; f < OPENING_FRAMES - 1; ++f) run_frame();
            EXPECT_EQ(front.game_state, GAME_OPENING);
            EXPECT_EQ(front.opening_frame, OPENING_FRAMES - 1);
            run_frame();
        }
        EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
        EXPECT_GE(front.demo_mission, 58);
        EXPECT_LE(front.demo_mission, 63);
        EXPECT_EQ(front.mission_choice, -1);
        EXPECT_EQ(mission_state.player_index, -1);
        EXPECT_EQ(shell.sky_number, 0);
        TearDown();
    }
}

TEST_F(States, ClickInTheLastOpeningFrameReturnsToTheMenuTwice) {
    // The same seed once with one return_to_menu and once with two: each call draws one
    // random number for the demo mission.
    for (int clicks = 0; clicks < 2; ++clicks) {
        SCOPED_TRACE(clicks);
        SetUp();
        front.game_state = GAME_OPENING;
        front.opening_frame = OPENING_FRAMES - 1;
        frame_input.keys_now[VK_LBUTTON] = clicks ? 0x80 : 0;  // down in the frame before
        game::srand(777);
        run_frame();
        EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
        EXPECT_EQ(front.demo_mission, demo_choice_after(777, 1 + clicks));
        TearDown();
    }
}

TEST_F(States, MissionSelectPlacesTheCameraAndFadesIn) {
    front.game_state = GAME_MISSION_SELECT;
    front.demo_focus_human = 3;
    actor_pools.humans[3].state = HUMAN_READY;
    actor_pools.humans[3].x = 10.0f;
    actor_pools.humans[3].y = 1.0f;
    actor_pools.humans[3].z = 5.0f;
    actor_pools.humans[3].hit_points = 100;
    struct Case {
        int fade_before, fade_after;
    } cases[] = {{0, 4}, {250, 254}, {253, 257}, {255, 255}, {300, 300}};
    for (const Case& c : cases) {
        front.list_fade = c.fade_before;
        run_frame();
        EXPECT_EQ(front.list_fade, c.fade_after);
    }
    const Human& h = actor_pools.humans[3];
    EXPECT_FLOAT_EQ(mission_state.camera.x, h.x - 0.4f);
    EXPECT_FLOAT_EQ(mission_state.camera.y, h.y + 2.2f);
    EXPECT_FLOAT_EQ(mission_state.camera.z, h.z - 1.2f);
    EXPECT_FLOAT_EQ(mission_state.camera.yaw, 0.785398f);
    EXPECT_FLOAT_EQ(mission_state.camera.pitch, -0.43633223f);
    EXPECT_FLOAT_EQ(mission_state.camera.roll, 0.0f);

    // Without a focus human the camera stays where it is.
    front.demo_focus_human = -1;
    mission_state.camera = Camera{1, 2, 3, 4, 5, 6};
    run_frame();
    EXPECT_EQ(mission_state.camera.x, 1.0f);
    EXPECT_EQ(mission_state.camera.roll, 6.0f);
}

// The pointer's hover and the chosen mission are apart: a button hovered first does not
// stand in for the row clicked next, and a click on a button chooses no mission. The dump's
// mission_choice field still shows what the list's pointer is over, the chosen row once the
// briefing is up, and the demo's mission in the frame the list comes up.
TEST_F(States, ClickOnARowAfterHoveringAButtonChoosesThatRow) {
    const int row_y = MENU_ROW_Y + MENU_ROW_STEP * 2 + 10;  // third row shown
    struct Step {
        int x, y;
        bool down;
        int hover, choice, top_row, state, dumped;
    } steps[] = {
        {300, 420, false, MENU_BUTTON_DOWN, -1, 5, GAME_MISSION_SELECT, MENU_BUTTON_DOWN},
        {30, 450, false, MENU_OPTIONS_ENTRY, -1, 5, GAME_MISSION_SELECT, MENU_OPTIONS_ENTRY},
        {300, row_y, true, 7, -1, 5, GAME_MISSION_SELECT, 7},
        {300, row_y, false, 7, 7, 5, GAME_BRIEFING, 7},
    };
    front.game_state = GAME_RESULT;
    front.list_top_row = 5;
    front.mission_choice = 3;  // the mission just played
    click();                   // back to the list, a demo behind it
    ASSERT_EQ(front.game_state, GAME_MISSION_SELECT);
    EXPECT_EQ(front.mission_choice, -1);
    EXPECT_EQ(menu.hover, MENU_HOVER_NOT_READ);
    EXPECT_EQ(legacy_mission_choice(), front.demo_mission);
    front.running = 1;  // the empty folder holds no demo map
    for (const Step& s : steps) {
        SCOPED_TRACE(s.y);
        platform_state.input_pointer_x = s.x;
        platform_state.input_pointer_y = s.y;
        hold(VK_LBUTTON, s.down);
        run_frame();
        EXPECT_EQ(menu.hover, s.hover);
        EXPECT_EQ(front.mission_choice, s.choice);
        EXPECT_EQ(front.list_top_row, s.top_row);
        EXPECT_EQ(front.game_state, s.state);
        EXPECT_EQ(legacy_mission_choice(), s.dumped);
    }
    // Row 7's briefing, which this empty folder does not hold: the box names the file and
    // the folders looked in.
    const std::string box = platform_state.last_message;
    EXPECT_NE(box.find("briefing data open failed"), std::string::npos) << box;
    EXPECT_NE(box.find("cannot open " + std::string(MISSIONS[7].directory)), std::string::npos) << box;
    EXPECT_NE(box.find("looked in "), std::string::npos) << box;
}

TEST_F(States, BriefingWaitsForAClick) {
    front.game_state = GAME_BRIEFING;
    for (int f = 0; f < 5; ++f) run_frame();
    EXPECT_EQ(front.game_state, GAME_BRIEFING);
    hold(VK_LBUTTON, true);
    run_frame();
    EXPECT_EQ(front.game_state, GAME_BRIEFING);
}

class PlayingFrames : public States {
protected:
    void SetUp() override {
        States::SetUp();
        front.game_state = GAME_PLAYING;
        // A player and one enemy, both alive, so that no rule decides the mission.
        for (int i = 0; i < 2; ++i) {
            Human& h = actor_pools.humans[i];
            h.state = HUMAN_READY;
            h.hit_points = 100;
            h.team = int8_t(i);
            h.x = float(i * 5);
        }
        mission_state.player_index = 0;
    }
};

TEST_F(PlayingFrames, FadeAndTheMoveToTheResult) {
    struct Case {
        MissionResult result;
        int timer_before, timer_after;
        GameState state_after;
        int mission_frames_after;
    } cases[] = {
        {MISSION_RUNNING, 0, 4, GAME_PLAYING, 1},
        {MISSION_RUNNING, 254, 258, GAME_PLAYING, 1},
        {MISSION_RUNNING, 255, 255, GAME_PLAYING, 1},
        {MISSION_SUCCESS, 100, 106, GAME_PLAYING, 0},
        {MISSION_SUCCESS, 255, 257, GAME_PLAYING, 0},
        {MISSION_FAILURE, 508, 510, GAME_PLAYING, 0},
        {MISSION_SUCCESS, 509, 511, GAME_RESULT, 0},
        {MISSION_FAILURE, 509, 511, GAME_RESULT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.timer_before);
        front.game_state = GAME_PLAYING;
        mission_state.mission_result = c.result;
        mission_state.play_fade = c.timer_before;
        mission_state.mission_frames = 0;
        run_frame();
        EXPECT_EQ(mission_state.play_fade, c.timer_after);
        EXPECT_EQ(front.game_state, c.state_after);
        EXPECT_EQ(mission_state.mission_frames, c.mission_frames_after);
    }
}

TEST_F(PlayingFrames, EmptyHandsHangDown) {
    Human& p = actor_pools.humans[0];
    p.weapon[0] = WEAPON_NONE;  // arms model 27
    p.slot = 0;
    p.pitch = 0.3f;
    ASSERT_EQ(weapon_spec_of(WEAPON_NONE).arms_model, MESH_ARMS_EMPTY);
    run_frame();
    EXPECT_FLOAT_EQ(p.arm_pitch, -1.2217302f - p.pitch);

    // Holding a rifle the arms are left to the weapon code.
    p.weapon[0] = WEAPON_MP5;
    p.arm_pitch = 0.0f;
    run_frame();
    EXPECT_NE(p.arm_pitch, -1.2217302f - p.pitch);
}

TEST_F(States, ResultClickReturnsToTheMenuKeepingTheTopRow) {
    front.game_state = GAME_RESULT;
    front.list_top_row = 7;  // the list's top row, kept while away from the menu
    front.list_fade = 255;
    run_frame();
    EXPECT_EQ(front.game_state, GAME_RESULT);
    click();
    EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
    EXPECT_EQ(front.list_top_row, 7);
    EXPECT_EQ(front.list_fade, 0);  // the menu fades in again
}

}  // namespace

namespace {

TEST_F(States, EscapeEndsTheGameInTheMenuAndReturnsToItElsewhere) {
    for (GameState state : {GAME_OPENING, GAME_BRIEFING, GAME_PLAYING, GAME_RESULT}) {
        SCOPED_TRACE(state);
        SetUp();
        front.game_state = state;
        front.list_top_row = 12;  // the list's top row, kept while away from the menu
        front.list_fade = 255;
        hold(VK_ESCAPE, true);
        run_frame();
        EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
        EXPECT_EQ(front.list_top_row, 12);
        EXPECT_EQ(front.list_fade, 0);
        EXPECT_EQ(mission_state.player_index, -1);
        // Held down it does nothing more: only the press counts.
        front.running = 1;
        run_frame();
        EXPECT_EQ(front.running, 1);
        TearDown();
    }
    SetUp();
    front.game_state = GAME_MISSION_SELECT;
    hold(VK_ESCAPE, true);
    run_frame();
    EXPECT_EQ(front.running, 0);
    EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
}

TEST_F(States, BriefingClickStartsTheChosenMission) {
    // The folder is empty, so the mission's map cannot be opened: the start-up reports it
    // and ends the game, which shows that the click did start the mission.
    front.game_state = GAME_BRIEFING;
    front.mission_choice = 0;
    front.mission_files = mission_files(0);
    platform_state.last_message[0] = 0;
    click();
    EXPECT_EQ(front.running, 0);
    EXPECT_NE(std::string(platform_state.last_message).find("open failed"), std::string::npos)
        << platform_state.last_message;
}

}  // namespace

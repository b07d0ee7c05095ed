#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/controls.h"
#include "core/shell.h"
#include "mission/world.h"
#include "screens/front.h"
#include "screens/menu.h"
#include "screens/menu_layout.h"

namespace {

void set_addons(std::initializer_list<const char*> names) {
    menu.addon_count = 0;
    for (const char* n : names) {
        std::strncpy(menu.addon_names[menu.addon_count], n, 31);
        std::snprintf(menu.addon_paths[menu.addon_count], 64, ".\\addon\\%d.mif", menu.addon_count);
        menu.addon_count++;
    }
}

// One frame of menu input with the pointer at (x, y) and the left button as given.
void frame(int x, int y, bool down_before, bool down_now) {
    InputFrame in{};
    in.pointer_x = x;
    in.pointer_y = y;
    in.keys_before[1] = down_before ? 0x80 : 0;
    in.keys_now[1] = down_now ? 0x80 : 0;
    menu_input(build_frame_command(in).ui);
}

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        menu = MenuGlobals{};
        world_reset(WORLD_RUN);
        front_reset();
        front.game_state = GAME_MISSION_SELECT;
    }
};

}  // namespace

TEST(MenuNames, CompareIgnoresAsciiCaseAndSortsHighBytesFirst) {
    EXPECT_EQ(compare_names("alpha", "ALPHA"), 0);
    EXPECT_EQ(compare_names("alpha", "Beta"), 1);
    EXPECT_EQ(compare_names("Beta", "alpha"), 2);
    EXPECT_EQ(compare_names("abc", "abcd"), 1);
    // Bytes 128..255 compare as negative: a name continuing with one sorts before its prefix.
    EXPECT_EQ(compare_names("abc\x82", "abc"), 1);
    EXPECT_EQ(compare_names("\x88mission", "Alpha"), 1);
}

TEST_F(Menu, SortIsByFoldedNameAndStable) {
    set_addons({"Beta", "alpha", "same", "ALPHA2", "SAME"});
    sort_addons();
    const char* expected[] = {"alpha", "ALPHA2", "Beta", "same", "SAME"};
    const char* paths[] = {".\\addon\\1.mif", ".\\addon\\3.mif", ".\\addon\\0.mif",
                           ".\\addon\\2.mif", ".\\addon\\4.mif"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(menu.addon_names[i], expected[i]);
        EXPECT_STREQ(menu.addon_paths[i], paths[i]);  // paths move with their names
    }
}

TEST_F(Menu, ScrollBarLengths) {
    menu.addon_mode = 0;
    update_scrollbar();
    EXPECT_EQ(menu.thumb_length, 41);
    menu.addon_mode = 1;
    set_addons({"a", "b", "c", "d", "e", "f", "g", "h"});
    update_scrollbar();
    EXPECT_EQ(menu.thumb_length, -1);
    set_addons({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    update_scrollbar();
    EXPECT_EQ(menu.thumb_length, 200);  // 8 / 12 of 300
}

TEST_F(Menu, ThumbFollowsTopRowOfTheBuiltInList) {
    update_scrollbar();
    struct { int row; int top; } cases[] = {{0, 0}, {1, 5}, {25, 130}, {50, 259}};
    for (auto c : cases) {
        front.list_top_row = c.row;
        frame(10, 10, false, false);
        EXPECT_EQ(menu.thumb_top, c.top) << c.row;
    }
}

TEST_F(Menu, DraggingPinsTheThumbAtBothEnds) {
    update_scrollbar();
    frame(630, 150, false, true);  // press on the thumb (top 0, length 41)
    EXPECT_EQ(menu.drag_state, 1);
    frame(630, 900, true, true);   // far past the bottom
    EXPECT_EQ(menu.thumb_top, 259);
    EXPECT_EQ(front.list_top_row, 50);
    EXPECT_EQ(menu.hover, MENU_HOVER_NONE);
    frame(630, -900, true, true);  // far past the top
    EXPECT_EQ(menu.thumb_top, 0);
    EXPECT_EQ(front.list_top_row, 0);
    frame(630, 200, true, false);  // released: dragging ends
    EXPECT_EQ(menu.drag_state, 0);
}

TEST_F(Menu, ClicksActOnRelease) {
    update_scrollbar();
    front.list_top_row = 3;
    frame(300, 420, false, true);  // press on DOWN: nothing yet
    EXPECT_EQ(menu.hover, MENU_BUTTON_DOWN);
    EXPECT_EQ(front.list_top_row, 3);
    frame(300, 420, true, false);  // release on DOWN
    EXPECT_EQ(front.list_top_row, 4);
    frame(300, 150, false, true);
    frame(10, 10, true, false);    // release away from UP: nothing
    EXPECT_EQ(front.list_top_row, 4);
    EXPECT_EQ(menu.hover, MENU_HOVER_NONE);
}

TEST_F(Menu, UpAndDownStopAtTheEnds) {
    update_scrollbar();
    front.list_top_row = 0;
    frame(300, 150, true, false);
    EXPECT_EQ(front.list_top_row, 0);
    front.list_top_row = 50;
    frame(300, 420, true, false);
    EXPECT_EQ(front.list_top_row, 50);
    // An add-on list of 8 or fewer never scrolls.
    menu.addon_mode = 1;
    set_addons({"a", "b", "c"});
    update_scrollbar();
    front.list_top_row = 0;
    frame(300, 420, true, false);
    EXPECT_EQ(front.list_top_row, 0);
}

TEST_F(Menu, RowHoverNeedsThePointerOverTheName) {
    update_scrollbar();
    front.list_top_row = 0;
    // Row 0 is "TRAINING YARD" (13 characters, 260 pixels from x 280).
    frame(281, 180, false, false);
    EXPECT_EQ(menu.hover, 0);
    frame(539, 180, false, false);
    EXPECT_EQ(menu.hover, 0);
    frame(541, 180, false, false);
    EXPECT_EQ(menu.hover, MENU_HOVER_NONE);
    frame(300, 215, false, false);  // second row
    EXPECT_EQ(menu.hover, 1);
}

TEST_F(Menu, ToggleSwapsListsAndTopRows) {
    set_addons({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    update_scrollbar();
    front.list_top_row = 7;
    menu.other_top_row = 2;
    frame(300, 450, true, false);
    EXPECT_EQ(menu.addon_mode, 1);
    EXPECT_EQ(front.list_top_row, 2);
    EXPECT_EQ(menu.other_top_row, 7);
    EXPECT_EQ(menu.thumb_length, 240);
    // Without add-ons the toggle cannot be hovered.
    menu = MenuGlobals{};
    frame(300, 450, false, false);
    EXPECT_EQ(menu.hover, MENU_HOVER_NONE);
}

// The other ways to scroll the 58-row list: wheel (3 rows a notch), arrow keys, Page Up /
// Page Down (8 rows); all stop at the ends, and the thumb follows.
TEST_F(Menu, WheelKeysAndPagesScrollTheList) {
    update_scrollbar();
    struct Step {
        int wheel, key, top;
    } steps[] = {
        {-1, 0, 3},  {-2, 0, 9},    {0, 0x28, 10}, {0, 0x22, 18}, {1, 0, 15},
        {0, 0x26, 14}, {0, 0x21, 6}, {0, 0x21, 0}, {0, 0x26, 0},   {5, 0, 0},
        {-30, 0, 50}, {0, 0x22, 50}, {0, 0x28, 50},
    };
    for (const Step& s : steps) {
        InputFrame in{};
        in.pointer_x = in.pointer_y = 10;
        in.wheel = s.wheel;
        if (s.key) in.keys_now[s.key] = 0x80;
        menu_input(build_frame_command(in).ui);
        EXPECT_EQ(front.list_top_row, s.top) << s.wheel << " " << s.key;
    }
    EXPECT_EQ(menu.thumb_top, 300 - menu.thumb_length);  // at the bottom end
    // A key held from the frame before is not pressed again; nor do keys scroll in a game.
    front.list_top_row = 10;
    InputFrame held{};
    held.keys_before[0x28] = held.keys_now[0x28] = 0x80;
    menu_input(build_frame_command(held).ui);
    EXPECT_EQ(front.list_top_row, 10);
    front.game_state = GAME_PLAYING;
    InputFrame wheel{};
    wheel.wheel = -1;
    wheel.keys_now[0x28] = 0x80;
    EXPECT_EQ(build_frame_command(wheel).ui.scroll_rows, 0);
}

// Holding the button on DOWN (or UP) repeats after 12 frames, then a row every 3 frames; the
// release still steps once as a click does.
TEST_F(Menu, AHeldButtonRepeats) {
    update_scrollbar();
    struct Case {
        int y, frames_held, top;
    } cases[] = {{420, 11, 0}, {420, 12, 1}, {420, 15, 2}, {420, 21, 4}, {150, 21, 16}};
    for (const Case& c : cases) {
        front.list_top_row = c.y == 150 ? 20 : 0;
        frame(300, c.y, false, true);  // pressed
        for (int i = 1; i < c.frames_held; ++i) frame(300, c.y, true, true);
        EXPECT_EQ(front.list_top_row, c.top) << c.y << " held " << c.frames_held;
        frame(300, c.y, true, false);  // released: one more row
        EXPECT_EQ(front.list_top_row, c.y == 150 ? c.top - 1 : c.top + 1);
    }
}

TEST_F(Menu, ButtonsTakeThePointerOnTheRowsTheyAreDrawnOn) {
    set_addons({"a"});
    update_scrollbar();
    for (const MenuButton& b : MENU_BUTTONS) {
        SCOPED_TRACE(b.id);
        const int x = static_cast<int>(b.x) + 10;
        EXPECT_LE(b.top, b.y);
        EXPECT_LT(b.y, b.bottom);
        frame(x, b.top, false, false);
        EXPECT_EQ(menu.hover, b.id);
        frame(x, b.bottom - 1, false, false);
        EXPECT_EQ(menu.hover, b.id);
        frame(x, b.top - 1, false, false);
        EXPECT_NE(menu.hover, b.id);
        frame(x, b.bottom, false, false);
        EXPECT_NE(menu.hover, b.id);
        frame(MENU_BAR_X, b.top, false, false);  // the scroll bar's column is not a button
        EXPECT_NE(menu.hover, b.id);
    }
}

// In a window wider or taller than 4:3 the pointer reaches past the 640 x 480 layout (left of
// 0, right of 640, above 0, below 479) while the list stays centred in it: a press and release
// out there takes no row, button or scroll bar.
TEST_F(Menu, AClickBesideTheLayoutDoesNothing) {
    set_addons({"a"});
    update_scrollbar();
    front.list_top_row = 3;
    struct Place { int x, y; };
    std::vector<Place> places;
    for (int y = 0; y < 480; y += 5)
        for (int x : {-107, -1, 641, 746}) places.push_back({x, y});  // (640 is the bar's edge)
    for (int x = 0; x < 640; x += 5)
        for (int y : {-16, -1, 480, 495}) places.push_back({x, y});
    for (const Place& p : places) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        frame(p.x, p.y, false, true);
        EXPECT_EQ(menu.hover, MENU_HOVER_NONE);
        EXPECT_EQ(menu.drag_state, 0);
        frame(p.x, p.y, true, false);
        EXPECT_EQ(front.list_top_row, 3);
        EXPECT_EQ(menu.addon_mode, 0);
        EXPECT_EQ(front.game_state, GAME_MISSION_SELECT);
    }
}

/*
 * Runs the mission list: sorts the add-ons, sizes the scroll bar, and turns a frame's pointer and
 * button state into scrolling, hover and clicks. The wheel and held buttons move
 * front.list_top_row first, so the hover test sees the rows already scrolled; the thumb is then
 * dragged or placed to match, and a click acts last on the hover found. The built-in and add-on
 * lists share this path, with menu.addon_mode choosing which length and names are used.
 * update_scrollbar must run whenever the mode or the add-on count changes.
 */
#include "screens/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>
#include <vector>

#include "core/constants.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "core/shell.h"
#include "mission/missions.h"
#include "platform/game_folders.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu_layout.h"
#include "screens/options_screen.h"

// Static storage zeroes every field but hover, so the built-in list is the one shown at first. A
// thumb_length of 0 makes menu_input skip the bar until update_scrollbar has run.
MenuGlobals menu;

// Returns 1 when a sorts before b, 2 when after and 0 when equal, ignoring ASCII case. The
// terminator takes part in the comparison, so "Ab" sorts before "abc". Bytes from 0x80 up compare
// as negative and sort ahead of plain ASCII.
int compare_names(const char* a, const char* b) {
    for (int i = 0;; ++i) {
        int ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        signed char sa = static_cast<signed char>(ca), sb = static_cast<signed char>(cb);
        if (sa < sb) return 1;
        if (sa > sb) return 2;
        if (sa == 0) return 0;
    }
}

// Sorts indices first, then applies the one order to both names and paths, so a row number still
// picks a matching pair.
void sort_addons() {
    int order[MAX_ADDONS];
    int n = menu.addon_count;
    for (int i = 0; i < n; ++i) order[i] = i;
    // Stable insertion sort: an entry moves left only while it sorts strictly before its neighbour.
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && compare_names(menu.addon_names[order[j]],
                                               menu.addon_names[order[j - 1]]) == 1;
             --j) {
            int t = order[j];
            order[j] = order[j - 1];
            order[j - 1] = t;
        }
    }
    // The rows are written back from copies, since writing in place would overwrite entries still
    // to be moved.
    char names[MAX_ADDONS][32];
    char paths[MAX_ADDONS][64];
    std::memcpy(names, menu.addon_names, sizeof names);
    std::memcpy(paths, menu.addon_paths, sizeof paths);
    for (int i = 0; i < n; ++i) {
        std::memcpy(menu.addon_names[i], names[order[i]], 32);
        std::memcpy(menu.addon_paths[i], paths[order[i]], 64);
    }
}

void update_scrollbar() {
    if (menu.addon_mode == 0) {
        menu.thumb_length = 41;
    } else if (menu.addon_count > MENU_ROWS) {
        // The thumb covers the visible share of the bar: 16 add-ons give 8 / 16 * 300 = 150
        // pixels. The fixed 41 above is the same sum for 58 missions, rounded down.
        menu.thumb_length =
            static_cast<int>(float(MENU_ROWS) / menu.addon_count * float(MENU_BAR_LENGTH));
    } else {
        menu.thumb_length = -1;
    }
    menu.drag_state = 0;
}

int menu_list_length() { return menu.addon_mode == 0 ? STANDARD_MISSIONS : menu.addon_count; }

// Rows out of range give "" so that menu_input can ask for all eight visible rows of a shorter
// list.
const char* menu_row_name(int row) {
    if (menu.addon_mode == 0) return (row >= 0 && row < STANDARD_MISSIONS) ? MISSIONS[row].short_name : "";
    return (row >= 0 && row < menu.addon_count) ? menu.addon_names[row] : "";
}

void scroll_list(int rows) {
    int last = menu_list_length() - MENU_ROWS;
    int top = front.list_top_row + rows;
    // The lower limit is applied last because last is negative for a short list: with 5 rows it is
    // -3, and the top must end at 0.
    if (top > last) top = last;
    if (top < 0) top = 0;
    front.list_top_row = top;
}

namespace {

// The button under the pointer, or MENU_HOVER_NONE (the list button only while there are
// add-ons).
MenuHover button_at(int px, int py) {
    MenuHover id = MENU_HOVER_NONE;
    for (const MenuButton& b : MENU_BUTTONS) {
        if (b.id == MENU_BUTTON_LIST && menu.addon_count == 0) continue;
        if (b.left <= px && px < b.right && b.top <= py && py < b.bottom) id = b.id;
    }
    return id;
}

constexpr int REPEAT_DELAY = 12;  // frames a button is held before it repeats (0.36 s)
constexpr int REPEAT_EVERY = 3;   // then a row every 3 frames
int held_frames = 0;              // frames the left button has been held on UP or DOWN

// The command's scroll rows (wheel, arrow keys, Page Up / Page Down) and a held UP or DOWN
// button: the ways to scroll the list beside clicking UP / DOWN and dragging the thumb.
void scroll_input(const UiCommand& ui) {
    const int px = ui.pointer_x, py = ui.pointer_y;
    const MenuHover held = button_at(px, py);
    int rows = ui.scroll_rows;
    if ((ui.actions & UI_BUTTON_DOWN) && (held == MENU_BUTTON_UP || held == MENU_BUTTON_DOWN)) {
        held_frames += 1;
        // Steps fall on held frames 12, 15, 18 and so on; leaving the buttons or letting go starts
        // the count again.
        if (held_frames >= REPEAT_DELAY && (held_frames - REPEAT_DELAY) % REPEAT_EVERY == 0)
            rows += held == MENU_BUTTON_UP ? -1 : 1;
    } else {
        held_frames = 0;
    }
    if (rows != 0 && menu_list_length() > MENU_ROWS) scroll_list(rows);
}

}  // namespace

void menu_input(const UiCommand& ui) {
    const int px = ui.pointer_x, py = ui.pointer_y;
    const int n = menu_list_length();
    const bool down = (ui.actions & UI_BUTTON_DOWN) != 0;
    const bool pressed = (ui.actions & UI_BUTTON_PRESSED) != 0;
    const bool released = (ui.actions & UI_CLICK) != 0;
    scroll_input(ui);

    menu.hover = MENU_HOVER_NONE;
    for (int j = 0; j < MENU_ROWS; ++j) {
        int r = front.list_top_row + j;
        // An empty name has length 0, which leaves no column inside the box, so a blank row is
        // never hovered.
        int len = static_cast<int>(std::strlen(menu_row_name(r)));
        int top = MENU_ROW_Y + MENU_ROW_STEP * j;
        if (top < py && py < top + MENU_GLYPH_H && MENU_LIST_X < px &&
            px < MENU_LIST_X + MENU_GLYPH_W * len)
            menu.hover = r;
    }
    if (MenuHover id = button_at(px, py); id != MENU_HOVER_NONE) menu.hover = id;

    // A visible bar means the list is longer than MENU_ROWS, which keeps the divisions by n -
    // MENU_ROWS below from dividing by zero.
    if (menu.thumb_length > 0) {
        const int l = menu.thumb_length;
        if (!down) menu.drag_state = 0;
        if (MENU_BAR_X <= px && px <= SCREEN_W && menu.thumb_top + MENU_BAR_Y <= py &&
            py <= menu.thumb_top + l + MENU_BAR_Y) {
            // Only a press made on the thumb starts a drag; a button already held when the pointer
            // slides onto it gives state 2.
            if (pressed) {
                menu.drag_state = 1;
                menu.drag_y = py;
            } else if (menu.drag_state == 0) {
                menu.drag_state = 2;
            }
        }
        if (menu.drag_state == 1) {
            menu.hover = MENU_HOVER_NONE;
            menu.thumb_top += py - menu.drag_y;
            menu.drag_y = py;
            if (menu.thumb_top < 0) menu.thumb_top = 0;
            if (menu.thumb_top > MENU_BAR_LENGTH - l) menu.thumb_top = MENU_BAR_LENGTH - l;
            if (menu.thumb_top == 0) {
                front.list_top_row = 0;
            } else if (menu.thumb_top == MENU_BAR_LENGTH - l) {
                front.list_top_row = n - MENU_ROWS;
            } else {
                // Pixels of thumb travel per row: the built-in list has (300 - 41) / (58 - 8) =
                // 5.18, so a thumb at 100 shows row 19 on top.
                float per_row = static_cast<float>(MENU_BAR_LENGTH - l) /
                                static_cast<float>(n - MENU_ROWS);
                front.list_top_row = static_cast<int>(menu.thumb_top / per_row + 0.5f);
            }
        } else {
            float per_row =
                static_cast<float>(MENU_BAR_LENGTH - l) / static_cast<float>(n - MENU_ROWS);
            // Without a drag the thumb follows the list, so one let go at 100 settles at 98, the
            // place of row 19.
            menu.thumb_top = static_cast<int>(per_row * front.list_top_row + 0.5f);
        }
    }

    if (released) {
        const int choice = menu.hover;
        if (choice >= 0 && choice < n) {
            select_mission(choice);
        } else if (choice == MENU_BUTTON_UP) {
            if (front.list_top_row > 0) front.list_top_row -= 1;
        } else if (choice == MENU_BUTTON_DOWN) {
            front.list_top_row += 1;
            if (front.list_top_row > n - MENU_ROWS) front.list_top_row = n - MENU_ROWS;
            if (front.list_top_row < 0) front.list_top_row = 0;
        } else if (choice == MENU_OPTIONS_ENTRY) {
            // The settings the game read: the player's own config.dat (the --dir folder's
            // with --dir), never the data pack's.
            char settings[sizeof options_screen.saved_to];
            // The buffer is as large as saved_to, so the path fits when open_options_screen copies
            // it there.
            config_path(settings, sizeof settings);
            open_options_screen(settings);
        } else if (choice == MENU_BUTTON_LIST) {
            // Each list keeps its own scroll position through the swap. The mode flips before
            // update_scrollbar, which reads it to size the thumb.
            menu.addon_mode = 1 - menu.addon_mode;
            int t = front.list_top_row;
            front.list_top_row = menu.other_top_row;
            menu.other_top_row = t;
            update_scrollbar();
        }
    }
}

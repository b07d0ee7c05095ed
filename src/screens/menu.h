#pragma once
// The add-on list and the mission-list input.
#include "screens/menu_layout.h"
#include "screens/ui_command.h"

constexpr int MAX_ADDONS = 64;

struct MenuGlobals {
    int addon_count;
    char addon_names[MAX_ADDONS][32];
    char addon_paths[MAX_ADDONS][64];
    int addon_mode;       // 0 built-in list shown, 1 add-on list
    int other_top_row;
    int thumb_length;     // -1 = no scroll bar
    int thumb_top;
    int drag_state;       // 0 idle, 1 dragging, 2 pointer over the thumb
    int drag_y;
    int hover = MENU_HOVER_NOT_READ;  // the row or MenuHover id under the pointer
};
extern MenuGlobals menu;

void scan_addons();
void sort_addons();
int compare_names(const char* a, const char* b);
void update_scrollbar();
// One frame of the list's pointer and button (hover, scroll bar drag, clicks).
void menu_input(const UiCommand& ui);
// Moves the list's top row by rows (negative = up), kept within the list.
void scroll_list(int rows);

// Rows of the list now shown (58 built-in missions or the add-ons) and the name of a row
// ("" past the end).
int menu_list_length();
const char* menu_row_name(int row);

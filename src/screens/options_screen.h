#pragma once
// The options screen, opened from the mission list: every key binding (with key capture) and
// the player's settings. Each change is saved to config.dat at once, and what can change
// while the game runs (full screen, window scale, sharp pixels, vsync, sound, volume ...)
// changes at once.
#include "platform/game_folders.h"
#include "platform/input.h"
#include "screens/ui_command.h"

// ROW_BINDING: a key index. ROW_KEY: a key index + 1, 0 for the row's own default key (low:
// its virtual-key code). ROW_SWITCH: 0 / 1. ROW_FLAG: one bit (low) of the byte. ROW_NUMBER:
// low..high in steps. ROW_CHOICE: named values (CHOICE_NAMES[high]) stepped in their order.
// ROW_PAGE: no byte; a click shows the settings' other page.
enum OptionRowKind : int {
    ROW_BINDING, ROW_KEY, ROW_SWITCH, ROW_FLAG, ROW_NUMBER, ROW_CHOICE, ROW_BACK, ROW_PAGE
};

// The settings stand on two pages: the game's (sound, mouse, HUD, keys of the right column)
// and the picture's (window, scaling, view, looks). The bindings, the two keys, the page
// switch and BACK are on both.
enum OptionPage : int { PAGE_GAME, PAGE_PICTURE, OPTION_PAGES };

struct OptionRow {
    const char* label;
    int field;        // byte of config.dat (CONFIG_BYTE), -1 for BACK and the page switch
    OptionRowKind kind;
    int low, high, step;  // ROW_NUMBER: the range and the step of one click
};

constexpr int OPTION_ROWS = 49;  // 18 bindings, 2 keys, 27 settings, the page switch, BACK
extern const OptionRow OPTION_ROW_TABLE[OPTION_ROWS];

struct OptionsScreen {
    int open;
    int hover;     // row under the pointer, -1 none
    int capture;   // binding row waiting for a key, -1 none
    int page;      // OptionPage shown in the right column
    // After a key was bound that another row has too: that row (-1 none) and the value that
    // would give it the bound row's old key (the swap the screen offers).
    int clash_row;
    int clash_swap_value;
    char saved_to[FOLDER_PATH_MAX + 16];  // the settings file changes are written to
    int save_failed;    // the last write did not succeed
};
extern OptionsScreen options_screen;

// Where a row is drawn (and clicked), in picture pixels: bindings on the left, the rest on
// the right. The list screen's entry to the options is in screens/menu_layout.h.
struct RowBox {
    int x, y, w, h;
};
// The page a row stands on (rows on both pages: OPTION_PAGES).
int option_row_page(int row);
// Whether a row is on the page shown.
bool option_row_shown(int row);
// The row's box on its page (the same whichever page is shown); a row that is not shown
// takes no clicks.
RowBox option_row_box(int row);
// Whether the picture point (x, y) lies inside the box.
inline bool box_holds(const RowBox& b, int x, int y) {
    return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
}
// The line under the rows that offers the swap (and otherwise shows the hint).
RowBox option_swap_box();
// The parts of a value a click changes: "<" lowers, ">" or the value raises (a number's or a
// choice's label: nothing); a switch or flag row flips wherever it is clicked.
enum OptionPart : int { PART_LABEL, PART_LOWER, PART_RAISE };
OptionPart option_part_at(int row, int x);
// Whether another binding row has the row's key too (the screen shows both).
bool option_key_shared(int row);
// The offer's text ("W IS ALSO FORWARD - CLICK HERE TO GIVE FORWARD U"), "" when none.
void option_swap_text(char* out, int size);

void open_options_screen(const char* settings_file);
// What one frame of the screen did: whether it used the frame's Escape (to cancel a capture
// or to close the screen, which then does not quit the game), and the config.dat byte the
// player changed (field -1: none) with its new value. The application applies the change to
// the running game and saves it (app/settings.h).
struct OptionsInput {
    int used_escape;
    int field;
    int value;
};
// One frame of the screen: hover, clicks, key capture.
OptionsInput options_input(const UiCommand& ui, const InputFrame& in);
// Text of a row's value: a key name, ON / OFF, the number or the choice's name.
void option_value_text(int row, char* out, int size);

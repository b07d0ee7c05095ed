#pragma once
// The options screen, opened from the mission list: every key binding (with key capture) and
// the player's settings. Each change is saved to config.dat at once, and what can change
// while the game runs (full screen, window scale, sharp pixels, vsync, sound, volume ...)
// changes at once.
#include "app/controls.h"
#include "platform/game_folders.h"

enum OptionRowKind : int { ROW_BINDING, ROW_SWITCH, ROW_NUMBER, ROW_BACK };

struct OptionRow {
    const char* label;
    int field;        // byte of config.dat, -1 for BACK
    OptionRowKind kind;
    int low, high, step;  // ROW_NUMBER: the range and the step of one click
};

constexpr int OPTION_ROWS = 30;  // 18 bindings, 11 settings, BACK
extern const OptionRow OPTION_ROW_TABLE[OPTION_ROWS];

struct OptionsScreen {
    int open;
    int hover;     // row under the pointer, -1 none
    int capture;   // binding row waiting for a key, -1 none
    char saved_to[FOLDER_PATH_MAX + 16];  // the settings file changes are written to
    int save_failed;    // the last write did not succeed
};
extern OptionsScreen options_screen;

// Where a row is drawn (and clicked), in picture pixels: bindings on the left, the rest on
// the right. The list screen's entry to the options is in app/menu_layout.h.
struct RowBox {
    int x, y, w, h;
};
RowBox option_row_box(int row);

void open_options_screen(const char* settings_file);
// One frame of the screen: hover, clicks, key capture. Returns 1 when it used the frame's
// Escape (to cancel a capture or to close the screen), which then does not quit the game.
int options_input(const UiCommand& ui, const InputFrame& in);
// Text of a row's value: a key name, ON / OFF or the number.
void option_value_text(int row, char* out, int size);
// Applies a new value of a config.dat byte to the running game and saves it.
void set_option(int field, int value);

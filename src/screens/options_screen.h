#pragma once
// The options screen, opened from the mission list: every key binding (with key capture) and
// the player's settings. Each change is saved to config.dat at once, and what can change
// while the game runs (full screen, window scale, sharp pixels, vsync, sound, volume ...)
// changes at once.
#include "platform/game_folders.h"
#include "platform/input.h"
#include "screens/ui_command.h"

enum OptionRowKind : int { ROW_BINDING, ROW_SWITCH, ROW_NUMBER, ROW_BACK };

struct OptionRow {
    const char* label;
    int field;        // byte of config.dat (CONFIG_BYTE), -1 for BACK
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
// the right. The list screen's entry to the options is in screens/menu_layout.h.
struct RowBox {
    int x, y, w, h;
};
RowBox option_row_box(int row);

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
// Text of a row's value: a key name, ON / OFF or the number.
void option_value_text(int row, char* out, int size);

#include "screens/options_screen.h"

#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "platform/window.h"

OptionsScreen options_screen;

const OptionRow OPTION_ROW_TABLE[OPTION_ROWS] = {
    {"LOOK UP", 0, ROW_BINDING, 0, 0, 0},       {"LOOK DOWN", 1, ROW_BINDING, 0, 0, 0},
    {"TURN LEFT", 2, ROW_BINDING, 0, 0, 0},     {"TURN RIGHT", 3, ROW_BINDING, 0, 0, 0},
    {"FORWARD", 4, ROW_BINDING, 0, 0, 0},       {"BACK", 5, ROW_BINDING, 0, 0, 0},
    {"STEP LEFT", 6, ROW_BINDING, 0, 0, 0},     {"STEP RIGHT", 7, ROW_BINDING, 0, 0, 0},
    {"WALK", 8, ROW_BINDING, 0, 0, 0},          {"JUMP", 9, ROW_BINDING, 0, 0, 0},
    {"RELOAD", 10, ROW_BINDING, 0, 0, 0},       {"DROP", 11, ROW_BINDING, 0, 0, 0},
    {"SCOPE", 12, ROW_BINDING, 0, 0, 0},        {"FIRE MODE", 13, ROW_BINDING, 0, 0, 0},
    {"SWITCH", 14, ROW_BINDING, 0, 0, 0},       {"SLOT 1", 15, ROW_BINDING, 0, 0, 0},
    {"SLOT 2", 16, ROW_BINDING, 0, 0, 0},       {"FIRE", 17, ROW_BINDING, 0, 0, 0},
    {"MOUSE SPEED", 18, ROW_NUMBER, 1, 60, 1},  {"INVERT MOUSE", 23, ROW_SWITCH, 0, 1, 1},
    {"FULL SCREEN", 19, ROW_SWITCH, 0, 1, 1},   {"SOUND", 20, ROW_SWITCH, 0, 1, 1},
    {"EFFECTS", 21, ROW_SWITCH, 0, 1, 1},       {"VOLUME", 29, ROW_NUMBER, 10, 100, 10},
    {"OWN BODY", 31, ROW_SWITCH, 0, 1, 1},      {"WINDOW SCALE", 30, ROW_NUMBER, 1, 8, 1},
    {"SHARP PIXELS", 27, ROW_SWITCH, 0, 1, 1},  {"VSYNC", 28, ROW_SWITCH, 0, 1, 1},
    {"KEYS BY PLACE", 26, ROW_SWITCH, 0, 1, 1}, {"BACK TO THE LIST", -1, ROW_BACK, 0, 0, 0},
};

namespace {

uint8_t* config_bytes() { return reinterpret_cast<uint8_t*>(&config); }

// The value a row shows and steps from (a volume or window scale of 0 means its default).
int shown_value(int row) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    int v = config_bytes()[r.field];
    if (r.field == 29) return config_volume_percent(uint8_t(v));
    if (r.field == 30) return v == 0 ? 1 : v;
    if (r.field == 19 && plat.window) return plat.full_screen;  // Alt+Enter and F11 switch it too
    if (r.kind == ROW_SWITCH) return v != 0;
    return v;
}

OptionsInput step_row(int row, int direction) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    int v = shown_value(row);
    if (r.kind == ROW_SWITCH) {
        v = !v;
    } else {
        v += direction * r.step;
        if (v > r.high) v = r.low;
        if (v < r.low) v = r.high;
    }
    return OptionsInput{0, r.field, v};
}

// The key index of the first key pressed this frame, or -1.
int pressed_key_index(const InputFrame& in) {
    for (int i = 0; i < KEY_CODE_COUNT; ++i) {
        uint8_t vk = KEY_CODES[i];
        if (vk != 0 && input_pressed(in, vk)) return i;
    }
    return -1;
}

}  // namespace

RowBox option_row_box(int row) {
    if (row < 18) return RowBox{20, 60 + 20 * row, 290, 18};
    return RowBox{330, 60 + 20 * (row - 18) + (row == OPTION_ROWS - 1 ? 20 : 0), 290, 18};
}

void open_options_screen(const char* settings_file) {
    options_screen.open = 1;
    options_screen.hover = -1;
    options_screen.capture = -1;
    options_screen.save_failed = 0;
    std::snprintf(options_screen.saved_to, sizeof options_screen.saved_to, "%s", settings_file);
}

void option_value_text(int row, char* out, int size) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    if (r.kind == ROW_BACK) {
        out[0] = 0;
    } else if (r.kind == ROW_BINDING) {
        std::snprintf(out, size_t(size), "%s",
                      options_screen.capture == row ? "PRESS A KEY" : key_name(config_bytes()[r.field]));
    } else if (r.kind == ROW_SWITCH) {
        std::snprintf(out, size_t(size), "%s", shown_value(row) ? "ON" : "OFF");
    } else {
        std::snprintf(out, size_t(size), "< %d >", shown_value(row));
    }
}

OptionsInput options_input(const UiCommand& ui, const InputFrame& in) {
    const OptionsInput nothing{0, -1, 0}, escape_used{1, -1, 0};
    const bool escape = (ui.actions & UI_BACK) != 0;
    if (options_screen.capture >= 0) {
        // Escape cancels; any key of the table (mouse buttons too) becomes the binding.
        int row = options_screen.capture;
        if (escape) {
            options_screen.capture = -1;
            return escape_used;
        }
        int key = pressed_key_index(in);
        if (key >= 0) {
            options_screen.capture = -1;
            return OptionsInput{0, OPTION_ROW_TABLE[row].field, key};
        }
        return nothing;
    }
    if (escape) {
        options_screen.open = 0;
        return escape_used;
    }
    options_screen.hover = -1;
    for (int row = 0; row < OPTION_ROWS; ++row) {
        RowBox b = option_row_box(row);
        if (ui.pointer_x >= b.x && ui.pointer_x < b.x + b.w && ui.pointer_y >= b.y &&
            ui.pointer_y < b.y + b.h)
            options_screen.hover = row;
    }
    int row = options_screen.hover;
    if (row < 0 || !(ui.actions & UI_CLICK)) return nothing;
    const OptionRow& r = OPTION_ROW_TABLE[row];
    if (r.kind == ROW_BACK) {
        options_screen.open = 0;
    } else if (r.kind == ROW_BINDING) {
        options_screen.capture = row;
    } else {
        // A number steps down when its "<" (the left part of the value) is clicked.
        RowBox b = option_row_box(row);
        return step_row(row, r.kind == ROW_NUMBER && ui.pointer_x < b.x + 190 ? -1 : 1);
    }
    return nothing;
}

#include "screens/options_screen.h"

#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "platform/window.h"

OptionsScreen options_screen;

const OptionRow OPTION_ROW_TABLE[OPTION_ROWS] = {
    {"LOOK UP", CONFIG_BYTE(key_look_up), ROW_BINDING, 0, 0, 0},
    {"LOOK DOWN", CONFIG_BYTE(key_look_down), ROW_BINDING, 0, 0, 0},
    {"TURN LEFT", CONFIG_BYTE(key_turn_left), ROW_BINDING, 0, 0, 0},
    {"TURN RIGHT", CONFIG_BYTE(key_turn_right), ROW_BINDING, 0, 0, 0},
    {"FORWARD", CONFIG_BYTE(key_forward), ROW_BINDING, 0, 0, 0},
    {"BACK", CONFIG_BYTE(key_back), ROW_BINDING, 0, 0, 0},
    {"STEP LEFT", CONFIG_BYTE(key_strafe_left), ROW_BINDING, 0, 0, 0},
    {"STEP RIGHT", CONFIG_BYTE(key_strafe_right), ROW_BINDING, 0, 0, 0},
    {"WALK", CONFIG_BYTE(key_walk), ROW_BINDING, 0, 0, 0},
    {"JUMP", CONFIG_BYTE(key_jump), ROW_BINDING, 0, 0, 0},
    {"RELOAD", CONFIG_BYTE(key_reload), ROW_BINDING, 0, 0, 0},
    {"DROP", CONFIG_BYTE(key_drop), ROW_BINDING, 0, 0, 0},
    {"SCOPE", CONFIG_BYTE(key_scope), ROW_BINDING, 0, 0, 0},
    {"FIRE MODE", CONFIG_BYTE(key_fire_mode), ROW_BINDING, 0, 0, 0},
    {"SWITCH", CONFIG_BYTE(key_switch), ROW_BINDING, 0, 0, 0},
    {"SLOT 1", CONFIG_BYTE(key_slot_0), ROW_BINDING, 0, 0, 0},
    {"SLOT 2", CONFIG_BYTE(key_slot_1), ROW_BINDING, 0, 0, 0},
    {"FIRE", CONFIG_BYTE(key_fire), ROW_BINDING, 0, 0, 0},
    {"MOUSE SPEED", CONFIG_BYTE(mouse_sensitivity), ROW_NUMBER, 1, 60, 1},
    {"INVERT MOUSE", CONFIG_BYTE(invert_mouse), ROW_SWITCH, 0, 1, 1},
    {"FULL SCREEN", CONFIG_BYTE(full_screen), ROW_SWITCH, 0, 1, 1},
    {"SOUND", CONFIG_BYTE(sound), ROW_SWITCH, 0, 1, 1},
    {"EFFECTS", CONFIG_BYTE(effects), ROW_SWITCH, 0, 1, 1},
    {"VOLUME", CONFIG_BYTE(volume), ROW_NUMBER, 10, 100, 10},
    {"OWN BODY", CONFIG_BYTE(show_own_body), ROW_SWITCH, 0, 1, 1},
    {"WINDOW SCALE", CONFIG_BYTE(window_scale), ROW_NUMBER, 1, 8, 1},
    {"SHARP PIXELS", CONFIG_BYTE(integer_scale), ROW_SWITCH, 0, 1, 1},
    {"VSYNC", CONFIG_BYTE(vsync), ROW_SWITCH, 0, 1, 1},
    {"KEYS BY PLACE", CONFIG_BYTE(key_by_position), ROW_SWITCH, 0, 1, 1},
    {"BACK TO THE LIST", -1, ROW_BACK, 0, 0, 0},
};

namespace {

uint8_t* config_bytes() { return reinterpret_cast<uint8_t*>(&config); }

// The value a row shows and steps from (a volume or window scale of 0 means its default).
int shown_value(int row) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    int v = config_bytes()[r.field];
    if (r.field == CONFIG_BYTE(volume)) return config_volume_percent(uint8_t(v));
    if (r.field == CONFIG_BYTE(window_scale)) return v == 0 ? 1 : v;
    if (r.field == CONFIG_BYTE(full_screen) && plat.window) return plat.full_screen;  // Alt+Enter and F11 switch it too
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

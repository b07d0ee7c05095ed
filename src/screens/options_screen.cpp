#include "screens/options_screen.h"

#include <cstdio>
#include <cstring>

#include "audio/sound.h"
#include "core/config.h"
#include "core/difficulty.h"
#include "platform/window.h"
#include "render/field_of_view.h"
#include "render/looks.h"
#include "render/picture_target.h"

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
    {"PAUSE KEY", CONFIG_BYTE(pause_key), ROW_KEY, 0x50, 0, 0},
    {"SCREENSHOT KEY", CONFIG_BYTE(screenshot_key), ROW_KEY, 0x79, 0, 0},
    {"DIFFICULTY", CONFIG_BYTE(difficulty), ROW_CHOICE, 0, 0, 0},
    {"CROSSHAIR", CONFIG_BYTE(crosshair_style), ROW_CHOICE, 0, 1, 0},
    {"BRIGHTNESS", CONFIG_BYTE(brightness), ROW_NUMBER, 0, 50, 5},
    {"ESCAPE PAUSES", CONFIG_BYTE(escape_pauses), ROW_SWITCH, 0, 1, 1},
    {"HIT MARKER", CONFIG_BYTE(hud_extras), ROW_FLAG, HUD_EXTRA_HIT_MARKER, 0, 0},
    {"SOFT HIT FLASH", CONFIG_BYTE(hud_extras), ROW_FLAG, HUD_EXTRA_SOFT_FLASH, 0, 0},
    {"HOSTILES LEFT", CONFIG_BYTE(hud_extras), ROW_FLAG, HUD_EXTRA_HOSTILES_LEFT, 0, 0},
    {"HIT POINTS", CONFIG_BYTE(hud_extras), ROW_FLAG, HUD_EXTRA_HIT_POINTS, 0, 0},
    {"OUTLINED TEXT", CONFIG_BYTE(hud_extras), ROW_FLAG, HUD_EXTRA_OUTLINED_MESSAGES, 0, 0},
    {"FIELD OF VIEW", CONFIG_BYTE(field_of_view), ROW_NUMBER, FIELD_OF_VIEW_LOW, FIELD_OF_VIEW_HIGH,
     FIELD_OF_VIEW_STEP},
    // 0 = the original 640 x 480 picture, 25..100 = percent of the window's pixels.
    {"RENDER SCALE", CONFIG_BYTE(render_scale), ROW_NUMBER, 0, 100, 25},
    {"TEXTURES", CONFIG_BYTE(texture_filter), ROW_CHOICE, 0, 2, 0},
    {"ANTI-ALIASING", CONFIG_BYTE(anti_aliasing), ROW_CHOICE, 0, 3, 0},
    {"GAMMA", CONFIG_BYTE(gamma), ROW_NUMBER, GAMMA_LOW, GAMMA_HIGH, 1},
    {"SMOOTH MOTION", CONFIG_BYTE(smooth_motion), ROW_SWITCH, 0, 1, 1},
    {"FRAME CAP", CONFIG_BYTE(frame_cap), ROW_NUMBER, 0, 240, 12},
    {"SETTINGS", -1, ROW_PAGE, 0, 0, 0},
    {"BACK TO THE LIST", -1, ROW_BACK, 0, 0, 0},
};

namespace {

// The values of a ROW_CHOICE row in the order its "<" and ">" step through them, with their
// names (the row's `high` picks the list).
struct Choices {
    int count;
    int values[4];
    const char* names[4];
};
const Choices CHOICES[4] = {
    {3, {DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD}, {"EASY", "NORMAL", "HARD"}},
    {3, {0, 1, 2}, {"BRACKET", "LINES", "NONE"}},
    {3, {TEXTURE_FILTER_ORIGINAL, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_ANISOTROPIC},
     {"ORIGINAL", "NEAREST", "ANISOTROPIC"}},
    {4, {0, 2, 4, 8}, {"OFF", "2X", "4X", "8X"}},
};

// Where a stored value sits in its row's choices (a value outside them plays as the choice
// the game takes for it: normal difficulty, no crosshair, the original's textures, the
// samples rounded down).
int choice_position(const OptionRow& r, int v) {
    const Choices& c = CHOICES[r.high];
    for (int i = 0; i < c.count; ++i)
        if (c.values[i] == v) return i;
    if (r.high == 3) return v >= 8 ? 3 : v >= 4 ? 2 : v >= 2 ? 1 : 0;
    return r.high == 0 ? 1 : r.high == 1 ? 2 : 0;
}

uint8_t* config_bytes() { return reinterpret_cast<uint8_t*>(&config); }

// The value a row shows and steps from (a volume or window scale of 0 means its default).
int shown_value(int row) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    int v = config_bytes()[r.field];
    if (r.field == CONFIG_BYTE(volume)) return config_volume_percent(uint8_t(v));
    if (r.field == CONFIG_BYTE(window_scale)) return v == 0 ? 1 : v;
    if (r.field == CONFIG_BYTE(gamma)) return gamma_curve_on(v) ? v : GAMMA_ORIGINAL;
    if (r.field == CONFIG_BYTE(full_screen) && platform_state.window) return platform_state.full_screen;  // Alt+Enter and F11 switch it too
    if (r.kind == ROW_SWITCH) return v != 0;
    if (r.kind == ROW_FLAG) return (v & r.low) != 0;
    return v;
}

// The virtual-key code a binding or key row puts the action on (0: none).
int row_vk(int row) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    int v = config_bytes()[r.field];
    if (r.kind == ROW_BINDING) return key_code(uint8_t(v));
    if (r.kind == ROW_KEY) return v == 0 ? r.low : key_code(uint8_t(v - 1));
    return 0;
}

// The byte that gives a binding or key row the key vk; -1 when the row cannot hold it.
int value_for_vk(int row, int vk) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    if (r.kind == ROW_KEY && vk == r.low) return 0;
    int index = key_index_of_vk(vk);
    if (index < 0 || key_code(uint8_t(index)) == 0) return -1;
    return r.kind == ROW_KEY ? index + 1 : index;
}

// The name of a key a binding or key row may hold.
const char* vk_name(int vk) {
    if (vk == 0x79) return "F10";
    return key_name(uint8_t(key_index_of_vk(vk)));
}

bool is_key_row(int row) {
    return OPTION_ROW_TABLE[row].kind == ROW_BINDING || OPTION_ROW_TABLE[row].kind == ROW_KEY;
}

// One click's change: a switch or flag flips; a number or choice moves one step and stops at
// either end (no wrap from the highest to the lowest).
OptionsInput step_row(int row, int direction) {
    const OptionsInput nothing{0, -1, 0};
    const OptionRow& r = OPTION_ROW_TABLE[row];
    int v = shown_value(row);
    if (r.kind == ROW_SWITCH) {
        v = !v;
    } else if (r.kind == ROW_FLAG) {
        v = config_bytes()[r.field] ^ r.low;
    } else if (r.kind == ROW_CHOICE) {
        const Choices& c = CHOICES[r.high];
        int at = choice_position(r, v) + direction;
        if (at < 0 || at >= c.count) return nothing;
        v = c.values[at];
    } else if (r.field == CONFIG_BYTE(field_of_view)) {
        v = field_of_view_step(v, direction);  // the original's (0) sits between 80 and 85
        if (v == config.field_of_view) return nothing;
    } else if (r.field == CONFIG_BYTE(render_scale)) {
        v = render_scale_step(uint8_t(v), direction);
        if (v == config.render_scale) return nothing;
    } else {
        int next = v + direction * r.step;
        if (next > r.high) next = r.high;
        if (next < r.low) next = r.low;
        // A value set beyond the row's range (--frame-cap 250, stellgard-tool config set) is
        // never moved the other way than the click says.
        if (direction > 0 ? next <= v : next >= v) return nothing;
        v = next;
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

// Bindings and the two keys on the left, the settings on the right, BACK below them.
constexpr int ROW_TOP = 44, ROW_STEP = 19, ROW_H = 17, LEFT_ROWS = 20;
constexpr int VALUE_X = 150;  // where a row's value starts, from the row's left edge

// The bindings, the two keys and BACK stand down the left column in the table's order, the
// page switch and the settings of the page shown down the right.
static bool in_left_column(int row) {
    OptionRowKind k = OPTION_ROW_TABLE[row].kind;
    return k == ROW_BINDING || k == ROW_KEY || k == ROW_BACK;
}

int option_row_page(int row) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    if (in_left_column(row) || r.kind == ROW_PAGE) return OPTION_PAGES;
    // How the picture is made and shown.
    static const int PICTURE_FIELDS[] = {
        CONFIG_BYTE(full_screen),    CONFIG_BYTE(window_scale),  CONFIG_BYTE(integer_scale),
        CONFIG_BYTE(vsync),          CONFIG_BYTE(brightness),    CONFIG_BYTE(render_scale),
        CONFIG_BYTE(field_of_view),  CONFIG_BYTE(texture_filter), CONFIG_BYTE(anti_aliasing),
        CONFIG_BYTE(gamma),          CONFIG_BYTE(smooth_motion), CONFIG_BYTE(frame_cap),
    };
    for (int f : PICTURE_FIELDS)
        if (r.field == f) return PAGE_PICTURE;
    return PAGE_GAME;
}

bool option_row_shown(int row) {
    int page = option_row_page(row);
    return page == OPTION_PAGES || page == options_screen.page;
}

// The right column's place of a row: the page switch first, then its page's settings in the
// table's order.
static int right_column_place(int row) {
    if (OPTION_ROW_TABLE[row].kind == ROW_PAGE) return 0;
    int above = 1;
    for (int r = 0; r < row; ++r)
        above += OPTION_ROW_TABLE[r].kind != ROW_PAGE && option_row_page(r) == option_row_page(row);
    return above;
}

// The settings' rows close up a little when a page has more than fit above the hint line
// (the same step on both pages).
static int settings_step() {
    int most = 0;
    for (int page = 0; page < OPTION_PAGES; ++page) {
        int rows = 1;  // the page switch
        for (int r = 0; r < OPTION_ROWS; ++r) rows += option_row_page(r) == page;
        if (rows > most) most = rows;
    }
    const int room = option_swap_box().y - ROW_TOP - ROW_H;
    return most > 1 && ROW_STEP * (most - 1) > room ? room / (most - 1) : ROW_STEP;
}

RowBox option_row_box(int row) {
    if (!in_left_column(row)) {
        // A gap under the page switch sets it apart from the page's rows.
        const int place = right_column_place(row), gap = place > 0 ? 4 : 0;
        return RowBox{330, ROW_TOP + settings_step() * place + gap, 290, ROW_H};
    }
    int above = 0;
    for (int r = 0; r < row; ++r) above += in_left_column(r);
    int gap = OPTION_ROW_TABLE[row].kind == ROW_BACK ? 4 : 0;
    return RowBox{20, ROW_TOP + ROW_STEP * above + gap, 290, ROW_H};
}

RowBox option_swap_box() { return RowBox{20, 450, 600, 16}; }

OptionPart option_part_at(int row, int x) {
    RowBox b = option_row_box(row);
    const OptionRowKind kind = OPTION_ROW_TABLE[row].kind;
    if (kind != ROW_NUMBER && kind != ROW_CHOICE) return PART_RAISE;  // a switch flips anywhere
    // "< 15 >": the "<" is the value's first glyph (9 pixels), with a little room round it.
    if (x < b.x + VALUE_X - 4) return PART_LABEL;
    return x < b.x + VALUE_X + 13 ? PART_LOWER : PART_RAISE;
}

bool option_key_shared(int row) {
    if (!is_key_row(row)) return false;
    int vk = row_vk(row);
    if (vk == 0) return false;
    for (int other = 0; other < OPTION_ROWS; ++other)
        if (other != row && is_key_row(other) && row_vk(other) == vk) return true;
    return false;
}

void option_swap_text(char* out, int size) {
    out[0] = 0;
    const int other = options_screen.clash_row;
    if (other < 0) return;
    const OptionRow& o = OPTION_ROW_TABLE[other];
    const int v = options_screen.clash_swap_value;
    const int old_vk = o.kind == ROW_KEY ? (v == 0 ? o.low : key_code(uint8_t(v - 1))) : key_code(uint8_t(v));
    std::snprintf(out, size_t(size), "%s IS ALSO %s - CLICK HERE TO GIVE IT %s",
                  vk_name(row_vk(other)), o.label, vk_name(old_vk));
}

void open_options_screen(const char* settings_file) {
    options_screen.open = 1;
    options_screen.hover = -1;
    options_screen.capture = -1;
    options_screen.page = PAGE_GAME;
    options_screen.clash_row = -1;
    options_screen.save_failed = 0;
    std::snprintf(options_screen.saved_to, sizeof options_screen.saved_to, "%s", settings_file);
}

void option_value_text(int row, char* out, int size) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    const int v = config_bytes()[r.field < 0 ? 0 : r.field];
    if (r.kind == ROW_BACK) {
        out[0] = 0;
    } else if (r.kind == ROW_PAGE) {
        std::snprintf(out, size_t(size), "< %s >", options_screen.page == PAGE_PICTURE ? "PICTURE" : "GAME");
    } else if ((r.kind == ROW_BINDING || r.kind == ROW_KEY) && options_screen.capture == row) {
        std::snprintf(out, size_t(size), "PRESS A KEY");
    } else if (r.kind == ROW_BINDING) {
        std::snprintf(out, size_t(size), "%s", key_name(uint8_t(v)));
    } else if (r.kind == ROW_KEY) {
        std::snprintf(out, size_t(size), "%s", vk_name(row_vk(row)));
    } else if (r.kind == ROW_SWITCH || r.kind == ROW_FLAG) {
        // Sound that is off because no device opened says so.
        bool no_device = r.field == CONFIG_BYTE(sound) && !config.sound && sound_device_error()[0];
        std::snprintf(out, size_t(size), "%s", shown_value(row) ? "ON" : no_device ? "OFF (NO DEVICE)" : "OFF");
    } else if (r.kind == ROW_CHOICE) {
        std::snprintf(out, size_t(size), "< %s >", CHOICES[r.high].names[choice_position(r, v)]);
    } else if (r.field == CONFIG_BYTE(field_of_view)) {
        field_of_view_text(v, out, size);
    } else if (r.field == CONFIG_BYTE(gamma)) {
        const int g = shown_value(row);
        std::snprintf(out, size_t(size), "< %d.%d >", g / 10, g % 10);
    } else if (r.field == CONFIG_BYTE(render_scale)) {
        render_scale_text(uint8_t(v), out, size);
    } else if (r.field == CONFIG_BYTE(frame_cap) && v == 0) {
        std::snprintf(out, size_t(size), "< NONE >");  // no cap beyond vsync
    } else {
        std::snprintf(out, size_t(size), "< %d >", shown_value(row));
    }
}

namespace {

// The captured key goes on the row; when another row has it too, the screen offers to give
// that row this row's old key.
OptionsInput bind_captured(int row, int vk) {
    const int value = value_for_vk(row, vk);
    if (value < 0) return OptionsInput{0, -1, 0};
    const int old_vk = row_vk(row);
    options_screen.clash_row = -1;
    for (int other = 0; other < OPTION_ROWS; ++other) {
        if (other == row || !is_key_row(other) || row_vk(other) != vk) continue;
        int swap = old_vk != vk ? value_for_vk(other, old_vk) : -1;
        if (swap < 0) continue;  // the old key is none that row can hold
        options_screen.clash_row = other;
        options_screen.clash_swap_value = swap;
        break;
    }
    return OptionsInput{0, OPTION_ROW_TABLE[row].field, value};
}

// The virtual-key code of the first key of the table (or the row's own default key, F10 for
// the screenshot) pressed this frame; 0 for none.
int pressed_vk(const InputFrame& in, int row) {
    const OptionRow& r = OPTION_ROW_TABLE[row];
    if (r.kind == ROW_KEY && input_pressed(in, r.low)) return r.low;
    int index = pressed_key_index(in);
    return index < 0 ? 0 : KEY_CODES[index];
}

}  // namespace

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
        int vk = pressed_vk(in, row);
        if (vk == 0) return nothing;
        options_screen.capture = -1;
        return bind_captured(row, vk);
    }
    if (escape) {
        options_screen.open = 0;
        return escape_used;
    }
    options_screen.hover = -1;
    for (int row = 0; row < OPTION_ROWS; ++row)
        if (option_row_shown(row) && box_holds(option_row_box(row), ui.pointer_x, ui.pointer_y))
            options_screen.hover = row;
    if (!(ui.actions & UI_CLICK)) return nothing;
    // The swap on offer, clicked; any other click lets the offer go.
    const int clash = options_screen.clash_row;
    options_screen.clash_row = -1;
    if (clash >= 0 && box_holds(option_swap_box(), ui.pointer_x, ui.pointer_y))
        return OptionsInput{0, OPTION_ROW_TABLE[clash].field, options_screen.clash_swap_value};
    int row = options_screen.hover;
    if (row < 0) return nothing;
    const OptionRow& r = OPTION_ROW_TABLE[row];
    if (r.kind == ROW_BACK) {
        options_screen.open = 0;
    } else if (r.kind == ROW_PAGE) {
        options_screen.page = options_screen.page == PAGE_GAME ? PAGE_PICTURE : PAGE_GAME;
    } else if (r.kind == ROW_BINDING || r.kind == ROW_KEY) {
        options_screen.capture = row;
    } else {
        // "<" lowers, ">" or the value raises; a number's label changes nothing; a switch
        // flips wherever it is clicked.
        OptionPart part = option_part_at(row, ui.pointer_x);
        if (part != PART_LABEL) return step_row(row, part == PART_LOWER ? -1 : 1);
    }
    return nothing;
}

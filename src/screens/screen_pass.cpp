// The 2-D pass of every game state: mission list, briefing, result, opening and the in-game HUD.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/matrix.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/collision.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"
#include "render/picture_target.h"
#include "render/smooth_motion.h"
#include "render/world.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "screens/hud_extras.h"
#include "screens/menu.h"
#include "screens/menu_layout.h"
#include "screens/options_screen.h"
#include "screens/pause_screen.h"
#include "screens/ui_command.h"
#include "screens/wide_layout.h"

// Each channel is masked to its low byte, so a value outside 0..255 wraps instead of clamping: 256
// gives 0 and -4 gives 252.
static constexpr uint32_t argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(r & 255) << 16) |
           (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}
static constexpr uint32_t WHITE = argb(255, 255, 255, 255);
static constexpr uint32_t SHADOW = argb(130, 0, 0, 0);

// Pointer position and actions read by the menu, options and pause drawing. It has to hold the
// current frame's input before draw_screen_pass runs, or the pointer lines lag behind the hover
// state.
UiCommand screen_ui;

void draw_captions() {
    for (const Caption& c : hud.captions) {
        if (c.age == -1) continue;
        draw_text_left(c.text, TEX_FONT_ATLAS, caption_x(c.x), caption_y(c.x, c.y), c.glyph_w, c.glyph_h,
                       argb(caption_alpha(c.age), c.red, c.green, c.blue));
    }
}

// White laid over the picture, five alpha steps per brightness unit: 10 gives alpha 50. The state
// functions call it last, so that text and fades are lightened too. With only_if_set, a setting of
// 0 skips the fill.
static void draw_brightness(bool only_if_set) {
    if (only_if_set && config.brightness == 0) return;
    fill_picture(255, 255, 255, static_cast<uint8_t>((config.brightness * 5) % 256));
}

static void draw_shadowed_left(const char* text, float x, float y, float w, float h,
                               uint32_t colour, float sx, float sy) {
    draw_text_left(text, TEX_FONT_ATLAS, sx, sy, w, h, SHADOW);
    draw_text_left(text, TEX_FONT_ATLAS, x, y, w, h, colour);
}

// A menu button: shadow at (sx, sy); its text there when pressed, else 2 pixels up and left.
static void draw_button(const char* text, const MenuButton& b) {
    const float sx = b.x, sy = b.y, w = b.glyph_w, h = b.glyph_h;
    // A button counts as pressed only while the pointer is on it. Moving the text onto its shadow
    // then makes it appear to sink.
    bool hovered = menu.hover == b.id;
    bool pressed = hovered && (screen_ui.actions & UI_BUTTON_DOWN);
    uint32_t colour = hovered ? argb(255, 100, 255, 255) : WHITE;
    draw_text_left(text, TEX_FONT_ATLAS, sx, sy, w, h, SHADOW);
    if (pressed)
        draw_text_left(text, TEX_FONT_ATLAS, sx, sy, w, h, colour);
    else
        draw_text_left(text, TEX_FONT_ATLAS, sx - 2, sy - 2, w, h, colour);
}

// The options screen over the demo (or the pause screen): bindings on the left, the page
// switch and the settings of the page shown on the right. A key that two rows share is shown on both in orange; the line at the bottom
// offers the swap after such a binding, else says what a click does.
static void draw_options() {
    fill_rect(10, 8, 630, 472, 0, 0, 0, 200);
    draw_shadowed_left("OPTIONS", 20, 14, 16, 20, WHITE, 22, 16);
    char value[40];
    for (int row = 0; row < OPTION_ROWS; ++row) {
        if (!option_row_shown(row)) continue;
        RowBox b = option_row_box(row);
        bool hovered = options_screen.hover == row, capturing = options_screen.capture == row;
        bool shared = option_key_shared(row);
        if (hovered || capturing) fill_rect(b.x - 2, b.y - 1, b.x + b.w, b.y + b.h, 80, 80, 160, 160);
        uint32_t colour = capturing ? argb(255, 255, 200, 80) : hovered ? argb(255, 100, 255, 255) : WHITE;
        draw_text_left(OPTION_ROW_TABLE[row].label, TEX_FONT_ATLAS, float(b.x), float(b.y + 2), 9, 14,
                       colour);
        option_value_text(row, value, sizeof value);
        draw_text_left(value, TEX_FONT_ATLAS, float(b.x + 150), float(b.y + 2), 9, 14,
                       shared ? argb(255, 255, 160, 40) : argb(255, 140, 140, 255));
    }
    char swap[120];
    option_swap_text(swap, sizeof swap);
    // One line serves four messages in this order: a running capture hides the swap offer, the
    // offer hides a failed save, and the usual hint shows when none of them apply.
    // option_swap_text leaves an empty string without an offer, hence the test on swap[0].
    const char* hint = options_screen.capture >= 0 ? "PRESS A KEY OR A BUTTON - ESCAPE KEEPS THE OLD ONE"
                       : swap[0]                   ? swap
                       : options_screen.save_failed ? "CONFIG.DAT COULD NOT BE WRITTEN"
                                                    : "< LOWERS, > RAISES - SAVED AT ONCE - ESCAPE TO GO BACK";
    RowBox line = option_swap_box();
    if (swap[0] && options_screen.capture < 0)
        fill_rect(line.x - 2, line.y - 1, line.x + line.w, line.y + line.h, 120, 60, 0, 160);
    draw_text_left(hint, TEX_FONT_ATLAS, float(line.x), float(line.y + 1), 9, 14,
                   swap[0] ? argb(255, 255, 200, 80) : argb(255, 200, 200, 200));
    const int mx = screen_ui.pointer_x, my = screen_ui.pointer_y;
    draw_line(edge_left(), my, edge_right(), my, argb(200, 255, 0, 0));
    draw_line(mx, edge_top(), mx, edge_bottom(), argb(200, 255, 0, 0));
    draw_brightness(false);
}

static void draw_mission_select() {
    if (options_screen.open) {
        draw_options();
        return;
    }
    const int n = menu_list_length();
    const MenuButton& up = MENU_BUTTONS[MENU_ROW_UP];
    const MenuButton& down = MENU_BUTTONS[MENU_ROW_DOWN];
    const MenuButton& list = MENU_BUTTONS[MENU_ROW_LIST];
    fill_rect(MENU_LIST_X - 2, MENU_PANEL_TOP, SCREEN_W,
              menu.addon_count > 0 ? MENU_PANEL_BOTTOM_WITH_LIST : MENU_PANEL_BOTTOM, 5, 10, 0,
              160);
    fill_rect(MENU_BAR_X, MENU_BAR_Y, SCREEN_W, MENU_BAR_Y + MENU_BAR_LENGTH, 160, 160, 160, 80);
    if (menu.thumb_length > 0) {
        int t = menu.thumb_top + MENU_BAR_Y, l = menu.thumb_length;
        uint8_t r = 200, g = 200, b = 40;
        if (menu.drag_state == 2) r = 80, g = 200, b = 160;
        if (menu.drag_state == 1) r = 200, g = 60, b = 40;
        fill_rect(MENU_BAR_X, t, SCREEN_W, t + l, r, g, b, 160);
        fill_rect(MENU_BAR_X + 3, t + 3, SCREEN_W - 3, t + l - 3, r, g, b, 200);
    }
    for (int i = 0; i < MENU_ROWS; ++i) {
        // The screen shows a window of MENU_ROWS names from list_top_row on. hover holds the row
        // in the whole list, not the place on screen, so the comparison still works after
        // scrolling.
        int row = front.list_top_row + i;
        if (row >= n) break;
        float y = static_cast<float>(MENU_ROW_Y) + static_cast<float>(MENU_ROW_STEP) * i;
        uint32_t colour = menu.hover == row ? argb(255, 255, 140, 140)
                                                      : argb(255, 140, 140, 255);
        // A name too long for the room before the scroll bar (an add-on's may have 31
        // characters) is drawn in narrower glyphs; the others as they always were.
        const char* name = menu_row_name(row);
        const float room = float(MENU_BAR_X - MENU_LIST_X - 2);
        const float len = float(std::strlen(name));
        // When the text would overrun, room / len makes it fill the room exactly: with a room of
        // 300 pixels, 30 characters get 10 each.
        const float glyph_w = len * MENU_GLYPH_W > room ? room / len : float(MENU_GLYPH_W);
        draw_shadowed_left(name, MENU_LIST_X, y, glyph_w, MENU_GLYPH_H, colour, MENU_LIST_X + 1,
                           y + 1);
    }
    const uint32_t greyed = argb(90, 255, 255, 255);
    if (front.list_top_row > 0)
        draw_button("<  UP  >", up);
    else
        draw_text_left("<  UP  >", TEX_FONT_ATLAS, up.x - 2, up.y - 2, up.glyph_w, up.glyph_h,
                       greyed);
    // The last top row is n - MENU_ROWS, with the final name on the bottom line. For a list
    // shorter than the window the difference is negative and DOWN stays grey.
    if (front.list_top_row < n - MENU_ROWS)
        draw_button("< DOWN >", down);
    else
        draw_text_left("< DOWN >", TEX_FONT_ATLAS, down.x - 2, down.y - 2, down.glyph_w,
                       down.glyph_h, greyed);
    if (menu.addon_count > 0)
        draw_button(menu.addon_mode == 0 ? "ADD-ON MISSIONS >>" : "<< STANDARD MISSIONS", list);
    draw_shadowed_left("0.97ft", 520, 74, 15, 20, WHITE, 522, 76);
    draw_button("OPTIONS", MENU_BUTTONS[MENU_ROW_OPTIONS]);

    const int mx = screen_ui.pointer_x, my = screen_ui.pointer_y;
    draw_line(edge_left(), my, edge_right(), my, argb(200, 255, 0, 0));
    draw_line(mx, edge_top(), mx, edge_bottom(), argb(200, 255, 0, 0));
    fill_rect(mx - 1, edge_top(), mx + 2, edge_bottom(), 255, 0, 0, 60);
    fill_rect(edge_left(), my - 1, edge_right(), my + 2, 255, 0, 0, 60);
    draw_textured_rect(20, 20, 500, 100, 255, TEX_TITLE);
    // A list_fade of 0 is black and 255 clear; 200 leaves an overlay of alpha 55. The captions
    // come after it and so are not darkened.
    if (front.list_fade < 255)
        fill_picture(0, 0, 0, static_cast<uint8_t>(255 - front.list_fade));
    draw_captions();
    draw_brightness(false);
}

// Long name of the chosen built-in mission, or the add-on's title.
static const char* mission_title() {
    if (menu.addon_mode == 1) return brief.addon_title;
    int m = front.mission_choice;
    return (m >= 0 && m < MISSION_COUNT) ? MISSIONS[m].long_name : "";
}

// The title picture dimmed over the whole width (stretched like the 640 x 480 one), the
// dark panel in the 4:3 middle.
static void draw_backdrop() {
    draw_textured_rect(edge_left(), edge_top(), edge_right(), edge_bottom(), 100, TEX_TITLE);
    fill_rect(10, 10, 630, 470, 0, 0, 0, 180);
}

static void draw_briefing() {
    draw_backdrop();
    // The alpha falls by 8 a frame over 25 frames and then jumps back, which makes the heading
    // pulse. Its lowest value, 255 - 8 * 24 = 63, stays clear of wrapping in argb.
    draw_text_centered("BRIEFING", TEX_FONT_ATLAS, 0, 640, 30, 60, 40,
                       argb(255 - 8 * (run.frame_counter % 25), 240, 220, 20));
    draw_text_centered(mission_title(), TEX_FONT_ATLAS, 0, 640, 90, 18, 24,
                       argb(255, 255, 100, 20));
    draw_text_left("LEFT CLICK TO BEGIN", TEX_FONT_ATLAS, 250, 430, 18, 24,
                   argb(255, 250, 250, 250));
    // A fading copy swells out of the steady text every 30 frames. At k = 0 it lies exactly on it
    // with alpha 180; at k = 29 its glyphs are 53 high, its top is at 415.5 and its alpha is 6.
    // Moving up by half the added height keeps it centred, and 1.71 is half of the 3.42 that
    // nineteen glyphs gain in width per step.
    int k = run.frame_counter % 30;
    draw_text_left("LEFT CLICK TO BEGIN", TEX_FONT_ATLAS, 250 - 1.71f * k, 430 - 0.5f * k,
                   18 + 0.18f * k, 24.0f + k, argb(180 - 6 * k, 250, 250, 250));
    draw_font_text(brief.briefing_text, 230, 180, WHITE, 0);
    if (front.briefing_pictures == 2) {
        draw_textured_rect(40, 130, 200, 280, 240, TEX_BRIEFING_1);
        draw_textured_rect(40, 300, 200, 450, 240, TEX_BRIEFING_2);
    } else {
        draw_textured_rect(40, 180, 200, 330, 240, TEX_BRIEFING_1);
    }
    draw_captions();
    draw_brightness(false);
}

void format_result_lines(char lines[5][64]) {
    const MissionStats& s = mission_state.stats;
    float t = mission_state.mission_frames * 0.03f;
    std::snprintf(lines[0], 64, "Time  %dmin %2dsec", static_cast<int>(t * 0.016666668f),
                  static_cast<int>(t) % 60);
    std::snprintf(lines[1], 64, "Rounds fired  %d", s.rounds_fired);
    // Pellet hits count a third each, rounded down over their total: 10 rounds and 8 pellets make
    // 12. The headshots below use the same division.
    int on_target = s.rounds_on_target + s.pellet_hits / 3;
    std::snprintf(lines[2], 64, "Rounds on target  %d", on_target);
    // Without shots there is nothing to divide by, so the rate is set to 0. Otherwise 12 on target
    // out of 40 fired gives 30.0.
    float rate = (on_target == 0 || s.rounds_fired == 0)
                     ? 0.0f
                     : static_cast<float>(on_target) / s.rounds_fired * 100.0f;
    std::snprintf(lines[3], 64, "Accuracy rate  %3.1f%%", rate);
    std::snprintf(lines[4], 64, "Kill  %d / HeadShot  %d", s.kills,
                  s.headshots + s.pellet_headshots / 3);
}

static void draw_result() {
    draw_backdrop();
    draw_text_centered("RESULT", TEX_FONT_ATLAS, 0, 640, 40, 50, 40,
                       argb(255 - 8 * (run.frame_counter % 25), 255, 20, 255));
    draw_text_centered(mission_title(), TEX_FONT_ATLAS, 0, 640, 100, 18, 24,
                       argb(255, 100, 120, 255));
    if (mission_state.mission_result == MISSION_SUCCESS)
        draw_text_centered("mission successful", TEX_FONT_ATLAS, 0, 640, 150, 25, 30,
                           argb(255, 10, 255, 20));
    else if (mission_state.mission_result == MISSION_FAILURE)
        draw_text_centered("mission failure", TEX_FONT_ATLAS, 0, 640, 150, 25, 30,
                           argb(255, 255, 0, 0));
    char lines[5][64];
    format_result_lines(lines);
    for (int i = 0; i < 5; ++i)
        draw_text_centered(lines[i], TEX_FONT_ATLAS, 0, 640, 210.0f + 50.0f * i, 20, 30, WHITE);
    draw_captions();
    draw_brightness(false);
}

static void draw_opening() {
    const float l = edge_left(), r = edge_right();
    fill_rect(l, edge_top(), r, 40, 0, 0, 0, 255);
    fill_rect(l, 440, r, edge_bottom(), 0, 0, 0, 255);
    int t = front.opening_frame;
    // Fades in over frames 0 to 63, the overlay going from 255 to 3. The bound matters: at 64 the
    // result would be -1, which the cast turns into 255, a fully black frame.
    if (t < 64) fill_picture(0, 0, 0, static_cast<uint8_t>(255 - 4 * t));
    // Fades out from alpha 0 at 372 to 254 at 499. From 500 the solid fill takes over, since 2 *
    // 128 = 256 would wrap to 0 and show the scene again.
    if (t >= 372 && t < 500) fill_picture(0, 0, 0, static_cast<uint8_t>(2 * (t - 372)));
    if (t >= 500) fill_picture(0, 0, 0, 255);
    draw_captions();
    draw_brightness(false);
}

// Runs from green through yellow at 50 to red. The factor 5.1 spreads 50 points over 255: 75 gives
// red 127 with full green, 25 gives full red with green 127.
uint32_t health_colour(int h) {
    if (h >= 100) return argb(255, 0, 255, 0);
    if (h >= 50) return argb(255, static_cast<int>((100 - h) * 5.1f), 255, 0);
    if (h > 0) return argb(255, 255, static_cast<int>(h * 5.1f), 0);
    return argb(255, 255, 0, 0);
}

// The words change at 80 and 40, not at the colour's 100 and 50, so 90 reads FINE while already
// tinted.
const char* health_word(int h) {
    if (h >= 80) return "FINE";
    if (h >= 40) return "CAUTION";
    if (h > 0) return "DANGER";
    return "DEAD";
}

// The glyphs are 32 wide and 32 apart, so they join into one strip. draw_glyph is given no
// texture, so the caller has to set the font atlas first. count must match the array's length,
// which the pointer does not carry.
static void glyph_row(float x, float y, const uint8_t* codes, int count) {
    for (int i = 0; i < count; ++i)
        draw_glyph(codes[i], x + 32.0f * i, y, 32, 32, argb(150, 255, 255, 255));
}

static void draw_panel_frame() {
    gfx_set_texture(TEX_FONT_ATLAS);
    const uint8_t r1[] = {0xB3, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB5};
    const uint8_t r2[] = {0xC3, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC5};
    const uint8_t r3[] = {0xB3, 0xB4, 0xB4, 0xB6, 0xB7, 0xB7, 0xB7, 0xB8, 0xB9};
    const uint8_t r4[] = {0xC3, 0xC4, 0xC4, 0xC6, 0xC7, 0xC7, 0xC7, 0xC8, 0xC9};
    const uint8_t r5[] = {0xB0, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB2};
    const uint8_t r6[] = {0xC0, 0xC1, 0xC1, 0xC1, 0xC1, 0xC1, 0xC1, 0xC2};
    const uint8_t r7[] = {0xD0, 0xD1, 0xD1, 0xD1, 0xD1, 0xD1, 0xD1, 0xD2};
    glyph_batch_begin();
    // The ammunition and STATE panel at the bottom left, the weapon's at the bottom right.
    glyph_row(from_left(15), from_bottom(375), r1, 8);
    glyph_row(from_left(15), from_bottom(407), r2, 8);
    glyph_row(from_left(15), from_bottom(425), r3, 9);
    glyph_row(from_left(15), from_bottom(457), r4, 9);
    glyph_row(from_right(385), from_bottom(382), r5, 8);
    glyph_row(from_right(385), from_bottom(414), r6, 8);
    glyph_row(from_right(385), from_bottom(446), r7, 8);
    glyph_batch_end();
}

// Looks for walls around the eye: four points 0.12 away, turned 25 degrees (0.436 radians) up,
// down, left and right of the view direction. Each one inside a block blacks out its part of the
// picture. The parts overlap around the centre, 230..250 and 305..335, so two opposite hits leave
// no gap.
static void draw_wall_blackout() {
    const Camera& c = drawn_camera();
    auto inside = [&](float a, float b) {
        return point_in_blocks(c.x + 0.12f * std::cos(a) * std::sin(b), c.y + 0.12f * std::sin(a),
                               c.z + 0.12f * std::cos(a) * std::cos(b)) == 1;
    };
    const float s = 0.43633223f;
    const float l = edge_left(), r = edge_right(), top = edge_top(), bottom = edge_bottom();
    if (inside(c.pitch + s, c.yaw)) fill_rect(l, top, r, 250, 0, 0, 0, 255);
    if (inside(c.pitch - s, c.yaw)) fill_rect(l, 230, r, bottom, 0, 0, 0, 255);
    if (inside(c.pitch, c.yaw - s)) fill_rect(l, top, 335, bottom, 0, 0, 0, 255);
    if (inside(c.pitch, c.yaw + s)) fill_rect(305, top, r, bottom, 0, 0, 0, 255);
}

// The scope's picture over the 4:3 middle (its round view stays round), black beside, above
// and below it.
static void draw_scope_overlay() {
    draw_textured_rect(0, 0, 640, 480, 255, TEX_SCOPE);
    if (picture_is_wide()) {
        fill_rect(edge_left(), 0, 0, 480, 0, 0, 0, 255);
        fill_rect(640, 0, edge_right(), 480, 0, 0, 0, 255);
    }
    if (picture_is_tall()) {
        fill_rect(edge_left(), edge_top(), edge_right(), 0, 0, 0, 0, 255);
        fill_rect(edge_left(), 480, edge_right(), edge_bottom(), 0, 0, 0, 255);
    }
}

static void draw_sights(const Human& p, const WeaponSpec& w) {
    const uint32_t black = argb(255, 0, 0, 0), red = argb(255, 255, 0, 0);
    // This kind has no sights when unscoped: the return also skips the crosshair styles below.
    if (w.scope == 2) {
        if (mission_state.scope_on) {
            draw_line(edge_left(), 240, edge_right(), 240, black);
            draw_line(320, edge_top(), 320, edge_bottom(), black);
            fill_rect(edge_left(), 239, edge_right(), 242, 0, 0, 0, 60);
            fill_rect(319, edge_top(), 322, edge_bottom(), 0, 0, 0, 60);
        }
        return;
    }
    // Four arms reach from 4 to 50 pixels from the centre at (320, 240), and faint fills thicken
    // them to 3 pixels. With the scope off, this kind falls through to the ordinary crosshair.
    if (w.scope == 1 && mission_state.scope_on) {
        draw_line(316, 240, 270, 240, black);
        draw_line(320, 236, 320, 190, black);
        draw_line(324, 240, 370, 240, black);
        draw_line(320, 244, 320, 290, black);
        fill_rect(270, 239, 370, 242, 0, 0, 0, 60);
        fill_rect(319, 190, 322, 290, 0, 0, 0, 60);
        return;
    }
    if (w.magazine <= 0) return;
    // g is the spread beyond the weapon's minimum, used directly as pixels. The side marks move
    // outwards by it, so a wider gap means less accurate fire.
    int g = p.move_spread - w.spread_min + p.spread;
    if (config.crosshair_style == 0) {
        gfx_set_texture(TEX_FONT_ATLAS);
        draw_glyph(0xBD, 305.0f - g, 225, 32, 32, argb(80, 255, 255, 255));
        draw_glyph(0xBE, 304.0f + g, 225, 32, 32, argb(80, 255, 255, 255));
        draw_line(317, 240, 306, 240, red);
        draw_line(320, 237, 320, 226, red);
        draw_line(323, 240, 334, 240, red);
        draw_line(320, 243, 320, 254, red);
    } else if (config.crosshair_style == 1) {
        draw_line(316, 244, 325, 244, red);
        draw_line(320, 240, 320, 244, argb(140, 255, 0, 0));
        // The side marks fade as they move out: g = 36 leaves alpha 3. From 37 on they are
        // skipped, because 255 - 259 = -4 would be masked to 252 and bring them back almost solid.
        if (7 * g < 255) {
            uint32_t c = argb(255 - 7 * g, 255, 0, 0);
            draw_line(316.0f - g, 236.0f - g / 2, 316.0f - g, 244.0f + g / 2, c);
            draw_line(324.0f + g, 236.0f - g / 2, 324.0f + g, 244.0f + g / 2, c);
        }
        draw_line(335, 255, 340, 260, argb(180, 255, 0, 0));
        draw_line(305, 255, 300, 260, argb(180, 255, 0, 0));
    }
}

// The panel's projection: 60 degrees on a 4:3 picture; on a wider one the same picture of
// the weapons, moved with the panel to the right edge (clip x = k x + (1 - k) w puts the
// 4:3 picture's right edge on the wide one's), on a taller one moved down with it to the
// bottom edge (clip y = k y - (1 - k) w).
static glm::mat4 panel_projection() {
    glm::mat4 p = matrix_perspective_fov_lh(1.0471973f, 1.3333334f, 0.1f, 10.0f);
    glm::mat4 to_corner = matrix_identity();
    if (picture_is_wide()) {
        // On a picture 960 wide, k = 640 / 960 = 2/3 and the shift is 1/3: x = 1 stays at 1 and x
        // = -1 lands on -1/3, which is pixel 320, the left edge of the last 640.
        const float k = 640.0f / (edge_right() - edge_left());
        to_corner[0][0] = k;
        to_corner[3][0] = 1.0f - k;
    } else if (picture_is_tall()) {
        // On a picture 600 high, k = 0.8 and the shift is -0.2: the bottom edge -1 stays in place
        // and the top edge 1 comes down to 0.6.
        const float k = 480.0f / (edge_bottom() - edge_top());
        to_corner[1][1] = k;
        to_corner[3][1] = k - 1.0f;
    } else {
        return p;
    }
    return matrix_multiply(p, to_corner);
}

// The two carried weapons turning in the status panel, drawn with a view of their own.
static void draw_panel_weapons(const Human& p) {
    // Depth left by the world is cleared so that it cannot hide the weapons, while the picture is
    // kept. The view sits at the origin looking along +z, so the mesh positions below are offsets
    // from the eye.
    gfx_clear(false, true, 0);
    gfx_set_view(matrix_look_at_lh(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}));
    gfx_set_projection(panel_projection());
    // slot & 1 confines the index to the two carried weapons, and 1 minus it gives the one not in
    // hand. Numbers outside 1..WEAPON_COUNT - 1 draw nothing.
    int other = p.weapon[1 - (p.slot & 1)];
    if (other > 0 && other < WEAPON_COUNT) {
        const WeaponSpec& o = WEAPON_SPECS[other];
        draw_mesh(1.5f, -1.3f, 2.5f, 0, 1.5707964f, 0, o.model_scale * 0.005f, o.texture, o.model);
        // Clearing depth again lets the weapon in hand cover the other wherever they overlap,
        // whichever is nearer.
        gfx_clear(false, true, 0);
    }
    int current = p.weapon[p.slot & 1];
    if (current > 0 && current < WEAPON_COUNT) {
        const WeaponSpec& c = WEAPON_SPECS[current];
        // Two degrees a frame make a full turn in 180 frames, so the remainder restarts at 0
        // without a jump. The other weapon stands still at a quarter turn, with half the scale
        // factor.
        float yaw = 2.0f * (run.frame_counter % 180) * DEG;
        draw_mesh(1.1f, -1.2f, 2.5f, 0, yaw, 0, c.model_scale * 0.01f, c.texture, c.model);
    }
}

static void draw_playing() {
    const float l = edge_left(), r = edge_right();
    if (shell.dark_mission) fill_picture(0, 0, 20, 60);
    // With an index outside the pool there is no player to read, so the sights, health and weapon
    // drawing are skipped and the message, fades and captions remain.
    const bool have_player = mission_state.player_index >= 0 && mission_state.player_index < MAX_HUMANS;
    if (have_player) {
        const Human& p = actor_pools.humans[mission_state.player_index];
        const WeaponSpec& w = weapon_spec_of(p.weapon[p.slot & 1]);
        // The scope picture goes below the HUD; drawn later it would cover the panels and text.
        // The wall blackout follows it, so a blocked view stays black in the scope too.
        if (mission_state.scope_on && mission_state.first_person) draw_scope_overlay();
        if (p.state != HUMAN_DEAD) draw_wall_blackout();
        uint32_t h = health_colour(p.hit_points);
        if (front.hud_mode == 0) {
            draw_panel_frame();
            char ammo[32];
            // The two escapes are glyph codes of the font atlas. A hex escape takes in every hex
            // digit after it, and here the % ends it.
            std::snprintf(ammo, sizeof ammo, "\xBB%d \xBA%d", p.rounds[p.slot & 1],
                          p.spare[p.slot & 1]);
            draw_text_left(ammo, TEX_FONT_ATLAS, from_left(23), from_bottom(385), 24, 24, WHITE);
            draw_text_left("STATE", TEX_FONT_ATLAS, from_left(23), from_bottom(435), 18, 24, h);
            draw_text_centered(health_word(p.hit_points), TEX_FONT_ATLAS, from_left(120),
                               from_left(270), from_bottom(435), 18, 24, h);
            draw_text_left(weapon_name_of(p.weapon[p.slot & 1]), TEX_FONT_ATLAS, from_right(394),
                           from_bottom(386), 16, 20, WHITE);
        } else if (front.hud_mode == 1) {
            // Keeps the health colour's RGB and replaces its alpha with 160, so the frame around
            // the picture is translucent.
            uint32_t edge = (h & 0x00FFFFFFu) | (160u << 24);
            const float top = edge_top(), bottom = edge_bottom() - 1;
            draw_line(l, top, r - 1, top, edge);
            draw_line(l, bottom, r - 1, bottom, edge);
            draw_line(l, top, l, bottom, edge);
            draw_line(r - 1, top, r - 1, bottom, edge);
            fill_rect(from_left(8), from_bottom(448), from_left(228), from_bottom(474), 10, 10, 10,
                      60);
            draw_text_left(weapon_name_of(p.weapon[p.slot & 1]), TEX_FONT_ATLAS, from_left(10),
                           from_bottom(450), 18, 22, WHITE);
        }
        const char* busy = p.state == HUMAN_RELOADING ? "RELOADING" : p.state == HUMAN_SWITCHING ? "CHANGING" : nullptr;
        if (busy) {
            // Centring between 0 and 646 instead of 640 shifts the shadow 3 pixels right, to match
            // its 3 pixels down.
            draw_text_centered(busy, TEX_FONT_ATLAS, 0, 646, 303, 32, 32, argb(120, 0, 0, 0));
            draw_text_centered(busy, TEX_FONT_ATLAS, 0, 640, 300, 32, 32, WHITE);
        }
        if (front.fps < 30) {
            char speed[48];
            // The factor is 100 / 34, so 20 frames a second read as 58%; the cast drops the
            // fraction.
            std::snprintf(speed, sizeof speed, "PROCESSING SPEED %d%%",
                          static_cast<int>(front.fps * 2.9411764f));
            draw_text_right(speed, TEX_FONT_ATLAS, from_right(635), from_top(5), 14, 18,
                            argb(200, 255, 0, 255));
        }
        if (mission_state.first_person) draw_sights(p, w);
        if (front.hud_mode == 0) draw_panel_weapons(p);
        draw_hud_extras(p);
        draw_mission_message();
        // world_step clears the hit once this frame is shown (clear_shown_damage_flash).
        // Under the pause screen the world stands on its frame: no flash held over it.
        if (damage_flash_due(p) && !pause_screen.open) draw_hit_flash();
    } else {
        draw_mission_message();
    }
    if (mission_state.play_fade < 255)
        fill_picture(0, 0, 0, static_cast<uint8_t>(255 - mission_state.play_fade));
    // With a result set, the low byte of the same counter is the strength of the black: 300 gives
    // 44 and 500 gives 244.
    if (mission_state.mission_result == MISSION_SUCCESS || mission_state.mission_result == MISSION_FAILURE)
        fill_picture(0, 0, 0, static_cast<uint8_t>(mission_state.play_fade % 256));
    draw_captions();
    draw_brightness(true);
}

// The pause screen over the frozen world (and the options screen when opened from it).
static void draw_pause() {
    // The options take the pause menu's place, while the world drawn by draw_playing stays behind
    // them.
    if (options_screen.open) {
        draw_options();
        return;
    }
    fill_picture(0, 0, 0, 130);
    draw_text_centered("PAUSED", TEX_FONT_ATLAS, 0, 643, 103, 30, 38, SHADOW);
    draw_text_centered("PAUSED", TEX_FONT_ATLAS, 0, 640, 100, 30, 38, WHITE);
    for (int item = 0; item < PAUSE_ITEMS; ++item) {
        // This is the box pause_input tests against, so what lights up is what a click chooses.
        // The label starts 8 down, which centres 18-high glyphs in the 34-high box.
        RowBox b = pause_item_box(item);
        bool hovered = pause_screen.hover == item;
        fill_rect(b.x, b.y, b.x + b.w, b.y + b.h, hovered ? 80 : 20, hovered ? 80 : 20,
                  hovered ? 160 : 40, 200);
        draw_text_centered(PAUSE_ITEM_LABELS[item], TEX_FONT_ATLAS, b.x, b.x + b.w, b.y + 8, 13,
                           18, hovered ? argb(255, 100, 255, 255) : WHITE);
    }
    const int mx = screen_ui.pointer_x, my = screen_ui.pointer_y;
    draw_line(edge_left(), my, edge_right(), my, argb(200, 255, 0, 0));
    draw_line(mx, edge_top(), mx, edge_bottom(), argb(200, 255, 0, 0));
}

void draw_screen_pass() {
    const PictureTarget& t = picture_target;
    // The layout sides come first: edge_left, from_right and the others used by the drawing below
    // depend on the picture's shape.
    set_wide_sides(t.layout_left, t.layout_right, t.layout_top, t.layout_bottom);
    switch (front.game_state) {
    case GAME_OPENING: draw_opening(); break;
    case GAME_MISSION_SELECT: draw_mission_select(); break;
    case GAME_BRIEFING: draw_briefing(); break;
    case GAME_PLAYING:
        draw_playing();
        if (pause_screen.open) draw_pause();
        break;
    case GAME_RESULT: draw_result(); break;
    default: break;
    }
}

// Chooses the 3-D scene behind the 2-D pass for the current state and hands draw_screen_pass over
// as a function to be called later; nothing is drawn here.
FrameView screen_frame_view() {
    SceneView scene = SceneView::None;  // Briefing, Result: no world
    switch (front.game_state) {
    case GAME_OPENING: scene = SceneView::Opening; break;
    case GAME_MISSION_SELECT: scene = SceneView::ListDemo; break;
    case GAME_PLAYING: scene = SceneView::Play; break;
    default: break;
    }
    return FrameView{scene, shell.sky_number, draw_screen_pass};
}

void draw_mission_message() {
    int m = point_file.current_message;
    if (m < 0 || m >= MISSION_MESSAGES) return;
    // The text is dim at both ends of the timer, below 4 and above 162, and at full strength
    // between them.
    bool dim = point_file.message_timer < 4 || point_file.message_timer > 162;
    draw_mission_message_text(point_file.mission_messages[m], dim);
}

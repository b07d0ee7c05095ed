#pragma once
// Where the mission list sits on the 640 x 480 picture. The menu's hit tests and the screen
// that draws it both read these numbers, so a row or a button is clicked where it is drawn.

constexpr int MENU_ROWS = 8;             // rows shown at once

// Row j of the list: its name drawn at (MENU_LIST_X, MENU_ROW_Y + MENU_ROW_STEP * j) in
// MENU_GLYPH_W x MENU_GLYPH_H glyphs; it takes the pointer strictly inside the box from there
// to the end of the name.
constexpr int MENU_LIST_X = 280;
constexpr int MENU_ROW_Y = 170;
constexpr int MENU_ROW_STEP = 30;
constexpr int MENU_GLYPH_W = 20;
constexpr int MENU_GLYPH_H = 25;

// The scroll bar: a column from MENU_BAR_X to the right edge, MENU_BAR_LENGTH high from
// MENU_BAR_Y; the buttons take the pointer left of it.
constexpr int MENU_BAR_X = 620;
constexpr int MENU_BAR_Y = 140;
constexpr int MENU_BAR_LENGTH = 300;

// The dark panel behind the list, reaching lower while the list button is shown.
constexpr int MENU_PANEL_TOP = 139;
constexpr int MENU_PANEL_BOTTOM = 441;
constexpr int MENU_PANEL_BOTTOM_WITH_LIST = 465;

// What the pointer is over on the mission list (MenuGlobals::hover): a row of the list (0 and
// up) or one of these.
enum MenuHover : int {
    MENU_HOVER_NOT_READ = -6,  // the list has just come up: the pointer is read next frame
    MENU_OPTIONS_ENTRY = -5,   // opens the options screen
    MENU_BUTTON_LIST = -4,     // switches between the built-in and add-on lists
    MENU_BUTTON_DOWN = -3,
    MENU_BUTTON_UP = -2,
    MENU_HOVER_NONE = -1,
};

// The buttons beside the list and the options entry below the title, by their hover id.
struct MenuButton {
    MenuHover id;
    int left, right;        // columns of pixels that take the pointer: left <= x < right
    int top, bottom;        // rows of pixels that take the pointer: top <= y < bottom
    float x, y;             // where its text (and its shadow) is drawn
    float glyph_w, glyph_h;
};
// The buttons take the pointer between the list's left edge and the scroll bar.
constexpr int MENU_BUTTON_LEFT = MENU_LIST_X + 1;
enum MenuButtonRow : int { MENU_ROW_UP, MENU_ROW_DOWN, MENU_ROW_LIST, MENU_ROW_OPTIONS,
                           MENU_BUTTON_COUNT };
constexpr MenuButton MENU_BUTTONS[MENU_BUTTON_COUNT] = {
    {MENU_BUTTON_UP, MENU_BUTTON_LEFT, MENU_BAR_X, 141, 165, 281, 141, 25, 25},
    {MENU_BUTTON_DOWN, MENU_BUTTON_LEFT, MENU_BAR_X, 411, 435, 281, 411, 25, 25},
    {MENU_BUTTON_LIST, MENU_BUTTON_LEFT, MENU_BAR_X, 440, 462, 281, 441, 17, 22},  // with add-ons
    {MENU_OPTIONS_ENTRY, 20, 140, 445, 467, 21, 446, 15, 20},
};
static_assert(MENU_BUTTONS[MENU_ROW_UP].id == MENU_BUTTON_UP &&
              MENU_BUTTONS[MENU_ROW_DOWN].id == MENU_BUTTON_DOWN &&
              MENU_BUTTONS[MENU_ROW_LIST].id == MENU_BUTTON_LIST &&
              MENU_BUTTONS[MENU_ROW_OPTIONS].id == MENU_OPTIONS_ENTRY);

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

// The three buttons, by the id mission_choice holds while the pointer is over one.
struct MenuButton {
    int id;
    int top, bottom;        // rows of pixels that take the pointer: top <= y < bottom
    float x, y;             // where its text (and its shadow) is drawn
    float glyph_w, glyph_h;
};
constexpr int MENU_BUTTON_UP = -2;
constexpr int MENU_BUTTON_DOWN = -3;
constexpr int MENU_BUTTON_LIST = -4;     // switches between the built-in and add-on lists
constexpr MenuButton MENU_BUTTONS[3] = {
    {MENU_BUTTON_UP, 141, 165, 281, 141, 25, 25},
    {MENU_BUTTON_DOWN, 411, 435, 281, 411, 25, 25},
    {MENU_BUTTON_LIST, 440, 462, 281, 441, 17, 22},  // only while there are add-ons
};

#pragma once
// The pause screen over the frozen world while playing: resume, restart, options, leave to
// the list. While it is open the world does not step (the frame loop leaves the world alone).
#include "screens/options_screen.h"
#include "screens/ui_command.h"

enum PauseItem : int { PAUSE_RESUME, PAUSE_RESTART, PAUSE_OPTIONS, PAUSE_LEAVE, PAUSE_ITEMS };
extern const char* const PAUSE_ITEM_LABELS[PAUSE_ITEMS];

struct PauseScreen {
    int open;
    int hover;             // item under the pointer, -1 none
    int pointer_to_place;  // opened: the next frame puts the pointer at its resting point
};
extern PauseScreen pause_screen;

// Where an item is drawn and clicked, in picture pixels.
RowBox pause_item_box(int item);
// Where the pointer comes back from the player's look when the screen opens: between the
// title and the first item, over none of them, so that a button held as the game pauses (the
// fire button) and let go on the screen chooses nothing. (The centre, where the look leaves
// it, is on RESTART.)
constexpr int PAUSE_POINTER_X = 320, PAUSE_POINTER_Y = 152;

void open_pause_screen();
// One frame of the screen: the item chosen (clicked; the pause key, Start, Escape or the
// controller's Back choose PAUSE_RESUME), or -1.
int pause_input(const UiCommand& ui);

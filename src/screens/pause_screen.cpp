/*
 * Lays out four stacked buttons and turns each frame's pointer and actions into a choice, with
 * pause or back winning over a click.
 */
#include "screens/pause_screen.h"

PauseScreen pause_screen;

const char* const PAUSE_ITEM_LABELS[PAUSE_ITEMS] = {"RESUME", "RESTART", "OPTIONS",
                                                    "LEAVE TO THE LIST"};

RowBox pause_item_box(int item) { return RowBox{200, 170 + 44 * item, 240, 34}; }

void open_pause_screen() {
    pause_screen.open = 1;
    pause_screen.hover = -1;
    pause_screen.pointer_to_place = 1;
}

int pause_input(const UiCommand& ui) {
    pause_screen.hover = -1;
    for (int item = 0; item < PAUSE_ITEMS; ++item)
        if (box_holds(pause_item_box(item), ui.pointer_x, ui.pointer_y)) pause_screen.hover = item;
    if (ui.actions & (UI_PAUSE | UI_BACK)) return PAUSE_RESUME;
    // The row index doubles as the PauseItem value, so labels and enum must keep one order.
    if ((ui.actions & UI_CLICK) && pause_screen.hover >= 0) return pause_screen.hover;
    return -1;
}

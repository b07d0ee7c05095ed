#include "screens/pause_screen.h"

PauseScreen pause_screen;

const char* const PAUSE_ITEM_LABELS[PAUSE_ITEMS] = {"RESUME", "RESTART", "OPTIONS",
                                                    "LEAVE TO THE LIST"};

PauseBox pause_item_box(int item) { return PauseBox{200, 170 + 44 * item, 240, 34}; }

void open_pause_screen() {
    pause_screen.open = 1;
    pause_screen.hover = -1;
}

int pause_input(const UiCommand& ui) {
    pause_screen.hover = -1;
    for (int item = 0; item < PAUSE_ITEMS; ++item) {
        PauseBox b = pause_item_box(item);
        if (ui.pointer_x >= b.x && ui.pointer_x < b.x + b.w && ui.pointer_y >= b.y &&
            ui.pointer_y < b.y + b.h)
            pause_screen.hover = item;
    }
    if (ui.actions & (UI_PAUSE | UI_BACK)) return PAUSE_RESUME;
    if ((ui.actions & UI_CLICK) && pause_screen.hover >= 0) return pause_screen.hover;
    return -1;
}

#include "app/state_dump.h"

#include "core/shell.h"
#include "screens/front.h"
#include "screens/menu.h"

using nlohmann::json;

namespace {

// Dumps made before the screen counters had names of their own held two fields whose meaning
// changed with the game state; they are still written, from the named fields, so that old and
// new dumps stay comparable.
int legacy_screen_timer() {
    switch (front.game_state) {
    case GAME_OPENING: return front.opening_frame;
    case GAME_MISSION_SELECT: return front.list_top_row;
    case GAME_BRIEFING: return front.briefing_pictures == 2 ? 1 : 0;
    default: return mission_state.play_fade;
    }
}
int legacy_menu_fade() {
    return front.game_state == GAME_OPENING || front.game_state == GAME_MISSION_SELECT ? front.list_fade
                                                                             : front.list_top_row;
}

}  // namespace

int legacy_mission_choice() {
    if (front.game_state == GAME_MISSION_SELECT && menu.hover != MENU_HOVER_NOT_READ) return menu.hover;
    return front.mission_choice >= 0 ? front.mission_choice : front.demo_mission;
}

json state_dump_json(int frame) {
    json j = world_dump_json(frame);
    json& shell_state = j["shell"];
    shell_state["game_state"] = front.game_state;
    shell_state["screen_timer"] = legacy_screen_timer();
    shell_state["menu_fade"] = legacy_menu_fade();
    shell_state["demo_focus_human"] = front.demo_focus_human;
    shell_state["mission_choice"] = legacy_mission_choice();
    shell_state["hud_mode"] = front.hud_mode;
    j["menu"] = {menu.addon_mode, menu.other_top_row, menu.thumb_length, menu.thumb_top,
                 menu.drag_state, menu.drag_y};
    return j;
}

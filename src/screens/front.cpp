#include "screens/front.h"

FrontGlobals front;

void front_reset() { front = FrontGlobals{}; }

WorldMode world_mode_of(int game_state) {
    switch (game_state) {
    case Opening: return WORLD_OPENING;
    case MissionSelect: return WORLD_MENU_DEMO;
    case Playing: return WORLD_PLAY;
    default: return WORLD_STILL;  // Briefing, Result
    }
}

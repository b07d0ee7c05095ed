/*
 * Holds the one front-end state object, resets it, and maps each screen to the world's mode.
 */
#include "screens/front.h"

FrontGlobals front;

void front_reset() { front = FrontGlobals{}; }

WorldMode world_mode_of(GameState game_state) {
    switch (game_state) {
    case GAME_OPENING: return WORLD_OPENING;
    case GAME_MISSION_SELECT: return WORLD_MENU_DEMO;
    case GAME_PLAYING: return WORLD_PLAY;
    default: return WORLD_STILL;  // Briefing, Result
    }
}

#pragma once
// The front end's state: which screen is up and its counters, the menu's choice, the HUD
// layout, and the frame loop's running flag, pacing and frame rate. The application drives it
// (app/game.cpp), the screens read and set it, and the world never sees it: the world is told
// the step mode and what else a step needs (mission/world.h). Wiped by front_reset(), as in a
// newly started program; a mission start keeps it.
#include <cstdint>

#include "mission/mission_files.h"
#include "mission/world.h"

// Which screen is up; the dumps and reports write its number.
enum GameState : int {
    GAME_OPENING = 0,
    GAME_MISSION_SELECT = 1,
    GAME_BRIEFING = 2,
    GAME_PLAYING = 3,
    GAME_RESULT = 4,
};

struct FrontGlobals {
    GameState game_state;
    int opening_frame;     // Opening: frames since the opening began
    int list_top_row;      // first row of the mission list shown; kept while away from the list
    int list_fade;         // MissionSelect: the list's fade-in, 0..255 (0 on every return)
    int briefing_pictures; // Briefing: 1 or 2 pictures beside the text (0 before one is read)
    int demo_focus_human;  // behind the list: the human the camera follows
    int demo_mission;      // built-in mission the computer plays behind the opening and the list
    int mission_choice;    // the row of the list shown chosen for play; -1 while none is
    MissionFiles mission_files;  // the chosen mission's files, built when it was chosen
    int hud_mode;
    int running;           // 0 ends the frame loop after this frame
    int pace_credit;       // milliseconds the pacing owes (see pace_frame)
    uint32_t last_frame_time;
    int fps, fps_frames;
    uint32_t fps_window_start;
};
extern FrontGlobals front;

void front_reset();
// What the world shows in a game state: the mode of its step and of its picture.
WorldMode world_mode_of(GameState game_state);

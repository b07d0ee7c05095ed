#pragma once
// Global state of the game shell: the game state, the frame counters, the camera and the
// mission flags. Everything the frame loop owns and other subsystems read.
#include <cstdint>

enum GameState : int {
    Opening = 0,
    MissionSelect = 1,
    Briefing = 2,
    Playing = 3,
    Result = 4,
};

struct Camera {
    float x, y, z;
    float yaw, pitch, roll;
};

struct ShellGlobals {
    int game_state;
    int opening_frame;     // Opening: frames since the opening began
    int list_top_row;      // first row of the mission list shown; kept while away from the list
    int list_fade;         // MissionSelect: the list's fade-in, 0..255 (0 on every return)
    int briefing_pictures; // Briefing: 1 or 2 pictures beside the text (0 before one is read)
    int play_fade;         // Playing and Result: fade-in to 255, then on to 510 once decided
    int frame_counter;
    int running;
    int player_index = -1; // -1 while no human is the player
    int demo_focus_human;
    int demo_mission;      // built-in mission the computer plays behind the opening and the list
    int mission_choice;    // the row of the list shown chosen for play; -1 while none is
    int mission_result;    // 0 running, 1 success, 2 failure
    int mission_frames;
    int sky_number;
    int hud_mode;
    int extra_collision;   // mission flags set by the briefing
    int dark_mission;
    int pace_credit;
    uint32_t last_frame_time;
    int fps, fps_frames;
    uint32_t fps_window_start;
    Camera camera;
};
extern ShellGlobals shell;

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
    int screen_timer;      // meaning depends on game_state (see the frame loop)
    int menu_fade;
    int frame_counter;
    int running;
    int player_index = -1; // -1 while no human is the player
    int demo_focus_human;
    int mission_choice;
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

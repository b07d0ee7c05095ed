#pragma once
// Global state of the game shell: the game state, the frame counters, the key-state arrays,
// the camera and the mission flags. Everything the frame loop owns and other subsystems read.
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
    uint8_t keys_now[256];     // bit 7 set = key down; mouse buttons are codes 1 and 2
    uint8_t keys_before[256];
    int pace_credit;
    uint32_t last_frame_time;
    int fps, fps_frames;
    uint32_t fps_window_start;
    Camera camera;
};
extern ShellGlobals shell;

inline bool key_down(int vk) { return (shell.keys_now[vk & 255] & 0x80) != 0; }
inline bool key_pressed(int vk) {
    return (shell.keys_now[vk & 255] & 0x80) && !(shell.keys_before[vk & 255] & 0x80);
}
inline bool key_released(int vk) {
    return !(shell.keys_now[vk & 255] & 0x80) && (shell.keys_before[vk & 255] & 0x80);
}

#pragma once
// The world's state outside the pools, in three structs by how long it lives:
//   run            the whole run of the program (the frame counter);
//   shell          across missions (the settings the briefing chose for the mission it starts);
//   mission_state  one mission (the player's human, the result, the timers, the camera, the
//                  view mode, the statistics).
// world_reset (mission/world.h) wipes each of them whole at the moment its comment names.
// The front end's state (the game state, the screens, the menu, pacing, frame rate, running)
// is not the world's: it lives in screens/front.h.
#include <cstdint>

struct Camera {
    float x, y, z;
    float yaw, pitch, roll;
};

struct MissionStats {
    int16_t rounds_fired;
    int16_t rounds_on_target;
    int32_t pellet_hits;
    int16_t headshots;
    int32_t pellet_headshots;
    int16_t kills;
};

// The whole run: wiped only by world_reset(WORLD_RUN), as in a newly started program.
struct RunGlobals {
    int frame_counter;     // frames since the start; frame skip and blinking read it
};
extern RunGlobals run;

// Across missions: kept by a mission start; wiped by world_reset(WORLD_RUN). The settings of
// the mission about to start, chosen by the briefing (or the menu's demo start) before the
// mission start and read while it runs.
struct ShellGlobals {
    int sky_number;
    int extra_collision;
    int dark_mission;
};
extern ShellGlobals shell;

// One mission: wiped by world_reset(WORLD_MISSION) at every mission start (the opening's and
// the list's demo missions too), which starts first_person at 1 and look_scale from the
// configuration and keeps player_index: the points of the new mission set it when they place
// the player, and a mission without a player point keeps the previous one.
// How a mission stands; the dumps and reports write its number.
enum MissionResult : int {
    MISSION_RUNNING = 0,
    MISSION_SUCCESS = 1,
    MISSION_FAILURE = 2,
};

struct MissionGlobals {
    int player_index = -1; // -1 while no human is the player
    MissionResult mission_result;
    int mission_frames;    // frames played while the result is open
    int play_fade;         // Playing and Result: fade-in to 255, then on to 510 once decided
    Camera camera;
    int first_person = 1;
    int scope_on;
    float look_scale;      // degrees of turn per mouse count
    MissionStats stats;
    int event_timer[3];    // frames waited by each event chain
};
extern MissionGlobals mission_state;

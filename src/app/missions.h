#pragma once
// The built-in mission table.

struct MissionEntry {
    const char* directory;   // map folder with a trailing slash
    const char* point_stem;
    char extra_collision_flag;
    char dark_flag;
    const char* short_name;
    const char* long_name;
};

constexpr int MISSION_COUNT = 65;
constexpr int STANDARD_MISSIONS = 58;
extern const MissionEntry MISSIONS[MISSION_COUNT];

// Starts a mission from the mission list. mode -1: built-in mission demo_mission as a
// computer-played demo; mode 0: the chosen mission, mission_choice (the add-on when the add-on
// list is shown), for play. Returns 0, or the StartFailure bits of the files that could not be opened.
int start_mission(int mode);

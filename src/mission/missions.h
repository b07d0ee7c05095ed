#pragma once
// The built-in mission table: the list's 58 missions, then the demos the computer plays
// behind the opening and the list.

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

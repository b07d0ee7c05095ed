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

// The rows past the list: the six demos the computer plays behind the list (one drawn at
// random on every return to it, LAST_LIST_DEMO_ROW - rand() % LIST_DEMO_ROWS) and the opening.
constexpr int LIST_DEMO_ROWS = 6;
constexpr int LAST_LIST_DEMO_ROW = 63;
constexpr int OPENING_MISSION = 64;
static_assert(LAST_LIST_DEMO_ROW - LIST_DEMO_ROWS + 1 == STANDARD_MISSIONS &&
              OPENING_MISSION == MISSION_COUNT - 1);

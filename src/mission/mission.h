#pragma once
// Mission start-up (loading a mission's files and filling the pools) and the mission's
// rules and event chains.
#include <cstdint>

#include "actors/human.h"

struct MissionGlobals {
    int8_t skin_texture_slot[SKIN_COUNT];  // -1 = not loaded, else texture slot 20..29
    int event_timer[3];
    int current_message;                   // -1 = none
    int message_timer;
};
extern MissionGlobals msn;

// Files start_mission could not open; the mission starts all the same, without them.
enum StartFailure { START_NO_BLOCK_MAP = 1, START_NO_POINTS = 2 };

// The files of the mission to start: a block map and a point file, each a directory joined
// to its name without a separator. A null name loads nothing.
struct MissionFiles {
    const char* map_directory;
    const char* map_name;
    const char* points_directory;
    const char* points_name;
};
// Resets the world for a mission, loads its files, its sky, the humans and things its points
// place and their skins. Returns 0, or the StartFailure bits of the files that could not be
// opened.
int start_mission_files(const MissionFiles& files);

// reset != 0: clear the chain timers; reset == 0: one check of the rules and chains.
void update_mission_events(int reset);
void tick_mission_message();

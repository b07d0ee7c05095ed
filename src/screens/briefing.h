#pragma once
// Choosing a mission: the briefing file or the add-on mission file.
#include "mission/addon_file.h"

struct BriefingGlobals {
    char briefing_text[800];
    char addon_title[128];
    char addon_map_path[128];
    char addon_point_path[128];
};
extern BriefingGlobals brief;

// Chooses a row of the list shown (front.mission_choice) and reads its briefing.
void select_mission(int row);
// Chooses the add-on mission file at path (inside the game folder) as if it were a row of the
// add-on list: its briefing is shown, and a click starts it.
void select_addon_file(const char* path);
void load_addon_article(const char* path);

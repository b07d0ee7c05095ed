#pragma once
// Choosing a mission: the briefing file or the add-on mission file.

struct BriefingGlobals {
    char briefing_text[800];
    char addon_title[128];
    char addon_map_path[128];
    char addon_point_path[128];
};
extern BriefingGlobals brief;

void select_mission(int row);
void load_addon_article(const char* path);

#pragma once
// Choosing a mission: the briefing file or the add-on mission file.

struct BriefingGlobals {
    char briefing_text[800];
    char addon_title[128];
    char addon_map_path[128];
    char addon_point_path[128];
};
extern BriefingGlobals brief;

// The lines of an add-on mission file as read, before anything is applied. lines_read counts
// the lines the file held up to line 9; the briefing text (line 10 on) is kept whole.
struct AddonMission {
    int lines_read;
    char name[32];
    char title[128];
    char map_path[128];
    char point_path[128];
    int sky_number;
    int flags;          // bit 0 extra collision, bit 1 dark mission
    char article[128];  // "!" = none
    char image_1[128];
    char image_2[128];  // "!" = none
    char text[800];
};

// Reads an add-on mission file; returns false when it cannot be opened.
bool read_addon_mission_file(const char* path, AddonMission* out);

// Chooses a row of the list shown (front.mission_choice) and reads its briefing.
void select_mission(int row);
// Chooses the add-on mission file at path (inside the game folder) as if it were a row of the
// add-on list: its briefing is shown, and a click starts it.
void select_addon_file(const char* path);
void load_addon_article(const char* path);

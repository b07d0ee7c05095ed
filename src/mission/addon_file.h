#pragma once
// An add-on mission file (.mif) as read, before anything is applied: the game's briefing
// applies it, the tools print and check it.
#include <cstdio>

// The lines of an add-on mission file as read. lines_read counts the lines the file held up
// to line 9; the briefing text (line 10 on) is kept whole.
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
// The same from an open stream, from where it stands.
void read_addon_mission_lines(FILE* f, AddonMission* m);
// Reads one line of an add-on file the way a text-mode read does (at most 127 characters,
// CR LF and LF line ends both removed). Returns false at the end of the file.
bool read_addon_line(FILE* f, char* out, int size);

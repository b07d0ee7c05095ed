#pragma once
// Where a mission's files are: built once, from a row of the mission table or from what an
// add-on's mission file named, and handed to the briefing and the mission start alike.

// Where the files come from; a start from MissionSource::None loads no map and no points.
enum class MissionSource { None, Row, Addon };

// The files of one mission and the settings its row fixes. Each file is a directory (with its
// trailing separator, or empty for the game folder) joined to a name. The point file holds the mission's messages beside its points; the sky comes from
// the briefing file (a built-in row) or the add-on's mission file, and an add-on's flags and
// article from its mission file, so the briefing reads them from `briefing`.
struct MissionFiles {
    char map_directory[128];
    char map_name[128];
    char points_directory[128];
    char points_name[128];
    char briefing[160];   // the built-in briefing text, or the add-on's mission file
    MissionSource source;
    int extra_collision;  // a row's extra collision flag (0 or 1); an add-on's is in its file
    int dark_mission;     // a row's dark mission flag (0 or 1)
};

// The files of a row of the mission table (the list, the list's demos, the opening); a row
// outside the table names no files. With addon_file set, the add-on whose mission file (a path
// inside the game folder) named map_path and point_path instead: each is split at its last
// backslash, and a path without one is a file in the game folder.
MissionFiles mission_files(int row, const char* addon_file = nullptr,
                           const char* map_path = nullptr, const char* point_path = nullptr);

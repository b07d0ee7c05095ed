#pragma once
// The checks validate makes beyond "does it load": each adds one line per fault found.
#include <string>
#include <vector>

#include "screens/briefing.h"

using Problems = std::vector<std::string>;

// The add-on file's place in the game's list: a path the 63-character field would cut is left
// out of the list.
void check_list_entry(const std::string& mif_path, Problems* problems);
// Lines of a file the game reads 126 characters at a time: a longer one among the first
// `stored` lines is split and every later value moves down by a line.
bool check_line_lengths(const char* what, const char* path, int stored, Problems* problems);
// The loaded block map: corners that are not finite numbers, and blocks collapsed flat.
void check_block_geometry(const std::string& map_path, Problems* problems);
// The add-on article's values (stored by the game in signed bytes) and its sound, loaded through
// the game's own sound loader on a silent audio driver.
void check_article_file(const char* path, Problems* problems);
// The message file beside the point file: lines the game would split (over 72 characters) and
// messages past the 16 it keeps.
void check_message_file(const std::string& point_path, Problems* problems, Problems* warnings);
// Starts the mission the way the game does and plays a few frames: a mission without a player,
// or one decided before the player can act, is reported.
void check_mission_start(const AddonMission& m, Problems* problems);

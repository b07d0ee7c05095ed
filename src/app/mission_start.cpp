#include "app/mission_start.h"

#include <cstdio>
#include <cstring>

#include "core/shell.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "platform/pointer.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

// Splits an add-on path at its last backslash into a directory (with the backslash) and a
// file name. A path without a backslash is a file in the game folder: empty directory.
void split_addon_path(const char* path, char* directory, size_t dir_size, const char** name) {
    const char* cut = std::strrchr(path, '\\');
    if (!cut) {
        directory[0] = '\0';
        *name = path;
        return;
    }
    size_t len = static_cast<size_t>(cut - path) + 1;  // keep the backslash
    if (len >= dir_size) len = dir_size - 1;
    std::memcpy(directory, path, len);
    directory[len] = '\0';
    *name = cut + 1;
}

}  // namespace

int start_mission(int mode) {
    pointer_set(320, 240);
    MissionFiles files{};
    char map_directory[128], points_directory[128], points_name[64];
    if (mode != START_DEMO && menu.addon_mode) {
        split_addon_path(brief.addon_map_path, map_directory, sizeof map_directory,
                         &files.map_name);
        split_addon_path(brief.addon_point_path, points_directory, sizeof points_directory,
                         &files.points_name);
        files.map_directory = map_directory;
        files.points_directory = points_directory;
    } else if (int row = mode == START_DEMO ? front.demo_mission : front.mission_choice;
               row >= 0 && row < MISSION_COUNT) {
        const MissionEntry& m = MISSIONS[row];
        std::snprintf(points_name, sizeof points_name, "%s.pd1", m.point_stem);
        files = {m.directory, "temp.bd1", m.directory, points_name};
    }
    int failed = start_mission_files(files);
    front.game_state = GAME_PLAYING;
    return failed;
}

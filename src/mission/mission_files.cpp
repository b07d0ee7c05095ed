/*
 * Builds a MissionFiles value from an add-on's paths or from a row of MISSIONS; a given add-on
 * file wins and the row is then ignored. Texts too long for their buffers are cut, not refused.
 */
#include "mission/mission_files.h"

#include <cstdio>
#include <cstring>

#include "mission/missions.h"

namespace {

// Splits a path at its last backslash into a directory (with the backslash) and a file name.
void split_addon_path(const char* path, char* directory, size_t dir_size, char* name,
                      size_t name_size) {
    const char* cut = std::strrchr(path, '\\');
    size_t len = cut ? static_cast<size_t>(cut - path) + 1 : 0;  // keep the backslash
    if (len >= dir_size) len = dir_size - 1;
    std::memcpy(directory, path, len);
    directory[len] = '\0';
    std::snprintf(name, name_size, "%s", cut ? cut + 1 : path);
}

}  // namespace

MissionFiles mission_files(int row, const char* addon_file, const char* map_path,
                           const char* point_path) {
    // Zeroing makes the source None and every path empty, which is what a row outside the table
    // returns.
    MissionFiles f{};
    if (addon_file) {
        f.source = MissionSource::Addon;
        std::snprintf(f.briefing, sizeof f.briefing, "%s", addon_file);
        split_addon_path(map_path, f.map_directory, sizeof f.map_directory, f.map_name,
                         sizeof f.map_name);
        split_addon_path(point_path, f.points_directory, sizeof f.points_directory,
                         f.points_name, sizeof f.points_name);
        return f;
    }
    if (row < 0 || row >= MISSION_COUNT) return f;
    const MissionEntry& m = MISSIONS[row];
    f.source = MissionSource::Row;
    std::snprintf(f.map_directory, sizeof f.map_directory, "%s", m.directory);
    std::snprintf(f.map_name, sizeof f.map_name, "temp.bd1");
    std::snprintf(f.points_directory, sizeof f.points_directory, "%s", m.directory);
    // Points and briefing share a stem: row 0 gives tr.pd1 and ./data/map0/tr.txt.
    std::snprintf(f.points_name, sizeof f.points_name, "%s.pd1", m.point_stem);
    std::snprintf(f.briefing, sizeof f.briefing, "%s%s.txt", m.directory, m.point_stem);
    // Any character but '0' turns this on, while dark_mission needs exactly '1'.
    f.extra_collision = m.extra_collision_flag != '0' ? 1 : 0;
    f.dark_mission = m.dark_flag == '1' ? 1 : 0;
    return f;
}

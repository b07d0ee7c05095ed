// validate's checks of what the game makes of an add-on's files.
#include "addon_checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game.h"
#include "app/mission_start.h"
#include "audio/sound.h"
#include "core/config.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

// A 127-byte read has to hold the newline as well, so 126 characters are the longest line that
// arrives whole; a line of 127 is already split.
constexpr size_t STORED_LINE = 126;  // the add-on readers take 127 bytes, line end included

// The file's lines with their line ends ("\r\n" or "\n") removed, at most max_lines.
std::vector<std::string> file_lines(const char* path, size_t max_lines) {
    // A file that cannot be opened gives the same empty list as an empty file, so callers cannot
    // tell the two apart.
    std::vector<std::string> lines;
    std::vector<uint8_t> bytes;
    FILE* f = read_game_file_stream(path, MAX_TEXT_FILE_BYTES, &bytes);
    if (!f) return lines;
    std::string line;
    int c;
    bool open_line = false;
    // The count is tested before the read, so nothing past the last wanted line is consumed.
    while (lines.size() < max_lines && (c = std::fgetc(f)) != EOF) {
        open_line = true;
        if (c == '\n') {
            // Just one '\r' directly before the '\n' goes; a carriage return anywhere else stays
            // and counts towards the line's length.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
            open_line = false;
        } else {
            line += char(c);
        }
    }
    // Keeps a last line that has no newline: "a\nb" gives two lines, while "a\n" gives one and no
    // empty line after it.
    if (open_line && lines.size() < max_lines) lines.push_back(line);
    std::fclose(f);
    return lines;
}

std::string quoted_number(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

void check_list_entry(const std::string& mif_path, Problems* problems) {
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so the whole string
    // is taken as the name.
    std::string name = mif_path.substr(mif_path.find_last_of("/\\") + 1);
    // One byte of the array is kept for the terminating zero. The 8 taken off in the message is
    // the length of the ".\addon\" prefix.
    const size_t field = sizeof menu.addon_paths[0] - 1;
    std::string listed = ".\\addon\\" + name;
    if (listed.size() > field)
        problems->push_back("the file name is too long: " + name + " is " + std::to_string(name.size()) +
                            " characters long: the list holds paths of " + std::to_string(field) +
                            " characters (" + std::to_string(field - 8) +
                            " for the name), so the game leaves the add-on out");
}

// Looks at the first stored lines and no further, so a long line after them is not reported.
// Returns true if at least one line is split; the assignment inside the condition below is
// intended and records that.
bool check_line_lengths(const char* what, const char* path, int stored, Problems* problems) {
    std::vector<std::string> lines = file_lines(path, (size_t)stored);
    bool split = false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > STORED_LINE && (split = true))
            problems->push_back(std::string(what) + " " + path + ": line " + std::to_string(i + 1) +
                                " has " + std::to_string(lines[i].size()) + " characters; the game reads " +
                                std::to_string(STORED_LINE) +
                                " and takes the rest for the next line, so every later value moves");
    return split;
}

// Works on loaded_map, so the map has to be loaded before the call; map_path serves the messages
// alone.
void check_block_geometry(const std::string& map_path, Problems* problems) {
    for (int i = 0; i < loaded_map.block_count; ++i) {
        const Block& b = loaded_map.blocks[i];
        bool finite = true;
        // Starting from the infinities lets the first corner set both bounds. fmin and fmax pass
        // over a NaN, which is why finiteness is tracked separately.
        float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < 8; ++k) {
            const float c[3] = {b.corner_x[k], b.corner_y[k], b.corner_z[k]};
            for (int a = 0; a < 3; ++a) {
                if (!std::isfinite(c[a])) finite = false;
                lo[a] = std::fmin(lo[a], c[a]);
                hi[a] = std::fmax(hi[a], c[a]);
            }
        }
        char msg[200];
        if (!finite) {
            std::snprintf(msg, sizeof msg, "block map %s: block %d has a corner that is not a finite number",
                          map_path.c_str(), i);
            problems->push_back(msg);
            // The extents of such a block mean nothing, so it gets this one message and skips the
            // collapse test.
            continue;
        }
        // Flat along an axis, or every face without a normal: nothing the collision can hold.
        int faces = 0;
        for (int f = 0; f < 6; ++f) {
            // Normals lie six to a block: face 3 of block 2 is entry 15.
            const Vec3& n = loaded_map.face_normal[i * 6 + f];
            if (n.x != 0 || n.y != 0 || n.z != 0) ++faces;
        }
        // Names the first flat axis in the order x, y, z, even when the block is flat along
        // several.
        const char* axis = hi[0] - lo[0] <= 0 ? "x" : hi[1] - lo[1] <= 0 ? "y" : hi[2] - lo[2] <= 0 ? "z" : nullptr;
        // Four faces with a normal are enough to pass; with three the block is reported even if it
        // has extent along every axis.
        if (axis || faces < 4) {
            std::snprintf(msg, sizeof msg, "block map %s: block %d is collapsed (%s%s)", map_path.c_str(), i,
                          axis ? "no extent along " : "only faces without area",
                          axis ? axis : "");
            problems->push_back(msg);
        }
    }
}

void check_article_file(const char* path, Problems* problems) {
    // The result is not needed: the values are checked even when a line is split.
    check_line_lengths("article file", path, 6, problems);
    std::vector<std::string> lines = file_lines(path, 6);
    // Lines 3, 4 and 6 go into signed bytes of the article type.
    struct Value {
        size_t line;
        const char* name;
        int lo, hi;
    };
    // Hit points start at 1, so 0 is reported there but accepted for the other two.
    const Value values[] = {{3, "size", -128, 127}, {4, "hit points", 1, 127}, {6, "upward speed", -128, 127}};
    for (const Value& v : values) {
        if (lines.size() < v.line) continue;
        // Text that is not a number reads as 0, so "abc" passes as a size but is reported as hit
        // points. A size of 200 is out of range, and the message shows the -56 left after the cast
        // to a signed byte.
        long n = std::atol(lines[v.line - 1].c_str());
        if (n < v.lo || n > v.hi) {
            char msg[240];
            std::snprintf(msg, sizeof msg,
                          "article file %s: %s %s on line %zu is outside %d..%d; the game stores %d",
                          path, v.name, quoted_number(lines[v.line - 1]).c_str(), v.line, v.lo, v.hi,
                          (int)(int8_t)std::atoi(lines[v.line - 1].c_str()));
            problems->push_back(msg);
        }
    }
    // A missing or empty fifth line means there is no sound to check.
    if (lines.size() < 5 || lines[4].empty()) return;
    const std::string& sound = lines[4];
    if (!is_regular_game_file(sound.c_str())) {
        problems->push_back("article sound " + sound + " is missing");
        return;
    }
    // The game's own loader on SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    use_null_sound(0);
    if (!sound_init()) return;  // no audio at all here: nothing to say about the file
    // Success shows in the slot's chunk, which has to be read before sound_end.
    sound_load(sound.c_str(), ADDON_SOUND_SLOT);
    if (!sound_state.chunks[ADDON_SOUND_SLOT])
        problems->push_back("article sound " + sound + " does not load (a RIFF WAVE file of at most " +
                            std::to_string(MAX_SOUND_FILE_BYTES >> 20) + " MB and " +
                            std::to_string(MAX_SOUND_CONVERTED_BYTES >> 20) + " MB once converted)");
    sound_end();
    use_null_sound(1);
}

void check_message_file(const std::string& point_path, Problems* problems, Problems* warnings) {
    if (point_path.size() < 3) return;
    // Swaps the last three characters, so "town.abc" looks for "town.msg". A missing message file
    // yields no lines and so no reports.
    std::string msg_path = point_path.substr(0, point_path.size() - 3) + "msg";
    std::vector<std::string> lines = file_lines(msg_path.c_str(), 1000);
    const size_t width = MESSAGE_SIZE - 1;
    size_t entries = 0;
    // entries is the index at which the current line's first message lands; a long line starting
    // past the last kept message is not a problem.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > width && entries < MISSION_MESSAGES)
            problems->push_back("message file " + msg_path + ": line " + std::to_string(i + 1) + " has " +
                                std::to_string(lines[i].size()) + " characters; the game splits it at " +
                                std::to_string(width) + " and every later message moves");
        // Rounds up to whole pieces: with a width of 10, 25 characters take (25 + 9) / 10 = 3
        // entries. An empty line still takes one.
        entries += lines[i].empty() ? 1 : (lines[i].size() + width - 1) / width;
    }
    if (entries > (size_t)MISSION_MESSAGES)
        warnings->push_back("message file " + msg_path + " holds " + std::to_string(entries) +
                            " messages; the game keeps the first " + std::to_string(MISSION_MESSAGES));
}

void check_mission_start(const AddonMission& m, Problems* problems) {
    // The copy takes the size of the destination, so the arrays in AddonMission must be at least
    // that large. mission_files below reads these copies, so they come first.
    std::memcpy(brief.addon_map_path, m.map_path, sizeof brief.addon_map_path);
    std::memcpy(brief.addon_point_path, m.point_path, sizeof brief.addon_point_path);
    menu.addon_mode = 1;
    use_null_sound(1);
    front.running = 1;
    front.mission_choice = 0;
    front.mission_files = mission_files(-1, "", brief.addon_map_path, brief.addon_point_path);
    // Cleared so that an index left from an earlier mission cannot pass for a spawned player.
    mission_state.player_index = -1;
    start_mission(START_CHOSEN);
    if (!front.running) return;  // a missing map or point file, already reported
    bool reported = false;  // the point check already names a missing player point
    // rfind from position 0 is a prefix test. It depends on the exact wording of the point check's
    // message and on that check having filled problems earlier; otherwise the same fault is listed
    // twice.
    for (const std::string& p : *problems)
        if (p.rfind("no human spawn point numbered 0", 0) == 0) reported = true;
    if (mission_state.player_index < 0) {
        if (reported) return;
        problems->push_back("the mission starts without a player (no human spawned from a point numbered 0)");
        return;
    }
    // Stops at the first frame with a result, so a mission gets at most one such message.
    for (int f = 1; f <= 3; ++f) {
        game_state_frame();
        if (mission_state.mission_result != MISSION_RUNNING) {
            problems->push_back(std::string("the mission is decided at frame ") + std::to_string(f) +
                                (mission_state.mission_result == MISSION_SUCCESS ? " (success)" : " (failure)") +
                                " before the player can act");
            return;
        }
    }
}

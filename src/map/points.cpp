#include "map/points.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/file_read.h"
#include "core/path_resolve.h"

PointGlobals point_file;

// Kinds whose param1 and param2 are links to point numbers, and kinds whose param2 only is.
static bool links_both(int kind) {
    switch (kind) {
    case 1: case 6: case 8: case 12: case 13: case 14: case 15: case 16: case 19: return true;
    default: return false;
    }
}
static bool links_second(int kind) {
    switch (kind) {
    case 3: case 10: case 11: case 17: case 18: return true;
    default: return false;
    }
}

// Index of the first point whose number is `number`, or the number itself when none has it.
static int16_t resolve_number(int16_t number) {
    for (int i = 0; i < point_file.point_count; i++)
        if (point_file.points[i].number == number) return (int16_t)i;
    return number;
}

int load_point_file(const char* directory, const char* name) {
    char joined[512];
    int n = std::snprintf(joined, sizeof joined, "%s%s", directory ? directory : "",
                          name ? name : "");
    std::vector<uint8_t> bytes;
    if (n < 0 || n >= (int)sizeof joined ||
        read_game_file(joined, MAX_TEXT_FILE_BYTES, &bytes) != FileRead::Ok) {
        report_missing_game_file(joined);  // one line naming it; the caller tells the player
        return 0;
    }

    int16_t count16 = 0;
    int count = 0;
    if (bytes.size() >= sizeof count16) {
        std::memcpy(&count16, bytes.data(), sizeof count16);
        count = count16;
    }
    if (count > MAX_POINTS) count = MAX_POINTS;
    if (count < 0) count = 0;  // not a valid file: no points
    PointRecord records[MAX_POINTS];
    // Only records read whole count.
    size_t left = bytes.size() >= sizeof count16 ? bytes.size() - sizeof count16 : 0;
    if ((size_t)count > left / sizeof(PointRecord)) count = (int)(left / sizeof(PointRecord));
    if (count) std::memcpy(records, bytes.data() + sizeof count16, (size_t)count * sizeof(PointRecord));

    point_file.point_count = count;
    for (int i = 0; i < count; i++) {
        const PointRecord& r = records[i];
        Point& p = point_file.points[i];
        p.x = r.x * MAP_SCALE;
        p.y = r.y * MAP_SCALE;
        p.z = r.z * MAP_SCALE;
        p.angle = r.angle;
        p.kind = r.kind;
        p.param1 = r.param1;
        p.param2 = r.param2;
        p.number = r.number;
    }

    // Links name point numbers; they become indexes. Only params change, so every lookup
    // sees the numbers as loaded.
    for (int i = 0; i < count; i++) {
        Point& p = point_file.points[i];
        if (links_both(p.kind)) {
            p.param1 = resolve_number(p.param1);
            p.param2 = resolve_number(p.param2);
        } else if (links_second(p.kind)) {
            p.param2 = resolve_number(p.param2);
        }
    }

    point_file.event_chain[0] = point_file.event_chain[1] = point_file.event_chain[2] = -1;
    for (int i = 0; i < count; i++) {
        int number = point_file.points[i].number;
        if (number == -100) point_file.event_chain[0] = i;
        if (number == -110) point_file.event_chain[1] = i;
        if (number == -120) point_file.event_chain[2] = i;
    }

    // The message file: the same path with its last three characters replaced by "msg".
    size_t len = std::strlen(joined);
    if (len >= 3) {
        std::memcpy(joined + len - 3, "msg", 3);
        load_mission_messages(joined);
    } else {
        load_mission_messages("");
    }
    return 1;
}

void load_mission_messages(const char* path) {
    std::memset(point_file.mission_messages, 0, sizeof point_file.mission_messages);

    std::vector<uint8_t> bytes;
    FILE* f = path ? read_game_file_stream(path, MAX_TEXT_FILE_BYTES, &bytes) : nullptr;
    if (!f) return;

    // Lines of at most 72 characters; a longer line continues in the next entry. The line end
    // ("\n" or "\r\n") is not part of the message.
    int c = std::fgetc(f);
    for (int k = 0; k < MISSION_MESSAGES && c != EOF; k++) {
        char* entry = point_file.mission_messages[k];
        int len = 0;
        while (c != EOF) {
            if (c == '\n') {
                c = std::fgetc(f);
                break;
            }
            if (c == '\r') {
                int next = std::fgetc(f);
                if (next == '\n' || next == EOF) {
                    c = next == EOF ? EOF : std::fgetc(f);
                    break;
                }
                if (len == MESSAGE_SIZE - 1) {
                    // The lone carriage return starts the next entry.
                    std::ungetc(next, f);
                    break;
                }
                entry[len++] = '\r';
                c = next;
                continue;
            }
            if (len == MESSAGE_SIZE - 1) break;  // c starts the next entry
            entry[len++] = (char)c;
            c = std::fgetc(f);
        }
    }
    std::fclose(f);
}

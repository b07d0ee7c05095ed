#pragma once
// The point file (.pd1): spawn points, AI paths and event chains of a mission, and its
// message file (.msg).
#include <cstdint>

#include "core/constants.h"

constexpr int POINT_RECORD_SIZE = 20;
constexpr int MISSION_MESSAGES = 16;
constexpr int MESSAGE_SIZE = 73;       // 72 characters and a terminator

// Point kinds.
enum PointKind : int16_t {
    POINT_HUMAN = 1,
    POINT_WEAPON = 2,
    POINT_PATH = 3,
    POINT_HUMAN_SETUP = 4,
    POINT_ARTICLE = 5,
    POINT_HUMAN_NO_SECOND = 6,
    POINT_RANDOM_WEAPON = 7,
    POINT_PATH_FORK = 8,
    POINT_EVENT_SUCCESS = 10,
    POINT_EVENT_FAILURE = 11,
    POINT_EVENT_DEAD = 12,
    POINT_EVENT_ARRIVE = 13,
    POINT_EVENT_RELEASE = 14,
    POINT_EVENT_ARTICLE_BROKEN = 15,
    POINT_EVENT_CASE = 16,
    POINT_EVENT_WAIT = 17,
    POINT_EVENT_MESSAGE = 18,
    POINT_EVENT_TEAM_ZERO = 19,
};

// AI path action codes (param1 of a path point).
enum PointAction : int16_t {
    POINT_WALK = 0,
    POINT_RUN = 1,
    POINT_GUARD = 2,
    POINT_FOLLOW = 3,
    POINT_WAIT_ALARM = 4,
    POINT_FACE = 5,
    POINT_GRENADE = 6,
    POINT_ASSAULT = 7,
};

// A point in memory, 24 bytes; x, y, z in world units.
struct Point {
    float x, y, z;
    float angle;
    int16_t kind;
    int16_t param1;
    int16_t param2;
    int16_t number;
};
static_assert(sizeof(Point) == 24, "point is 24 bytes");

// A point record as in the file: file units, single signed bytes.
struct PointRecord {
    float x, y, z;
    float angle;
    int8_t kind, param1, param2, number;
};
static_assert(sizeof(PointRecord) == POINT_RECORD_SIZE, "point record is 20 bytes");

// The loaded point file and its messages, and the message on show. A mission start loads
// them anew (a file that cannot be opened leaves them as they were); wiped only by
// world_reset(WORLD_RUN).
struct PointGlobals {
    Point points[MAX_POINTS];
    int point_count;                 // 0..256
    int event_chain[3] = {-1, -1, -1};  // start points of chains 0..2 (numbers -100, -110, -120)
    char mission_messages[MISSION_MESSAGES][MESSAGE_SIZE];
    int current_message = -1;        // the message on show, -1 = none
    int message_timer;               // frames it has been shown
};
extern PointGlobals point_file;

// Opens directory + name, then loads the messages from the path ending in "msg". Returns 1,
// or 0 when the file cannot be opened: everything then stays as it was and the caller tells
// the player.
int load_point_file(const char* directory, const char* name);
// Empties the 16 messages, sets the current mission message to none, reads up to 16 lines.
void load_mission_messages(const char* path);
// Index of point link value v if it names a loaded point (0 .. point_count - 1), else -1.
inline int point_link(int v) { return v >= 0 && v < point_file.point_count ? v : -1; }

// Writes a .pd1 file of count records (count 0..32767). Returns 1 on success, 0 on failure.
int write_point_file(const char* path, const PointRecord* records, int count);
// Writes a .msg file: each message on its own line ending in "\n". Returns 1 on success.
int write_mission_messages(const char* path, const char* const* messages, int count);

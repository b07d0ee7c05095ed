#pragma once
// Compiler from the text sources of maps and missions to the records of the block-map,
// point and message files. The data-pack generator and stellgard-tool share it.
//
// A map source describes blocks (boxes, ramps, wedges, stairs, free eight-corner blocks and
// macros for floors, walls with doors, rooms and corridors) in world units; a mission source
// describes the briefing, the messages and every point by name (humans, weapons, articles,
// AI paths, event chains). README.md documents both formats.
#include <cstdint>
#include <string>
#include <vector>

#include "core/vec3.h"
#include "map/block_map.h"
#include "map/points.h"


struct CompiledMap {
    char texture_names[10][31] = {};
    float texture_tile[10] = {};       // world units per texture repeat
    int texture_count = 0;
    std::vector<Block> blocks;          // file units
    std::vector<int> block_lines;       // the source line of each block (0 when not compiled)
};


struct CompiledMission {
    std::vector<PointRecord> points;     // file units, numbers and links resolved
    std::vector<std::string> point_names;  // the source name of each point ("" for generated)
    std::vector<std::string> messages;     // at most 16 lines of at most 72 characters
    std::string image1, image2;            // briefing image names; image2 "!" for none
    int sky = 0;
    std::string briefing;                  // text with "\n" line ends
    std::string objective;                 // kind of objective, from the source's "objective" line
};

struct CompileLog {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    void error(const std::string& where, int line, const std::string& what);
    void warn(const std::string& where, int line, const std::string& what);
};

// Compiles map source text; label names the source in messages. Returns 1 when there is no error.
int compile_map_source(const std::string& text, const std::string& label, CompiledMap& out,
                       CompileLog& log);
// Compiles mission source text against its compiled map (floor heights and placement checks).
int compile_mission_source(const std::string& text, const std::string& label,
                           const CompiledMap& map, CompiledMission& out, CompileLog& log);

// Geometry of compiled blocks in world units, computed the way the game computes it.
// Outward unit normal of a face (zero for a face with coincident corners).
Vec3 compiled_face_normal(const Block& b, int face);
Vec3 compiled_face_centre(const Block& b, int face);
// 1 when the world point lies inside some block (the game's inside test).
int compiled_point_inside(const CompiledMap& map, Vec3 p);
// The first block holding the world point, or -1.
int compiled_block_at(const CompiledMap& map, Vec3 p);
// 1 when no block lies on the segment (sampled every 0.2 units).
int compiled_segment_clear(const CompiledMap& map, Vec3 a, Vec3 b);
// Height of the highest upward face at (x, z) that lies at or below y; 0 when there is none.
int compiled_floor_below(const CompiledMap& map, float x, float y, float z, float* floor_y);

// Enclosure: where a human who starts at one of the given world points (humans' starts, AI
// path points) can walk, step, jump or fall off the world. Each way out is reported once per
// stretch of a few units, with the nearest block.
struct WayOut {
    Vec3 at;    // where the human stands before he steps off
    int block;  // the block nearest to that place, -1 when the map is empty
};
struct EnclosureProof {
    std::vector<WayOut> ways_out;
    bool complete = true;  // false when the reachable floor passed the proof's size cap
    size_t columns = 0;    // columns cut (a measure of the proof's work and memory)
};
EnclosureProof prove_enclosure(const CompiledMap& map, const std::vector<Vec3>& starts);
std::vector<WayOut> find_ways_out(const CompiledMap& map, const std::vector<Vec3>& starts);
// The report for a proof that stopped at its size cap, naming `from` (which mission's starts).
std::string enclosure_unproven_text(const std::string& from);
// The starts a mission gives humans: spawn points and AI path points, in world units.
std::vector<Vec3> mission_starts(const CompiledMission& m);
// Reports every way out as an error or a warning at the source line of its nearest block,
// naming the place and `from` (which mission's starts), and a proof that stopped at its size
// cap the same way; returns the number of ways out, *proven (when given) whether the proof
// covered every reachable floor.
int check_enclosure(const CompiledMap& map, const std::vector<Vec3>& starts, const std::string& label,
                    const std::string& from, bool as_error, CompileLog& log, bool* proven = nullptr);

// Writes temp.bd1-style block files, point files, message files and built-in briefing files
// (CR LF line ends). Return 1 on success.
int write_compiled_map(const CompiledMap& map, const std::string& path);
int write_compiled_points(const CompiledMission& m, const std::string& path);
int write_compiled_messages(const CompiledMission& m, const std::string& path);
int write_compiled_briefing(const CompiledMission& m, const std::string& path);

// Reads a whole source file (a regular file of at most MAX_SOURCE_BYTES); returns 0 when it
// cannot be read, with the reason in *why when why is given.
int read_text_file(const std::string& path, std::string& out, const char** why = nullptr);

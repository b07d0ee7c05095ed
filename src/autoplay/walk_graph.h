#pragma once
// The floor a human can walk on, as a graph: the map is cut into vertical columns on a grid,
// each free stretch above a flat enough top with a body's height of room is a node, and a
// node links to the nodes of the eight columns around it that a human reaches by walking,
// stepping up, jumping up or dropping down. Built from the loaded block map (loaded_map) once a
// mission; the autoplayer finds its ways over it with A*.
#include <cstdint>

#include "core/vec3.h"

constexpr int WALK_MAX_COLUMNS = 320 * 320;
constexpr int WALK_MAX_NODES = 120000;
constexpr int WALK_MAX_PATH = 1024;

enum WalkLink : uint8_t {
    LINK_WALK = 0,  // level, or a step a body rises over by itself
    LINK_JUMP = 1,  // up, within a jump's reach
    LINK_DROP = 2,  // down, a fall that does not hurt
};

struct WalkNode {
    float x, y, z;     // the floor's top at the column's centre
    int32_t column;
    uint8_t near_wall; // a wall within a body's width: a detour costs less than scraping it
    uint8_t link_count;
    uint8_t links[8];  // per direction: 0xff none, else LINK_*
    int32_t to[8];     // the node reached in each direction
};

struct WalkGraph {
    float x0, z0, cell;
    int nx, nz;
    int node_count;
    int32_t column_first[WALK_MAX_COLUMNS + 1];  // first node of each column
    WalkNode nodes[WALK_MAX_NODES];
};
extern WalkGraph walk;

// Node n's floor point at its column's centre, raised by `above` (an eye's or a chest's height).
inline Vec3 walk_node_point(int n, float above = 0.0f) {
    return Vec3{walk.nodes[n].x, walk.nodes[n].y + above, walk.nodes[n].z};
}

// Builds the graph of the loaded block map.
void build_walk_graph();
// The node a human standing at p is on (the highest floor at most a step above his feet in
// his column, or in a column next to it), or -1.
int walk_node_at(Vec3 p);
// Direction d (0..7) to its column offset.
void walk_direction(int d, int* di, int* dj);

// A* from node `from` to node `to`. Writes the nodes of the way (from first) into `out` and
// returns their number, or 0 when `to` cannot be reached (or the way is longer than `max`).
// `avoid`, when given, adds to the cost of each node (per node id, in units of distance).
int walk_find_path(int from, int to, int32_t* out, int max, const float* avoid = nullptr);
// Costs from `from` to every node (Dijkstra), into dist (walk.node_count entries; unreached
// nodes get a negative value). Returns the number of nodes reached.
int walk_distances(int from, float* dist);

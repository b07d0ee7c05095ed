#pragma once
// Where to stand to keep a human alive, and where to watch from there. A guard beside him is
// no use behind a wall that hides the ground he can be shot from: the spot chosen lies a few
// steps from him and sees as much as it can of the floor within a rifle's reach that sees him.
// Worked out on the walk graph (walk_graph.h) and the map's line-of-sight test, once for the
// place the human stands.
#include "core/vec3.h"

constexpr int GUARD_MAX_LOOKS = 8;  // sectors of 45 degrees

struct GuardPost {
    int node = -1;            // where to stand, or -1 when nothing was found
    Vec3 kept{};              // where the kept human stood when it was chosen
    int look_count = 0;
    Vec3 looks[GUARD_MAX_LOOKS];  // a floor point (at chest height) that sees him and the post
                                  // in each sector round the post that has one, in order
    int main_look = -1;           // the look whose view (70 degrees wide) holds the most of
                                  // that ground: where to keep the eyes between glances
    float main_share = 0;         // the part of that ground it holds
};

// Chooses the post for a human standing at `kept` (his feet). `scratch` must hold a cost for
// every walk node (walk.node_count entries). With `toward` (a heading from him, as yaw) only
// the ground within 35 degrees of it counts: he was seen shot from there.
GuardPost choose_guard_post(Vec3 kept, float* scratch, const float* toward = nullptr);

// Where to stand to see along the line a shot at the kept human came in on (from `kept`, his
// feet, toward heading `from`): a step or two from him on that line, on his floor, where the
// line stays open beyond the spot (through the window or door the shot came through). The
// node, or -1 when no such floor is there.
int shot_line_post(Vec3 kept, float from);

#pragma once
// Where to stand in a fight against several enemies: a spot a few steps away from which the
// enemy being fought is still in the line of fire while as few as possible of the others
// known to be about can see the player (a door's frame, a pillar's edge), so that they are
// fought one at a time. Worked out on the walk graph (walk_graph.h) and the map's
// line-of-sight test.
#include "core/vec3.h"

constexpr int EXPOSURE_MAX_THREATS = 24;
constexpr int EXPOSURE_CROWD = 3;      // fewer than this seeing the player: no need to move for it
constexpr int EXPOSURE_CROWD_FAR = 2;  // ... in a fight at long range, where standing still is
                                       // what the far shots need and two guns on him are one
                                       // too many

struct FightSpot {
    int node = -1;     // where to stand, or -1 when no spot near is better than here
    int exposure = 0;  // how many of the threats see the spot
};

// `dist` holds the walking cost from the player's node to every node (walk_distances);
// `here` is the player's node. `target` is the chest of the enemy fought (it must stay in the
// line of fire), `threats` the eyes of the enemies known to be about (the target among them).
// Only when at least `crowd` threats see `here`, and a spot counts as better only when fewer
// see it.
FightSpot choose_fight_spot(int here, const float* dist, float range, Vec3 target, const Vec3* threats,
                            int count, int crowd = EXPOSURE_CROWD);
// How many of `threats` see a player standing at node `n`.
int exposure_at(int n, const Vec3* threats, int count);
// Whether a gun at `from` reaches a body whose feet are at `feet`.
bool body_open_to(Vec3 from, Vec3 feet);
// Whether a step from `here` to `step` (feet) carries the body into the sight of one of
// `threats` that does not see it where it stands: out from behind cover into a line of fire.
bool step_opens_to(Vec3 here, Vec3 step, const Vec3* threats, int count);

#include "autoplay/objective.h"

#include <cstring>

#include "actors/actors.h"
#include "core/constants.h"
#include "core/shell.h"
#include "map/points.h"

namespace {

int human_slot_of(int point) {
    if (point_link(point) < 0) return -1;
    int slot = point_file.points[point].number;
    return slot >= 0 && slot < MAX_HUMANS ? slot : -1;
}

Vec3 place_of(const Point& p) { return {p.x, p.y, p.z}; }

// The point a chain goes on to after point p, past the messages it shows and the waits ("the
// contact is dead" and a second's pause before the failure), or -1 at its end.
int next_point(const Point& p) {
    const Point* at = &p;
    for (int steps = 0; steps < MAX_POINTS; ++steps) {
        int n = at->param2 == -1 ? -1 : point_link(at->param2);
        if (n < 0) return -1;
        at = &point_file.points[n];
        if (at->kind != POINT_EVENT_MESSAGE && at->kind != POINT_EVENT_WAIT) return n;
    }
    return -1;
}

// The kind of that point, or 0 at the chain's end.
int next_kind(const Point& p) {
    int n = next_point(p);
    return n < 0 ? 0 : point_file.points[n].kind;
}

// The rank of what a chain asks: the lower, the sooner the player sees to it.
int rank_of(ObjectiveKind k) {
    switch (k) {
    case OBJ_CASE: return 0;
    case OBJ_DESTROY: return 1;
    case OBJ_KILL: return 2;
    case OBJ_ESCORT: return 3;
    case OBJ_GOTO: return 4;
    case OBJ_DEFEND: return 5;
    case OBJ_CLEAR: return 6;
    }
    return 6;
}

}  // namespace

// Marks the humans the rest of chain c names to join the player, to reach a place or to stay
// alive.
void mark_spared(int c, Objective* o) {
    int i = point_file.event_chain[c];
    for (int steps = 0; steps < MAX_POINTS && point_link(i) >= 0; ++steps) {
        const Point& p = point_file.points[i];
        int slot = -1;
        if (p.kind == POINT_EVENT_TEAM_ZERO || p.kind == POINT_EVENT_ARRIVE ||
            (p.kind == POINT_EVENT_DEAD && next_kind(p) == POINT_EVENT_FAILURE))
            slot = human_slot_of(p.param1);
        if (slot >= 0 && slot != mission_state.player_index) o->spared[slot] = true;
        if (slot >= 0 && slot != mission_state.player_index && p.kind == POINT_EVENT_ARRIVE) o->escorted[slot] = true;
        if (p.param2 == -1) break;
        i = point_link(p.param2);
    }
}

Objective read_objective(const Human& player) {
    Objective best;
    for (int c = 0; c < 3; ++c) mark_spared(c, &best);
    for (int c = 0; c < 3; ++c) {
        int i = point_file.event_chain[c];
        if (point_link(i) < 0) continue;
        const Point& p = point_file.points[i];
        Objective o;
        switch (p.kind) {
        case POINT_EVENT_DEAD: {
            int slot = human_slot_of(p.param1);
            if (slot < 0) continue;
            if (next_kind(p) == POINT_EVENT_FAILURE || actor_pools.humans[slot].team == player.team) {
                best.protect = slot;
                continue;
            }
            o.kind = OBJ_KILL;
            o.human = slot;
            o.at = place_of(point_file.points[p.param1]);
            break;
        }
        case POINT_EVENT_ARRIVE: {
            int slot = human_slot_of(p.param1);
            if (slot < 0) continue;
            o.kind = slot == mission_state.player_index ? OBJ_GOTO : OBJ_ESCORT;
            o.human = slot;
            o.at = place_of(p);
            if (o.kind == OBJ_GOTO && next_kind(p) == POINT_EVENT_TEAM_ZERO) {
                // Reaching the place brings a human over to the player's side.
                int freed = human_slot_of(point_file.points[next_point(p)].param1);
                if (freed >= 0 && actor_pools.humans[freed].team != player.team) o.frees = freed;
            }
            break;
        }
        case POINT_EVENT_CASE: {
            int slot = human_slot_of(p.param1);
            if (slot != mission_state.player_index) continue;
            o.kind = OBJ_CASE;
            o.carrying = player.weapon[0] == WEAPON_CASE || player.weapon[1] == WEAPON_CASE;
            o.at = place_of(p);
            if (!o.carrying) {
                // The case lies where the mission put it, or wherever it fell.
                for (const WeaponPickup& k : actor_pools.pickups)
                    if (k.weapon == WEAPON_CASE) o.at = Vec3{k.x, k.y, k.z};
            }
            break;
        }
        case POINT_EVENT_ARTICLE_BROKEN: {
            if (point_link(p.param1) < 0) continue;
            int slot = point_file.points[p.param1].number;
            if (slot < 0 || slot >= MAX_ARTICLES || actor_pools.articles[slot].hit_points <= 0) continue;
            o.kind = OBJ_DESTROY;
            o.article = slot;
            o.at = Vec3{actor_pools.articles[slot].x, actor_pools.articles[slot].y, actor_pools.articles[slot].z};
            break;
        }
        case POINT_EVENT_WAIT:
            // Holding out: fought where the enemy comes (beside a human to keep alive).
            continue;
        default:
            continue;
        }
        if (rank_of(o.kind) < rank_of(best.kind)) {
            int keep = best.protect;
            bool spared[MAX_HUMANS], escorted[MAX_HUMANS];
            std::memcpy(spared, best.spared, sizeof spared);
            std::memcpy(escorted, best.escorted, sizeof escorted);
            best = o;
            best.protect = keep;
            std::memcpy(best.spared, spared, sizeof spared);
            std::memcpy(best.escorted, escorted, sizeof escorted);
        }
    }
    // Holding out is done beside the human to keep alive, where there is one.
    if (best.protect >= 0 && (best.kind == OBJ_DEFEND || best.kind == OBJ_CLEAR)) {
        const Human& h = actor_pools.humans[best.protect];
        if (human_alive(h)) {
            best.kind = OBJ_DEFEND;
            best.human = best.protect;
            best.at = Vec3{h.x, h.y, h.z};
        }
    }
    return best;
}

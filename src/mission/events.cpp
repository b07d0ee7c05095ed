/*
 * Decides the mission's result and steps its three event chains. update_mission_events tests the
 * player's death first, then whether hostiles remain, and only then the chains, so a result from
 * the first two ends the check before a chain moves. A chain's position is an index in
 * point_file.event_chain, set by load_point_file and moved by advance; -1 means the chain is over.
 * Message points only set the current message, which tick_mission_message counts and clears.
 */
#include <cmath>

#include "actors/actors.h"
#include "core/captions.h"
#include "core/shell.h"
#include "map/points.h"
#include "mission/mission.h"

static void mission_success(uint8_t blue) {
    mission_state.mission_result = MISSION_SUCCESS;
    show_caption(68, 250, 28, 35, "objective complete", 255, 120, blue);
}

static void mission_failure() {
    mission_state.mission_result = MISSION_FAILURE;
    show_caption(110, 250, 28, 35, "mission failure", 255, 20, 20);
}

// The human spawned at the referenced point, or null while the spawn point's number is not a
// valid human slot (the chain then waits).
static Human* human_at_point(int point) {
    // The point's number doubles as the slot in the pool. `point` must already be a valid index;
    // current() checks that before the chain tests call this.
    int slot = point_file.points[point].number;
    if (slot < 0 || slot >= MAX_HUMANS) return nullptr;
    return &actor_pools.humans[slot];
}

static Article* article_at_point(int point) {
    int slot = point_file.points[point].number;
    if (slot < 0 || slot >= MAX_ARTICLES) return nullptr;
    return &actor_pools.articles[slot];
}

// Kinds whose param1 is a point index and must be checked before use. Wait and message points hold
// a plain value there, which must not be tested as a link.
static bool refers_to_point(int kind) {
    return kind == POINT_EVENT_DEAD || kind == POINT_EVENT_ARRIVE || kind == POINT_EVENT_RELEASE ||
           kind == POINT_EVENT_ARTICLE_BROKEN || kind == POINT_EVENT_CASE ||
           kind == POINT_EVENT_TEAM_ZERO;
}

static float distance_to(const Human& h, const Point& p) {
    float dx = h.x - p.x, dy = h.y - p.y, dz = h.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Moves chain c on to the point its current point links to; a link that names no loaded
// point ends the chain.
static void advance(int c, const Point& p) {
    // With 40 points loaded, links 0 to 39 are followed and 40 gives -1, which ends the chain.
    point_file.event_chain[c] = p.param2 == -1 ? -1 : point_link(p.param2);
}

namespace {
const Human* the_player() {
    return (mission_state.player_index >= 0 && mission_state.player_index < MAX_HUMANS) ? &actor_pools.humans[mission_state.player_index]
                                                                    : nullptr;
}
}  // namespace

int hostiles_left() {
    const Human* player = the_player();
    int n = 0;
    for (const Human& h : actor_pools.humans)
        n += h.state != HUMAN_FREE && h.state != HUMAN_DEAD && (!player || h.team != player->team);
    return n;
}

void update_mission_events() {
    const Human* player = the_player();
    // Tested before the hostiles, so a player who dies as the last hostile falls has failed.
    if (player && player->state == HUMAN_DEAD) {
        mission_failure();
        return;
    }
    if (hostiles_left() == 0) {
        mission_success(0);
        return;
    }

    for (int c = 0; c < 3; ++c) {
        // Each test looks at the point the previous test left, so a chain may pass several
        // points in one frame, in this order of kinds only.
        auto current = [&]() -> const Point* {
            // Read afresh on each call, because advance may have moved the chain since the last
            // test. A dead point followed by a message point passes both in one check; a message
            // point followed by a dead point waits for the next check.
            int i = point_file.event_chain[c];
            if (i == -1) return nullptr;
            if (point_link(i) < 0 ||  // a broken link or reference ends the chain
                (refers_to_point(point_file.points[i].kind) && point_link(point_file.points[i].param1) < 0)) {
                point_file.event_chain[c] = -1;
                return nullptr;
            }
            return &point_file.points[i];
        };
        const Point* p = current();
        if (!p) continue;
        if (p->kind == POINT_EVENT_SUCCESS) {
            mission_success(10);
            return;
        }
        if (p->kind == POINT_EVENT_FAILURE) {
            mission_failure();
            return;
        }
        if (p->kind == POINT_EVENT_DEAD) {
            const Human* h = human_at_point(p->param1);
            if (h && h->state == HUMAN_DEAD) advance(c, *p);
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_ARRIVE) {
            const Human* h = human_at_point(p->param1);
            // The distance is taken in three dimensions, so a human on another floor above the
            // point may not count as arrived.
            if (h && distance_to(*h, *p) <= 2.5f) advance(c, *p);
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_RELEASE) {
            // Changes the referenced point, not this one: a path point set to POINT_WAIT_ALARM
            // becomes POINT_WALK. current() has already checked the index.
            point_file.points[p->param1].param1 = 0;
            advance(c, *p);
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_ARTICLE_BROKEN) {
            const Article* a = article_at_point(p->param1);
            if (a && a->hit_points == 0) advance(c, *p);
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_CASE) {
            const Human* h = human_at_point(p->param1);
            if (h && distance_to(*h, *p) <= 2.5f &&
                (h->weapon[0] == WEAPON_CASE || h->weapon[1] == WEAPON_CASE))
                advance(c, *p);
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_WAIT) {
            mission_state.event_timer[c] += 1;
            // param1 is in seconds at 33.33 checks each, rounded down: 3 gives 99.99, so the chain
            // moves on at the 99th check.
            if (mission_state.event_timer[c] >= static_cast<int>(p->param1 * 33.33f)) {
                advance(c, *p);
                // Cleared so that the chain's next wait point starts from zero.
                mission_state.event_timer[c] = 0;
            }
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_MESSAGE) {
            // The three chains share one message, so a later chain reaching a message point in the
            // same check replaces it.
            point_file.current_message = p->param1;
            point_file.message_timer = 0;
            advance(c, *p);
        }
        if (!(p = current())) continue;
        if (p->kind == POINT_EVENT_TEAM_ZERO) {
            Human* h = human_at_point(p->param1);
            if (h) {
                advance(c, *p);
                // hostiles_left has already run in this check, so the new team counts towards the
                // result from the next one.
                h->team = 0;
            }
        }
    }
}

void tick_mission_message() {
    if (point_file.current_message == -1) return;
    point_file.message_timer += 1;
    // 167 frames is about 5 seconds at the rate the wait points use.
    if (point_file.message_timer >= 167) point_file.current_message = -1;
}

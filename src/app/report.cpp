/*
 * Sums up the game state as one line of JSON and as a digest, so that two runs can be compared.
 * The digest is taken over the text of the full state dump for the current frame count, and
 * state_report places it beside a shorter list of readable figures. Both read the shared game
 * state without changing it here.
 */
#include "app/report.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "actors/actors.h"
#include "app/game.h"
#include "app/state_dump.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "render/effects.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "screens/menu.h"

// The digest of the whole-state dump line: it follows what the simulation holds, not how
// its structs are laid out, and equals the last line a --dump-digests run writes.
uint64_t state_digest() { return text_digest(state_dump_json(app.frames_run).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }

std::string state_report() {
    using json = nlohmann::ordered_json;
    // The ordered kind of JSON keeps keys in the order they are added, so reports line up when
    // compared as text.
    json humans = json::array();
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        // Free slots are left out, so the slot number is stored with each entry.
        if (h.state == HUMAN_FREE) continue;
        humans.push_back(json{{"slot", i}, {"state", h.state}, {"type", h.type}, {"team", h.team},
                              {"hit_points", h.hit_points}, {"x", h.x}, {"y", h.y}, {"z", h.z}});
    }
    const MissionStats& s = mission_state.stats;
    json stats{{"rounds_fired", s.rounds_fired},   {"rounds_on_target", s.rounds_on_target},
               {"pellet_hits", s.pellet_hits},     {"headshots", s.headshots},
               {"pellet_headshots", s.pellet_headshots}, {"kills", s.kills}};
    // 16 hex digits and the terminator. It is sent as text because many JSON readers hold numbers
    // as doubles, which are exact only up to 2^53.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(state_digest()));
    json j{{"frames", app.frames_run},
           {"game_state", front.game_state},
           {"mission_choice", legacy_mission_choice()},
           {"mission_result", mission_state.mission_result},
           {"mission_frames", mission_state.mission_frames},
           {"player_index", mission_state.player_index},
           {"rand_state", random_state.rand_state},
           {"humans", humans},
           {"stats", stats},
           {"digest", digest}};
    // An indent of -1 keeps it on one line, and the replace handler substitutes invalid UTF-8
    // instead of throwing.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

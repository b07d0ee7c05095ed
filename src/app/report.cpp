#include "app/report.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "actors/actors.h"
#include "app/briefing.h"
#include "app/game.h"
#include "app/menu.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "render/effects.h"
#include "render/hud.h"

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T> void add(const T& v) { add(&v, sizeof v); }
};

}  // namespace

uint64_t state_digest() {
    Fnv f;
    f.add(core);
    f.add(config);
    f.add(shell);
    f.add(act);
    f.add(cmb);
    f.add(fx);
    f.add(msn);
    f.add(hud);
    f.add(menu);
    f.add(brief);
    f.add(ARTICLE_TYPES);
    f.add(bmap);
    f.add(pts);
    return f.h;
}

std::string state_report() {
    using json = nlohmann::ordered_json;
    json humans = json::array();
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = act.humans[i];
        if (h.state == Free) continue;
        humans.push_back(json{{"slot", i}, {"state", h.state}, {"type", h.type}, {"team", h.team},
                              {"hit_points", h.hit_points}, {"x", h.x}, {"y", h.y}, {"z", h.z}});
    }
    const MissionStats& s = cmb.stats;
    json stats{{"rounds_fired", s.rounds_fired},   {"rounds_on_target", s.rounds_on_target},
               {"pellet_hits", s.pellet_hits},     {"headshots", s.headshots},
               {"pellet_headshots", s.pellet_headshots}, {"kills", s.kills}};
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(state_digest()));
    json j{{"frames", app.frames_run},
           {"game_state", shell.game_state},
           {"mission_choice", shell.mission_choice},
           {"mission_result", shell.mission_result},
           {"mission_frames", shell.mission_frames},
           {"player_index", shell.player_index},
           {"rand_state", core.rand_state},
           {"humans", humans},
           {"stats", stats},
           {"digest", digest}};
    return j.dump();
}

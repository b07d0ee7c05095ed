/*
 * Runs a scripted fight from a JSON file and writes the state after each frame as one line of
 * JSON. The path form of run_scenario reads, bounds and parses the text, then swaps the working
 * directory and the feedback table around the inner form. The inner form resets the global world,
 * fills it from the JSON and steps it. Set-up order matters: humans come before the player and the
 * controls, which name them by list position. Bad input leaves through fail as a ScenarioError,
 * which the path form turns into one line on err and status 2.
 */
#include "inspect/scenario.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/actors.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/feedback.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "core/random.h"
#include "core/shell.h"
#include "inspect/world_dump.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/world.h"

using nlohmann::json;

namespace {

// Not derived from std::exception, so run_scenario can tell its own complaints, printed as they
// are, from library exceptions, which it prints behind the scenario's path.
struct ScenarioError {
    std::string message;
};

// Bounds on what a scenario file may hold: far above any fight set up by hand.
constexpr size_t MAX_SCENARIO_BYTES = 8u << 20;
constexpr int MAX_SCENARIO_DEPTH = 32;

// The deepest nesting of arrays and objects in JSON text, strings stepped over.
int json_depth(const std::string& text) {
    // One pass without recursion, and the text need not be valid JSON yet. "[[1],{}]" takes depth
    // through 1, 2, 1, 2, 1, 0 and gives 2.
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, so brackets behind it in the same string are still not counted.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Does not return, so code below a failed check can rely on the check having passed. The exception
// is caught in the path form of run_scenario.
[[noreturn]] void fail(const std::string& message) { throw ScenarioError{message}; }

// A misspelt key has to stop the run here, because number() would find the right key missing and
// use its fallback, and the scenario would quietly mean something else. An empty object passes.
void check_keys(const json& object, const char* where, std::initializer_list<const char*> keys) {
    if (!object.is_object()) fail(std::string(where) + ": must be an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) fail(std::string("unknown key \"") + it.key() + "\" in " + where);
    }
}

// The bounds are inclusive and make the value fit the type the caller casts it to; the fallback is
// returned without a range check. A fraction is accepted and a cast to an integer drops it:
// "frames": 2.7 runs 2 frames.
double number(const json& object, const char* key, const char* where, double fallback,
              double lo, double hi) {
    if (!object.contains(key)) return fallback;
    // object is const, so operator[] cannot add a missing key and must not be given one; the
    // contains test has to come first. The other lookups by key here follow the same rule.
    const json& v = object[key];
    if (!v.is_number()) fail(std::string("bad value for \"") + key + "\" in " + where);
    double d = v.get<double>();
    if (d < lo || d > hi) fail(std::string("value out of range for \"") + key + "\" in " + where);
    return d;
}

// human is a slot of the actor pool, already translated from the position in the "humans" list.
// The bits take effect at frame and stay until a later entry for the same slot.
struct Script {
    int frame, human;
    uint16_t bits;
};
struct Mouse {
    int frame, dx, dy;
};

// Splits a path into a directory ending in '/' and a file name, as the loaders take them.
void split_path(const std::string& path, std::string* dir, std::string* name) {
    // Either kind of slash counts. "maps/one.dat" gives "maps/" and "one.dat"; a bare "one.dat"
    // gives "./" and "one.dat".
    size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) {
        *dir = "./";
        *name = path;
    } else {
        *dir = path.substr(0, cut + 1);
        *name = path.substr(cut + 1);
    }
}

bool file_exists(const std::string& path) { return is_regular_game_file(path.c_str()); }

// Boxes given in the scenario itself, in world units: [x0, y0, z0, x1, y1, z1] each.
void build_boxes(const json& boxes) {
    if (!boxes.is_array()) fail("\"boxes\" must be a list");
    // The loop below stores at n++ with no bound of its own, so the size has to be checked first.
    if (boxes.size() > MAX_BLOCKS) fail("too many boxes (at most 160)");
    int n = 0;
    for (const json& b : boxes) {
        // By default dump() throws on a string that is not UTF-8; the replace handler puts a
        // substitute character there, so the message still gets made.
        if (!b.is_array() || b.size() != 6) fail("bad value in \"boxes\": " + b.dump(-1, ' ', false, json::error_handler_t::replace));
        float v[6];
        for (int k = 0; k < 6; ++k) {
            if (!b[k].is_number()) fail("bad value in \"boxes\": " + b.dump(-1, ' ', false, json::error_handler_t::replace));
            v[k] = b[k].get<float>() * 10.0f;  // world units to file units
        }
        // A box may be given by two opposite corners in either order: x values of 5 and 2 are 50
        // and 20 after scaling and come out as x0 20 and x1 50.
        float x0 = std::min(v[0], v[3]), x1 = std::max(v[0], v[3]);
        float y0 = std::min(v[1], v[4]), y1 = std::max(v[1], v[4]);
        float z0 = std::min(v[2], v[5]), z1 = std::max(v[2], v[5]);
        loaded_map.blocks[n++] = box_block(x0, y0, z0, x1, y1, z1, 0);
    }
    // Filling starts at block 0 and the count is set, not added to, so the boxes replace the
    // blocks of the map instead of joining them.
    loaded_map.block_count = n;
    prepare_block_geometry();
}

// Builds one output line from the global pools. A traced pool with nothing in use still gives an
// empty list. The names must be those run_scenario lets through, since an unknown one would come
// out as an empty list too.
json trace_frame(int frame, const std::vector<std::string>& traced) {
    json out = {{"frame", frame},
                {"mission_result", mission_state.mission_result},
                {"rand_state", random_state.rand_state}};
    for (const std::string& pool : traced) {
        json list = json::array();
        if (pool == "humans") {
            for (int i = 0; i < MAX_HUMANS; ++i)
                if (actor_pools.humans[i].state != HUMAN_FREE) list.push_back(human_json(i, actor_pools.humans[i]));
        } else if (pool == "bullets") {
            // The pools mark a free slot by different fields: life here, active for grenades,
            // weapon for pickups, hit_points for articles, source for noises. world_dump_json
            // makes the same tests, so a change to one belongs in both.
            for (int i = 0; i < MAX_BULLETS; ++i) {
                const Bullet& b = shot.bullets[i];
                if (b.life == 0) continue;
                list.push_back(bullet_json(i, b));
            }
        } else if (pool == "grenades") {
            for (int i = 0; i < MAX_GRENADES; ++i) {
                const Grenade& g = actor_pools.grenades[i];
                if (g.active == 0) continue;
                list.push_back(grenade_json(i, g));
            }
        } else if (pool == "pickups") {
            for (int i = 0; i < MAX_PICKUPS; ++i) {
                const WeaponPickup& p = actor_pools.pickups[i];
                if (p.weapon == WEAPON_NONE) continue;
                list.push_back(pickup_json(i, p));
            }
        } else if (pool == "articles") {
            for (int i = 0; i < MAX_ARTICLES; ++i) {
                const Article& a = actor_pools.articles[i];
                if (a.hit_points == 0) continue;
                list.push_back(article_json(i, a));
            }
        } else if (pool == "noises") {
            for (int i = 0; i < MAX_NOISES; ++i) {
                const NoiseEvent& n = shot.noises[i];
                if (n.source == 0) continue;
                list.push_back(noise_json(i, n));
            }
        } else if (pool == "stats") {
            // A single record and not a pool, so it is stored directly, and the continue keeps the
            // empty list from overwriting it.
            out["stats"] = stats_json(mission_state.stats);
            continue;
        }
        out[pool] = list;
    }
    return out;
}

// The scenario is read and checked to its end before the first frame is stepped, so an error in it
// leaves out empty. The world may be half filled by then, since entries are spawned as they are
// read.
void run_scenario(const json& s, std::ostream& out) {
    check_keys(s, "scenario",
               {"seed", "map", "boxes", "points", "config", "humans", "player", "pickups",
                "articles", "ai", "frames", "controls", "mouse", "trace"});

    // A fresh world: every pool free, as in a newly started program.
    world_reset(WORLD_RUN);
    // Starting from default settings keeps the calling program's own settings out of the result,
    // and a key left out of "config" means its default.
    config = Config{};

    // Seeded before anything is spawned, so random draws made during set-up follow the seed as
    // well. The seed is 1 when left out, and the upper bound is the largest uint32_t.
    game::srand(static_cast<uint32_t>(number(s, "seed", "scenario", 1, 0, 4294967295.0)));

    if (s.contains("config")) {
        const json& c = s["config"];
        if (!c.is_object()) fail("\"config\" must be an object");
        for (auto it = c.begin(); it != c.end(); ++it) {
            int index = config_field_index(it.key().c_str());
            if (index < 0) fail("unknown key \"" + it.key() + "\" in config");
            if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 255)
                fail("bad value for \"" + it.key() + "\" in config");
            // The index serves as a byte offset into config, so this relies on a field that
            // config_field_index can name being one byte wide and lying at that offset.
            reinterpret_cast<uint8_t*>(&config)[index] = static_cast<uint8_t>(it->get<int>());
        }
    }
    // Derived from the setting, so it has to follow the overrides above: a mouse_sensitivity of 50
    // gives 0.5.
    mission_state.look_scale = config.mouse_sensitivity * 0.01f;

    if (s.contains("map")) {
        if (!s["map"].is_string()) fail("bad value for \"map\"");
        std::string path = s["map"].get<std::string>(), dir, name;
        if (!file_exists(path)) fail("missing file " + path);
        split_path(path, &dir, &name);
        if (!load_block_map(dir.c_str(), name.c_str())) fail("cannot read " + path);
    }
    if (s.contains("boxes")) {
        // Both supply the blocks of the one loaded map, so with both given the boxes would
        // overwrite what the file brought.
        if (s.contains("map")) fail("\"boxes\" and \"map\" exclude each other");
        build_boxes(s["boxes"]);
    }
    // Stays false without a point file, and is handed to the step as its events switch.
    bool events_on = false;
    if (s.contains("points")) {
        if (!s["points"].is_string()) fail("bad value for \"points\"");
        std::string path = s["points"].get<std::string>(), dir, name;
        if (!file_exists(path)) fail("missing file " + path);
        split_path(path, &dir, &name);
        if (!load_point_file(dir.c_str(), name.c_str())) fail("cannot read " + path);
        events_on = true;
    }

    // The AI slots are on patrol with no waits since the reset above.
    std::vector<int> slots;
    // slots keeps the pool slot of each entry in list order. "player" and the "human" of a control
    // index this vector, so a scenario counts list entries and not pool slots.
    if (s.contains("humans")) {
        if (!s["humans"].is_array()) fail("\"humans\" must be a list");
        for (const json& h : s["humans"]) {
            const char* w = "humans";
            check_keys(h, w, {"type", "team", "x", "y", "z", "yaw", "weapon_a", "weapon_b", "ai_point"});
            // Keys left out take their fallback: an empty entry {} spawns type 0 of team 0 at the
            // origin, with -1 for both weapons and for ai_point.
            int slot = spawn_human(
                static_cast<float>(number(h, "x", w, 0, -1e6, 1e6)),
                static_cast<float>(number(h, "y", w, 0, -1e6, 1e6)),
                static_cast<float>(number(h, "z", w, 0, -1e6, 1e6)),
                static_cast<float>(number(h, "yaw", w, 0, -1e3, 1e3)),
                static_cast<int8_t>(number(h, "type", w, 0, 0, HUMAN_TYPE_COUNT - 1)),
                static_cast<int8_t>(number(h, "team", w, 0, -128, 127)),
                static_cast<int8_t>(number(h, "weapon_a", w, -1, -1, WEAPON_COUNT - 1)),
                static_cast<int8_t>(number(h, "weapon_b", w, -1, -1, WEAPON_COUNT - 1)),
                static_cast<int16_t>(number(h, "ai_point", w, -1, -1, MAX_POINTS - 1)));
            if (slot < 0) fail("more than " + std::to_string(MAX_HUMANS) + " humans");
            slots.push_back(slot);
        }
    }
    // The bound of 1e9 just keeps the cast to int in range; the real limit is the list length
    // tested next. With three humans 0 to 2 pass and 3 fails, while the default -1 means no
    // player.
    int player = static_cast<int>(number(s, "player", "scenario", -1, -1, 1e9));
    if (player >= static_cast<int>(slots.size())) fail("bad value for \"player\"");
    mission_state.player_index = player >= 0 ? slots[player] : -1;
    if (s.contains("pickups")) {
        if (!s["pickups"].is_array()) fail("\"pickups\" must be a list");
        for (const json& p : s["pickups"]) {
            const char* w = "pickups";
            check_keys(p, w, {"x", "y", "z", "angle", "weapon", "rounds", "spare"});
            spawn_pickup(static_cast<float>(number(p, "x", w, 0, -1e6, 1e6)),
                         static_cast<float>(number(p, "y", w, 0, -1e6, 1e6)),
                         static_cast<float>(number(p, "z", w, 0, -1e6, 1e6)),
                         static_cast<float>(number(p, "angle", w, 0, -1e3, 1e3)),
                         static_cast<uint8_t>(number(p, "weapon", w, 1, 1, WEAPON_COUNT - 1)),
                         static_cast<uint8_t>(number(p, "rounds", w, 0, 0, 255)),
                         static_cast<uint8_t>(number(p, "spare", w, 0, 0, 255)), 0, 0, 0);
        }
    }
    if (s.contains("articles")) {
        if (!s["articles"].is_array()) fail("\"articles\" must be a list");
        for (const json& a : s["articles"]) {
            const char* w = "articles";
            check_keys(a, w, {"x", "y", "z", "angle", "type", "drop"});
            spawn_article(static_cast<float>(number(a, "x", w, 0, -1e6, 1e6)),
                          static_cast<float>(number(a, "y", w, 0, -1e6, 1e6)),
                          static_cast<float>(number(a, "z", w, 0, -1e6, 1e6)),
                          static_cast<float>(number(a, "angle", w, 0, -1e3, 1e3)),
                          static_cast<int8_t>(number(a, "type", w, 0, 0, ARTICLE_TYPE_COUNT - 1)),
                          static_cast<int8_t>(number(a, "drop", w, 0, 0, 1)));
        }
    }
    bool ai_on = false;
    if (s.contains("ai")) {
        if (!s["ai"].is_boolean()) fail("bad value for \"ai\"");
        ai_on = s["ai"].get<bool>();
    }
    // 0 is accepted: the scenario is set up and checked, and no line is written.
    int frames = static_cast<int>(number(s, "frames", "scenario", 1, 0, 1000000));

    std::vector<Script> scripts;
    if (s.contains("controls")) {
        if (!s["controls"].is_array()) fail("\"controls\" must be a list");
        for (const json& c : s["controls"]) {
            check_keys(c, "controls", {"frame", "human", "bits"});
            // With no humans listed even the default 0 fails the next test, so slots[human] below
            // stays in range.
            int human = static_cast<int>(number(c, "human", "controls", 0, 0, 1e9));
            if (human >= static_cast<int>(slots.size())) fail("bad value for \"human\" in controls");
            scripts.push_back({static_cast<int>(number(c, "frame", "controls", 0, 0, 1e9)),
                               slots[human],
                               static_cast<uint16_t>(number(c, "bits", "controls", 0, 0, 65535))});
        }
    }
    std::vector<Mouse> mice;
    if (s.contains("mouse")) {
        if (!s["mouse"].is_array()) fail("\"mouse\" must be a list");
        for (const json& m : s["mouse"]) {
            check_keys(m, "mouse", {"frame", "dx", "dy"});
            // The bounds keep dx and dy within the int8_t casts made when their frame is stepped.
            mice.push_back({static_cast<int>(number(m, "frame", "mouse", 0, 0, 1e9)),
                            static_cast<int>(number(m, "dx", "mouse", 0, -127, 127)),
                            static_cast<int>(number(m, "dy", "mouse", 0, -127, 127))});
        }
    }
    std::vector<std::string> traced;
    if (s.contains("trace")) {
        if (!s["trace"].is_array()) fail("\"trace\" must be a list");
        for (const json& t : s["trace"]) {
            static const char* pools[] = {"humans", "bullets", "grenades", "pickups",
                                          "articles", "stats", "noises"};
            bool known = false;
            // is_string is tested first because get<std::string>() throws on other types, which
            // would replace the message below with the library's own.
            for (const char* p : pools) known = known || (t.is_string() && t.get<std::string>() == p);
            if (!known) fail("bad value in \"trace\": " + t.dump(-1, ' ', false, json::error_handler_t::replace));
            traced.push_back(t.get<std::string>());
        }
    }

    // Scripted controls hold from their frame on; the later entry wins for one human. Each
    // list is walked once in frame order (a stable sort keeps the later entry later), so a
    // long list costs its length, not its length times the frames.
    std::stable_sort(scripts.begin(), scripts.end(),
                     [](const Script& a, const Script& b) { return a.frame < b.frame; });
    std::stable_sort(mice.begin(), mice.end(),
                     [](const Mouse& a, const Mouse& b) { return a.frame < b.frame; });
    // The cursors move only past entries whose frame equals f, so an entry for a frame below 0
    // would block its list for good; number() refuses those. Entries at or past the frame count
    // are never reached.
    size_t next_script = 0, next_mouse = 0;
    ScriptedCommands held;
    // -1 lies outside the 0 to 65535 that bits can hold, so a human with no entry yet stays
    // distinct from one scripted to press nothing.
    for (int& c : held.controls) c = -1;
    // Every check is done by now: each frame's line goes out as it is made, so the trace
    // never waits whole in memory.
    for (int f = 0; f < frames; ++f) {
        // Bits 1 at frame 0 and bits 0 at frame 10 for one human hold 1 through frames 0 to 9.
        for (; next_script < scripts.size() && scripts[next_script].frame == f; ++next_script)
            held.controls[scripts[next_script].human] = scripts[next_script].bits;
        // The look, unlike the controls, lasts one frame and is cleared here. Entries for the same
        // frame are not summed: dx 5 followed by dx 3 gives 3, and dy comes from that last entry
        // too.
        held.look_dx = held.look_dy = 0;
        for (; next_mouse < mice.size() && mice[next_mouse].frame == f; ++next_mouse) {
            const Mouse& m = mice[next_mouse];
            held.look_dx = static_cast<int8_t>(m.dx), held.look_dy = static_cast<int8_t>(m.dy);
        }
        // The game's Playing frame without its screen work; the player's command is not
        // applied: the scripts give every human his controls and the view its look.
        StepOptions step{WORLD_PLAY};
        step.player = false;
        step.ai = ai_on;
        step.events = events_on;
        step.scripted = &held;
        world_step(PlayerCommand{}, step);
        // Taken after the step, so the line for frame 0 shows the world one step on; the state as
        // set up is not written.
        out << trace_frame(f, traced).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    }
}

}  // namespace

int run_scenario(const char* path, std::ostream& out, std::ostream& err) {
    std::string text;
    // Read before the working directory changes below, since a relative path counts from the
    // caller's directory.
    FileRead read = read_outside_text(path, MAX_SCENARIO_BYTES, &text);
    if (read == FileRead::Missing) {
        err << "missing file " << path << '\n';
        return 2;
    }
    if (read == FileRead::TooLarge) {
        err << path << ": larger than a scenario can be (" << (MAX_SCENARIO_BYTES >> 20) << " MB)\n";
        return 2;
    }
    if (read != FileRead::Ok) {
        err << path << ": " << file_read_reason(read) << '\n';
        return 2;
    }
    // Nesting deeper than any scenario needs is refused before parsing, so nothing after (a
    // message that prints a value, the value's own freeing) recurses that deep.
    if (json_depth(text) > MAX_SCENARIO_DEPTH) {
        err << path << ": not valid JSON: nested deeper than " << MAX_SCENARIO_DEPTH << " levels\n";
        return 2;
    }
    json s;
    try {
        s = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors and numbers beyond a double (1e400) alike.
        err << path << ": not valid JSON: " << e.what() << '\n';
        return 2;
    }
    // Files named by the scenario are game-folder paths inside the scenario's own folder.
    namespace fs = std::filesystem;
    // These calls stand outside the try below, so the error_code overloads are used: a failing one
    // fills ec and does not throw out of the function.
    std::error_code ec;
    fs::path old = fs::current_path(ec);
    // A bare file name has an empty parent, and then the working directory stays as it is.
    fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::current_path(dir, ec);
    // A scenario is the world alone, in every program that runs one: it makes no sound and
    // loads no picture (nothing of the world's state comes back through the table anyway).
    const WorldFeedback front_end = feedback;
    feedback = WorldFeedback{};
    int status = 0;
    try {
        run_scenario(s, out);
    } catch (const ScenarioError& e) {
        err << e.message << '\n';
        status = 2;
    } catch (const std::exception& e) {
        err << path << ": " << e.what() << '\n';
        status = 2;
    }
    // Both handlers fall through to here instead of returning, so the feedback table and the
    // directory are put back after a failure too. The world and config are not: they stay as the
    // scenario left them.
    feedback = front_end;
    fs::current_path(old, ec);
    return status;
}

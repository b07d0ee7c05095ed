// Mission source -> points, messages and briefing. Points are named in the source; the
// compiler gives every point a unique number and turns names into those numbers.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "actors/human.h"
#include "actors/items.h"
#include "core/constants.h"
#include "authoring/compile.h"
#include "authoring/compile_lex.h"

namespace {

// Turns a mission source text into the point records, messages and briefing of a CompiledMission.
// The work runs in two passes: lines are read in order and append points, while links between
// points are kept aside as names or indexes; once reading stops, the points get their numbers and
// the links are filled in with them. Names may therefore be used before the line that declares
// them, but messages may not. Most errors are logged and reading goes on, so one run can report
// several, and the result counts as good only if this source added no error. This constant scales
// map units to the stored ones: a source x of 5 is stored as 50.
constexpr float FILE_UNITS = 10.0f;

// The weapon names of the game's weapon table, as written in sources (blanks as '_').
const char* const WEAPON_WORDS[WEAPON_COUNT] = {
    "NONE", "MP5", "PSG1", "M92F", "GLOCK18_SEMI", "DESERT_EAGLE", "MAC10", "UMP",
    "P90", "M4", "AK47", "AUG", "M249", "GRENADE", "MP5SD", "CASE", "GLOCK18_FULL",
    "M1911", "GLOCK17", "M1", "FAMAS", "MK23", "MK23_SD",
};

// Article kinds by name (rows of the article table).
const char* const ARTICLE_WORDS[ARTICLE_TYPE_COUNT] = {
    "can", "pc", "pc2", "pc3", "pc_w", "pc2_w", "pc3_w", "chair", "box", "pc_b", "pc_c", "cone", "custom",
};

// The index of a word here is stored as the action in param1 and later compared with POINT_FOLLOW
// and POINT_GRENADE, so the order must agree with those constants.
const char* const ACTION_WORDS[8] = {"walk", "run", "guard", "follow", "wait", "face", "grenade", "assault"};

// The cast to uint8_t matters: tolower has undefined behaviour for negative values, which a plain
// char above 127 can have.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// A reference from one point's parameter to a named point, resolved after all are read.
struct Ref {
    // An index rather than a pointer, because m.points can move in memory as it grows.
    size_t point;
    int param;          // 1 or 2
    std::string name;
    // Kept because the name is looked up after reading, when the compiler's current line has long
    // moved on; the error can still point at the line that used the name.
    int line;
    const char* want;   // "human", "path", "article" or "path or human" (what the name must be)
};

// Working state for one source. It holds references to the label, map, result and log, so these
// must outlive it. Lines go through command() or chain_step(), and finish() must run once after
// the last of them, since numbers and links do not exist before that.
struct MissionCompiler {
    const std::string& label;
    const CompiledMap& map;
    CompiledMission& m;
    CompileLog& log;
    // Set by the reading loop before a line is handled; error() and warn() report this line.
    // During finish() it still holds the last line read.
    int line = 0;
    std::map<std::string, size_t> named;      // point name -> point index
    // Position in m.messages, filled as messages are declared. A 'say' step looks here at once,
    // which is why the message must come before it.
    std::map<std::string, int> message_index;
    // Runs parallel to m.points and m.point_names, one entry per point. The roles "setup", "event"
    // and "weapon" occur too, but those points have no name and so cannot be the target of a link.
    std::vector<std::string> point_role;      // "human", "path", "article", "" per point
    std::vector<Ref> refs;
    std::vector<int> chain_first;             // point index of the first step of each chain
    // Index of the player's point in m.points, or -1 while there is none. It is not the point's
    // number, which is always 0.
    int player = -1;
    int humans = 0, articles = 0;

    MissionCompiler(const std::string& l, const CompiledMap& mp, CompiledMission& out, CompileLog& g)
        : label(l), map(mp), m(out), log(g) {}

    void error(const std::string& s) { log.error(label, line, s); }
    void warn(const std::string& s) { log.warn(label, line, s); }

    // Appends to the three parallel vectors together, so that one index fits them all. The
    // position comes in map units and is scaled here, the angle is stored as given, and the
    // parameters must fit in eight bits. The number stays 0 until finish(). An empty name or "-"
    // is not registered and may repeat; for a duplicate name the first point keeps it and an error
    // is logged.
    size_t add_point(float x, float y, float z, float angle, int kind, int p1, int p2,
                     const std::string& name, const char* role) {
        PointRecord p{x * FILE_UNITS, y * FILE_UNITS, z * FILE_UNITS, angle,
                      int8_t(kind), int8_t(p1), int8_t(p2), 0};
        m.points.push_back(p);
        m.point_names.push_back(name);
        point_role.push_back(role);
        size_t i = m.points.size() - 1;
        if (!name.empty() && name != "-") {
            if (named.count(name)) error("name '" + name + "' used twice");
            else named[name] = i;
        }
        return i;
    }

    // Links one parameter of a point to a name. "-" and "none" mean no link and are written as -1
    // at once; other names wait in refs, because the target may be declared further down and has
    // no number yet.
    void ref(size_t point, int param, const std::string& name, const char* want) {
        if (name == "-" || name == "none") {
            (param == 1 ? m.points[point].param1 : m.points[point].param2) = -1;
            return;
        }
        refs.push_back({point, param, name, line, want});
    }

    // x y z: y is a number, "~" (the highest floor at x, z at or below height 2, the ground
    // storey) or "~H" (the highest floor at or below height H).
    bool position(const SourceLine& l, size_t first, float* x, float* y, float* z) {
        if (l.words.size() < first + 3) {
            error("'" + l.words[0] + "' needs X Y Z");
            return false;
        }
        // x and z are needed before y, because a height written with "~" is looked up on the map
        // at that x and z.
        if (!parse_float(l.words[first], x) || !parse_float(l.words[first + 2], z)) {
            error("bad position");
            return false;
        }
        const std::string& w = l.words[first + 1];
        if (!w.empty() && w[0] == '~') {
            // A bare "~" keeps this default, while "~5" searches for the highest floor at or below
            // 5, for example to reach an upper storey.
            float from = 2.0f;
            if (w.size() > 1 && !parse_float(w.substr(1), &from)) {
                error("bad height '" + w + "'");
                return false;
            }
            if (!compiled_floor_below(map, *x, from, *z, y)) {
                error("no floor below " + l.words[first] + " " + w + " " + l.words[first + 2]);
                return false;
            }
            return true;
        }
        if (!parse_float(w, y)) {
            error("bad height '" + w + "'");
            return false;
        }
        return true;
    }

    // Reads degrees and hands back radians: 90 becomes about 1.571.
    bool angle(const SourceLine& l, size_t i, float* out) {
        if (l.words.size() <= i || !parse_float(l.words[i], out)) {
            error("'" + l.words[0] + "' needs an angle in degrees");
            return false;
        }
        *out *= PI / 180;
        return true;
    }

    // Accepts a table index or a name in any letter case, so "4", "glock18_semi" and
    // "GLOCK18_SEMI" give the same weapon. An unknown word logs an error and returns 0, which lets
    // the caller go on while the compile as a whole fails.
    int weapon(const std::string& w) {
        int id;
        if (parse_int(w, &id) && id >= 0 && id < WEAPON_COUNT) return id;
        for (int i = 0; i < WEAPON_COUNT; ++i)
            if (lower(w) == lower(WEAPON_WORDS[i])) return i;
        error("unknown weapon '" + w + "'");
        return 0;
    }

    // A missing option gives the default silently. A value that is malformed or outside lo..hi
    // logs an error and also gives the default, so callers always get a number they can store.
    int option_int(const SourceLine& l, const char* key, int def, int lo, int hi) {
        const std::string* v = line_option(l, key);
        if (!v) return def;
        int n;
        if (!parse_int(*v, &n) || n < lo || n > hi) {
            error(std::string(key) + " must be a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi));
            return def;
        }
        return n;
    }

    // One setup point per pair of type and team, shared by the humans that have both in common.
    // Ten guards with type=3 team=1 cost eleven points, not twenty, which matters with so few
    // numbers to give out.
    std::map<std::pair<int, int>, size_t> setups;

    size_t setup_point(int type, int team) {
        auto key = std::make_pair(type, team);
        auto it = setups.find(key);
        if (it != setups.end()) return it->second;
        size_t i = add_point(0, 0, 0, 0, POINT_HUMAN_SETUP, type, team, "", "setup");
        setups[key] = i;
        return i;
    }

    bool has_word(const SourceLine& l, const char* w) {
        for (size_t i = 1; i < l.words.size(); ++i)
            if (l.words[i] == w) return true;
        return false;
    }

    // Gives warnings only, so a mission with a badly placed human still compiles. Each spot is
    // probed at 0.2 and 1.0 above the feet, to notice low blocks as well as ones at body height.
    void check_standing(float x, float y, float z, const std::string& what) {
        // The game moves spawned humans by up to 0.01: test a little around the point too.
        bool inside = false;
        const float d[5][2] = {{0, 0}, {0.05f, 0}, {-0.05f, 0}, {0, 0.05f}, {0, -0.05f}};
        for (auto& o : d)
            inside = inside || compiled_point_inside(map, {x + o[0], y + 1.0f, z + o[1]}) ||
                     compiled_point_inside(map, {x + o[0], y + 0.2f, z + o[1]});
        if (inside) warn(what + " stands inside a block");
        float fy;
        // The search starts slightly above the feet so that a point lying exactly on a floor finds
        // that floor. With y at 5 and the floor at 1 the gap is 4, more than 3, and the fall is
        // reported.
        if (!compiled_floor_below(map, x, y + 0.05f, z, &fy)) warn(what + " has no floor below it");
        else if (y - fy > 3.0f) warn(what + " is " + std::to_string(y - fy) + " above the floor and will fall");
    }

    void human(const SourceLine& l, bool is_player) {
        if (l.words.size() < 6) return error(l.words[0] + " NAME X Y Z ANGLE type=T team=N [path=P] [single]");
        float x, y, z, a;
        if (!position(l, 2, &x, &y, &z) || !angle(l, 5, &a)) return;
        if (!line_option(l, "type")) return error("a human needs type=");
        int type = option_int(l, "type", 0, 0, 42);
        int team = option_int(l, "team", 0, 0, 127);
        // Logged without returning: the human is still added with team 0, so later links to its
        // name do not cause further errors. A player line may leave out team= and gets team 0.
        if (!is_player && !line_option(l, "team")) error("a human needs team=");
        size_t s = setup_point(type, team);
        bool single = has_word(l, "single");
        size_t i = add_point(x, y, z, a, single ? POINT_HUMAN_NO_SECOND : POINT_HUMAN, 0, -1, l.words[1], "human");
        // The setup point has no number yet, so the pair of indexes is kept and finish() copies
        // the number over the 0 stored in param1.
        setup_refs.push_back({i, s});  // param1 gets the setup point's number at the end
        if (const std::string* p = line_option(l, "path")) ref(i, 2, *p, "path");
        if (is_player) {
            if (player >= 0) error("a second player");
            player = int(i);
        }
        ++humans;
        check_standing(x, y, z, "human '" + l.words[1] + "'");
    }
    std::vector<std::pair<size_t, size_t>> setup_refs;  // human point -> setup point

    // Adds one event point and appends its index to steps. The order of steps is the order of the
    // chain; param2 starts as -1 and finish() points it at the next step. A step that fails
    // returns before the append and so leaves no gap in the chain.
    void chain_step(const SourceLine& l, std::vector<size_t>& steps) {
        const std::string& s = l.words[0];
        // n counts the step word itself, hence the n - 1 in the message: 'reach' asks for 5 words,
        // which are 4 values.
        auto need = [&](size_t n) {
            if (l.words.size() < n) {
                error("'" + s + "' needs " + std::to_string(n - 1) + " values");
                return false;
            }
            return true;
        };
        size_t i;
        float x = 0, y = 0, z = 0;
        if (s == "success") i = add_point(0, 0, 0, 0, POINT_EVENT_SUCCESS, 0, -1, "", "event");
        else if (s == "failure") i = add_point(0, 0, 0, 0, POINT_EVENT_FAILURE, 0, -1, "", "event");
        else if (s == "dead" || s == "join") {
            if (!need(2)) return;
            i = add_point(0, 0, 0, 0, s == "dead" ? POINT_EVENT_DEAD : POINT_EVENT_TEAM_ZERO, 0, -1, "", "event");
            ref(i, 1, l.words[1], "human");
        } else if (s == "reach" || s == "bring") {
            if (!need(5) || !position(l, 2, &x, &y, &z)) return;
            i = add_point(x, y, z, 0, s == "reach" ? POINT_EVENT_ARRIVE : POINT_EVENT_CASE, 0, -1, "", "event");
            ref(i, 1, l.words[1], "human");
        } else if (s == "destroyed") {
            if (!need(2)) return;
            i = add_point(0, 0, 0, 0, POINT_EVENT_ARTICLE_BROKEN, 0, -1, "", "event");
            ref(i, 1, l.words[1], "article");
        } else if (s == "release") {
            if (!need(2)) return;
            i = add_point(0, 0, 0, 0, POINT_EVENT_RELEASE, 0, -1, "", "event");
            ref(i, 1, l.words[1], "path");
        } else if (s == "wait") {
            int secs;
            // The seconds are stored directly in the signed 8-bit param1, so 127 is the largest
            // value that fits.
            if (!need(2) || !parse_int(l.words[1], &secs) || secs < 0 || secs > 127)
                return error("wait SECONDS (0..127)");
            i = add_point(0, 0, 0, 0, POINT_EVENT_WAIT, secs, -1, "", "event");
        } else if (s == "say") {
            if (!need(2)) return;
            auto it = message_index.find(l.words[1]);
            if (it == message_index.end()) return error("unknown message '" + l.words[1] + "' (declare it first)");
            i = add_point(0, 0, 0, 0, POINT_EVENT_MESSAGE, it->second, -1, "", "event");
        } else {
            return error("unknown chain step '" + s + "'");
        }
        steps.push_back(i);
    }

    // Point indexes of the steps, one inner vector per chain. A chain's place in the outer vector
    // decides the number of its first point.
    std::vector<std::vector<size_t>> chains;
    // Tell the reading loop where the next line goes: to the chain being built, into the briefing
    // text, or to command() if both are false.
    bool in_chain = false, in_text = false;

    void command(const SourceLine& l) {
        const std::string& c = l.words[0];
        // The check covers the options of every command alike, so a path= on a weapon line passes
        // here and has no effect. An unknown option is logged, but the command is still carried
        // out.
        for (const std::string& k : l.keys)
            if (k != "type" && k != "team" && k != "path") error("unknown option '" + k + "'");
        if (c == "objective") {
            if (l.words.size() < 2) return error("objective KIND");
            m.objective = l.words[1];
        } else if (c == "briefing") {
            if (l.words.size() < 2) return error("briefing IMAGE [IMAGE2]");
            m.image1 = l.words[1];
            // With a single image the second one is set to "!" rather than left empty.
            m.image2 = l.words.size() > 2 ? l.words[2] : "!";
        } else if (c == "sky") {
            int s;
            if (l.words.size() < 2 || !parse_int(l.words[1], &s) || s < 0 || s > 9) return error("sky 0..9");
            m.sky = s;
        } else if (c == "message") {
            if (l.words.size() < 3) return error("message NAME \"TEXT\"");
            if (m.messages.size() >= 16) return error("at most 16 messages");
            if (l.words[2].size() > 72) return error("message longer than 72 characters");
            if (message_index.count(l.words[1])) return error("message '" + l.words[1] + "' declared twice");
            // Taken before the push_back, so the size is the index the new message is about to
            // get: 0 for the first one.
            message_index[l.words[1]] = int(m.messages.size());
            m.messages.push_back(l.words[2]);
        } else if (c == "player" || c == "human") {
            human(l, c == "player");
        } else if (c == "weapon" || c == "randweapon") {
            float x, y, z, a;
            // Weapons carry no name, so the position starts at word 1, not at word 2 as for
            // humans, articles and paths.
            if (l.words.size() < 7 || !position(l, 1, &x, &y, &z) || !angle(l, 4, &a))
                return error(c == "weapon" ? "weapon X Y Z ANGLE WEAPON ROUNDS" : "randweapon X Y Z ANGLE WEAPON_A WEAPON_B");
            int p2;
            if (c == "weapon") {
                // Up to 255 is allowed because the value is stored as the bits of an unsigned
                // byte: 200 rounds end up as -56 in param2, and a reader has to go back through
                // uint8_t to get 200.
                if (!parse_int(l.words[6], &p2) || p2 < 0 || p2 > 255) return error("rounds 0..255");
            } else {
                p2 = weapon(l.words[6]);
            }
            add_point(x, y + 0.1f, z, a, c == "weapon" ? POINT_WEAPON : POINT_RANDOM_WEAPON, weapon(l.words[5]),
                      int8_t(uint8_t(p2)), "", "weapon");
            // A weapon on a pedestal (it drops by more than a step on every side within 4
            // units) can only be reached by climbing.
            float lowest = y;
            int drops = 0;
            const float dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& d : dirs) {
                // Walks outwards in steps of 0.3 and stops at the first drop of more than 0.35, so
                // a direction counts once at most. Places without a floor are passed over and do
                // not count as a drop. On a pedestal 1.2 high with open floor around it, all four
                // directions drop and the warning says 1.20.
                for (float r = 0.3f; r <= 4.0f; r += 0.3f) {
                    float fy;
                    if (!compiled_floor_below(map, x + d[0] * r, y + 0.05f, z + d[1] * r, &fy)) continue;
                    if (y - fy > 0.35f) {
                        ++drops;
                        lowest = std::min(lowest, fy);
                        break;
                    }
                }
            }
            if (drops == 4)
                warn("the " + l.words[5] + " lies on top of something " + std::to_string(y - lowest).substr(0, 4) +
                     " above the floor around it: it can only be reached by climbing");
        } else if (c == "article") {
            float x, y, z, a;
            if (l.words.size() < 7 || !position(l, 2, &x, &y, &z) || !angle(l, 5, &a))
                return error("article NAME X Y Z ANGLE KIND [drop]");
            int kind = -1;
            if (!parse_int(l.words[6], &kind))
                for (int i = 0; i < ARTICLE_TYPE_COUNT; ++i)
                    if (lower(l.words[6]) == ARTICLE_WORDS[i]) kind = i;
            // Covers both ways to write the kind: a word that matched no name leaves it negative,
            // and a number past the end of the table is caught by the upper limit.
            if (kind < 0 || kind >= ARTICLE_TYPE_COUNT) return error("unknown article kind '" + l.words[6] + "'");
            bool drop = has_word(l, "drop");
            // An article set down by the game is dropped from a little above the given height.
            add_point(x, drop ? y + 0.5f : y, z, a, POINT_ARTICLE, kind, drop ? 1 : 0, l.words[1], "article");
            ++articles;
        } else if (c == "path") {
            float x, y, z, a;
            if (l.words.size() < 8 || !position(l, 2, &x, &y, &z) || !angle(l, 5, &a))
                return error("path NAME X Y Z ANGLE ACTION NEXT");
            int action = -1;
            for (int i = 0; i < 8; ++i)
                if (lower(l.words[6]) == ACTION_WORDS[i]) action = i;
            if (action < 0) return error("unknown action '" + l.words[6] + "'");
            size_t i = add_point(x, y, z, a, POINT_PATH, action, -1, l.words[1], "path");
            // What NEXT must name depends on the action: a follow point links to the human to be
            // followed, the others to another path point or a fork.
            ref(i, 2, l.words[7], action == POINT_FOLLOW ? "human" : "path");
            // Follow and grenade points are left out of the check because the position there need
            // not be a place to stand.
            if (action != POINT_FOLLOW && action != POINT_GRENADE) check_standing(x, y, z, "path point '" + l.words[1] + "'");
        } else if (c == "fork") {
            float x, y, z;
            if (l.words.size() < 7 || !position(l, 2, &x, &y, &z)) return error("fork NAME X Y Z A B");
            // A fork has the role "path", so it can be named wherever a path point is wanted. Both
            // parameters are links here, while a path point keeps its action in param1.
            size_t i = add_point(x, y, z, 0, POINT_PATH_FORK, -1, -1, l.words[1], "path");
            ref(i, 1, l.words[5], "path");
            ref(i, 2, l.words[6], "path");
        } else if (c == "chain") {
            if (chains.size() >= 3) return error("at most three chains");
            chains.emplace_back();
            in_chain = true;
        } else if (c == "text") {
            in_text = true;
        } else {
            error("unknown command '" + c + "'");
        }
    }

    // The order of the steps matters: numbers first, then the links that copy them, then the
    // checks that follow those links. No points may be added in here, since by_number() hands out
    // pointers into m.points.
    void finish() {
        // Numbers: the player 0, chain starts -100, -110, -120, every other point its own
        // number; -1 stays free because it means "none" in links.
        std::vector<int> numbers;
        // Gives 1 to 127 and then -2 down to -128 without the three chain numbers, 251 in all. The
        // 127th point without a fixed number gets 127 and the 128th gets -2. With the player and
        // three chain starts, 255 points can be numbered.
        for (int n = 1; n <= 127; ++n) numbers.push_back(n);
        for (int n = -2; n >= -128; --n)
            if (n != -100 && n != -110 && n != -120) numbers.push_back(n);
        size_t next = 0;
        // Marks the points whose number is reserved, so that the general numbering further down
        // does not overwrite it.
        std::vector<bool> fixed(m.points.size(), false);
        if (player >= 0) {
            m.points[player].number = 0;
            fixed[player] = true;
        }
        for (size_t c = 0; c < chains.size(); ++c) {
            // An empty chain has no point to number, but its place still counts: if the second
            // chain is empty, the third one still starts at -120.
            if (chains[c].empty()) continue;
            m.points[chains[c][0]].number = int8_t(-100 - 10 * int(c));
            fixed[chains[c][0]] = true;
        }
        for (size_t i = 0; i < m.points.size(); ++i) {
            if (fixed[i]) continue;
            if (next >= numbers.size()) {
                error("too many points to number");
                break;
            }
            m.points[i].number = int8_t(numbers[next++]);
        }
        for (auto& [h, s] : setup_refs) m.points[h].param1 = m.points[s].number;
        for (const Ref& r : refs) {
            auto it = named.find(r.name);
            if (it == named.end()) {
                log.error(label, r.line, "unknown point name '" + r.name + "'");
                continue;
            }
            const std::string& role = point_role[it->second];
            // A name of the wrong role is an error, yet the number is still filled in, so the
            // remaining links are resolved and checked as usual.
            if (std::string(r.want) != role)
                log.error(label, r.line, "'" + r.name + "' is a " + role + ", not a " + r.want);
            int8_t n = m.points[it->second].number;
            (r.param == 1 ? m.points[r.point].param1 : m.points[r.point].param2) = n;
        }
        // The AI walks straight from point to point: warn about legs that run into a block.
        auto by_number = [&](int8_t n) -> const PointRecord* {
            for (const PointRecord& q : m.points)
                if (q.number == n) return &q;
            return nullptr;
        };
        for (size_t i = 0; i < m.points.size(); ++i) {
            const PointRecord& p = m.points[i];
            bool spawn = p.kind == POINT_HUMAN || p.kind == POINT_HUMAN_NO_SECOND;
            // Humans start a leg from where they spawn. Among path points, follow is left out
            // because its param2 is a human's number, and grenade because it is not treated as a
            // leg to walk.
            if (!spawn &&
                !(p.kind == POINT_PATH && p.param1 != POINT_FOLLOW && p.param1 != POINT_GRENADE))
                continue;
            const PointRecord* next = p.param2 == -1 ? nullptr : by_number(p.param2);
            // A leg that ends at a fork is not checked, as a fork is not of kind POINT_PATH.
            if (!next || next->kind != POINT_PATH || next->param1 == POINT_FOLLOW) continue;
            // Back from stored units to map units, so 50 becomes 5 again, and raised by 1 so that
            // the line runs at body height instead of along the floor.
            Vec3 a{p.x * 0.1f, p.y * 0.1f + 1.0f, p.z * 0.1f}, b{next->x * 0.1f, next->y * 0.1f + 1.0f, next->z * 0.1f};
            // Legs of 0.5 or less are skipped. The pointer difference turns the target back into
            // an index, to find its name in the parallel vector.
            if (vec_length(b - a) > 0.5f && !compiled_segment_clear(map, a, b))
                log.warn(label, 0, "the way from '" + m.point_names[i] + "' to '" +
                                       m.point_names[size_t(next - m.points.data())] + "' runs into a block");
        }
        // Links each step to the one after it. With steps numbered -100, 5 and 6, the first gets
        // param2 5 and the second 6, while the last keeps -1 as the end. Writing k + 1 < size()
        // also keeps an empty chain from underflowing the unsigned size.
        for (auto& steps : chains)
            for (size_t k = 0; k + 1 < steps.size(); ++k) m.points[steps[k]].param2 = m.points[steps[k + 1]].number;
        if (m.points.size() > 256) error("more than 256 points");
        if (humans > 96) error("more than 96 humans");
        if (articles > 40) error("more than 40 articles");
        if (player < 0) error("no player (a 'player' line: the human numbered 0)");
        if (player >= 0 && m.objective != "demo" && m.objective != "training") {
            // Hostiles that have the player in plain sight the moment the mission starts.
            const PointRecord& me = m.points[player];
            Vec3 eye{me.x * 0.1f, me.y * 0.1f + 1.9f, me.z * 0.1f};
            int8_t my_setup = me.param1;
            // The two fallbacks, -1 here and -2 for the others, differ on purpose of the
            // comparison: a human whose setup point is not found counts as being on another team.
            int my_team = -1;
            for (const PointRecord& p : m.points)
                if (p.kind == POINT_HUMAN_SETUP && p.number == my_setup) my_team = p.param2;
            for (size_t i = 0; i < m.points.size(); ++i) {
                const PointRecord& p = m.points[i];
                if (p.kind != POINT_HUMAN && p.kind != POINT_HUMAN_NO_SECOND) continue;
                int team = -2;
                for (const PointRecord& q : m.points)
                    if (q.kind == POINT_HUMAN_SETUP && q.number == p.param1) team = q.param2;
                // Also skips the player's own point, which has the same setup as itself.
                if (team == my_team) continue;
                Vec3 other{p.x * 0.1f, p.y * 0.1f + 1.9f, p.z * 0.1f};
                float d = vec_length(other - eye);
                // Both ends are at 1.9 above the points' own height, and one clear line between
                // them is enough for the warning. Facing is not considered, so a hostile looking
                // away is reported as well.
                if (d < 30 && compiled_segment_clear(map, eye, other))
                    log.warn(label, 0, "'" + m.point_names[i] + "' sees the player at the start, " +
                                           std::to_string(int(d)) + " units away");
            }
        }
        if (m.image1.empty()) error("no briefing image");
    }
};

}  // namespace

constexpr size_t BRIEFING_LINE_CELLS = 44;

// Returns true if this source logged no errors; warnings do not count. On failure, out may hold a
// partly built mission.
int compile_mission_source(const std::string& text, const std::string& label,
                           const CompiledMap& map, CompiledMission& out, CompileLog& log) {
    // Clears what an earlier compile may have left. It must come before the first line is read, as
    // the compiler writes straight into out.
    out = CompiledMission{};
    // The log may already hold errors from other sources, so both the error limit and the result
    // compare against this count.
    size_t errors_before = log.errors.size();
    MissionCompiler c(label, map, out, log);
    SourceReader reader{text};
    SourceLine l;
    // Read line by line: past the point limit (reported below) or too many errors the rest is
    // left unread.
    while (out.points.size() <= 256 && reader.next(&l)) {
        if (log.errors.size() - errors_before >= MAX_SOURCE_ERRORS) {
            log.error(label, l.number, "too many errors; the rest of the source is not read");
            break;
        }
        c.line = l.number;
        if (c.in_text) {
            // The end mark must be the only word and start in the first column, so an indented
            // "end" stays part of the text. This branch comes before the test for empty lines,
            // which keeps blank lines in the briefing.
            if (l.words.size() == 1 && l.keys.empty() && l.words[0] == "end" && l.raw.find("end") == 0) {
                c.in_text = false;
                continue;
            }
            // The briefing screen writes the text from x 230 in a font of 9-pixel half-width
            // cells and does not wrap: past 44 cells a line leaves the panel, which ends at 630.
            if (l.raw.size() > BRIEFING_LINE_CELLS)
                log.warn(label, l.number, "briefing line of " + std::to_string(l.raw.size()) +
                                              " characters runs off the briefing panel (" +
                                              std::to_string(BRIEFING_LINE_CELLS) + " fit)");
            out.briefing += l.raw + "\n";
            continue;
        }
        if (l.words.empty()) {
            if (!l.keys.empty()) log.error(label, l.number, "line starts with an option");
            continue;
        }
        if (c.in_chain) {
            if (l.words[0] == "end") c.in_chain = false;
            else c.chain_step(l, c.chains.back());
            continue;
        }
        c.command(l);
    }
    // Reading stopped inside an open block. finish() still runs afterwards, so unresolved names
    // and exceeded limits are reported in the same run.
    if (c.in_text) log.error(label, c.line, "'text' without 'end'");
    if (c.in_chain) log.error(label, c.line, "'chain' without 'end'");
    if (out.briefing.size() > 799) log.warn(label, 0, "briefing text longer than 799 characters is cut");
    int lines = 0;
    // Each text line was stored with its own newline, so counting newlines gives the number of
    // lines, blank ones included.
    for (char ch : out.briefing) lines += ch == '\n';
    if (lines > 13) log.warn(label, 0, "briefing text of " + std::to_string(lines) + " lines runs into the foot of the briefing screen (13 fit)");
    c.finish();
    return log.errors.size() == errors_before;
}

// Map source -> blocks. Coordinates in the source are world units; blocks are stored in file
// units (ten times larger).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "authoring/compile.h"
#include "authoring/compile_lex.h"

namespace {

constexpr float FILE_UNITS = 10.0f;
// Stored in a face that has no texture; tile_of then falls back to its default tile.
constexpr int NO_TEXTURE = -1;

// Face numbers: 0 top, 1 bottom, 2 south (-z), 3 east (+x), 4 north (+z), 5 west (-x).
enum { F_TOP, F_BOTTOM, F_SOUTH, F_EAST, F_NORTH, F_WEST };

// Two corners X0 Y0 Z0 X1 Y1 Z1 as read from a source line, reordered so that the first is
// the low one on every axis.
static void order_corners(float v[6]) {
    // Each axis is swapped on its own: 4 0 0 1 3 2 becomes 1 0 0 4 3 2.
    for (int k = 0; k < 3; ++k)
        if (v[k] > v[k + 3]) std::swap(v[k], v[k + 3]);
}

// Turns one source line at a time into blocks through command(), then sink_steps() and
// check_doorways() work on the finished list. It holds references to the label, the map and the
// log, so these must outlive it.
struct MapCompiler {
    const std::string& label;
    CompiledMap& map;
    CompileLog& log;
    // Names used in the source; the index here is also the slot in map.texture_names and
    // map.texture_tile.
    std::vector<std::string> tex_names;
    // Must be set before each command: messages use it and add_block records it for every block.
    int line = 0;
    // Keeps the block limit to one error and also ends the reading loop in compile_map_source.
    bool overflow_reported = false;
    // The walk-through space of every door, for the blocked-door check once all lines are read.
    struct Doorway {
        // World units. along0 to along1 is the opening on the wall's own axis, in rising order;
        // across0 to across1 is the wall's thickness plus 0.3 on both sides.
        float along0, along1, across0, across1, bottom, top;
        bool along_x;
        // Line of the wall itself, needed because the check runs after the whole source is read.
        int line;
    };
    std::vector<Doorway> doorways;

    MapCompiler(const std::string& l, CompiledMap& m, CompileLog& g) : label(l), map(m), log(g) {}

    void error(const std::string& s) { log.error(label, line, s); }
    void warn(const std::string& s) { log.warn(label, line, s); }

    int texture(const std::string& name) {
        if (name == "none" || name == "-") return NO_TEXTURE;
        // Only textures defined so far are found, so a texture line must come before the lines
        // that use it. An unknown name logs an error and gives no texture, which lets the rest of
        // the line still be checked.
        for (size_t i = 0; i < tex_names.size(); ++i)
            if (tex_names[i] == name) return int(i);
        error("unknown texture '" + name + "'");
        return NO_TEXTURE;
    }

    // Textures of the six faces: a default for all, overridden by the face options.
    bool face_textures(const SourceLine& l, const std::string& base, int out[6]) {
        // Later assignments win: the base, then side, then the single faces. With base A, side=B
        // and east=C, top and bottom are A, east is C and the other three sides are B.
        int t = texture(base);
        for (int f = 0; f < 6; ++f) out[f] = t;
        // The order must match F_SOUTH to F_WEST, because k is added to F_SOUTH below.
        static const char* side_keys[4] = {"south", "east", "north", "west"};
        if (const std::string* v = line_option(l, "side"))
            for (int f = F_SOUTH; f <= F_WEST; ++f) out[f] = texture(*v);
        if (const std::string* v = line_option(l, "top")) out[F_TOP] = texture(*v);
        if (const std::string* v = line_option(l, "bottom")) out[F_BOTTOM] = texture(*v);
        for (int k = 0; k < 4; ++k)
            if (const std::string* v = line_option(l, side_keys[k])) out[F_SOUTH + k] = texture(*v);
        return true;
    }

    // A face without a texture and a tile of zero or less both use 2.0, so the division in
    // texture_coordinates never meets a zero tile.
    float tile_of(int t) const { return (t >= 0 && t < 10 && map.texture_tile[t] > 0) ? map.texture_tile[t] : 2.0f; }

    // Texture coordinates of every face, projected on the axis plane the face is most nearly
    // parallel to, in repeats of its texture's tile.
    void texture_coordinates(Block& b) const {
        // The results depend on the corners and the face textures, so both must be set first, and
        // this must run again whenever a corner moves.
        for (int f = 0; f < 6; ++f) {
            Vec3 n = compiled_face_normal(b, f);
            float tile = tile_of(b.face_texture[f]);
            float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
            for (int k = 0; k < 4; ++k) {
                // Texture coordinates are stored in the reverse of the corner order: entry 0
                // belongs to the face's fourth corner, entry 3 to its first.
                int c = FACE_CORNERS[f][3 - k];
                Vec3 p{b.corner_x[c] / FILE_UNITS, b.corner_y[c] / FILE_UNITS, b.corner_z[c] / FILE_UNITS};
                float u, v;
                // On equal components the horizontal plane wins, then the one across x, so a slope
                // of exactly 45 degrees is mapped from above like a floor.
                if (ay >= ax && ay >= az) {
                    u = p.x;
                    v = p.z;
                } else if (ax >= az) {
                    u = p.z;
                    v = -p.y;
                } else {
                    u = p.x;
                    v = -p.y;
                }
                // A corner at file coordinate 50 is at 5 in world units, and with a tile of 2 it
                // gets u = 2.5.
                b.face_u[f][k] = u / tile;
                b.face_v[f][k] = v / tile;
            }
        }
    }

    // A point exactly on a face is outside the block, so a human standing exactly on a floor's
    // top is inside neither the floor nor a step whose bottom lies on that top, and the step-up
    // (which needs his feet inside the step) fails. Every block low enough to step onto whose
    // flat bottom rests on a floor is sunk a little into it.
    void sink_steps() {
        // Both are world units. A block thicker than STEP at its lowest top corner is left where
        // it is.
        const float SINK = 0.1f, STEP = 0.34f;
        for (size_t i = 0; i < map.blocks.size(); ++i) {
            Block& b = map.blocks[i];
            float bottom = b.corner_y[4], top = b.corner_y[0];
            bool flat = true;
            Vec3 mid;
            for (int k = 0; k < 4; ++k) {
                flat = flat && b.corner_y[4 + k] == bottom;
                // The lowest top corner decides, so a ramp is measured at its low edge and not at
                // its full height.
                top = std::min(top, b.corner_y[k]);
                mid = mid + Vec3{b.corner_x[4 + k], 0, b.corner_z[4 + k]} * (0.25f / FILE_UNITS);
            }
            bottom /= FILE_UNITS;
            top /= FILE_UNITS;
            // A tilted bottom, or a top that is not above the bottom, is no step resting on a
            // floor.
            if (!flat || top <= bottom || top - bottom > STEP) continue;
            // The first probe, just under the bottom centre, finds the floor. The second, 0.1
            // deeper, makes sure that the sunk bottom still ends inside a block and does not come
            // out under a thin floor. With the bottom at 0 they are at -0.01 and -0.11.
            if (!compiled_point_inside(map, {mid.x, bottom - 0.01f, mid.z}) ||
                !compiled_point_inside(map, {mid.x, bottom - SINK - 0.01f, mid.z}))
                continue;
            // Only the bottom ring moves, so the height walked on stays the same.
            for (int k = 4; k < 8; ++k) b.corner_y[k] -= SINK * FILE_UNITS;
            // The side faces take v from the height, so their coordinates changed with the bottom.
            texture_coordinates(b);
        }
    }

    // Adds a block from eight world-unit corners: top ring 0..3, bottom ring 4..7 with
    // corner k + 4 under corner k, the rings running south-west, south-east, north-east,
    // north-west as seen from above.
    void add_block(const Vec3 c[8], const int tex[6], bool check_order) {
        // One command can call this many times, as stairs do; after the first report the remaining
        // blocks are dropped silently.
        if (map.blocks.size() >= 160) {
            if (!overflow_reported) error("more than 160 blocks");
            overflow_reported = true;
            return;
        }
        Block b{};
        for (int k = 0; k < 8; ++k) {
            b.corner_x[k] = c[k].x * FILE_UNITS;
            b.corner_y[k] = c[k].y * FILE_UNITS;
            b.corner_z[k] = c[k].z * FILE_UNITS;
        }
        // The centre stays in world units because compiled_face_centre also returns world units,
        // and the two are subtracted below.
        Vec3 mid;
        for (int k = 0; k < 8; ++k) mid = mid + c[k];
        mid = mid * 0.125f;
        for (int f = 0; f < 6; ++f) {
            b.face_texture[f] = tex[f];
            Vec3 n = compiled_face_normal(b, f);
            // A zero normal is only a warning and the block is still added. The direction test is
            // for corners typed by hand: the normal must point the same way as the line from the
            // block's centre to the face's centre. The other shapes build their corners in a fixed
            // order and pass check_order as false.
            if (vec_length(n) == 0) {
                warn("block " + std::to_string(map.blocks.size()) + " face " + std::to_string(f) +
                     " has a zero normal (coincident corners): the block is never solid");
            } else if (check_order && vec_dot(n, compiled_face_centre(b, f) - mid) <= 0) {
                error("block " + std::to_string(map.blocks.size()) + " face " + std::to_string(f) +
                      " points into the block: list the corners in the documented order");
            }
        }
        texture_coordinates(b);
        map.blocks.push_back(b);
        // Must grow together with map.blocks, since check_doorways looks up a block's source line
        // by the block's index.
        map.block_lines.push_back(line);
    }

    void add_box(float x0, float y0, float z0, float x1, float y1, float z1, const int tex[6]) {
        // The ring order that add_block expects holds only if the first corner is the low one on
        // every axis.
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        if (z1 < z0) std::swap(z0, z1);
        // The limit is in world units and applies to every axis. The box is left out, but as a
        // warning this does not fail the compile.
        if (x1 - x0 < 0.01f || y1 - y0 < 0.01f || z1 - z0 < 0.01f) {
            warn("box thinner than 0.01 skipped");
            return;
        }
        Vec3 c[8] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1},
                     {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
        add_block(c, tex, false);
    }

    void add_box1(float x0, float y0, float z0, float x1, float y1, float z1, int t) {
        int tex[6] = {t, t, t, t, t, t};
        add_box(x0, y0, z0, x1, y1, z1, tex);
    }

    // Top heights of the four top corners (sw, se, ne, nw) of a box whose top slopes.
    void add_sloped(float x0, float y0, float z0, float x1, float z1, const float top[4],
                    const int tex[6]) {
        // The caller must pass x0 below x1 and z0 below z1, as nothing is swapped here. top[k]
        // belongs to corner k of the top ring, and the bottom is flat at y0.
        Vec3 c[8] = {{x0, top[0], z0}, {x1, top[1], z0}, {x1, top[2], z1}, {x0, top[3], z1},
                     {x0, y0, z0},     {x1, y0, z0},     {x1, y0, z1},     {x0, y0, z1}};
        add_block(c, tex, false);
    }

    bool numbers(const SourceLine& l, size_t first, size_t count, float* out) {
        // first counts from word 0, the command itself, so a box needs 7 words here; its texture
        // word is checked by the caller. The caller also adds its usage text on failure, so one
        // bad line can log two errors.
        if (l.words.size() < first + count) {
            error("'" + l.words[0] + "' needs " + std::to_string(count) + " numbers");
            return false;
        }
        for (size_t i = 0; i < count; ++i)
            if (!parse_float(l.words[first + i], &out[i])) {
                error("not a number: '" + l.words[first + i] + "'");
                return false;
            }
        return true;
    }

    float option_number(const SourceLine& l, const char* key, float def) {
        const std::string* v = line_option(l, key);
        if (!v) return def;
        float f;
        // The default lets the shape be built and checked further, while the logged error still
        // makes the compile fail.
        if (!parse_float(*v, &f)) {
            error(std::string("option ") + key + " is not a number");
            return def;
        }
        return f;
    }

    // Direction words for ramps and stairs.
    int direction(const std::string& w) {
        // The result is the face at the high end: a ramp or flight towards F_EAST rises to x1.
        // Callers must stop on -1.
        if (w == "+x" || w == "east") return F_EAST;
        if (w == "-x" || w == "west") return F_WEST;
        if (w == "+z" || w == "north") return F_NORTH;
        if (w == "-z" || w == "south") return F_SOUTH;
        error("direction must be +x, -x, +z or -z (east, west, north, south): '" + w + "'");
        return -1;
    }

    // A wall between two points on one axis, with door and window openings.
    struct Opening {
        // at is the distance from the wall's first point to the middle of the opening. bottom and
        // top are world heights, with the wall's bottom already added.
        float at, width, bottom, top;
        bool door;
    };

    bool parse_opening(const std::string& text, bool window, float wall_bottom, Opening& o) {
        // door: AT:WIDTH[:HEIGHT]   window: AT:WIDTH:SILL:TOP (heights above the wall bottom)
        float v[4] = {0, 0, 2.6f, 0};
        // Counts the fields given. A door with only two keeps the height of 2.6 preset in v, so
        // 3:1 on a wall with its bottom at 0 is open from 0 to 2.6. An empty field fails, because
        // parse_float refuses an empty word.
        int n = 0;
        size_t pos = 0;
        while (n < 4) {
            size_t c = text.find(':', pos);
            std::string part = text.substr(pos, c == std::string::npos ? std::string::npos : c - pos);
            if (!parse_float(part, &v[n])) {
                error("bad opening '" + text + "'");
                return false;
            }
            ++n;
            if (c == std::string::npos) break;
            pos = c + 1;
        }
        if (n < 2 || (window && n < 4)) {
            error(window ? "window needs AT:WIDTH:SILL:TOP" : "door needs AT:WIDTH[:HEIGHT]");
            return false;
        }
        o.at = v[0];
        o.width = v[1];
        o.door = !window;
        if (window) {
            // Sill and top are relative to the wall: 3:1:1:2 on a wall with its bottom at 4 opens
            // from 5 to 6.
            o.bottom = wall_bottom + v[2];
            o.top = wall_bottom + v[3];
        } else {
            o.bottom = wall_bottom;
            o.top = wall_bottom + v[2];
        }
        return true;
    }

    void add_wall(float ax, float az, float bx, float bz, float y0, float y1, float t, int tex,
                  std::vector<Opening> openings) {
        // The wall becomes solid boxes around its openings. For a wall from 0 to 10, 3 high, with
        // the door 5:1, these are 0 to 4.5 and 5.5 to 10 at full height, and 4.5 to 5.5 from 2.6
        // up to 3.
        bool along_x;
        if (std::fabs(az - bz) < 1e-4f) along_x = true;
        else if (std::fabs(ax - bx) < 1e-4f) along_x = false;
        else {
            error("walls run along x or along z");
            return;
        }
        float s0 = along_x ? ax : az, s1 = along_x ? bx : bz, across = along_x ? az : ax;
        // Openings are measured from the first point even if the wall is written from high to low:
        // from 10 to 0, a door at 2 has its middle at 8.
        float dir = s1 >= s0 ? 1.0f : -1.0f;
        float len = std::fabs(s1 - s0);
        // Openings sorted by position along the wall.
        for (size_t i = 1; i < openings.size(); ++i)
            for (size_t j = i; j > 0 && openings[j].at < openings[j - 1].at; --j)
                std::swap(openings[j], openings[j - 1]);
        auto piece = [&](float from, float to, float bottom, float top) {
            // Drops slivers and empty pieces, so the loop below can ask for every part without
            // testing: the part under a door has no height and disappears here.
            if (to - from < 0.05f || top - bottom < 0.05f) return;
            // With dir at -1 the two ends come out in falling order; add_box swaps them back.
            float p0 = s0 + dir * from, p1 = s0 + dir * to;
            if (along_x) add_box1(p0, bottom, across - t / 2, p1, top, across + t / 2, tex);
            else add_box1(across - t / 2, bottom, p0, across + t / 2, top, p1, tex);
        };
        // End of the last accepted opening, measured along the wall. Because the openings are
        // sorted, comparing with it is enough to find an overlap.
        float cursor = 0;
        for (const Opening& o : openings) {
            float a = o.at - o.width / 2, b = o.at + o.width / 2;
            // The slack of 0.001 lets an opening touch the wall's end or its neighbour despite
            // rounding. A refused opening leaves cursor alone, so the wall is solid there.
            if (a < cursor - 1e-3f || b > len + 1e-3f) {
                error("opening outside the wall or overlapping another");
                continue;
            }
            piece(cursor, a, y0, y1);
            if (o.door) {
                // Ordered here because check_doorways samples from the low end and takes the
                // difference as the width.
                float p0 = s0 + dir * a, p1 = s0 + dir * b;
                // The doorway and half a body's depth in front of and behind the wall.
                doorways.push_back({std::min(p0, p1), std::max(p0, p1), across - t / 2 - 0.3f,
                                    across + t / 2 + 0.3f, o.bottom, std::min(o.top, y1), along_x,
                                    line});
            }
            piece(a, b, y0, o.bottom);
            // An opening that reaches above the wall is cut at y1, which makes this piece empty.
            piece(a, b, std::min(o.top, y1), y1);
            cursor = b;
        }
        piece(cursor, len, y0, y1);
    }

    std::vector<Opening> openings_of(const std::string& list, bool window, float y0) {
        std::vector<Opening> out;
        size_t pos = 0;
        while (pos < list.size()) {
            size_t c = list.find(',', pos);
            std::string one = list.substr(pos, c == std::string::npos ? std::string::npos : c - pos);
            Opening o;
            // A bad entry is logged by parse_opening and skipped; the others in the list are still
            // used. Empty entries between commas are passed over.
            if (!one.empty() && parse_opening(one, window, y0, o)) out.push_back(o);
            if (c == std::string::npos) break;
            pos = c + 1;
        }
        return out;
    }

    std::vector<Opening> line_openings(const SourceLine& l, float y0, const char* door_key,
                                       const char* window_key) {
        std::vector<Opening> out;
        // Goes through all options instead of calling line_option, which finds only the first, so
        // door= may be repeated on a line as well as hold a list.
        for (size_t i = 0; i < l.keys.size(); ++i) {
            if (l.keys[i] == door_key) {
                auto v = openings_of(l.values[i], false, y0);
                out.insert(out.end(), v.begin(), v.end());
            } else if (window_key && l.keys[i] == window_key) {
                auto v = openings_of(l.values[i], true, y0);
                out.insert(out.end(), v.begin(), v.end());
            }
        }
        return out;
    }

    // Warns about a door that another block leaves too narrow to walk through (a wall
    // across it, a crate in it): the widest clear stretch must take a human, 0.7 units.
    void check_doorways() {
        for (const Doorway& d : doorways) {
            // 40 intervals give 39 test points, since both ends are left out.
            const int samples = 40;
            int run = 0, best = 0, blocker = -1;
            // Anything up to a step's height is walked over.
            float low = d.bottom + 0.35f, high = std::min(d.top, d.bottom + 1.7f) - 0.05f;
            // The first block found in a body's cross-section at a point of the opening: in
            // front of the wall, in it and behind it, at three heights; -1 when it is clear.
            auto block_across = [&](float s) {
                // Nine probes for each position. A door from 0 to 2.6 is tested at heights 0.35,
                // 1.0 and 1.65.
                for (float c : {d.across0, (d.across0 + d.across1) / 2, d.across1})
                    for (float y : {low, (low + high) / 2, high}) {
                        int b = compiled_block_at(map, d.along_x ? Vec3{s, y, c} : Vec3{c, y, s});
                        if (b >= 0) return b;
                    }
                return -1;
            };
            // The sides of the opening are the wall's own pieces: test between them.
            for (int k = 1; k < samples; ++k) {
                int b = block_across(d.along0 + (d.along1 - d.along0) * k / samples);
                // Keeps the line of the last block met, which is the one the warning names.
                if (b >= 0) blocker = map.block_lines[b];
                // Clear points must be neighbours to count: a block in the middle of the opening
                // starts the count again.
                run = b < 0 ? run + 1 : 0;
                best = std::max(best, run);
            }
            // n clear points in a row span n + 1 intervals. In a door 1 wide, all 39 give the full
            // 1.0, while 20 give 21 * 0.025 = 0.525, which is too narrow.
            float width = (best + 1) * (d.along1 - d.along0) / samples;
            if (width >= 0.7f) continue;
            char text[160];
            // The message gives x first and then z, so the two values change places with the
            // wall's axis.
            float mid = (d.along0 + d.along1) / 2, line_at = (d.across0 + d.across1) / 2;
            std::snprintf(text, sizeof text,
                          "the door at %.1f %.1f is blocked by a block from line %d: no clear "
                          "way 0.7 wide through it",
                          d.along_x ? mid : line_at, d.along_x ? line_at : mid, blocker);
            // Logs with the door's own line, because the member line still holds the last command
            // read.
            log.warn(label, d.line, text);
        }
    }

    void command(const SourceLine& l) {
        // Word 0 must exist; compile_map_source passes on only lines that have words.
        const std::string& cmd = l.words[0];
        // One list for all commands, so this catches unknown spellings, not an option given to a
        // command that does not read it. A new option must be added here or each use is an error.
        static const char* known[] = {"top", "bottom", "side", "south", "east", "north", "west", "tile",
                                      "y", "depth", "t", "door", "window", "s", "n", "e", "w", "sw",
                                      "nw", "ew", "ww", "roof", "roof_t", "steps", "lip", "inset", "h"};
        for (const std::string& k : l.keys) {
            bool ok = false;
            for (const char* kn : known) ok = ok || k == kn;
            if (!ok) error("unknown option '" + k + "'");
        }
        // Sized for the longest command, block, with eight corners of three numbers.
        float v[24];
        if (cmd == "texture") {
            if (l.words.size() < 3) return error("texture NAME FILE [tile=N]");
            if (tex_names.size() >= 10) return error("at most 10 textures");
            // 30 characters and the terminating zero fill the 31 bytes written below, so a longer
            // name is refused and not cut.
            if (l.words[2].size() > 30) return error("texture file name longer than 30 characters");
            for (auto& n : tex_names)
                if (n == l.words[1]) return error("texture '" + n + "' defined twice");
            // The new index must be the same in tex_names and in the map's arrays, because
            // texture() returns it for use in both.
            int t = int(tex_names.size());
            tex_names.push_back(l.words[1]);
            std::snprintf(map.texture_names[t], 31, "%s", l.words[2].c_str());
            map.texture_tile[t] = option_number(l, "tile", 2.0f);
            map.texture_count = t + 1;
        } else if (cmd == "box") {
            // Eight words: the command, six numbers and the texture in word 7. The other shapes
            // count in the same way.
            if (!numbers(l, 1, 6, v) || l.words.size() < 8) return error("box X0 Y0 Z0 X1 Y1 Z1 TEXTURE");
            int tex[6];
            face_textures(l, l.words[7], tex);
            add_box(v[0], v[1], v[2], v[3], v[4], v[5], tex);
        } else if (cmd == "ramp") {
            if (!numbers(l, 1, 6, v) || l.words.size() < 9)
                return error("ramp X0 Y0 Z0 X1 Y1 Z1 DIRECTION TEXTURE");
            int d = direction(l.words[7]);
            if (d < 0) return;
            int tex[6];
            face_textures(l, l.words[8], tex);
            // East and north mean the high ends of x and z below, so the corners must be in order
            // before the direction is applied.
            order_corners(v);
            float x0 = v[0], y0 = v[1], z0 = v[2], x1 = v[3], y1 = v[4], z1 = v[5];
            // The low edge stays at least 0.02 above the bottom. At zero height the end face would
            // collapse to a line, get a zero normal, and the ramp would never be solid.
            float lo = y0 + std::max(option_number(l, "lip", 0.05f), 0.02f);
            float top[4];  // sw, se, ne, nw
            for (int k = 0; k < 4; ++k) top[k] = lo;
            // Raises the two top corners on the side the ramp climbs to: south-east and north-east
            // for east.
            if (d == F_EAST) top[1] = top[2] = y1;
            if (d == F_WEST) top[0] = top[3] = y1;
            if (d == F_NORTH) top[2] = top[3] = y1;
            if (d == F_SOUTH) top[0] = top[1] = y1;
            add_sloped(x0, y0, z0, x1, z1, top, tex);
        } else if (cmd == "wedge" || cmd == "frustum") {
            // wedge: a roof whose ridge runs along the given axis; frustum: a box whose top is
            // drawn in on every side.
            bool wedge = cmd == "wedge";
            if (!numbers(l, 1, 6, v) || l.words.size() < (wedge ? 9u : 8u))
                return error(wedge ? "wedge X0 Y0 Z0 X1 Y1 Z1 AXIS(x|z) TEXTURE"
                                   : "frustum X0 Y0 Z0 X1 Y1 Z1 TEXTURE inset=N");
            int tex[6];
            face_textures(l, l.words[wedge ? 8 : 7], tex);
            order_corners(v);
            float x0 = v[0], y0 = v[1], z0 = v[2], x1 = v[3], y1 = v[4], z1 = v[5];
            float ix, iz;
            if (wedge) {
                const std::string& axis = l.words[7];
                if (axis != "x" && axis != "z") return error("wedge axis must be x or z");
                // The ridge is a strip 0.04 wide and not a line, so that the top face keeps a
                // normal. For x from 0 to 4 and axis z it runs from 1.98 to 2.02.
                ix = axis == "z" ? (x1 - x0) / 2 - 0.02f : 0;
                iz = axis == "x" ? (z1 - z0) / 2 - 0.02f : 0;
            } else {
                ix = iz = option_number(l, "inset", 0.5f);
                // The top must stay more than 0.02 wide both ways. A base 1 wide cannot take the
                // default inset of 0.5, since 1.0 is over 0.98.
                if (2 * ix >= x1 - x0 - 0.02f || 2 * iz >= z1 - z0 - 0.02f) return error("inset too large");
            }
            Vec3 c[8] = {{x0 + ix, y1, z0 + iz}, {x1 - ix, y1, z0 + iz}, {x1 - ix, y1, z1 - iz},
                         {x0 + ix, y1, z1 - iz}, {x0, y0, z0},           {x1, y0, z0},
                         {x1, y0, z1},           {x0, y0, z1}};
            add_block(c, tex, false);
        } else if (cmd == "stairs") {
            if (!numbers(l, 1, 6, v) || l.words.size() < 9)
                return error("stairs X0 Y0 Z0 X1 Y1 Z1 DIRECTION TEXTURE steps=N");
            int d = direction(l.words[7]);
            if (d < 0) return;
            int tex[6];
            face_textures(l, l.words[8], tex);
            order_corners(v);
            float x0 = v[0], y0 = v[1], z0 = v[2], x1 = v[3], y1 = v[4], z1 = v[5];
            int steps = int(option_number(l, "steps", 0));
            // Without a usable count the steps are at most about 0.3 high: a rise of 1 gives 4
            // steps of 0.25.
            if (steps <= 0) steps = int(std::ceil((y1 - y0) / 0.3f));
            if ((y1 - y0) / steps > 0.32f) warn("steps higher than 0.32 cannot be walked up");
            for (int i = 0; i < steps; ++i) {
                float a = float(i) / steps, b = float(i + 1) / steps;
                // Every step is solid from y0 up to its own top. With 4 steps over a rise of 1 the
                // tops are 0.25, 0.5, 0.75 and 1, and only the first is low enough for sink_steps.
                float top = y0 + (y1 - y0) * b;
                // Each step is its own slice of the flight, from its riser to the next one.
                if (d == F_EAST) add_box(x0 + (x1 - x0) * a, y0, z0, x0 + (x1 - x0) * b, top, z1, tex);
                // Towards west and south the slices are counted back from the high end of the
                // axis, so that step 0, the lowest, is always at the foot of the flight.
                if (d == F_WEST) add_box(x1 - (x1 - x0) * b, y0, z0, x1 - (x1 - x0) * a, top, z1, tex);
                if (d == F_NORTH) add_box(x0, y0, z0 + (z1 - z0) * a, x1, top, z0 + (z1 - z0) * b, tex);
                if (d == F_SOUTH) add_box(x0, y0, z1 - (z1 - z0) * b, x1, top, z1 - (z1 - z0) * a, tex);
            }
        } else if (cmd == "block") {
            if (!numbers(l, 1, 24, v) || l.words.size() < 26)
                return error("block X Y Z (eight corners) TEXTURE");
            int tex[6];
            face_textures(l, l.words[25], tex);
            Vec3 c[8];
            for (int k = 0; k < 8; ++k) c[k] = {v[3 * k], v[3 * k + 1], v[3 * k + 2]};
            // These corners come straight from the source, so this is the one shape that asks for
            // the order check.
            add_block(c, tex, true);
        } else if (cmd == "floor") {
            if (!numbers(l, 1, 4, v) || l.words.size() < 6) return error("floor X0 Z0 X1 Z1 TEXTURE [y=] [depth=]");
            float y = option_number(l, "y", 0), depth = option_number(l, "depth", 1);
            int tex[6];
            face_textures(l, l.words[5], tex);
            // y is the surface walked on and depth goes down from it; by default the box reaches
            // from -1 to 0.
            add_box(v[0], y - depth, v[1], v[2], y, v[3], tex);
        } else if (cmd == "wall") {
            if (!numbers(l, 1, 6, v) || l.words.size() < 8)
                return error("wall X0 Z0 X1 Z1 Y0 Y1 TEXTURE [t=] [door=AT:W[:H]] [window=AT:W:SILL:TOP]");
            float t = option_number(l, "t", 0.4f);
            // v[4] is the wall's bottom, from which door and window heights are measured.
            add_wall(v[0], v[1], v[2], v[3], v[4], v[5], t, texture(l.words[7]),
                     line_openings(l, v[4], "door", "window"));
        } else if (cmd == "room" || cmd == "corridor") {
            if (!numbers(l, 1, 6, v) || l.words.size() < 8)
                return error(cmd + " X0 Z0 X1 Z1 Y0 HEIGHT TEXTURE [t=] [roof=TEXTURE] ...");
            float x0 = std::min(v[0], v[2]), x1 = std::max(v[0], v[2]);
            float z0 = std::min(v[1], v[3]), z1 = std::max(v[1], v[3]);
            float y0 = v[4], y1 = v[4] + v[5];
            float t = option_number(l, "t", 0.4f);
            int tex = texture(l.words[7]);
            // The walls are centred on the given rectangle, so a room from 0 to 4 with t 0.4 is
            // open inside from 0.2 to 3.8.
            float h = t / 2;
            // A corridor gets only its two long walls and stays open at the ends; a square one
            // counts as running along x.
            bool corridor_along_x = (x1 - x0) >= (z1 - z0);
            bool room = cmd == "room";
            // South and north walls run from west to east and cover the corners.
            if (room || corridor_along_x) {
                // The wall starts half a thickness before x0, and openings are measured from
                // there: with x0 = 0 and t = 0.4, s=2:1 has its middle at x = 1.8.
                add_wall(x0 - h, z0, x1 + h, z0, y0, y1, t, tex, line_openings(l, y0, "s", "sw"));
                add_wall(x0 - h, z1, x1 + h, z1, y0, y1, t, tex, line_openings(l, y0, "n", "nw"));
            }
            if (room || !corridor_along_x) {
                // In a room these walls fit between the south and north walls and do not overlap
                // them at the corners, so their openings are measured from z0 + h. In a corridor
                // they run past both ends by h instead.
                float e0 = room ? z0 + h : z0 - h, e1 = room ? z1 - h : z1 + h;
                add_wall(x0, e0, x0, e1, y0, y1, t, tex, line_openings(l, y0, "w", "ww"));
                add_wall(x1, e0, x1, e1, y0, y1, t, tex, line_openings(l, y0, "e", "ew"));
            }
            if (const std::string* r = line_option(l, "roof")) {
                float rt = option_number(l, "roof_t", 0.3f);
                // Rests on top of the walls and reaches their outer faces.
                add_box1(x0 - h, y1, z0 - h, x1 + h, y1 + rt, z1 + h, texture(*r));
            }
        } else if (cmd == "pillar") {
            if (!numbers(l, 1, 5, v) || l.words.size() < 7) return error("pillar X Z WIDTH Y0 Y1 TEXTURE");
            int tex[6];
            face_textures(l, l.words[6], tex);
            // X and Z are the middle: X 3 with a width of 1 covers 2.5 to 3.5.
            add_box(v[0] - v[2] / 2, v[3], v[1] - v[2] / 2, v[0] + v[2] / 2, v[4], v[1] + v[2] / 2, tex);
        } else if (cmd == "crate") {
            if (!numbers(l, 1, 3, v) || l.words.size() < 5) return error("crate X Z SIZE TEXTURE [y=]");
            float y = option_number(l, "y", 0);
            // Without h the crate is a cube.
            float hgt = option_number(l, "h", v[2]);
            int tex[6];
            face_textures(l, l.words[4], tex);
            add_box(v[0] - v[2] / 2, y, v[1] - v[2] / 2, v[0] + v[2] / 2, y + hgt, v[1] + v[2] / 2, tex);
        } else {
            error("unknown command '" + cmd + "'");
        }
    }
};

}  // namespace

int compile_map_source(const std::string& text, const std::string& label, CompiledMap& out,
                       CompileLog& log) {
    out = CompiledMap{};
    // The log may already hold errors from earlier work; only those added from here on count
    // towards the limit and the result.
    size_t errors_before = log.errors.size();
    MapCompiler c(label, out, log);
    SourceReader reader{text};
    SourceLine l;
    // Read line by line: past the block limit or too many errors the rest is left unread.
    while (!c.overflow_reported && reader.next(&l)) {
        // Checked before the line is used. One line can log several errors, so the count may pass
        // the limit without ever being equal to it.
        if (log.errors.size() - errors_before >= MAX_SOURCE_ERRORS) {
            log.error(label, l.number, "too many errors; the rest of the source is not read");
            break;
        }
        if (l.words.empty()) {
            if (!l.keys.empty()) log.error(label, l.number, "line starts with an option");
            continue;
        }
        c.line = l.number;
        c.command(l);
    }
    // Needs the complete list, because the floor under a step may be written later in the source.
    // The doorway check comes after it and so sees the blocks in their final place.
    c.sink_steps();
    c.check_doorways();
    if (out.blocks.empty()) log.error(label, 0, "the map has no blocks");
    // Warnings do not fail the compile. On failure out still holds the blocks built so far.
    return log.errors.size() == errors_before;
}

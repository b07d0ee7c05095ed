// Geometry of compiled blocks (normals, inside test, floor heights) and the file writers.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "authoring/compile.h"

#include "core/file_write.h"
#include "authoring/compile_lex.h"
#include "core/file_read.h"
#include "core/path_resolve.h"

// Each list keeps its first MAX_LOGGED lines and then one saying that more were left out, so a
// source that repeats one fault a million times costs no more than one that has it 200 times.
constexpr size_t MAX_LOGGED = 200;

static void add_line(std::vector<std::string>& list, const std::string& where, int line,
                     const char* kind, const std::string& what) {
    // The list's size is the only state: below 200 the line is added, at 200 the closing notice is
    // added, and at 201 that notice is in place and nothing more goes in.
    if (list.size() > MAX_LOGGED) return;
    if (list.size() == MAX_LOGGED)
        list.push_back(where + ":" + std::to_string(line) + ": " + kind + ": more " + kind +
                       "s follow; only the first " + std::to_string(MAX_LOGGED) + " are listed");
    else
        list.push_back(where + ":" + std::to_string(line) + ": " + kind + ": " + what);
}

void CompileLog::error(const std::string& where, int line, const std::string& what) {
    add_line(errors, where, line, "error", what);
}

void CompileLog::warn(const std::string& where, int line, const std::string& what) {
    add_line(warnings, where, line, "warning", what);
}

static Vec3 corner(const Block& b, int k) {
    return {b.corner_x[k], b.corner_y[k], b.corner_z[k]};
}

// Three points that are not on one line (the same rule the map preparation uses).
static bool proper_triangle(Vec3 a, Vec3 b, Vec3 c) {
    // On one line the longest side equals the sum of the other two, so a difference under 0.0001
    // counts as straight: sides 3, 2 and 1 fail, sides 5, 4 and 3 pass. When two sides tie for
    // longest, no strict test holds and the answer is true.
    float ab = vec_length(a - b), bc = vec_length(b - c), ca = vec_length(c - a);
    float longest, rest;
    if (ab > bc && ab > ca) {
        longest = ab;
        rest = bc + ca;
    } else if (bc > ab && bc > ca) {
        longest = bc;
        rest = ab + ca;
    } else if (ca > ab && ca > bc) {
        longest = ca;
        rest = ab + bc;
    } else {
        return true;
    }
    return std::fabs(longest - rest) >= 0.0001f;
}

Vec3 compiled_face_normal(const Block& b, int face) {
    const int* fc = FACE_CORNERS[face];
    Vec3 p0 = corner(b, fc[0]), p1 = corner(b, fc[1]), p2 = corner(b, fc[2]),
         p3 = corner(b, fc[3]);
    // When p3, p2 and p1 lie on one line, p2, p1 and p0 are used instead, so a quad with p2 in the
    // middle of a straight edge still gets a normal.
    Vec3 n = proper_triangle(p3, p2, p1) ? vec_cross(p2 - p3, p1 - p2) : vec_cross(p1 - p2, p0 - p1);
    float len = vec_length(n);
    // Coincident corners give a zero vector. It is returned as it is, since dividing by its length
    // is impossible, and add_block tests for it.
    if (len == 0) return n;
    return n * (1.0f / len);
}

Vec3 compiled_face_centre(const Block& b, int face) {
    Vec3 c;
    for (int k = 0; k < 4; ++k) c = c + corner(b, FACE_CORNERS[face][k]);
    // 0.25 averages the four corners and 0.1 turns file units into world units: an average of 25
    // becomes 2.5.
    return c * (0.25f * 0.1f);
}

static bool inside_block(const Block& b, Vec3 q) {
    for (int f = 0; f < 6; ++f) {
        // v runs from q to the face, so with outward normals d is positive while q is behind that
        // face. q is in world units, like the centre.
        Vec3 v = compiled_face_centre(b, f) - q;
        float len = vec_length(v);
        if (len != 0) v = v * (1.0f / len);
        float d = vec_dot(v, compiled_face_normal(b, f));
        // Rounding can take the product of two unit vectors just past 1, where acos returns NaN.
        if (d > 1) d = 1;
        if (d < -1) d = -1;
        // acos(0) is about 1.5707964, slightly over this limit, so d = 0 counts as outside. That
        // covers a point in the plane of a face and a face with a zero normal.
        if (std::acos(d) > 1.570796f) return false;
    }
    return true;
}

int compiled_block_at(const CompiledMap& map, Vec3 p) {
    // Where blocks overlap, the lowest index is returned.
    for (size_t i = 0; i < map.blocks.size(); ++i)
        if (inside_block(map.blocks[i], p)) return int(i);
    return -1;
}

int compiled_point_inside(const CompiledMap& map, Vec3 p) { return compiled_block_at(map, p) >= 0; }

int compiled_segment_clear(const CompiledMap& map, Vec3 a, Vec3 b) {
    float len = vec_length(b - a);
    // Samples are less than 0.2 apart and leave out both ends: a length of 0.5 gives 3 steps,
    // tested at one and two thirds.
    int steps = int(len / 0.2f) + 1;
    for (int i = 1; i < steps; ++i)
        if (compiled_point_inside(map, a + (b - a) * (float(i) / steps))) return 0;
    return 1;
}

int compiled_floor_below(const CompiledMap& map, float x, float y, float z, float* floor_y) {
    int found = 0;
    float best = 0;
    for (const Block& b : map.blocks) {
        for (int f = 0; f < 6; ++f) {
            Vec3 n = compiled_face_normal(b, f);
            // Only faces that look upwards count as floor; this also keeps the division by n.y
            // below away from zero.
            if (n.y < 0.2f) continue;
            // The face as a convex quad seen from above: (x, z) must lie on the inner side
            // of all four edges.
            const int* fc = FACE_CORNERS[f];
            bool in = true;
            float sign = 0;
            for (int k = 0; k < 4 && in; ++k) {
                Vec3 a = corner(b, fc[k]) * 0.1f, c = corner(b, fc[(k + 1) % 4]) * 0.1f;
                float cr = (c.x - a.x) * (z - a.z) - (c.z - a.z) * (x - a.x);
                // A point on an edge's line belongs to neither side, so that edge does not decide.
                if (std::fabs(cr) < 1e-6f) continue;
                if (sign == 0) sign = cr;
                else if ((cr > 0) != (sign > 0)) in = false;
            }
            if (!in) continue;
            Vec3 c = compiled_face_centre(b, f);
            // Height of the face's plane at (x, z): with normal (-0.6, 0.8, 0) and x 4 beyond the
            // centre, h is 3 above it.
            float h = c.y - (n.x * (x - c.x) + n.z * (z - c.z)) / n.y;
            if (h <= y + 0.001f && (!found || h > best)) {
                best = h;
                found = 1;
            }
        }
    }
    // Without a floor the caller's value is left untouched.
    if (found) *floor_y = best;
    return found;
}

int write_compiled_map(const CompiledMap& map, const std::string& path) {
    return write_block_map(path.c_str(), map.texture_names, map.blocks.data(), int(map.blocks.size()));
}

int write_compiled_points(const CompiledMission& m, const std::string& path) {
    return write_point_file(path.c_str(), m.points.data(), int(m.points.size()));
}

int write_compiled_messages(const CompiledMission& m, const std::string& path) {
    std::vector<const char*> lines;
    // The pointers borrow from m.messages, which stays unchanged until the write below is done.
    for (const std::string& s : m.messages) lines.push_back(s.c_str());
    return write_mission_messages(path.c_str(), lines.data(), int(lines.size()));
}

int write_compiled_briefing(const CompiledMission& m, const std::string& path) {
    FileWriter w;
    if (!file_writer_open(&w, path.c_str())) return 0;
    std::fprintf(w.stream, "%s\r\n%s\r\n%d\r\n", m.image1.c_str(), m.image2.c_str(), m.sky);
    for (char c : m.briefing) {
        if (c == '\n') std::fputs("\r\n", w.stream);
        else std::fputc(c, w.stream);
    }
    return file_writer_commit(&w) ? 1 : 0;
}

int read_text_file(const std::string& path, std::string& out, const char** why) {
    FileRead r = read_outside_text(path.c_str(), MAX_SOURCE_BYTES, &out);
    if (why) *why = r == FileRead::TooLarge ? "larger than a source can be (4 MB)" : file_read_reason(r);
    return r == FileRead::Ok ? 1 : 0;
}

// Point, segment and push-out queries.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "core/vecmath.h"
#include "map_fixture.h"

class Collision : public ScratchDir {};

TEST_F(Collision, PointOnAndBelowAFloor) {
    // A floor slab whose top is at world y = 0.
    load_blocks({make_box(-100, -100, -100, 100, 0, 100)});
    EXPECT_EQ(point_in_blocks(0.5f, 0.0f, 0.5f), 0);      // on the plane
    EXPECT_EQ(point_in_blocks(0.5f, -0.01f, 0.5f), 1);    // just below
    EXPECT_EQ(point_in_blocks(0.5f, 0.01f, 0.5f), 0);     // just above
    EXPECT_EQ(point_in_blocks(0.0f, 0.0f, 0.0f), 0);      // exactly at the top centre
    EXPECT_EQ(point_in_blocks(0.0f, -5.0f, 0.0f), 1);     // the middle
    EXPECT_EQ(point_in_blocks(10.5f, -5.0f, 0.0f), 0);    // beside it
}

TEST_F(Collision, ZeroNormalBlockIsNeverEntered) {
    Block b = make_box(-100, -100, -100, 100, 100, 100);
    b.corner_x[3] = b.corner_x[2];
    b.corner_z[3] = b.corner_z[2];
    load_blocks({b});
    EXPECT_EQ(loaded_map.face_normal[TOP].y, 0.0f);
    EXPECT_EQ(point_in_blocks(1, 0, 1), 0);
    uint8_t face = 9;
    EXPECT_EQ(find_entered_block(1, 0, 1, 0, &face), -1);
    EXPECT_EQ(face, 9);
}

TEST_F(Collision, SegmentEntryAndExit) {
    load_blocks({make_box(-100, -100, -100, 100, 0, 100)});
    Vec3 hit = {99, 99, 99};
    Vec3 above = {1, 2, 1}, inside = {1, -2, 1};
    EXPECT_EQ(segment_first_face(above, inside, &hit), TOP);
    EXPECT_NEAR(hit.x, 1, 1e-6);
    EXPECT_NEAR(hit.y, 0, 1e-6);
    EXPECT_NEAR(hit.z, 1, 1e-6);
    EXPECT_EQ(segment_blocked(above, inside), 1);
    // The hit may be written into one of the end points.
    Vec3 end = inside;
    EXPECT_EQ(segment_first_face(above, end, &end), TOP);
    EXPECT_NEAR(end.y, 0, 1e-6);
    // From inside out of a lone block: the probe past the exit plane is outside.
    hit = {99, 99, 99};
    EXPECT_EQ(segment_first_face(inside, above, &hit), -1);
    EXPECT_EQ(hit.x, 99);
    EXPECT_EQ(segment_blocked(inside, above), 0);
    // Right through: enters the top, leaves through the bottom.
    EXPECT_EQ(segment_first_face({1, 2, 1}, {1, -20, 1}, nullptr), TOP);
    EXPECT_EQ(segment_first_face({1, -20, 1}, {1, 2, 1}, nullptr), BOTTOM);
    // Ends short of the block, parallel beside it, and of length zero.
    EXPECT_EQ(segment_first_face({1, 2, 1}, {1, 0.5f, 1}, nullptr), -1);
    EXPECT_EQ(segment_first_face({-20, 1, 0}, {20, 1, 0}, nullptr), -1);
    EXPECT_EQ(segment_first_face({1, -2, 1}, {1, -2, 1}, nullptr), -1);
    EXPECT_EQ(segment_blocked({1, -2, 1}, {1, -2, 1}), 0);
}

TEST_F(Collision, NearestFaceAndTies) {
    // Two walls across the x axis at world x 2..3 and 5..6; a third identical to the second.
    load_blocks({make_box(50, -10, -10, 60, 10, 10, 1), make_box(20, -10, -10, 30, 10, 10, 2),
                 make_box(50, -10, -10, 60, 10, 10, 3)});
    Vec3 hit;
    EXPECT_EQ(segment_first_face({0, 0, 0}, {8, 0, 0}, &hit), 6 + MINUS_X);
    EXPECT_NEAR(hit.x, 2, 1e-6);
    EXPECT_EQ(segment_first_face({8, 0, 0}, {0, 0, 0}, &hit), PLUS_X);  // block 0 before block 2
    EXPECT_NEAR(hit.x, 6, 1e-6);
    // Only the two identical walls on this segment: equal distance, the lower index wins.
    EXPECT_EQ(segment_first_face({4, 0, 0}, {8, 0, 0}, &hit), MINUS_X);
}

TEST_F(Collision, SegmentAcrossGridCellsSeesAThinWall) {
    // Big blocks far out make the split 10 world units; the thin wall sits in x band 2 only.
    load_blocks({make_box(-300, -10, -300, -200, 10, 300), make_box(200, -10, -300, 300, 10, 300),
                 make_box(40, -10, -10, 41, 10, 10)});
    float s = loaded_map.grid_split_x;
    ASSERT_GT(s, 4.1f);
    ASSERT_EQ(loaded_map.block_band_mask_x[2], 0b0100);
    // From band 1 (x = -1) to band 3 (beyond s): the wall in band 2 must be found.
    Vec3 from = {-1, 0, 0}, to = {s + 5, 0, 0};
    ASSERT_EQ(band_of(from.x, s), 1);
    ASSERT_EQ(band_of(to.x, s), 3);
    EXPECT_EQ(segment_first_face(from, to, nullptr), 12 + MINUS_X);
    EXPECT_EQ(segment_blocked(from, to), 1);
    // Within band 2 it is found through the cell as well.
    EXPECT_EQ(segment_first_face({1, 0, 0}, {s, 0, 0}, nullptr), 12 + MINUS_X);
}

TEST_F(Collision, FindEnteredBlockHints) {
    load_blocks({make_box(0, -100, -100, 100, 100, 100), make_box(0, -100, -100, 100, 100, 100)});
    const int probe = 17;
    loaded_map.entry_face_hint[0][probe] = loaded_map.entry_face_hint[1][probe] = 0;
    uint8_t face = 99;
    // Outside, to the -x side: the first failing face from the hint 0 is face 5 (-x).
    EXPECT_EQ(find_entered_block(-0.1f, 0, 0, probe, &face), -1);
    EXPECT_EQ(face, 99);
    EXPECT_EQ(loaded_map.entry_face_hint[0][probe], MINUS_X);
    EXPECT_EQ(loaded_map.entry_face_hint[1][probe], MINUS_X);
    EXPECT_EQ(loaded_map.entry_face_hint[0][probe + 1], 0);  // other probes untouched
    // Inside both: the last block wins, the face is the hint it started from.
    EXPECT_EQ(find_entered_block(0.1f, 0, 0, probe, &face), 1);
    EXPECT_EQ(face, MINUS_X);
    EXPECT_EQ(loaded_map.entry_face_hint[1][probe], MINUS_X);
    // Probe indexes outside 0..799 are refused.
    EXPECT_EQ(find_entered_block(0.1f, 0, 0, MAX_PROBES, &face), -1);
    EXPECT_EQ(find_entered_block(0.1f, 0, 0, -1, &face), -1);
}

// A wall from world x = 0 to 10; the probe first seen outside on its -x side.
class PushOut : public Collision {
protected:
    void SetUp() override {
        Collision::SetUp();
        load_blocks({make_box(0, -100, -100, 100, 100, 100)});
        loaded_map.entry_face_hint[0][probe] = 0;
        uint8_t face;
        ASSERT_EQ(find_entered_block(-0.1f, 0, 0, probe, &face), -1);
    }
    const int probe = 3;
};

TEST_F(PushOut, SlidesAlongTheFaceItCameThrough) {
    float x = 0.1f, y = 0, z = 0.05f;
    // Nothing to do for a test point outside every block.
    EXPECT_EQ(push_out_of_blocks(-0.2f, 0, 0, &x, &y, &z, -0.1f, 0, 0, probe, 0), 0);
    EXPECT_EQ(x, 0.1f);
    ASSERT_EQ(push_out_of_blocks(x, y, z, &x, &y, &z, -0.1f, 0, 0, probe, 0), 1);
    // Worked by hand: a = pi - atan(0.25), t = pi / a - 1 = 0.08457, slid along the wall.
    EXPECT_NEAR(x, -0.100559f, 2e-6);
    EXPECT_NEAR(y, 0.0f, 1e-7);
    EXPECT_NEAR(z, 0.017426f, 2e-6);
    EXPECT_EQ(point_in_blocks(x, y, z), 0);
    // Out-of-range probes are refused without touching the position.
    float px = 0.1f, py = 0, pz = 0;
    EXPECT_EQ(push_out_of_blocks(px, py, pz, &px, &py, &pz, -0.1f, 0, 0, -1, 0), 0);
    EXPECT_EQ(push_out_of_blocks(px, py, pz, &px, &py, &pz, -0.1f, 0, 0, 800, 0), 0);
    EXPECT_EQ(px, 0.1f);
}

TEST_F(PushOut, HeightModes) {
    struct Case {
        float new_y;
        uint8_t mode;
        float expected_y;
        const char* what;
    } cases[] = {
        {0.1f, 0, 0.0396624f, "mode 0 rising: height from the slide"},
        {0.1f, 1, 0.0396624f, "mode 1 rising: the lower slide height stays"},
        {0.1f, 2, 0.1f, "mode 2 rising: the requested height"},
        {-0.1f, 0, -0.0396624f, "mode 0 falling: height from the slide"},
        {-0.1f, 1, -0.1f, "mode 1 falling: lowered to the requested height"},
        {-0.1f, 2, -0.1f, "mode 2 falling: the requested height"},
    };
    for (const Case& k : cases) {
        float x = 0.1f, y = k.new_y, z = 0.05f;
        ASSERT_EQ(push_out_of_blocks(x, y, z, &x, &y, &z, -0.1f, 0, 0, probe, k.mode), 1) << k.what;
        EXPECT_NEAR(x, -0.1017352f, 2e-6) << k.what;
        EXPECT_NEAR(z, 0.0198312f, 2e-6) << k.what;
        EXPECT_NEAR(y, k.expected_y, 2e-6) << k.what;
    }
}

TEST_F(PushOut, SlideIntoAnotherBlockGoesBack) {
    // A small block around where the slide ends (-0.1006, 0, 0.0174), clear of the old position.
    Block blocker = make_box(-1.2f, -1, 0.1f, -0.8f, 1, 0.3f);
    load_blocks({make_box(0, -100, -100, 100, 100, 100), blocker});
    ASSERT_EQ(point_in_blocks(-0.1f, 0, 0), 0);
    ASSERT_EQ(point_in_blocks(-0.100559f, 0, 0.017426f), 1);
    float x = 0.1f, y = 0, z = 0.05f;
    ASSERT_EQ(push_out_of_blocks(x, y, z, &x, &y, &z, -0.1f, 0, 0, probe, 0), 1);
    EXPECT_EQ(x, -0.1f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(Collision, EmptyMapAnswersNothing) {
    load_blocks({});
    float x = 1, y = 2, z = 3;
    EXPECT_EQ(point_in_blocks(0, 0, 0), 0);
    EXPECT_EQ(segment_first_face({-1, -1, -1}, {1, 1, 1}, nullptr), -1);
    EXPECT_EQ(segment_blocked({-1, -1, -1}, {1, 1, 1}), 0);
    EXPECT_EQ(push_out_of_blocks(0, 0, 0, &x, &y, &z, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(x, 1);
}

// The inside test of the queries decides most faces from the sign of a dot product; it must
// agree with the plain form (normalise, arc cosine, compare) everywhere, above all close to
// the face planes.
static int contains_plain(int block, Vec3 q) {
    for (int f = 0; f < 6; f++) {
        Vec3 v = loaded_map.face_centre[block * 6 + f] - q;
        vec_normalize(&v);
        if (vec_angle(&v, &loaded_map.face_normal[block * 6 + f]) > FACE_ANGLE_LIMIT) return 0;
    }
    return 1;
}

// 160 random boxes, every third skewed out of shape, every 17th with a degenerate face.
static std::vector<Block> random_blocks(std::mt19937& rng) {
    std::uniform_real_distribution<float> coord(-500, 500), unit(0, 1);
    std::vector<Block> blocks;
    for (int i = 0; i < 160; i++) {
        float x = coord(rng), y = coord(rng) * 0.2f, z = coord(rng);
        float w = 5 + unit(rng) * 80, h = 5 + unit(rng) * 60, d = 5 + unit(rng) * 80;
        Block b = make_box(x, y, z, x + w, y + h, z + d);
        if (i % 3 == 0)  // skewed, non-planar blocks as well
            for (int k = 0; k < 8; k++) {
                b.corner_x[k] += (unit(rng) - 0.5f) * 20;
                b.corner_y[k] += (unit(rng) - 0.5f) * 20;
                b.corner_z[k] += (unit(rng) - 0.5f) * 20;
            }
        if (i % 17 == 0) {  // degenerate faces too
            b.corner_x[3] = b.corner_x[2];
            b.corner_z[3] = b.corner_z[2];
        }
        blocks.push_back(b);
    }
    return blocks;
}

TEST_F(Collision, FastInsideTestMatchesThePlainForm) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> coord(-500, 500), unit(0, 1);
    load_blocks(random_blocks(rng));
    long checked = 0, inside = 0;
    for (int n = 0; n < 200000; n++) {
        int i = (int)(unit(rng) * 160) % 160;
        Vec3 q;
        int kind = n % 4;
        if (kind == 0) {
            q = {coord(rng) * 0.1f, coord(rng) * 0.02f, coord(rng) * 0.1f};
        } else {
            // Points on or right next to a face plane of block i.
            int f = (int)(unit(rng) * 6) % 6;
            const Block& b = loaded_map.blocks[i];
            float w[4] = {unit(rng), unit(rng), unit(rng), unit(rng)};
            float sum = w[0] + w[1] + w[2] + w[3];
            q = {0, 0, 0};
            for (int k = 0; k < 4; k++) {
                int c = FACE_CORNERS[f][k];
                q = q + Vec3{b.corner_x[c], b.corner_y[c], b.corner_z[c]} * (w[k] / sum * 0.1f);
            }
            if (kind == 2) q = q + loaded_map.face_normal[i * 6 + f] * ((unit(rng) - 0.5f) * 2e-5f);
            if (kind == 3) q = loaded_map.face_centre[i * 6 + f] + loaded_map.face_normal[i * 6 + f] * ((unit(rng) - 0.5f) * 1e-6f);
        }
        int plain = contains_plain(i, q);
        ASSERT_EQ(block_contains_point(i, q), plain) << "block " << i << " at " << q.x << " " << q.y << " " << q.z;
        checked++;
        inside += plain;
    }
    EXPECT_GT(inside, 1000);  // the sample reaches inside as well as outside
    EXPECT_EQ(checked, 200000);
}

// find_entered_block as first written: each face centre taken straight from the corners, the
// plain inside test, the same hint rule (searching from the face that failed last time).
static int find_entered_plain(Vec3 q, int probe, uint8_t hints[][MAX_PROBES], uint8_t* face) {
    int bx = band_of(q.x, loaded_map.grid_split_x), bz = band_of(q.z, loaded_map.grid_split_z);
    int result = -1;
    for (int i = 0; i < loaded_map.block_count; i++) {
        if (!((loaded_map.block_band_mask_x[i] >> bx & 1) && (loaded_map.block_band_mask_z[i] >> bz & 1)))
            continue;
        const Block& b = loaded_map.blocks[i];
        uint8_t& hint = hints[i][probe];
        bool inside = true;
        for (int n = 0, start = hint; n < 6; n++) {
            int f = (start + n) % 6;
            Vec3 p[4];
            for (int k = 0; k < 4; k++) {
                int c = FACE_CORNERS[f][k];
                p[k] = {b.corner_x[c], b.corner_y[c], b.corner_z[c]};
            }
            Vec3 v = (p[0] + p[1] + p[2] + p[3]) * 0.25f * MAP_SCALE - q;
            vec_normalize(&v);
            if (vec_angle(&v, &loaded_map.face_normal[i * 6 + f]) > FACE_ANGLE_LIMIT) {
                hint = (uint8_t)f;
                inside = false;
                break;
            }
        }
        if (inside) {
            result = i;
            *face = hint;
        }
    }
    return result;
}

TEST_F(Collision, FindEnteredBlockMatchesThePlainForm) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> coord(-50, 50), unit(0, 1);
    load_blocks(random_blocks(rng));
    static uint8_t hints[MAX_BLOCKS][MAX_PROBES];
    std::memcpy(hints, loaded_map.entry_face_hint, sizeof hints);
    int entered = 0;
    for (int n = 0; n < 100000; n++) {
        int probe = n % 7;
        Vec3 q{coord(rng), coord(rng) * 0.2f, coord(rng)};
        if (n % 2) {  // on or next to a face of some block
            int id = (int)(unit(rng) * loaded_map.block_count * 6) % (loaded_map.block_count * 6);
            q = loaded_map.face_centre[id] * (0.9f + 0.2f * unit(rng)) +
                loaded_map.face_normal[id] * ((unit(rng) - 0.5f) * 1e-5f);
        }
        uint8_t face = 99, plain_face = 99;
        int got = find_entered_block(q.x, q.y, q.z, probe, &face);
        ASSERT_EQ(got, find_entered_plain(q, probe, hints, &plain_face)) << n;
        ASSERT_EQ(face, plain_face) << n;
        entered += got >= 0;
    }
    EXPECT_EQ(std::memcmp(hints, loaded_map.entry_face_hint, sizeof hints), 0);
    EXPECT_GT(entered, 1000);
}

static int point_in_plain(Vec3 p) {
    int bx = band_of(p.x, loaded_map.grid_split_x), bz = band_of(p.z, loaded_map.grid_split_z);
    for (int i = 0; i < loaded_map.block_count; i++)
        if ((loaded_map.block_band_mask_x[i] >> bx & 1) && (loaded_map.block_band_mask_z[i] >> bz & 1) &&
            contains_plain(i, p))
            return 1;
    return 0;
}

// The segment query as plainly written: every tested block, every face, no early rejection.
static int segment_plain(const Vec3& from, const Vec3& to, Vec3* hit, bool first_only) {
    float len = vec_length(from - to);
    Vec3 step = to - from;
    vec_normalize(&step);
    step = step * SEGMENT_NUDGE;
    int fx = band_of(from.x, loaded_map.grid_split_x), fz = band_of(from.z, loaded_map.grid_split_z);
    int tx = band_of(to.x, loaded_map.grid_split_x), tz = band_of(to.z, loaded_map.grid_split_z);
    bool filtered = fx == tx && fz == tz;
    int best = -1;
    float best_d = 0;
    for (int i = 0; i < loaded_map.block_count; i++) {
        if (filtered && !((loaded_map.block_band_mask_x[i] >> fx & 1) && (loaded_map.block_band_mask_z[i] >> fz & 1)))
            continue;
        for (int f = 0; f < 6; f++) {
            Vec3 x;
            if (!plane_intersect_line(&x, loaded_map.face_plane[i * 6 + f], from, to)) continue;
            float d = vec_length(from - x);
            if (d > len || vec_length(to - x) > len) continue;
            if (!contains_plain(i, x + step)) continue;
            if (first_only) return i * 6 + f;
            if (best == -1 || d < best_d) {
                best = i * 6 + f;
                best_d = d;
                if (hit) *hit = x;
            }
        }
    }
    return best;
}

TEST_F(Collision, FastSegmentQueriesMatchThePlainForm) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> coord(-2000, 2000), unit(0, 1);
    std::vector<Block> blocks = {make_box(-2000, -100, -2000, 2000, 0, 2000)};
    while (blocks.size() < 160) {
        float x = coord(rng), z = coord(rng);
        Block b = make_box(x, 0, z, x + 20 + unit(rng) * 300, 10 + unit(rng) * 250, z + 20 + unit(rng) * 300);
        if (blocks.size() % 4 == 0)
            for (int k = 0; k < 8; k++) {
                b.corner_x[k] += (unit(rng) - 0.5f) * 40;
                b.corner_y[k] += (unit(rng) - 0.5f) * 40;
            }
        if (blocks.size() % 23 == 0) b.corner_x[2] = b.corner_x[1], b.corner_z[2] = b.corner_z[1];
        blocks.push_back(b);
    }
    load_blocks(blocks);
    int hits = 0, cross_cell = 0;
    for (int n = 0; n < 60000; n++) {
        Vec3 from, to;
        int kind = n % 5;
        if (kind <= 1) {
            // Random segments, short (bullet steps) or long (lines of sight).
            from = {coord(rng) * 0.1f, (unit(rng) * 30 - 2), coord(rng) * 0.1f};
            float reach = kind == 0 ? 3.0f : 150.0f;
            Vec3 d = {unit(rng) - 0.5f, (unit(rng) - 0.5f) * 0.5f, unit(rng) - 0.5f};
            vec_normalize(&d);
            to = from + d * (reach * unit(rng));
        } else {
            // Segments that start or end right at a face plane, or lie in one.
            int i = (int)(unit(rng) * 160) % 160, f = (int)(unit(rng) * 6) % 6;
            Vec3 c = loaded_map.face_centre[i * 6 + f], nrm = loaded_map.face_normal[i * 6 + f];
            Vec3 side = {unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f};
            if (kind == 2) {
                from = c + nrm * (unit(rng) * 2);
                to = c - nrm * (unit(rng) * 0.002f) + side * 0.01f;
            } else if (kind == 3) {
                from = c + side * 3.0f;
                to = c - nrm * 0.0005f;
            } else {
                from = c + vec_cross(nrm, side) * 2.0f;
                to = c - vec_cross(nrm, side) * 2.0f;
            }
            if (unit(rng) < 0.5f) std::swap(from, to);
        }
        Vec3 hit_fast = {1e9f, 0, 0}, hit_plain = {1e9f, 0, 0};
        int fast = segment_first_face(from, to, &hit_fast);
        int plain = segment_plain(from, to, &hit_plain, false);
        ASSERT_EQ(fast, plain) << n;
        ASSERT_EQ(std::memcmp(&hit_fast, &hit_plain, sizeof(Vec3)), 0) << n;
        ASSERT_EQ(segment_blocked(from, to), segment_plain(from, to, nullptr, true) != -1 ? 1 : 0) << n;
        ASSERT_EQ(point_in_blocks(to.x, to.y, to.z), point_in_plain(to)) << n;
        hits += fast != -1;
        cross_cell += band_of(from.x, loaded_map.grid_split_x) != band_of(to.x, loaded_map.grid_split_x);
    }
    EXPECT_GT(hits, 5000);
    EXPECT_GT(cross_cell, 1000);
}

// Blocks whose faces face the axes get a bound box that rules points out before any face test
// and a core within it that lets them in (the unskewed random boxes, so the comparisons above
// use both); points and segments with
// infinite or undefined coordinates, which the plain inside test can pass, are never ruled
// out by it.
TEST_F(Collision, BoundBoxesRuleOutOnlyWhatThePlainTestRefuses) {
    std::mt19937 rng(2024);
    load_blocks(random_blocks(rng));
    int bounded = 0;
    for (int i = 0; i < 160; i++) {
        bool finite = std::isfinite(loaded_map.bound_lo[i].x) && std::isfinite(loaded_map.bound_hi[i].z);
        bounded += finite;
        EXPECT_EQ(finite, loaded_map.core_lo[i].y < loaded_map.core_hi[i].y) << i;  // a core inside
        if (finite) {
            EXPECT_LT(loaded_map.bound_lo[i].x, loaded_map.core_lo[i].x) << i;
            EXPECT_GT(loaded_map.bound_hi[i].z, loaded_map.core_hi[i].z) << i;
        }
        EXPECT_EQ(finite, i % 3 != 0 && i % 17 != 0) << i;  // skewed and degenerate: none
    }
    EXPECT_GT(bounded, 90);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const Vec3 odd[] = {{inf, 0, 0}, {-inf, 1, 2}, {0, inf, 0}, {3, -inf, 0}, {0, 0, inf},
                        {nan, 0, 0}, {0, nan, 0}, {0, 0, nan}, {inf, inf, -inf}, {nan, nan, nan}};
    for (const Vec3& q : odd) {
        for (int i = 0; i < 160; i++)
            ASSERT_EQ(block_contains_point(i, q), contains_plain(i, q)) << i << " " << q.x << " " << q.y << " " << q.z;
        ASSERT_EQ(point_in_blocks(q.x, q.y, q.z), point_in_plain(q));
        for (const Vec3& other : {Vec3{0, 0, 0}, Vec3{20, 3, -7}}) {
            Vec3 hit_fast = {1e9f, 0, 0}, hit_plain = {1e9f, 0, 0};
            ASSERT_EQ(segment_first_face(other, q, &hit_fast), segment_plain(other, q, &hit_plain, false));
            ASSERT_EQ(std::memcmp(&hit_fast, &hit_plain, sizeof(Vec3)), 0);
            ASSERT_EQ(segment_first_face(q, other, nullptr), segment_plain(q, other, nullptr, false));
        }
    }
}

// The per-cell block lists give the queries the blocks the masks accept, also when the block
// count changes without the grid being prepared again: cut by hand (the lists are cut too) or
// raised past the blocks they were made for (every block is then walked against its mask).
TEST_F(Collision, CellListsFollowTheBlockCount) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> coord(-50, 50), unit(0, 1);
    std::vector<Block> blocks = random_blocks(rng);
    const int all = int(blocks.size());
    const struct {
        const char* what;
        int prepared, count;
    } cases[] = {{"as prepared", all, all}, {"cut by hand", all, 57}, {"emptied", all, 0},
                 {"raised past the lists", 100, all}};
    for (const auto& c : cases) {
        load_blocks(std::vector<Block>(blocks.begin(), blocks.begin() + c.prepared));
        loaded_map.block_count = c.count;
        static uint8_t hints[MAX_BLOCKS][MAX_PROBES];
        std::memcpy(hints, loaded_map.entry_face_hint, sizeof hints);
        int inside = 0, hits = 0;
        for (int n = 0; n < 20000; n++) {
            Vec3 q{coord(rng), coord(rng) * 0.2f, coord(rng)};
            Vec3 to = q + Vec3{unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f} * 4.0f;
            int in = point_in_blocks(q.x, q.y, q.z);
            ASSERT_EQ(in, point_in_plain(q)) << c.what << " " << n;
            uint8_t face = 99, plain_face = 99;
            ASSERT_EQ(find_entered_block(q.x, q.y, q.z, 3, &face),
                      find_entered_plain(q, 3, hints, &plain_face)) << c.what << " " << n;
            ASSERT_EQ(face, plain_face) << c.what << " " << n;
            Vec3 hit_fast = {1e9f, 0, 0}, hit_plain = {1e9f, 0, 0};
            int fast = segment_first_face(q, to, &hit_fast);
            ASSERT_EQ(fast, segment_plain(q, to, &hit_plain, false)) << c.what << " " << n;
            ASSERT_EQ(std::memcmp(&hit_fast, &hit_plain, sizeof(Vec3)), 0) << c.what << " " << n;
            inside += in;
            hits += fast != -1;
        }
        if (c.count > 0) {
            EXPECT_GT(inside, 200) << c.what;
            EXPECT_GT(hits, 200) << c.what;
        } else {
            EXPECT_EQ(inside + hits, 0) << c.what;
        }
    }
}

// A block turned by 45 degrees about y whose +x face (face 3) is centred exactly on the origin,
// normal (0.7071, 0, -0.7071). A point 3.5e-23 inside that face is so close to the centre that
// the squares of the direction to it vanish: the plain test leaves the direction unnormalised,
// finds a right angle and calls the point behind the face, so outside the block.
TEST_F(Collision, PointAtAFaceCentreCloserThanFloatSquaresIsOutside) {
    Block b = make_box(0, -10, 0, 1, 10, 1);
    const float ring_x[4] = {-30, -10, 10, -10}, ring_z[4] = {10, -10, 10, 30};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = ring_x[k];
        b.corner_z[k] = b.corner_z[k + 4] = ring_z[k];
    }
    load_blocks({b});
    ASSERT_EQ(loaded_map.face_centre[PLUS_X].x, 0.0f);
    ASSERT_EQ(loaded_map.face_centre[PLUS_X].y, 0.0f);
    ASSERT_EQ(loaded_map.face_centre[PLUS_X].z, 0.0f);
    ASSERT_NEAR(loaded_map.face_normal[PLUS_X].x, 0.70710677f, 1e-6f);
    ASSERT_NEAR(loaded_map.face_normal[PLUS_X].z, -0.70710677f, 1e-6f);

    const Vec3 q = {-2.5e-23f, 0.0f, 2.5e-23f};
    ASSERT_EQ(contains_plain(0, q), 0);
    EXPECT_EQ(block_contains_point(0, q), 0);
    EXPECT_EQ(point_in_blocks(q.x, q.y, q.z), 0);
    uint8_t face = 9;
    EXPECT_EQ(find_entered_block(q.x, q.y, q.z, 11, &face), -1);
    // A little further in, the point is inside again.
    EXPECT_EQ(point_in_blocks(-1e-3f, 0.0f, 1e-3f), 1);
    EXPECT_EQ(contains_plain(0, {-1e-3f, 0.0f, 1e-3f}), 1);
}

// The block rejection of the segment queries must hold for face normals longer than 1: the
// normal of a face too small to normalise exactly (its cross product squares to a denormal)
// can be up to about 1.4 long. Here the top face of a box gets such a normal, 1.3 long. The
// segment runs 0.0009 above the top, steeply down across the +x face plane, and its probe
// 0.001 past the crossing lies just under the top, inside the box.
TEST_F(Collision, SegmentRejectionAllowsForLongNormals) {
    load_blocks({make_box(-10, -10, -10, 0, 0, 0)});
    Vec3 n = {0.0f, 1.3f, 0.0f};
    loaded_map.face_normal[TOP] = n;
    loaded_map.face_plane[TOP] = plane_from_point_normal(loaded_map.face_centre[TOP], n);

    const Vec3 from = {0.5e-5f, 0.00094f, -0.5f}, to = {-0.5e-5f, 0.00090f, -0.5f};
    Vec3 hit_plain = {}, hit_fast = {};
    ASSERT_EQ(segment_plain(from, to, &hit_plain, false), PLUS_X);
    EXPECT_EQ(segment_first_face(from, to, &hit_fast), PLUS_X);
    EXPECT_EQ(std::memcmp(&hit_fast, &hit_plain, sizeof(Vec3)), 0);
    EXPECT_EQ(segment_blocked(from, to), 1);
}

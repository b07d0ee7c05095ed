#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "authoring/compile.h"
#include "authoring/compile_lex.h"

namespace {

// A floor of 20 by 20 with its top at height 0. Tests append their own lines to it, so the floor
// is block 0 and the first shape they add begins at block 1.
const char* kFloor = "texture c concrete.bmp\nfloor -10 -10 10 10 c\n";

// Compiles a text that must be valid. Errors are reported without stopping the caller, which then
// goes on with whatever map came out.
CompiledMap compile_map_ok(const std::string& src) {
    CompiledMap m;
    CompileLog log;
    EXPECT_EQ(compile_map_source(src, "test.txt", m, log), 1);
    for (auto& e : log.errors) ADD_FAILURE() << e;
    return m;
}

// Tells whether any message contains the given part; an empty list gives false. Tests match
// fragments, so the rest of a message can be reworded freely.
bool has(const std::vector<std::string>& v, const std::string& part) {
    for (auto& s : v)
        if (s.find(part) != std::string::npos) return true;
    return false;
}

// Every face of every generated shape points out of its block.
TEST(CompileMap, ShapesHaveOutwardNormals) {
    const char* shapes[] = {
        "box 0 0 0 2 1 3 c",
        "ramp 0 0 0 4 2 2 +x c", "ramp 0 0 0 4 2 2 -x c", "ramp 0 0 0 2 2 4 +z c", "ramp 0 0 0 2 2 4 -z c",
        "wedge 0 0 0 4 2 2 x c", "wedge 0 0 0 2 2 4 z c",
        "frustum 0 0 0 4 3 4 c inset=1",
        "stairs 0 0 0 3 1.5 2 +x c steps=5", "stairs 0 0 0 2 1.5 3 -z c",
        "room 0 0 6 5 0 3 c roof=c n=2:1.2 e=2.5:1.2,4:0.8",
        "corridor 0 0 10 2 0 3 c roof=c",
        "wall 0 0 8 0 0 3 c door=2:1.2 window=6:1:1:2",
        "pillar 0 0 1 0 4 c", "crate 0 0 1 c y=0.5",
    };
    for (const char* s : shapes) {
        CompiledMap m = compile_map_ok(std::string("texture c concrete.bmp\n") + s + "\n");
        // Without this check a shape that produced no blocks would pass, since the loop below
        // would have nothing to look at.
        ASSERT_FALSE(m.blocks.empty()) << s;
        for (const Block& b : m.blocks) {
            Vec3 mid;
            // Sums the eight corners in world units; the factor 0.125 below turns the sum into
            // their mean, a point inside a convex block.
            for (int k = 0; k < 8; ++k) mid = mid + Vec3{b.corner_x[k], b.corner_y[k], b.corner_z[k]} * 0.1f;
            mid = mid * 0.125f;
            for (int f = 0; f < 6; ++f) {
                Vec3 n = compiled_face_normal(b, f);
                EXPECT_NEAR(vec_length(n), 1.0f, 1e-4f) << s << " face " << f;
                // A normal points outward when it agrees with the direction from the middle to the
                // face. For a box of height 1 the top gives (0, 1, 0) . (0, 0.5, 0) = 0.5, and an
                // inverted normal would give -0.5.
                EXPECT_GT(vec_dot(n, compiled_face_centre(b, f) - mid), 0.0f) << s << " face " << f;
            }
            // The block's centre is inside it by the game's test.
            CompiledMap one;
            one.blocks.push_back(b);
            EXPECT_EQ(compiled_point_inside(one, mid), 1) << s;
        }
    }
}

TEST(CompileMap, BoxInFileUnitsWithFaceTextures) {
    CompiledMap m = compile_map_ok("texture a a.bmp\ntexture b b.bmp tile=4\nbox 0 0 0 2 1 3 a top=b west=none\n");
    ASSERT_EQ(m.blocks.size(), 1u);
    const Block& b = m.blocks[0];
    // Corner 2 is the far end of the top ring in both x and z, so the sizes 2 and 3 appear there
    // as 20 and 30.
    EXPECT_FLOAT_EQ(b.corner_x[2], 20.0f);
    EXPECT_FLOAT_EQ(b.corner_y[0], 10.0f);
    EXPECT_FLOAT_EQ(b.corner_z[2], 30.0f);
    // Faces refer to textures by the order of their definition: a is 0 and b is 1.
    EXPECT_EQ(b.face_texture[0], 1);   // top
    EXPECT_EQ(b.face_texture[1], 0);   // bottom
    EXPECT_EQ(b.face_texture[5], -1);  // west: invisible
    EXPECT_STREQ(m.texture_names[1], "b.bmp");
    // The top face repeats its texture every 4 units: u spans 0..0.5 over 2 units of x.
    float umin = 1e9f, umax = -1e9f;
    for (int k = 0; k < 4; ++k) {
        umin = std::min(umin, b.face_u[0][k]);
        umax = std::max(umax, b.face_u[0][k]);
    }
    EXPECT_FLOAT_EQ(umax - umin, 0.5f);
    EXPECT_EQ(compiled_point_inside(m, {1, 0.5f, 1.5f}), 1);
    // A hundredth above the top at height 1 is already outside.
    EXPECT_EQ(compiled_point_inside(m, {1, 1.01f, 1.5f}), 0);
    float y;
    // The search starts at height 5 and finds the top of the box. ASSERT is used because y has no
    // value if nothing is found.
    ASSERT_EQ(compiled_floor_below(m, 1, 5, 1, &y), 1);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
    // At x = 5 there is no block below, and the query reports that with 0.
    EXPECT_EQ(compiled_floor_below(m, 5, 5, 1, &y), 0);
}

TEST(CompileMap, RampFloorRisesAlongItsDirection) {
    CompiledMap m = compile_map_ok("texture c c.bmp\nramp 0 0 0 4 2 2 +x c\n");
    float lo, hi;
    ASSERT_EQ(compiled_floor_below(m, 0.1f, 5, 1, &lo), 1);
    ASSERT_EQ(compiled_floor_below(m, 3.9f, 5, 1, &hi), 1);
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 1.8f);
}

// The opening is centred 5 along the wall, 1.4 wide and 2.5 high: it runs from x = 4.3 to 5.7, and
// the lintel fills 2.5 to 3. The four points probe the gap, the lintel and both sides.
TEST(CompileMap, DoorLeavesAWalkableGap) {
    CompiledMap m = compile_map_ok("texture c c.bmp\nwall 0 0 10 0 0 3 c door=5:1.4:2.5\n");
    EXPECT_EQ(m.blocks.size(), 3u);  // left, right, lintel
    EXPECT_EQ(compiled_point_inside(m, {5, 1, 0}), 0);
    EXPECT_EQ(compiled_point_inside(m, {5, 2.8f, 0}), 1);
    EXPECT_EQ(compiled_point_inside(m, {2, 1, 0}), 1);
    EXPECT_EQ(compiled_point_inside(m, {8, 1, 0}), 1);
}

TEST(CompileMap, ChecksCornerOrderAndDegenerateFaces) {
    CompiledMap m;
    CompileLog log;
    // The documented order (top ring sw, se, ne, nw, then the bottom ring) is accepted.
    std::string good = "texture c c.bmp\nblock 0 1 0  1 1 0  1 1 1  0 1 1  0 0 0  1 0 0  1 0 1  0 0 1 c\n";
    EXPECT_EQ(compile_map_source(good, "g", m, log), 1);
    EXPECT_TRUE(log.warnings.empty());
    // The rings swapped turn every normal inward: an error.
    std::string inward = "texture c c.bmp\nblock 0 0 0  1 0 0  1 0 1  0 0 1  0 1 0  1 1 0  1 1 1  0 1 1 c\n";
    // The log is emptied before each further compile, so that a check sees the messages of its own
    // text.
    log = {};
    EXPECT_EQ(compile_map_source(inward, "i", m, log), 0);
    EXPECT_TRUE(has(log.errors, "points into the block"));
    // Two coincident top corners: the face between them has a zero normal, which is a warning.
    std::string flat = "texture c c.bmp\nblock 0 1 0  0 1 0  1 1 1  0 1 1  0 0 0  1 0 0  1 0 1  0 0 1 c\n";
    log = {};
    // The result is left unchecked, since this case is about the warning.
    compile_map_source(flat, "f", m, log);
    EXPECT_TRUE(has(log.warnings, "zero normal"));
}

// A door that another block leaves too narrow to walk through is worth a warning; a low step
// in the doorway and walls that merely meet the door's wall are not.
TEST(CompileMap, WarnsAboutBlockedDoors) {
    struct Case {
        const char* extra;
        bool warned;
    } cases[] = {
        {"", false},
        {"wall 0 0 0 4 0 3 c t=0.3\n", true},               // a wall across the middle
        {"box -0.4 0 -0.6 0.4 1 0.6 c\n", true},            // a crate in the doorway
        {"box -2 0 0 2 0.2 4 c\n", false},                  // a step up of 0.2
        {"wall 1.5 0 1.5 4 0 3 c t=0.3\n", false},          // a wall meeting it beside the door
        {"box -0.4 2.7 -0.6 0.4 3 0.6 c\n", false},         // above the door's height
    };
    for (const Case& c : cases) {
        std::string src = std::string("texture c c.bmp\nfloor -5 -5 5 5 c\nwall -5 0 5 0 0 3 c t=0.3 door=5:1.4\n") + c.extra;
        CompiledMap m;
        CompileLog log;
        // A blocked door is a warning, so the compile must succeed in every case.
        ASSERT_EQ(compile_map_source(src, "d", m, log), 1) << c.extra;
        EXPECT_EQ(has(log.warnings, "door at 0.0 0.0 is blocked"), c.warned) << c.extra;
    }
}

// The enclosure proof: a flood fill from the start finds every way a human walks, steps,
// jumps or falls off the world, and names the block nearest to where he leaves.
TEST(CompileMap, FindsWaysOutOfTheWorld) {
    const std::string yard = "texture c c.bmp\nfloor -10 -10 10 10 c\n";
    const std::string west_south_east =
        "wall -10 -10 -10 10 0 3 c\nwall -10 -10 10 -10 0 3 c\nwall 10 -10 10 10 0 3 c\n";
    struct Case {
        const char* what;
        std::string src;
        bool out;
        int line;  // the source line named for the first way out (0: not checked)
        float at_z;
    } cases[] = {
        {"closed yard", yard + west_south_east + "wall -10 10 10 10 0 3 c\n", false, 0, 0},
        {"gap in a wall", yard + west_south_east + "wall -10 10 10 10 0 3 c door=14:1.2:3\n", true, 6, 9.8f},
        {"wall a jump clears", yard + west_south_east + "wall -10 10 10 10 0 1.2 c\n", true, 6, 10},
        {"wall too high to jump", yard + west_south_east + "wall -10 10 10 10 0 2 c\n", false, 0, 0},
        {"ramp up to a wall's top",
         yard + west_south_east + "wall -10 10 10 10 0 3 c\nramp 4 0 2 8 3 9.8 +z c\n", true, 0, 0},
        {"closed room with a door", yard + west_south_east + "wall -10 10 10 10 0 3 c\n" +
                                        "room -3 -3 3 3 0 2.6 c roof=c s=3:1.2\n", false, 0, 0},
        {"room with a door in an open yard", yard + "room -3 -3 3 3 0 2.6 c roof=c s=3:1.2\n", true, 0, 0},
        {"room without a door", "texture c c.bmp\nfloor -4 -4 4 4 c\nroom -3 -3 3 3 0 2.6 c roof=c\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        CompiledMap m = compile_map_ok(c.src);
        // The start lies 0.01 above the floor's top, so the fill begins with ground just under it.
        std::vector<WayOut> ways = find_ways_out(m, {{0, 0.01f, 0}});
        EXPECT_EQ(!ways.empty(), c.out) << c.what;
        // Ends the case when it is closed or names no line. It also protects ways[0] below from an
        // empty list.
        if (ways.empty() || !c.line) continue;
        // block_lines runs parallel to the blocks and leads from a block's index back to the
        // source line that made it.
        EXPECT_EQ(m.block_lines[ways[0].block], c.line) << c.what;
        EXPECT_NEAR(ways[0].at.z, c.at_z, 0.3f) << c.what;
        CompileLog log;
        // check_enclosure returns the number of ways out and logs them as errors under the file
        // name it is given.
        EXPECT_EQ(check_enclosure(m, {{0, 0.01f, 0}}, "yard.txt", "test", true, log), int(ways.size()));
        EXPECT_TRUE(has(log.errors, "yard.txt:" + std::to_string(c.line) + ": error: a human can leave the world at"))
            << c.what;
    }
    // A start with nothing under it is a way out at once.
    EXPECT_EQ(find_ways_out(compile_map_ok(yard), {{30, 0, 0}}).size(), 1u);
}

// A human in the air flies the arc his run gives him: from a tower, a roof or a platform he
// clears a wall lower than his jump from there, and he crosses a gap a running jump spans.
// Each closed variant differs from its open one by one piece (a higher wall, a wider gap, no
// stairs), so the proof must tell them apart by the flight alone.
TEST(CompileMap, FlightsFromHighFloorsFindTheirWaysOut) {
    const std::string yard =
        "texture c c.bmp\nfloor -10 -10 10 10 c\n"
        "wall -10 -10 -10 10 0 3 c\nwall -10 -10 10 -10 0 3 c\nwall -10 10 10 10 0 3 c\n";
    const std::string east_wall = "wall 10 -10 10 10 0 3 c\n";
    // A tower 4 high, 2 from the east wall, stairs up its west side.
    const std::string tower = "box 5 0 -2 8 4 2 c\nstairs 1 0 -2 5 4 2 +x c steps=14\n";
    // A flat-roofed hut 3.3 high, its east edge 0.6 from the east wall, stairs up to its roof.
    const std::string hut = "room 5 -2 9.2 2 0 3 c roof=c\nstairs 1 0 -2 5 3.3 2 +x c steps=12\n";
    // Platform A (stairs up) and platform B against the north wall, both 2 high: from B a
    // human climbs the wall (1 higher), so reaching B is a way out.
    const std::string platform_a = "box -6 0 -2 -3 2 2 c\nstairs -6 0 -6 -3 2 -2 +z c steps=7\n";
    struct Case {
        const char* what;
        std::string src;
        bool out;
        float near_x, near_z;  // where the first way out lies (checked when out)
    } cases[] = {
        {"tower beside a lower wall", yard + east_wall + tower, true, 10, 0},
        {"tower beside a wall raised beside it", yard + east_wall + tower + "wall 10 -8 10 8 3 7 c\n", false, 0, 0},
        {"tower without stairs", yard + east_wall + "box 5 0 -2 8 4 2 c\n", false, 0, 0},
        {"tower far from the wall", yard + east_wall + "box -3 0 -2 0 4 2 c\nstairs -7 0 -2 -3 4 2 +x c steps=14\n",
         false, 0, 0},
        {"roof edge beside a lower wall", yard + east_wall + hut, true, 10, 0},
        {"roof edge beside a wall raised beside it", yard + east_wall + hut + "wall 10 -8 10 8 3 6.5 c\n", false, 0, 0},
        {"jump across a gap", yard + east_wall + platform_a + "box -6 0 4 -3 2 9.8 c\n", true, -4.5f, 10},
        {"gap too wide to jump", yard + east_wall + platform_a + "box -6 0 6.5 -3 2 9.8 c\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        CompiledMap m = compile_map_ok(c.src);
        EnclosureProof proof = prove_enclosure(m, {{0, 0.01f, -6}});
        EXPECT_TRUE(proof.complete) << c.what;
        EXPECT_EQ(!proof.ways_out.empty(), c.out) << c.what;
        if (!c.out || proof.ways_out.empty()) continue;
        float nearest = 1e9f;
        for (const WayOut& w : proof.ways_out)
            nearest = std::min(nearest, std::hypot(w.at.x - c.near_x, w.at.z - c.near_z));
        EXPECT_LT(nearest, 4.0f) << c.what;
    }
}

// The proof costs what the floor a human reaches costs: a block far out in empty space adds
// nothing, and a floor larger (or more broken up) than the proof covers is reported as not
// proven, never passed.
TEST(CompileMap, EnclosureProofIsBoundedByTheFloorItVisits) {
    const std::string closed =
        "texture c c.bmp\nfloor -10 -10 10 10 c\n"
        "wall -10 -10 -10 10 0 3 c\nwall -10 -10 10 -10 0 3 c\nwall -10 10 10 10 0 3 c\nwall 10 -10 10 10 0 3 c\n";
    EnclosureProof near = prove_enclosure(compile_map_ok(closed), {{0, 0.01f, 0}});
    EnclosureProof far = prove_enclosure(compile_map_ok(closed + "box 3000 0 3000 3001 1 3001 c\n"), {{0, 0.01f, 0}});
    EXPECT_TRUE(near.complete);
    EXPECT_TRUE(far.ways_out.empty());
    EXPECT_TRUE(far.complete);
    EXPECT_EQ(far.columns, near.columns);

    // A yard 1,000 units wide (44 million columns), and one 240 wide that is all slope: every
    // column an edge to fly from.
    const std::string huge =
        "texture c c.bmp\nfloor -500 -500 500 500 c\nwall -500 -500 -500 500 0 3 c\n"
        "wall -500 -500 500 -500 0 3 c\nwall -500 500 500 500 0 3 c\nwall 500 -500 500 500 0 3 c\n";
    const std::string slope =
        "texture c c.bmp\nfloor -125 -125 125 125 c\nramp -120 0 -120 120 20 120 +x c\n"
        "room -125 -125 125 125 0 40 c\n";
    CompiledMap wide = compile_map_ok(huge);
    EnclosureProof proof = prove_enclosure(wide, {{-122, 0.01f, 0}});
    EXPECT_FALSE(proof.complete);
    EXPECT_LT(proof.columns, size_t(4000000));
    struct Case {
        const std::string& src;
        bool as_error;
    } cases[] = {{huge, true}, {slope, false}};
    for (const Case& c : cases) {
        CompileLog log;
        bool proven = true;
        check_enclosure(compile_map_ok(c.src), {{-122, 0.01f, 0}}, "huge.txt", "m", c.as_error, log, &proven);
        EXPECT_FALSE(proven) << c.src;
        EXPECT_TRUE(has(c.as_error ? log.errors : log.warnings, "the map is not proven to hold its humans")) << c.src;
    }
}

// A block low enough to step onto that rests on a floor is sunk 0.1 into it, so that a human
// standing exactly on the floor's top has his feet inside it and steps up; anything else keeps
// its bottom.
TEST(CompileMap, SinksStepsIntoTheFloorTheyStandOn) {
    struct Case {
        const char* block;
        float bottom;
    } cases[] = {
        {"box 0 0 0 1 0.3 1 c", -0.1f},            // a step on the floor
        {"ramp 0 0 0 4 2 2 +x c", -0.1f},          // a ramp's low edge is a step
        {"stairs 0 0 0 3 1.5 2 +x c steps=5", -0.1f},  // the first step of a flight
        {"box 0 0 0 1 1.2 1 c", 0},                // a crate is climbed over, not stepped on
        {"box 0 2 0 1 2.3 1 c", 2},                // a shelf in the air
        {"box 20 0 0 21 0.3 1 c", 0},              // off the floor's edge
    };
    for (const Case& c : cases) {
        CompiledMap m = compile_map_ok(std::string(kFloor) + c.block + "\n");
        // Block 1 is read below, so the shape must have produced at least one block besides the
        // floor.
        ASSERT_GE(m.blocks.size(), 2u) << c.block;
        // Corner 4 begins the bottom ring, so this is the height of the block's underside in world
        // units.
        EXPECT_NEAR(m.blocks[1].corner_y[4] * 0.1f, c.bottom, 1e-4f) << c.block;
        // Corner 0 belongs to the top ring: sinking a step must not move the surface it stands on.
        EXPECT_NEAR(m.blocks[0].corner_y[0] * 0.1f, 0, 1e-4f) << c.block;  // the floor stays
    }
}

// Each text has one fault, and the compile must fail with a message about it. The opening case,
// for example, is centred 2.9 along a wall of length 3 and 1 wide, so it would reach from 2.4 to
// 3.4.
TEST(CompileMap, ReportsErrors) {
    struct Case {
        std::string src, message;
    } cases[] = {
        {"box 0 0 0 1 1 1 nosuch\n", "unknown texture"},
        {"texture c c.bmp\nbox 0 0 0 1 1 c\n", "not a number"},
        {"texture c c.bmp\nspline 0 0\n", "unknown command"},
        {"texture c c.bmp\nramp 0 0 0 1 1 1 up c\n", "direction"},
        {"texture c c.bmp\n", "no blocks"},
        {"texture c c.bmp\nwall 0 0 3 3 0 1 c\n", "along x or along z"},
        {"texture c c.bmp\nwall 0 0 3 0 0 1 c door=2.9:1\n", "opening outside"},
        {"texture c c.bmp\ntexture c d.bmp\nbox 0 0 0 1 1 1 c\n", "defined twice"},
    };
    for (const Case& c : cases) {
        CompiledMap m;
        CompileLog log;
        EXPECT_EQ(compile_map_source(c.src, "e", m, log), 0) << c.src;
        // The conditional keeps the failure text from reading errors[0] when nothing was logged.
        EXPECT_TRUE(has(log.errors, c.message)) << c.src << " -> " << (log.errors.empty() ? "" : log.errors[0]);
    }
    std::string many = "texture c c.bmp\n";
    // One box more than a map can hold. They are 1 wide and start 2 apart, so none touches
    // another.
    for (int i = 0; i < 161; ++i) many += "box " + std::to_string(i * 2) + " 0 0 " + std::to_string(i * 2 + 1) + " 1 1 c\n";
    CompiledMap m;
    CompileLog log;
    EXPECT_EQ(compile_map_source(many, "many", m, log), 0);
    // The first 160 blocks are kept although the compile as a whole fails.
    EXPECT_EQ(m.blocks.size(), 160u);
    EXPECT_TRUE(has(log.errors, "more than 160 blocks"));
}

// Compiles a mission that must be valid on the bare floor, so heights written as ~ come out as 0.
// As with maps, errors become test failures. A caller that also wants the warnings passes out_log.
CompiledMission compile_mission_ok(const std::string& src, CompileLog* out_log = nullptr) {
    CompiledMap map = compile_map_ok(kFloor);
    CompiledMission m;
    CompileLog log;
    EXPECT_EQ(compile_mission_source(src, "m.mis", map, m, log), 1);
    for (auto& e : log.errors) ADD_FAILURE() << e;
    if (out_log) *out_log = log;
    return m;
}

// Finds the nth record of a kind, counted from 0, or null. nth goes down only on records of that
// kind, because && skips the decrement for others. The pointer leads into m.points, so it is valid
// while m lives and its points are not changed.
const PointRecord* find_kind(const CompiledMission& m, int kind, int nth = 0) {
    for (const PointRecord& p : m.points)
        if (p.kind == kind && nth-- == 0) return &p;
    return nullptr;
}

// Follows a link, since records refer to each other by number and not by index. The first match is
// returned, which relies on the numbers being unique; the end of the next test checks that for its
// mission.
const PointRecord* by_number(const CompiledMission& m, int n) {
    for (const PointRecord& p : m.points)
        if (p.number == n) return &p;
    return nullptr;
}

// Compiles one mission that uses many commands and follows its links from record to record. The
// kinds expected here are 1 for the player, 2 for a weapon, 3 for a path, 4 for a human's setup, 5
// for an article, 6 for a single human and 7 for a random weapon.
TEST(CompileMission, NamesBecomeNumbersAndLinks) {
    CompiledMission m = compile_mission_ok(R"(
briefing pic_a pic_b
sky 3
text
Line one
  indented # not a comment here
end
message go "Go, go, go!"
player me 0 ~ 0 90 type=9
human boss 5 ~ 5 180 type=3 team=1 path=p1 single
path p1 5 ~ 5 0 guard p2
path p2 6 ~ 6 45 walk p1
path buddy 1 ~ 1 0 follow me
fork f 2 ~ 2 p1 p2
weapon 1 ~ 2 30 MP5 75
randweapon 1 ~ 3 0 AK47 M4
article pc1 3 ~ 3 0 pc drop
chain
  say go
  wait 3
  dead boss
  destroyed pc1
  release p1
  reach me 4 ~ 4
  bring me 4 ~ 4
  join boss
  success
end
chain
  dead me
  failure
end
)");
    EXPECT_EQ(m.image1, "pic_a");
    EXPECT_EQ(m.image2, "pic_b");
    EXPECT_EQ(m.sky, 3);
    // Lines of a text block are kept as written, including their indentation and the # sign.
    EXPECT_EQ(m.briefing, "Line one\n  indented # not a comment here\n");
    ASSERT_EQ(m.messages.size(), 1u);
    const PointRecord* me = find_kind(m, 1);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->number, 0);
    EXPECT_FLOAT_EQ(me->angle, 90 * 0.017453292f);
    // The player's point holds no type or team itself; param1 gives the number of the setup record
    // that does, here with type 9 and team 0.
    const PointRecord* setup = by_number(m, me->param1);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->kind, 4);
    EXPECT_EQ(setup->param1, 9);
    EXPECT_EQ(setup->param2, 0);
    const PointRecord* boss = find_kind(m, 6);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->x, 50.0f);
    // The ~ in the source took its height from the floor, whose top is 0.
    EXPECT_FLOAT_EQ(boss->y, 0.0f);
    // param2 of a human's point is the number of his first path point, and param2 of a path point
    // is that of the next. Here p1 leads to p2 and p2 back to p1.
    const PointRecord* p1 = by_number(m, boss->param2);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->kind, 3);
    EXPECT_EQ(p1->param1, 2);  // guard
    const PointRecord* p2 = by_number(m, p1->param2);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->param1, 0);  // walk
    EXPECT_EQ(p2->param2, p1->number);
    // Index 2 is the third path point in the text, buddy, after p1 and p2.
    EXPECT_EQ(find_kind(m, 3, 2)->param1, 3);  // follow
    EXPECT_EQ(find_kind(m, 3, 2)->param2, 0);  // the player's point
    const PointRecord* w = find_kind(m, 2);
    EXPECT_EQ(w->param1, 1);
    EXPECT_EQ(uint8_t(w->param2), 75);
    EXPECT_EQ(find_kind(m, 7)->param2, 9);
    EXPECT_EQ(find_kind(m, 5)->param1, 1);
    EXPECT_EQ(find_kind(m, 5)->param2, 1);
    // Chain 0 runs through every step in order; chain 1 starts at -110.
    const PointRecord* step = by_number(m, -100);
    // The expected kinds in the order of the script: say, wait, dead, destroyed, release, reach,
    // bring, join, success.
    const int kinds[] = {18, 17, 12, 15, 14, 13, 16, 19, 10};
    for (int k : kinds) {
        // Stops at a missing link before it is followed.
        ASSERT_NE(step, nullptr) << "chain broken before kind " << k;
        EXPECT_EQ(step->kind, k);
        // Leaves the loop with step still on the success record, so that its end mark can be
        // checked below.
        if (k == 10) break;
        step = by_number(m, step->param2);
    }
    EXPECT_EQ(step->param2, -1);
    EXPECT_EQ(by_number(m, -110)->kind, 12);
    // The player's number is 0, so "dead me" refers to 0.
    EXPECT_EQ(by_number(m, -110)->param1, 0);
    EXPECT_EQ(find_kind(m, 13)->x, 40.0f);
    // Numbers are unique and never -1 (which means "none" in links).
    for (size_t i = 0; i < m.points.size(); ++i) {
        EXPECT_NE(m.points[i].number, -1);
        for (size_t j = i + 1; j < m.points.size(); ++j) EXPECT_NE(m.points[i].number, m.points[j].number);
    }
}

// Each text is a small mission with one fault, such as a message of 73 characters where 72 are
// allowed, or a fourth chain where three are. The player at 50, 50 stands beyond the floor, so ~
// finds no height for him.
TEST(CompileMission, ReportsErrors) {
    struct Case {
        std::string src, message;
    } cases[] = {
        {"briefing a\nhuman h 0 ~ 0 0 type=1 team=1\n", "no player"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nplayer q 1 ~ 1 0 type=1\n", "second player"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1 path=nowhere\n", "unknown point name"},
        {"briefing a\nplayer p 0 ~ 0 0 type=99\n", "type must be"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nhuman h 1 ~ 1 0 type=2\n", "needs team"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nweapon 0 ~ 0 0 RAYGUN 5\n", "unknown weapon"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nchain\n say nothing\nend\n", "unknown message"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nchain\n dead p\n", "without 'end'"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nmessage m \"" + std::string(73, 'x') + "\"\n", "longer than 72"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\narticle a 0 ~ 0 0 piano\n", "unknown article"},
        {"briefing a\nplayer p 50 ~ 50 0 type=1\n", "no floor"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\npath q 0 ~ 0 0 guard -\nchain\n dead q\nend\n", "not a human"},
        {"briefing a\nplayer p 0 ~ 0 0 type=1\nchain\nend\nchain\nend\nchain\nend\nchain\nend\n", "three chains"},
        {"player p 0 ~ 0 0 type=1\n", "no briefing image"},
    };
    // One map serves all cases, while the mission and the log are new for each, so that messages
    // cannot carry over.
    CompiledMap map = compile_map_ok(kFloor);
    for (const Case& c : cases) {
        CompiledMission m;
        CompileLog log;
        EXPECT_EQ(compile_mission_source(c.src, "e", map, m, log), 0) << c.src;
        EXPECT_TRUE(has(log.errors, c.message)) << c.src << " -> " << (log.errors.empty() ? "(none)" : log.errors[0]);
    }
}

TEST(CompileMission, WarnsAboutHumansInsideBlocks) {
    CompiledMap map = compile_map_ok(std::string(kFloor) + "box 2 0 2 4 3 4 c\n");
    CompiledMission m;
    CompileLog log;
    // The height is given as 0 and not as ~, which puts the player's feet in the middle of a box
    // that reaches from 0 to 3. The mission still compiles.
    EXPECT_EQ(compile_mission_source("briefing a\nplayer p 3 0 3 0 type=1\n", "w", map, m, log), 1);
    EXPECT_TRUE(has(log.warnings, "inside a block"));
}

}  // namespace

namespace {

TEST(CompileMission, WarnsAboutLongBriefingsAndHostilesInSight) {
    // The box stands between the player at the origin and the hostile at z = 8, and leaves the
    // line to the one at x = 5 open.
    CompiledMap map = compile_map_ok(std::string(kFloor) + "box -1 0 4 1 3 5 c\n");
    std::string text = "text\n";
    // Thirteen lines here and the two long ones below make the 15 that the warning names.
    for (int i = 0; i < 13; ++i) text += "line\n";
    text += std::string(44, 'a') + "\n";   // fits the panel exactly
    text += std::string(45, 'b') + "\n";
    text += "end\n";
    CompiledMission m;
    CompileLog log;
    // One hostile in the open, one behind the wall at z 4..5.
    std::string src = "briefing a\n" + text +
                      "player p 0 ~ 0 0 type=9\n"
                      "human seen 5 ~ 0 0 type=3 team=1\n"
                      "human hidden 0 ~ 8 0 type=3 team=1\n";
    EXPECT_EQ(compile_mission_source(src, "w", map, m, log), 1);
    EXPECT_TRUE(has(log.warnings, "15 lines"));
    EXPECT_TRUE(has(log.warnings, "briefing line of 45 characters"));
    // 44 characters is the longest line that passes, so the pair 44 and 45 fixes the limit
    // exactly.
    EXPECT_FALSE(has(log.warnings, "briefing line of 44"));
    EXPECT_TRUE(has(log.warnings, "'seen' sees the player"));
    EXPECT_FALSE(has(log.warnings, "'hidden' sees the player"));
}

}  // namespace

namespace {

TEST(CompileMission, WarnsAboutPathLegsThroughBlocks) {
    // The box fills z = 4 to 5 across the middle of the floor. The leg from wall_a at z = 2 to
    // wall_b at z = 8 must cross it, while the open pair stays on z = 0.
    CompiledMap map = compile_map_ok(std::string(kFloor) + "box -5 0 4 5 3 5 c\n");
    CompiledMission m;
    CompileLog log;
    std::string src = "briefing a\nplayer p 0 ~ -8 0 type=9\n"
                      "path open_a -3 ~ 0 0 walk open_b\npath open_b 3 ~ 0 0 walk open_a\n"
                      "path wall_a 0 ~ 2 0 walk wall_b\npath wall_b 0 ~ 8 0 guard -\n";
    EXPECT_EQ(compile_mission_source(src, "w", map, m, log), 1);
    EXPECT_TRUE(has(log.warnings, "from 'wall_a' to 'wall_b' runs into a block"));
    // The open points link to each other, so the leg is checked in both directions.
    EXPECT_FALSE(has(log.warnings, "'open_a' to"));
    EXPECT_FALSE(has(log.warnings, "'open_b' to"));
}

}  // namespace

namespace {

TEST(CompileMission, WarnsAboutWeaponsOutOfReach) {
    // Both boxes are 1.2 high and differ in extent: the first is 3 by 2, the second 4 by 12.
    CompiledMap map = compile_map_ok(std::string(kFloor) + "box -1.5 0 -1 1.5 1.2 1 c\nbox 4 0 -6 8 1.2 6 c\n");
    CompiledMission m;
    CompileLog log;
    std::string src = "briefing a\nplayer p 0 ~ -8 0 type=9\n"
                      "weapon 0 ~ 0 0 CASE 0\n"      // on the altar: every side drops 1.2
                      "weapon 4.3 ~ 0 0 MP5 30\n"    // on a platform one can walk along
                      "weapon 0 ~ 5 0 M4 30\n";      // on the floor
    EXPECT_EQ(compile_mission_source(src, "w", map, m, log), 1);
    EXPECT_TRUE(has(log.warnings, "the CASE lies on top of something"));
    // The MP5 is 0.3 from the platform's edge, so a drop on one side is not enough for a warning
    // as long as a human can come to it along the top.
    EXPECT_FALSE(has(log.warnings, "the MP5 lies"));
    EXPECT_FALSE(has(log.warnings, "the M4 lies"));
}

}  // namespace

// A source is read line by line and stops at the limits it meets: what lies past the block or
// point limit is not read, a fault repeated on every line is listed a bounded number of times,
// and so are warnings.
TEST(CompileLimits, ReadingStopsAtTheLimits) {
    auto repeat = [](const std::string& line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line;
        return s;
    };
    std::string boxes = "texture c c.bmp\n";
    for (int i = 0; i < 161; ++i)
        boxes += "box " + std::to_string(i * 2) + " 0 0 " + std::to_string(i * 2 + 1) + " 1 1 c\n";
    std::string paths = "briefing a\nplayer p 0 ~ 0 0 type=1\n";
    for (int i = 0; i < 256; ++i) paths += "path q" + std::to_string(i) + " 0 ~ 0 0 guard -\n";
    struct Case {
        const char* what;
        bool mission;
        std::string src;
        const char* first_error;  // among the errors
        const char* absent;       // an error that must not be there ("" for none)
        size_t most_errors, most_warnings;
    } cases[] = {
        {"a line after the 161st block", false, boxes + "frobnicate\n", "more than 160 blocks",
         "unknown command", 1, 0},
        {"an unknown command on 100000 lines", false, "texture c c.bmp\n" + repeat("frobnicate\n", 100000),
         "unknown command", "", MAX_SOURCE_ERRORS + 2, 0},  // and "the map has no blocks"
        {"a line after the 257th point", true, paths + "frobnicate\n", "more than 256 points",
         "unknown command", 2, 0},
        {"an unknown command on 100000 mission lines", true, "briefing a\n" + repeat("frobnicate\n", 100000),
         "unknown command", "", MAX_SOURCE_ERRORS + 2, 0},  // and "no player"
        {"5000 briefing lines too wide", true,
         "briefing a\nplayer p 0 ~ 0 0 type=1\ntext\n" + repeat(std::string(60, 'w') + "\n", 5000) + "end\n",
         "", "", 0, 202},
    };
    CompiledMap floor = compile_map_ok(kFloor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompileLog log;
        if (c.mission) {
            CompiledMission m;
            compile_mission_source(c.src, "e", floor, m, log);
            EXPECT_LE(m.points.size(), 257u);
        } else {
            CompiledMap m;
            compile_map_source(c.src, "e", m, log);
        }
        if (c.first_error[0]) EXPECT_TRUE(has(log.errors, c.first_error));
        if (c.absent[0]) EXPECT_FALSE(has(log.errors, c.absent));
        EXPECT_LE(log.errors.size(), c.most_errors);
        EXPECT_LE(log.warnings.size(), c.most_warnings);
        if (log.errors.size() > MAX_SOURCE_ERRORS) EXPECT_TRUE(has(log.errors, "the rest of the source is not read"));
        if (log.warnings.size() > 200) EXPECT_TRUE(has(log.warnings, "only the first 200 are listed"));
    }
}

// A source larger than any map or mission is refused before it is read, with the reason.
TEST(CompileLimits, ASourceFileLargerThanTheBoundIsRefused) {
    std::string path = testing::TempDir() + "big_source_" + std::to_string(::getpid()) + ".txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::string line = "box 0 0 0 1 1 1 c\n";
        for (size_t n = 0; n <= MAX_SOURCE_BYTES; n += line.size()) std::fputs(line.c_str(), f);
        std::fclose(f);
    }
    std::string text;
    const char* why = "";
    EXPECT_EQ(read_text_file(path, text, &why), 0);
    EXPECT_NE(std::string(why).find("larger than"), std::string::npos) << why;
    EXPECT_TRUE(text.empty());
    std::remove(path.c_str());
}

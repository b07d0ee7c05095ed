// Point files: counts, conversion, reference resolution, chain starts, and message files.
#include "map_fixture.h"
#include "mission/mission.h"

// Writes point records, raw bytes or message text into the scratch folder, loads them and compares
// the global point_file with expected values. Loading a point file also fills the mission messages
// from the .msg file with the same base name, so message files are written first. point_file
// outlives each load and each test, so several tests put known values there beforehand to tell a
// fresh result from a leftover one.
class PointFile : public ScratchDir {};

// Coordinates are in file units, which loading divides by ten; the angle is taken over unscaled.
// The kind, both parameters and the number are signed bytes, so values must fit -128 to 127.
static PointRecord rec(int8_t kind, int8_t p1, int8_t p2, int8_t number, float x = 0, float y = 0,
                       float z = 0, float angle = 0) {
    PointRecord r{};
    r.x = x;
    r.y = y;
    r.z = z;
    r.angle = angle;
    r.kind = kind;
    r.param1 = p1;
    r.param2 = p2;
    r.number = number;
    return r;
}

// A failed write leaves only this helper, because ASSERT_EQ returns from the function it stands
// in: the load is skipped and the calling test goes on with the old points.
static void load_records(const std::vector<PointRecord>& records, const char* name = "p.pd1") {
    ASSERT_EQ(write_point_file(name, records.data(), (int)records.size()), 1);
    load_point_file("", name);
}

TEST_F(PointFile, ConversionAndSignExtension) {
    // The negative bytes must stay negative when widened: read as unsigned, -3 would arrive as 253
    // and -128 as 128.
    load_records({rec(-3, -1, 127, -128, 15, -20, 1234.5f, 1.25f)});
    ASSERT_EQ(point_file.point_count, 1);
    const Point& p = point_file.points[0];
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_FLOAT_EQ(p.z, 123.45f);
    EXPECT_EQ(p.angle, 1.25f);
    EXPECT_EQ(p.kind, -3);
    EXPECT_EQ(p.param1, -1);
    EXPECT_EQ(p.param2, 127);
    EXPECT_EQ(p.number, -128);
}

TEST_F(PointFile, CountsAndShortFiles) {
    struct Case {
        int16_t count;
        int records;
        int extra;
        int expected;
        const char* what;
    } cases[] = {
        {300, 300, 0, 256, "300 points: the first 256"},
        {0, 0, 0, 0, "empty"},
        {-2, 4, 0, 0, "negative count: no points"},
        {10, 4, 7, 4, "short file: whole records only"},
    };
    for (const Case& k : cases) {
        // Forty points are loaded first, so a count that the next load fails to replace shows up
        // as 40.
        load_records(std::vector<PointRecord>(40, rec(3, 0, 0, 0)));
        std::vector<uint8_t> bytes;
        append(bytes, &k.count, 2);
        for (int i = 0; i < k.records; i++) {
            // The number wraps once i passes 127, so the check below identifies a point by x
            // instead.
            PointRecord r = rec(2, 5, 6, (int8_t)i, (float)i);
            append(bytes, &r, sizeof r);
        }
        // With a count of 10, four records and seven spare bytes, the result is 4: the spare bytes
        // do not make up a fifth point.
        bytes.insert(bytes.end(), (size_t)k.extra, 1);
        write_bytes("c.pd1", bytes);
        load_point_file("", "c.pd1");
        EXPECT_EQ(point_file.point_count, k.expected) << k.what;
        // An expected count of zero has no last point, and the index would be -1.
        if (k.expected) {
            EXPECT_FLOAT_EQ(point_file.points[k.expected - 1].x, (k.expected - 1) * 0.1f) << k.what;
        }
    }
    // A single byte is too short for the two-byte count, which must give no points and no chain
    // start.
    write_bytes("one.pd1", {7});
    load_point_file("", "one.pd1");
    EXPECT_EQ(point_file.point_count, 0);
    EXPECT_EQ(point_file.event_chain[0], -1);
}

TEST_F(PointFile, WhichParametersAreLinks) {
    // For every kind: point 0 has the kind with param1 = 21 and param2 = 22; point 1 carries
    // number 21 and point 2 number 22, so a resolved parameter becomes 1 or 2.
    for (int kind = -1; kind <= 21; kind++) {
        // Point 0 gets number 50 so that neither 21 nor 22 can resolve to the point itself.
        load_records({rec((int8_t)kind, 21, 22, 50), rec(0, 0, 0, 21), rec(0, 0, 0, 22)});
        bool both = kind == 1 || kind == 6 || kind == 8 || (kind >= 12 && kind <= 16) || kind == 19;
        // Three groups result: both parameters are links, only the second is, or neither. Kind 3,
        // for example, keeps param1 at 21 while param2 becomes 2. No kind links through the first
        // alone.
        bool second = both || kind == 3 || kind == 10 || kind == 11 || kind == 17 || kind == 18;
        EXPECT_EQ(point_file.points[0].param1, both ? 1 : 21) << "kind " << kind;
        EXPECT_EQ(point_file.points[0].param2, second ? 2 : 22) << "kind " << kind;
    }
}

TEST_F(PointFile, ReferencesResolveAgainstLoadedNumbers) {
    load_records({
        rec(3, 4, 7, 1),    // 0: path point, next = number 7 -> index 1 (first of two)
        rec(3, 0, 9, 7),    // 1: path point linking to number 9, which no point has
        rec(8, 1, 3, 2),    // 2: fork to numbers 1 and 3 -> indexes 0 and 5
        rec(3, 0, 1, 7),    // 3: number 7 again; its link to number 1 -> index 0
        rec(18, 7, 7, 5),   // 4: message 7 stays 7; next = number 7 -> index 1
        rec(1, 0, 0, 3),    // 5: spawn linking to number 0, which no point has
    });
    ASSERT_EQ(point_file.point_count, 6);
    EXPECT_EQ(point_file.points[0].param2, 1);
    EXPECT_EQ(point_file.points[0].param1, 4);  // the action code is not a link
    EXPECT_EQ(point_file.points[1].param2, 9);  // dangling: raw value kept
    EXPECT_EQ(point_file.points[2].param1, 0);
    EXPECT_EQ(point_file.points[2].param2, 5);
    EXPECT_EQ(point_file.points[3].param2, 0);
    EXPECT_EQ(point_file.points[4].param1, 7);
    EXPECT_EQ(point_file.points[4].param2, 1);
    // No point has number 0, so the raw 0 is kept, although it reads the same as a link to index
    // 0.
    EXPECT_EQ(point_file.points[5].param1, 0);
    // A raw value is used as an index only if it names a loaded point.
    EXPECT_EQ(point_link(point_file.points[1].param2), -1);
    // With six points loaded, 5 is the last valid index and 6 is one past the end.
    EXPECT_EQ(point_link(5), 5);
    EXPECT_EQ(point_link(6), -1);
    EXPECT_EQ(point_link(-1), -1);
}

TEST_F(PointFile, ChainStarts) {
    // Numbers -100, -110 and -120 mark the starts of chains 0, 1 and 2, whatever the point's kind.
    load_records({rec(17, 1, -1, -100), rec(10, 0, 0, -120), rec(11, 0, 0, -100), rec(3, 0, 0, 4)});
    EXPECT_EQ(point_file.event_chain[0], 2);  // the later of the two -100 points
    EXPECT_EQ(point_file.event_chain[1], -1);
    EXPECT_EQ(point_file.event_chain[2], 1);
    // The second load must also clear chains 0 and 2, which held indexes 2 and 1 from the first.
    load_records({rec(10, 0, 0, -110)});
    EXPECT_EQ(point_file.event_chain[0], -1);
    EXPECT_EQ(point_file.event_chain[1], 0);
    EXPECT_EQ(point_file.event_chain[2], -1);
}

TEST_F(PointFile, MissingFileKeepsEverything) {
    load_records({rec(3, 0, 0, 0), rec(3, 0, 0, -100)});
    // The marker is set after the load above, since a successful point load replaces the messages
    // too.
    std::strcpy(point_file.mission_messages[0], "keep me");
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_point_file("./data/map3/", "ext.pd1"), 0);
    std::string err = testing::internal::GetCapturedStderr();
    // Searching for part of the path accepts the message with or without the leading "./".
    EXPECT_NE(err.find("data/map3/ext.pd1"), std::string::npos) << err;
    EXPECT_EQ(err.find("point data open failed"), std::string::npos) << err;
    EXPECT_EQ(point_file.point_count, 2);
    EXPECT_EQ(point_file.event_chain[0], 1);
    EXPECT_STREQ(point_file.mission_messages[0], "keep me");
}

TEST_F(PointFile, MessagesBesideThePointFile) {
    std::string long_line(100, 'a');
    // The letter changes at index 72, exactly where the line must split, so a split one character
    // off would mix a and b.
    for (int i = 72; i < 100; i++) long_line[i] = 'b';
    const char* lines[] = {"first", long_line.c_str(), "", "after the empty line"};
    // Four lines fill five messages: the 100 characters become 72 and 28, which moves the later
    // lines down by one, and the empty line keeps its own place.
    ASSERT_EQ(write_mission_messages("mymap.msg", lines, 4), 1);
    load_records({rec(3, 0, 0, 0)}, "mymap.pd1");
    EXPECT_STREQ(point_file.mission_messages[0], "first");
    EXPECT_EQ(std::string(point_file.mission_messages[1]), std::string(72, 'a'));
    EXPECT_EQ(std::string(point_file.mission_messages[2]), std::string(28, 'b'));
    EXPECT_STREQ(point_file.mission_messages[3], "");
    EXPECT_STREQ(point_file.mission_messages[4], "after the empty line");
    EXPECT_STREQ(point_file.mission_messages[5], "");
}

TEST_F(PointFile, MessageFileShapes) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
        const char* what;
    } cases[] = {
        {"one\r\ntwo\r\n", {"one", "two", ""}, "Windows line ends"},
        {"no line end", {"no line end", ""}, "no line end at all"},
        {"", {""}, "empty file"},
        {std::string(72, 'x') + "\nnext\n", {std::string(72, 'x'), "next", ""}, "exactly 72 characters"},
        {std::string(72, 'x') + "\r\nnext", {std::string(72, 'x'), "next"}, "72 characters and CR LF"},
        {std::string(150, 'y'), {std::string(72, 'y'), std::string(72, 'y'), "yyyyyy", ""}, "two splits"},
        {"a\rb\n", {"a\rb", ""}, "a lone carriage return stays"},
    };
    // The cases share one file name and the same message slots. A closing "" in an expected list
    // therefore also proves that older text is gone: after "one" and "two", the case without a
    // line end must leave slot 1 empty.
    for (const Case& k : cases) {
        write_bytes("m.msg", std::vector<uint8_t>(k.text.begin(), k.text.end()));
        load_mission_messages("m.msg");
        for (size_t i = 0; i < k.expected.size(); i++)
            EXPECT_EQ(std::string(point_file.mission_messages[i]), k.expected[i]) << k.what << " line " << i;
    }
    // More than 16 lines: the first 16.
    std::string many;
    for (int i = 0; i < 20; i++) many += "line " + std::to_string(i) + "\n";
    write_bytes("m.msg", std::vector<uint8_t>(many.begin(), many.end()));
    load_mission_messages("m.msg");
    EXPECT_STREQ(point_file.mission_messages[15], "line 15");
    for (auto& m : point_file.mission_messages) EXPECT_LE(std::strlen(m), 72u);
    // A missing file: all empty, not an error.
    load_mission_messages("nothing.msg");
    for (auto& m : point_file.mission_messages) EXPECT_STREQ(m, "");
}

TEST_F(PointFile, BackslashPathsAndLetterCase) {
    std::filesystem::create_directories("Addon/Ext");
    PointRecord r = rec(3, 0, 0, 0);
    ASSERT_EQ(write_point_file("Addon/Ext/Ext.PD1", &r, 1), 1);
    const char* msg[] = {"hello"};
    ASSERT_EQ(write_mission_messages("Addon/Ext/ext.msg", msg, 1), 1);
    // An earlier test may have left one point loaded; zeroing the count makes the 1 below prove
    // that this load found the file.
    point_file.point_count = 0;
    // Both the folder and the file name differ in case from what is on disk, and the separators
    // are backslashes; the message file must be found through the same folder spelling.
    load_point_file("addon\\ext\\", "ext.pd1");
    EXPECT_EQ(point_file.point_count, 1);
    EXPECT_STREQ(point_file.mission_messages[0], "hello");
}

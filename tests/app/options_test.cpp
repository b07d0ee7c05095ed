/*
 * Checks how command-line words become an Options struct, and which ones are turned away. The
 * tests go through parse(), which puts a program name in front, calls parse_options and hands back
 * its result: 1 for accepted, 0 for refused. The accepted cases then compare fields, and the
 * refused ones look for a piece of the reason. The second test keeps one Options through many
 * calls, so it also expects each call to clear what the one before had set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Takes args by value, so putting the program name in as argv[0] leaves the caller's table alone.
// The vector is gone on return but the strings it pointed at belong to the caller, so a field such
// as dir can still be compared afterwards.
int parse(std::vector<const char*> args, Options* o, std::string* err = nullptr) {
    args.insert(args.begin(), "stellgard");
    char error[200];
    int ok = parse_options(int(args.size()), const_cast<char**>(args.data()), o, error,
                           sizeof error);
    // The buffer holds only what parse_options writes, so err is asked for just where a refusal is
    // expected.
    if (err) *err = error;
    return ok;
}

TEST(Options, NoneGiveTheOriginalBehaviour) {
    Options o;
    // -1 is expected where 0 is itself a choice: full_screen 0 is what --window gives, and
    // difficulty 0 is normal.
    ASSERT_EQ(parse({}, &o), 1);
    EXPECT_EQ(o.dir, nullptr);
    EXPECT_EQ(o.full_screen, -1);
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.seed_given, 0);
    EXPECT_EQ(o.headless, 0);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.mission, -1);
    EXPECT_EQ(o.frame_times, nullptr);
    EXPECT_EQ(o.paced, 0);
    EXPECT_EQ(o.draw_headless, 0);
    EXPECT_EQ(o.difficulty, -1);
    EXPECT_EQ(o.fov, -1);
    EXPECT_EQ(o.render_scale, -1);
    EXPECT_EQ(o.no_cull, 0);
    EXPECT_EQ(o.texture_filter, -1);
    EXPECT_EQ(o.anti_aliasing, -1);
    EXPECT_EQ(o.gamma, -1);
}

TEST(Options, EveryOptionIsRead) {
    Options o;
    // The seed is 2^32 - 1 and 57 is the last mission accepted: one more of either is refused in
    // the test below. --frames has to be here, since --headless and --frame-times are refused
    // without it, as --draw-headless is without --headless.
    ASSERT_EQ(parse({"--dir", "/tmp/g", "--fullscreen", "--scale", "3", "--seed", "4294967295",
                     "--headless", "--frames", "120", "--mission", "57", "--frame-times", "t.json",
                     "--paced", "--draw-headless"},
                    &o),
              1);
    EXPECT_STREQ(o.dir, "/tmp/g");
    EXPECT_EQ(o.full_screen, 1);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.seed_given, 1);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.headless, 1);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.mission, 57);
    EXPECT_STREQ(o.frame_times, "t.json");
    EXPECT_EQ(o.paced, 1);
    EXPECT_EQ(o.draw_headless, 1);
    EXPECT_EQ(o.scale_given, 1);
    EXPECT_EQ(o.nosound, 0);
    EXPECT_EQ(o.addon, nullptr);
    EXPECT_EQ(o.picture_digests, nullptr);
    // The same o again, now without --scale: scale_given must drop from 1 back to 0. --mission and
    // --headless are left out because --addon does not go with the first, nor --picture-digests
    // with the second.
    ASSERT_EQ(parse({"--nosound", "--addon", "addon/my.mif", "--picture-digests", "p.txt",
                     "--no-cull"},
                    &o),
              1);
    EXPECT_STREQ(o.picture_digests, "p.txt");
    EXPECT_EQ(o.no_cull, 1);
    EXPECT_EQ(o.nosound, 1);
    EXPECT_STREQ(o.addon, "addon/my.mif");
    EXPECT_EQ(o.scale_given, 0);
    // The later of two opposite options wins: --fullscreen sets 1, then --window sets 0.
    ASSERT_EQ(parse({"--fullscreen", "--window"}, &o), 1);
    EXPECT_EQ(o.full_screen, 0);
    const struct {
        const char* name;
        // The numbers do not follow the order of hardness: normal is 0, easy 1, hard 2. HARD in
        // capitals shows that case does not matter.
        int difficulty;
    } levels[] = {{"easy", 1}, {"normal", 0}, {"HARD", 2}};
    for (const auto& l : levels) {
        ASSERT_EQ(parse({"--difficulty", l.name}, &o), 1) << l.name;
        EXPECT_EQ(o.difficulty, l.difficulty) << l.name;
    }
    // The looks: a filter by name, samples, gamma in tenths (1.0 is the original's 0).
    const struct {
        std::vector<const char*> args;
        // -1 means the option was not in this row, so the value left in o by the row before must
        // have been cleared. Gamma 1.5 is kept as 15 and 0.5 as 5, but 1 becomes 0, not 10, the
        // same as a given 0.
        int filter, samples, gamma;
    } looks[] = {
        {{"--texture-filter", "nearest"}, 1, -1, -1},
        {{"--texture-filter", "Anisotropic", "--anti-aliasing", "8"}, 2, 8, -1},
        {{"--texture-filter", "original", "--anti-aliasing", "0", "--gamma", "1.5"}, 0, 0, 15},
        {{"--gamma", "1"}, -1, -1, 0},
        {{"--gamma", "0.5", "--anti-aliasing", "2"}, -1, 2, 5},
        {{"--gamma", "3.0"}, -1, -1, 30},
        {{"--gamma", "0"}, -1, -1, 0},
    };
    for (const auto& l : looks) {
        ASSERT_EQ(parse(l.args, &o), 1) << l.args[1];
        EXPECT_EQ(o.texture_filter, l.filter) << l.args[1];
        EXPECT_EQ(o.anti_aliasing, l.samples) << l.args[1];
        EXPECT_EQ(o.gamma, l.gamma) << l.args[1];
    }
    // 0 is accepted apart from the range 50 to 130; 49 and 131 are refused below. The temporary
    // string lives until parse returns, which is enough because only the number is read later.
    for (int fov : {0, 50, 90, 130}) {
        ASSERT_EQ(parse({"--fov", std::to_string(fov).c_str()}, &o), 1) << fov;
        EXPECT_EQ(o.fov, fov);
    }
    const struct {
        const char* given;
        // Whole percent, rounded to the nearest: 0.667 is 66.7 and gives 67, where cutting off
        // would give 66.
        int percent;
    } scales[] = {{"0", 0}, {"0.25", 25}, {"0.5", 50}, {"0.667", 67}, {"1", 100}, {"1.0", 100}};
    for (const auto& c : scales) {
        ASSERT_EQ(parse({"--render-scale", c.given}, &o), 1) << c.given;
        EXPECT_EQ(o.render_scale, c.percent) << c.given;
    }
    // --native is short for a render scale of 1, so it gives the same 100.
    ASSERT_EQ(parse({"--native"}, &o), 1);
    EXPECT_EQ(o.render_scale, 100);
}

TEST(Options, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> args;
        // Looked for anywhere in the message. A bare "--scale" only asks that the option be named,
        // while the longer pieces pin the wording too. Gamma 1.25 is inside the range but would be
        // 12.5 tenths, which a whole number cannot hold; .5 is refused for its missing leading
        // digit, as 0.5 passes above.
        const char* reason_part;
    } cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"extra"}, "unknown option: extra"},
        {{"--dir"}, "--dir"},
        {{"--scale"}, "--scale"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "9"}, "--scale"},
        {{"--scale", "2x"}, "--scale"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--frames", "0"}, "--frames"},
        {{"--mission", "58"}, "--mission"},
        {{"--mission", "-1"}, "--mission"},
        {{"--headless"}, "--headless needs --frames"},
        {{"--frame-times"}, "--frame-times needs a file"},
        {{"--frame-times", "t.json"}, "--frame-times needs --frames"},
        {{"--picture-digests"}, "--picture-digests needs a file"},
        {{"--picture-digests", "p.txt", "--headless", "--frames", "3"}, "needs the window"},
        {{"--addon"}, "--addon"},
        {{"--addon", "a.mif", "--mission", "3"}, "--addon and --mission"},
        {{"--draw-headless", "--frames", "5"}, "--draw-headless needs --headless"},
        {{"--headless", "--autoplay"}, "needs --mission N or --addon FILE"},
        {{"--autoplay", "--replay", "r.replay"}, "leave out --autoplay"},
        {{"--difficulty"}, "--difficulty needs easy, normal or hard"},
        {{"--difficulty", "brutal"}, "--difficulty is easy, normal or hard"},
        {{"--replay", "r.replay", "--difficulty", "hard"}, "leave out"},
        {{"--texture-filter"}, "--texture-filter needs original, nearest or anisotropic"},
        {{"--texture-filter", "trilinear"}, "--texture-filter is original, nearest or anisotropic"},
        {{"--anti-aliasing"}, "--anti-aliasing is 0, 2, 4 or 8"},
        {{"--anti-aliasing", "3"}, "--anti-aliasing is 0, 2, 4 or 8"},
        {{"--anti-aliasing", "16"}, "--anti-aliasing is 0, 2, 4 or 8"},
        {{"--gamma"}, "--gamma is a number from 0.5 to 3.0"},
        {{"--gamma", "0.4"}, "--gamma is a number from 0.5 to 3.0"},
        {{"--gamma", "3.1"}, "--gamma is a number from 0.5 to 3.0"},
        {{"--gamma", "1.25"}, "--gamma is a number from 0.5 to 3.0"},
        {{"--gamma", "-1"}, "--gamma is a number from 0.5 to 3.0"},
        {{"--gamma", ".5"}, "--gamma is a number from 0.5 to 3.0"},
        {{"--fov"}, "--fov needs 0"},
        {{"--render-scale"}, "--render-scale needs 0"},
        {{"--render-scale", "0.2"}, "--render-scale needs 0"},
        {{"--render-scale", "1.5"}, "--render-scale needs 0"},
        {{"--render-scale", "half"}, "--render-scale needs 0"},
        {{"--fov", "49"}, "--fov needs 0"},
        {{"--fov", "131"}, "--fov needs 0"},
        {{"--fov", "wide"}, "--fov needs 0"},
    };
    for (const Case& c : cases) {
        // A new Options for each row, so no refusal can depend on what an earlier row left behind.
        Options o;
        std::string err;
        EXPECT_EQ(parse(c.args, &o, &err), 0) << c.args[0];
        EXPECT_NE(err.find(c.reason_part), std::string::npos) << err;
    }
}

}  // namespace

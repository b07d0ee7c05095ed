/*
 * Checks the display code that yields values rather than pixels: caption slots and their fade, the
 * result screen's text lines, and the colour and word for hit points. The tests call these
 * functions directly and compare strings and numbers. Captions and mission statistics live in
 * globals, so the tests that use them clear or set that state first.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/combat.h"
#include "core/shell.h"
#include "screens/hud.h"

TEST(Captions, SlotsAgeAndAlpha) {
    clear_captions();
    for (int i = 0; i < 6; ++i) show_caption(0, 0, 10, 10, ("c" + std::to_string(i)).c_str(), 1, 2, 3);
    EXPECT_STREQ(hud.captions[4].text, "c4");
    for (const Caption& c : hud.captions) EXPECT_NE(std::string(c.text), "c5");  // sixth dropped
    std::string long_text(70, 'x');
    clear_captions();
    show_caption(0, 0, 10, 10, long_text.c_str(), 1, 2, 3);
    EXPECT_EQ(std::string(hud.captions[0].text), std::string(63, 'x'));
    for (int f = 0; f < 126; ++f) age_captions();
    EXPECT_EQ(hud.captions[0].age, 126);
    age_captions();
    EXPECT_EQ(hud.captions[0].age, -1);  // freed at 127

    // Alpha rises by 8 per frame, capped at 255 from age 32 (32 x 8 = 256), and past age 96 falls
    // by 8 per frame: 255 - 4 x 8 = 223 at age 100.
    struct { int age; int alpha; } ramp[] = {{0, 0}, {1, 8}, {31, 248}, {32, 255}, {95, 255},
                                             {96, 255}, {100, 223}, {126, 15}};
    for (auto r : ramp) EXPECT_EQ(caption_alpha(r.age), r.alpha) << r.age;
}

TEST(ResultScreen, StatisticsLines) {
    mission_state.mission_frames = 4567;  // 137.01 seconds
    mission_state.stats = MissionStats{};
    mission_state.stats.rounds_fired = 40;
    mission_state.stats.rounds_on_target = 10;
    mission_state.stats.pellet_hits = 8;        // 8 / 3 = 2 more on target
    mission_state.stats.kills = 5;
    mission_state.stats.headshots = 2;
    mission_state.stats.pellet_headshots = 4;   // one more headshot
    char lines[5][64];
    format_result_lines(lines);
    EXPECT_STREQ(lines[0], "Time  2min 17sec");
    EXPECT_STREQ(lines[1], "Rounds fired  40");
    EXPECT_STREQ(lines[2], "Rounds on target  12");
    // The extra hits from pellets count here too: 12 of 40 rounds.
    EXPECT_STREQ(lines[3], "Accuracy rate  30.0%");
    EXPECT_STREQ(lines[4], "Kill  5 / HeadShot  3");
    // With no rounds fired the rate has no divisor, yet must print as 0.0%.
    mission_state.stats = MissionStats{};
    mission_state.mission_frames = 0;
    format_result_lines(lines);
    EXPECT_STREQ(lines[0], "Time  0min  0sec");
    EXPECT_STREQ(lines[3], "Accuracy rate  0.0%");
}

TEST(Hud, HealthColourAndWord) {
    // Above 100 hit points red stays at 0 instead of going negative.
    EXPECT_EQ(health_colour(120), 0xFF00FF00u);
    EXPECT_EQ(health_colour(60), 0xFFCCFF00u);   // (100 - 60) x 5.1 = 204
    EXPECT_EQ(health_colour(25), 0xFFFF7F00u);   // 25 x 5.1 = 127
    EXPECT_EQ(health_colour(0), 0xFFFF0000u);
    EXPECT_STREQ(health_word(80), "FINE");
    EXPECT_STREQ(health_word(79), "CAUTION");
    EXPECT_STREQ(health_word(39), "DANGER");
    EXPECT_STREQ(health_word(0), "DEAD");
}

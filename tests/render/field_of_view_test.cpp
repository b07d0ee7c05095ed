// The field-of-view setting, the scope's narrowing of it and the widening to the picture's
// aspect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/constants.h"
#include "render/field_of_view.h"

namespace {

constexpr float WIDE = 16.0f / 9.0f;
float degrees(float radians) { return radians / DEG; }
float half_tan(float fov) { return std::tan(fov * 0.5f); }

TEST(FieldOfView, ZeroIsTheOriginalsExactly) {
    // The projection of the original picture: 65 degrees, 30 and 15 through the two scopes,
    // bit for bit, so its pictures stay the same.
    EXPECT_EQ(field_of_view_y(0, 0), 65.0f * DEG);
    EXPECT_EQ(field_of_view_y(0, 1), 30.0f * DEG);
    EXPECT_EQ(field_of_view_y(0, 2), 15.0f * DEG);
    EXPECT_EQ(field_of_view_y(0, 7), 65.0f * DEG);  // no such scope: none
    ViewShape s = widened_view(65.0f * DEG, 640.0f / 480.0f);
    EXPECT_EQ(s.fov_y, 65.0f * DEG);
    EXPECT_EQ(s.aspect, 1.3333334f);
    EXPECT_NEAR(degrees(horizontal_field(65.0f * DEG, 1.3333334f)), ORIGINAL_FIELD_OF_VIEW_X, 0.01f);
}

TEST(FieldOfView, TheSettingIsTheAngleAcrossAFourThirdsPicture) {
    const struct {
        int setting;
        float across;  // degrees from the left edge to the right of a 4:3 picture
    } cases[] = {{90, 90}, {50, 50}, {130, 130}, {1, 50}, {49, 50}, {131, 130}, {255, 130}};
    for (const auto& c : cases) {
        float fy = field_of_view_y(uint8_t(c.setting), 0);
        EXPECT_NEAR(degrees(horizontal_field(fy, 4.0f / 3.0f)), c.across, 0.01f) << c.setting;
    }
    // The original's angle across, as a setting, sees what the original sees.
    EXPECT_NEAR(degrees(field_of_view_y(81, 0)), 65.0f, 0.4f);
}

TEST(FieldOfView, AScopeMagnifiesAnyFieldAsMuchAsTheOriginals) {
    const float low = half_tan(30.0f * DEG) / half_tan(65.0f * DEG);
    const float high = half_tan(15.0f * DEG) / half_tan(65.0f * DEG);
    for (int setting : {50, 75, 90, 110, 130}) {
        float open = half_tan(field_of_view_y(uint8_t(setting), 0));
        EXPECT_NEAR(half_tan(field_of_view_y(uint8_t(setting), 1)) / open, low, 1e-5f) << setting;
        EXPECT_NEAR(half_tan(field_of_view_y(uint8_t(setting), 2)) / open, high, 1e-5f) << setting;
        EXPECT_LT(field_of_view_y(uint8_t(setting), 2), field_of_view_y(uint8_t(setting), 1));
    }
}

// Wider than 4:3: the height seen stays and the width grows; narrower: the 4:3 width stays
// and the height grows; the picture never shows less than its 4:3 middle.
TEST(FieldOfView, APictureOfAnotherAspectKeepsTheFourThirdsView) {
    const float fy = 65.0f * DEG;
    const float across_4_3 = horizontal_field(fy, 4.0f / 3.0f);
    const struct {
        float aspect;
        bool taller;  // narrower than 4:3
    } cases[] = {{WIDE, false}, {21.0f / 9.0f, false}, {16.0f / 10.0f, false}, {5.0f / 4.0f, true},
                 {1.0f, true}};
    for (const auto& c : cases) {
        ViewShape s = widened_view(fy, c.aspect);
        EXPECT_EQ(s.aspect, c.aspect);
        float across = horizontal_field(s.fov_y, s.aspect);
        if (c.taller) {
            EXPECT_NEAR(across, across_4_3, 1e-5f) << c.aspect;
            EXPECT_GT(s.fov_y, fy) << c.aspect;
        } else {
            EXPECT_EQ(s.fov_y, fy) << c.aspect;
            EXPECT_GT(across, across_4_3) << c.aspect;
        }
    }
    // At 16:9 the original's 80.7 degrees across grow to 97.
    EXPECT_NEAR(degrees(horizontal_field(fy, WIDE)), 97.0f, 0.2f);
}

TEST(FieldOfView, TheOptionsScreenStepsThroughTheOriginals) {
    const struct {
        int from, direction, to;
    } steps[] = {
        {0, 1, 85},    {0, -1, 80},   {80, 1, 0},    {85, -1, 0},   {75, 1, 80},
        {93, 1, 95},   {93, -1, 90},  {130, 1, 130}, {50, -1, 50},  {55, -1, 50},
        {200, -1, 125}, {3, 1, 55},
    };
    for (const auto& s : steps)
        EXPECT_EQ(field_of_view_step(s.from, s.direction), s.to) << s.from << " " << s.direction;
    char text[24];
    field_of_view_text(0, text, sizeof text);
    EXPECT_STREQ(text, "< ORIGINAL >");
    field_of_view_text(105, text, sizeof text);
    EXPECT_STREQ(text, "< 105 >");
}

}  // namespace

/*
 * Converts the player's field-of-view setting into projection angles and steps or prints that
 * setting for the options screen. Angles are scaled through the tangent of their half, since
 * picture extent grows with the tangent and not with the angle. Setting 0 is a special value that
 * each function taking a setting tests before clamping.
 */
#include "render/field_of_view.h"

#include <cmath>
#include <cstdio>

#include "core/constants.h"

namespace {
constexpr float FOUR_THIRDS = 1.3333334f;

// Not for setting 0, which would come out as the low end.
float clamp_setting(int setting) {
    if (setting < FIELD_OF_VIEW_LOW) return float(FIELD_OF_VIEW_LOW);
    if (setting > FIELD_OF_VIEW_HIGH) return float(FIELD_OF_VIEW_HIGH);
    return float(setting);
}
}  // namespace

float field_of_view_y(uint8_t setting, int scope) {
    // Any other scope value counts as none, which also keeps the table index in range.
    int s = scope == 1 || scope == 2 ? scope : 0;
    if (setting == 0) return ORIGINAL_VIEW_Y_DEGREES[s] * DEG;
    float across = clamp_setting(setting) * DEG;
    // Setting 90 without a scope: tan 45 / 1.3333 = 0.75, giving about 73.7 degrees vertically.
    float half_tan = std::tan(across * 0.5f) / FOUR_THIRDS;
    // A scope keeps its magnification: the tangent of the half field shrinks by its factor.
    half_tan *= std::tan(ORIGINAL_VIEW_Y_DEGREES[s] * 0.5f * DEG) /
                std::tan(ORIGINAL_VIEW_Y_DEGREES[0] * 0.5f * DEG);
    return 2.0f * std::atan(half_tan);
}

ViewShape widened_view(float fov_y_4_3, float aspect) {
    // The negated test also catches a NaN aspect, which falls back to 4:3 like zero or a negative
    // one.
    if (!(aspect > 0.0f) || aspect == FOUR_THIRDS) return {fov_y_4_3, FOUR_THIRDS};
    if (aspect > FOUR_THIRDS) return {fov_y_4_3, aspect};
    // At aspect 1, a half tangent of 0.75 becomes 1, so 73.7 degrees widens to 90.
    float half_tan = std::tan(fov_y_4_3 * 0.5f) * FOUR_THIRDS / aspect;
    return {2.0f * std::atan(half_tan), aspect};
}

float horizontal_field(float fov_y, float aspect) {
    return 2.0f * std::atan(std::tan(fov_y * 0.5f) * aspect);
}

int field_of_view_step(int setting, int direction) {
    // The stops in order, the original's where its angle falls.
    float at = setting == 0 ? ORIGINAL_FIELD_OF_VIEW_X : clamp_setting(setting);
    // Returned unchanged when no stop lies beyond the current angle.
    int best = setting;
    float best_angle = direction > 0 ? 1e9f : -1e9f;
    auto consider = [&](int stop, float angle) {
        bool beyond = direction > 0 ? angle > at : angle < at;
        bool nearer = direction > 0 ? angle < best_angle : angle > best_angle;
        if (beyond && nearer) best = stop, best_angle = angle;
    };
    // Stop 0 competes by its angle: up from 80 gives 0, and up again gives 85.
    consider(0, ORIGINAL_FIELD_OF_VIEW_X);
    for (int d = FIELD_OF_VIEW_LOW; d <= FIELD_OF_VIEW_HIGH; d += FIELD_OF_VIEW_STEP)
        consider(d, float(d));
    return best;
}

void field_of_view_text(int setting, char* out, int size) {
    if (setting == 0)
        std::snprintf(out, size_t(size), "< ORIGINAL >");
    else
        std::snprintf(out, size_t(size), "< %d >", int(clamp_setting(setting)));
}

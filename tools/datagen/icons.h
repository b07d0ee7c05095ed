#pragma once
// Writes OUT/hicolor/NxN/apps/NAME.png for every size; returns the number of files that
// could not be written.
constexpr int ICON_SIZE_COUNT = 8;
extern const int ICON_SIZES[ICON_SIZE_COUNT];
int write_icons(const char* out, const char* name);

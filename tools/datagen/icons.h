#pragma once
// The desktop icons, and the PNG files they are written as.
#include <cstdint>

#include "pack.h"

// Writes OUT/hicolor/NxN/apps/NAME.png for every size; returns the number of files that
// could not be written.
constexpr int ICON_SIZE_COUNT = 8;
extern const int ICON_SIZES[ICON_SIZE_COUNT];
int write_icons(const char* out, const char* name);

// A PNG file of width x height ARGB pixels (top row first, straight alpha) as 8-bit RGBA;
// empty when the picture has no pixels or cannot be compressed.
Bytes png_bytes(const uint32_t* argb, int width, int height);

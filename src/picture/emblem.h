#pragma once
// The game's emblem: a gold four-pointed star over a sight ring on a dark blue disc. Drawn by
// code at any size, for the window icon and for the desktop icons the build installs.
#include <cstdint>

constexpr int WINDOW_ICON_SIZE = 64;

// Fills size x size ARGB pixels (top row first, straight alpha; transparent outside the disc).
void draw_emblem(uint32_t* argb, int size);

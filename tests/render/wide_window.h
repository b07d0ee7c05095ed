#pragma once
// A hidden 1920 x 1080 window for the tests of the picture drawn at the window's own pixels
// (X lets a window be larger than the screen), and the whole picture read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/device.h"
#include "render/gfx.h"
#include "render/gl_window.h"

namespace wide {

constexpr int W = 1920, H = 1080;
constexpr float SCALE = H / 480.0f;          // 2.25 target pixels a layout unit
constexpr float MIDDLE_X = (W - 640 * SCALE) / 2;  // 240: where the 4:3 middle starts

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    uint32_t rgb(int x, int y) const { return argb[size_t(y) * w + x] & 0xFFFFFF; }
};

// The picture drawn last, at its size (640 x 480 for the original one).
inline Picture read_picture() {
    Picture p;
    gfx_picture_size(&p.w, &p.h);
    p.argb.resize(size_t(p.w) * p.h);
    EXPECT_TRUE(gfx_read_picture(p.argb.data(), p.w, p.h));
    return p;
}

// The suite's window of W x H; each test's SetUp calls open_device() first.
using WindowTest = GlWindowTest<W, H>;

}  // namespace wide

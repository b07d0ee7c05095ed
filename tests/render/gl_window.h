#pragma once
// The fixture of the render tests that draw without the data pack: a hidden GL window of
// W x H pixels, opened once a suite (X lets a window be larger than the screen); each test
// creates the graphics device on it with open_device() and releases it in its TearDown.
#include <SDL.h>
#include <gtest/gtest.h>

#include "render/device.h"
#include "render/gfx.h"

template <int W, int H>
class GlWindowTest : public ::testing::Test {
protected:
    static inline SDL_Window* window = nullptr;

    static void SetUpTestSuite() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        gfx_set_window_attributes();
        window = SDL_CreateWindow("render test", 0, 0, W, H, gfx_window_flags() | SDL_WINDOW_HIDDEN);
    }
    static void TearDownTestSuite() {
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Skips the test without a display or a window of the full size.
    void open_device() {
        if (!window) GTEST_SKIP() << "no display: " << SDL_GetError();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w != W || h != H) GTEST_SKIP() << "window of " << w << " x " << h;
        ASSERT_EQ(create_device(window), 1);
        ASSERT_FALSE(gfx_is_null());
    }
};

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <set>
#include <string>

#include "core/config.h"
#include "core/shell.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "core/text_convert.h"
#include "platform/window.h"

namespace {

std::set<int> mapped_codes() {
    std::set<int> codes;
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc)
        if (uint8_t vk = vk_of_scancode(sc)) codes.insert(vk);
    return codes;
}

TEST(KeyMapping, EveryBindableKeyAndTheFixedKeysAreReachable) {
    std::set<int> codes = mapped_codes();
    for (int i = 0; i < KEY_CODE_COUNT; ++i) {
        int vk = KEY_CODES[i];
        if (vk == 0 || vk == VK_LBUTTON || vk == VK_RBUTTON) continue;  // none, mouse
        if (vk == 0x10 || vk == 0x11) continue;  // shift and control follow either side
        EXPECT_TRUE(codes.count(vk)) << "key index " << i << " vk 0x" << std::hex << vk;
    }
    for (int vk = 0x70; vk <= 0x7B; ++vk) EXPECT_TRUE(codes.count(vk)) << "F" << vk - 0x6F;
    for (int vk : {VK_ESCAPE, VK_RETURN, VK_HOME, 0x2C, 0xA0, 0xA1, 0xA2, 0xA3})
        EXPECT_TRUE(codes.count(vk)) << std::hex << vk;
}

TEST(KeyMapping, SomeKeysByName) {
    struct Case {
        SDL_Scancode sc;
        int vk;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x1B},   {SDL_SCANCODE_RETURN, 0x0D},  {SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDL_SCANCODE_UP, 0x26},       {SDL_SCANCODE_LEFT, 0x25},    {SDL_SCANCODE_SPACE, 0x20},
        {SDL_SCANCODE_W, 0x57},        {SDL_SCANCODE_A, 0x41},       {SDL_SCANCODE_0, 0x30},
        {SDL_SCANCODE_KP_0, 0x60},     {SDL_SCANCODE_KP_9, 0x69},    {SDL_SCANCODE_KP_PERIOD, 0x6E},
        {SDL_SCANCODE_F12, 0x7B},      {SDL_SCANCODE_HOME, 0x24},    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
        {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
        {SDL_SCANCODE_UNKNOWN, 0},     {SDL_Scancode(SDL_NUM_SCANCODES), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(vk_of_scancode(c.sc), c.vk) << int(c.sc);
}

TEST(KeyMapping, WithoutAWindowTheInjectedStateIsRead) {
    std::memset(platform_state.input_keys, 0, sizeof platform_state.input_keys);
    platform_state.input_keys[0x1B] = 0x80;
    platform_state.input_keys[VK_LBUTTON] = 0x80;
    uint8_t keys[256];
    std::memset(keys, 0xFF, sizeof keys);
    read_key_state(keys);
    EXPECT_EQ(keys[0x1B], 0x80);
    EXPECT_EQ(keys[VK_LBUTTON], 0x80);
    EXPECT_EQ(keys[0x0D], 0);
    std::memset(platform_state.input_keys, 0, sizeof platform_state.input_keys);
}

TEST(Viewport, PictureKeepsItsAspectAndIsCentred) {
    struct Case {
        int w, h;
        Viewport v;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},     {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}}, {800, 800, {0, 100, 800, 600}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Viewport v = picture_viewport(c.w, c.h);
        EXPECT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.v.y);
        EXPECT_EQ(v.w, c.v.w);
        EXPECT_EQ(v.h, c.v.h);
    }
}

// Whole multiples only: the largest that fits, centred; below 640 x 480 it stays at 1 (and
// is cut by the window) rather than vanish.
TEST(Viewport, WholeMultiplesAreSharpAndCentred) {
    struct Case {
        int w, h;
        Viewport v;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},        {1279, 959, {319, 239, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},  {1920, 1440, {0, 0, 1920, 1440}},
        {2560, 1440, {320, 0, 1920, 1440}},  {500, 400, {-70, -40, 640, 480}},
    };
    for (const Case& c : cases) {
        Viewport v = picture_viewport(c.w, c.h, 1);
        EXPECT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.v.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.v.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.v.h) << c.w << "x" << c.h;
    }
}

TEST(Pointer, WithoutAWindowItRestsWhereItWasPut) {
    int x = -1, y = -1;
    pointer_set(100, 200);
    pointer_position(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    pointer_set(320, 240);
}

TEST(TextConvert, ShiftJisBecomesUtf8) {
    char out[64];
    sjis_to_utf8("\x93\xfa\x96\x7b abc", out, sizeof out);  // "Japan" in two kanji
    EXPECT_STREQ(out, "\xe6\x97\xa5\xe6\x9c\xac abc");
    sjis_to_utf8("plain text", out, sizeof out);
    EXPECT_STREQ(out, "plain text");
    sjis_to_utf8("a\x81 b", out, sizeof out);  // a lead byte without its second byte
    EXPECT_EQ(std::strchr(out, '?') != nullptr, true) << out;
    EXPECT_EQ(out[0], 'a');
    char tiny[4];
    sjis_to_utf8("\x93\xfa\x96\x7b", tiny, sizeof tiny);  // room for one character only
    EXPECT_LT(std::strlen(tiny), sizeof tiny);
}

// A text that is valid UTF-8 is kept; anything else is read as Shift-JIS.
TEST(TextConvert, Utf8IsKeptAndTheRestReadAsShiftJis) {
    struct Case {
        const char* in;
        int valid;
        const char* shown;
    } cases[] = {
        {"plain", 1, "plain"},
        {"\xe6\x97\xa5\xe6\x9c\xac", 1, "\xe6\x97\xa5\xe6\x9c\xac"},          // UTF-8 "Japan"
        {"\x93\xfa\x96\x7b", 0, "\xe6\x97\xa5\xe6\x9c\xac"},                  // the same in Shift-JIS
        {"caf\xc3\xa9", 1, "caf\xc3\xa9"},
        {"\xc0\xaf", 0, nullptr},                                              // overlong
        {"\xed\xa0\x80", 0, nullptr},                                          // surrogate
        {"\xf4\x90\x80\x80", 0, nullptr},                                      // past the last plane
        {"\xe6\x97", 0, nullptr},                                              // cut short
        {"\xf0\x9f\x98\x80!", 1, "\xf0\x9f\x98\x80!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.in, std::strlen(c.in)), c.valid) << c.in;
        char out[64];
        game_text_to_utf8(c.in, out, sizeof out);
        if (c.shown) {
            EXPECT_STREQ(out, c.shown);
        }
        if (!c.valid) {
            char sjis[64];
            sjis_to_utf8(c.in, sjis, sizeof sjis);
            EXPECT_STREQ(out, sjis);
        }
    }
    // Cut to the buffer at a whole character.
    char small[5];
    game_text_to_utf8("ab\xe6\x97\xa5", small, sizeof small);
    EXPECT_STREQ(small, "ab");
}

TEST(MessageBox, TextIsFormattedAndKept) {
    platform_state.message_boxes = 0;
    show_message_box("error", "%s open failed (%d)", "map", 3);
    EXPECT_STREQ(platform_state.last_message, "error: map open failed (3)");
}

}  // namespace

namespace {

// With a real (hidden) window on the test display: a key pressed and released between two
// reads still reads as down once, so a quick tap is not lost.
TEST(KeyMapping, ATapShorterThanAFrameIsSeenOnce) {
    if (!display_available()) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(create_window(0, 1, SDL_WINDOW_HIDDEN), 1) << SDL_GetError();
    while (poll_event()) {
    }
    uint8_t keys[256];
    read_key_state(keys);
    EXPECT_EQ(keys[VK_RETURN], 0);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&b);
    while (poll_event()) {
    }
    read_key_state(keys);
    EXPECT_EQ(keys[VK_RETURN], 0x80);
    EXPECT_EQ(keys[VK_LBUTTON], 0x80);
    read_key_state(keys);
    EXPECT_EQ(keys[VK_RETURN], 0);
    EXPECT_EQ(keys[VK_LBUTTON], 0);
    destroy_window();
}

// Lets the window system act on what was asked of the window (about 0.2 s).
void settle_window() {
    for (int i = 0; i < 20; ++i) {
        while (poll_event()) {
        }
        SDL_Delay(10);
    }
}

// The window on the test display (1280 x 1024): a scale is lowered until the window fits;
// full screen covers the display and going back restores the window the player had, also
// after he resized it; Alt+Enter and F11 do the switch and the game never sees those keys.
TEST(Window, ScaleFitsTheDesktopAndFullScreenGoesBothWays) {
    if (!display_available()) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(init_video(), 1);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int fit = 1;
    while (640 * (fit + 1) <= usable.w && 480 * (fit + 1) <= usable.h) ++fit;
    EXPECT_EQ(scale_fitting_desktop(8), fit);
    EXPECT_EQ(scale_fitting_desktop(1), 1);
    EXPECT_EQ(scale_fitting_desktop(0), 1);

    // Hidden, so that it never takes the focus from a window of another test on the display.
    ASSERT_EQ(create_window(0, 8, SDL_WINDOW_HIDDEN), 1) << SDL_GetError();
    if (window_manager_present()) {
        destroy_window();
        GTEST_SKIP() << "a window manager leaves hidden windows alone (the test display has none)";
    }
    settle_window();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform_state.window, &w, &h);
    EXPECT_EQ(w, 640 * fit);
    EXPECT_EQ(h, 480 * fit);
    SDL_SetWindowSize(platform_state.window, 900, 500);  // as a player's drag would
    settle_window();

    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    struct Step {
        SDL_Scancode key;
        SDL_Keymod mod;
        int full_screen, w, h;
    } steps[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, 1, display.w, display.h},
        {SDL_SCANCODE_RETURN, KMOD_LALT, 0, 900, 500},
        {SDL_SCANCODE_F11, KMOD_NONE, 1, display.w, display.h},
        {SDL_SCANCODE_F11, KMOD_NONE, 0, 900, 500},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0, 900, 500},  // Return alone is the game's
    };
    for (const Step& s : steps) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = s.key;
        e.key.keysym.mod = Uint16(s.mod);
        SDL_PushEvent(&e);
        settle_window();
        SCOPED_TRACE(SDL_GetScancodeName(s.key));
        EXPECT_EQ(platform_state.full_screen, s.full_screen);
        SDL_GetWindowSize(platform_state.window, &w, &h);
        EXPECT_EQ(w, s.w);
        EXPECT_EQ(h, s.h);
        uint8_t keys[256];
        read_key_state(keys);
        EXPECT_EQ(keys[VK_RETURN] != 0, s.key == SDL_SCANCODE_RETURN && s.mod == KMOD_NONE);
        EXPECT_EQ(keys[0x7A], 0);  // F11
    }
    set_window_scale(1);
    settle_window();
    SDL_GetWindowSize(platform_state.window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    destroy_window();
}

// Relative mouse through SDL's own event queue: the same hand's motion gives the same look
// counts at every size of the picture (scale 1, 2, 3, full screen): one count per unit of
// motion, as a 640 x 480 window has always given. A flick faster than a frame's command holds
// is carried into the next frames, not cut.
TEST(RelativeMouse, SameMotionSameCountsAtEveryScale) {
    if (!display_available()) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(init_video(), 1);
    struct Case {
        const char* what;
        int full_screen, w, h;
    } cases[] = {{"scale 1", 0, 640, 480}, {"scale 2", 0, 1280, 960}, {"scale 3", 0, 1920, 1440},
                 {"full screen", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(create_window(c.full_screen, 1, SDL_WINDOW_HIDDEN), 1) << SDL_GetError();
        if (!c.full_screen) SDL_SetWindowSize(platform_state.window, c.w, c.h);  // larger than the desktop too
        settle_window();
        ASSERT_GT(window_picture_viewport().w, 0);
        set_relative_mouse(1);
        EXPECT_EQ(platform_state.relative_mouse, 1);
        int sum_x = 0, sum_y = 0, per_frame_x[60];
        for (int frame = 0; frame < 60; ++frame) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.xrel = 1 + frame % 4;
            e.motion.yrel = frame % 3 == 0 ? -2 : 1;
            SDL_PushEvent(&e);
            while (poll_event()) {
            }
            int dx = 0, dy = 0;
            take_look_counts(&dx, &dy);
            per_frame_x[frame] = dx;
            sum_x += dx;
            sum_y += dy;
        }
        for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(per_frame_x[frame], 1 + frame % 4);
        EXPECT_EQ(sum_x, 150);
        EXPECT_EQ(sum_y, 0);
        // A flick of 300 in one frame: 127, 127, then the 46 left.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = -300;
        e.motion.yrel = 5;
        SDL_PushEvent(&e);
        while (poll_event()) {
        }
        int flick[4][2];
        for (auto& f : flick) take_look_counts(&f[0], &f[1]);
        EXPECT_EQ(flick[0][0], -127);
        EXPECT_EQ(flick[0][1], 5);
        EXPECT_EQ(flick[1][0], -127);
        EXPECT_EQ(flick[2][0], -46);
        EXPECT_EQ(flick[3][0], 0);
        EXPECT_EQ(flick[1][1], 0);
        // The pointer is held: asking for it gives the centre, and setting it moves nothing.
        int px = 0, py = 0;
        pointer_position(&px, &py);
        EXPECT_EQ(px, 320);
        EXPECT_EQ(py, 240);
        set_relative_mouse(0);
        EXPECT_EQ(platform_state.relative_mouse, 0);
        int dx = 7, dy = 7;
        take_look_counts(&dx, &dy);  // nothing counts once it is off
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        destroy_window();
    }
}

// Where the picture is drawn at the window's own pixels, the pointer (and the controller's
// pointer, which keeps to this reach) goes over the whole window: left of 0 and right of 639
// of the 640 x 480 layout in a wide window, above 0 and below 479 in a tall one; with the
// original picture scaled into the window it keeps to that picture.
TEST(Pointer, ReachesTheWholeWindowWhereThePictureFillsIt) {
    if (!display_available()) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(init_video(), 1);
    struct Case {
        int w, h, render_scale;
        PointerReach reach;
    } cases[] = {
        {1920, 1080, 100, {-107, 0, 746, 479}},  // the 4:3 area is 1440 wide from x 240
        {1920, 1080, 50, {-107, 0, 746, 479}},
        {1920, 1080, 0, {0, 0, 639, 479}},
        {1280, 1024, 100, {0, -16, 639, 495}},   // 960 high from y 32
        {640, 480, 100, {0, 0, 639, 479}},
    };
    ASSERT_EQ(create_window(0, 1, SDL_WINDOW_HIDDEN), 1) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " +
                     std::to_string(c.render_scale));
        SDL_SetWindowSize(platform_state.window, c.w, c.h);  // larger than the desktop too
        settle_window();
        int w = 0, h = 0;
        SDL_GetWindowSize(platform_state.window, &w, &h);
        if (w != c.w || h != c.h) {
            destroy_window();
            GTEST_SKIP() << "the display gave a window of " << w << " x " << h;
        }
        platform_state.render_scale = c.render_scale;
        const PointerReach r = pointer_reach();
        EXPECT_EQ(r.x0, c.reach.x0);
        EXPECT_EQ(r.y0, c.reach.y0);
        EXPECT_EQ(r.x1, c.reach.x1);
        EXPECT_EQ(r.y1, c.reach.y1);
    }
    platform_state.render_scale = 0;
    destroy_window();
}

// Closing the window is reported to the caller, which ends the game; the platform itself
// leaves the game's state alone.
TEST(KeyMapping, AQuitRequestIsReturnedNotActedOn) {
    if (!display_available()) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(create_window(0, 1, SDL_WINDOW_HIDDEN), 1) << SDL_GetError();
    while (poll_event()) {
    }
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    int seen = EVENT_NONE;
    while (int event = poll_event()) seen = event == EVENT_QUIT ? event : seen;
    EXPECT_EQ(seen, EVENT_QUIT);
    EXPECT_EQ(poll_event(), EVENT_NONE);
    destroy_window();
}

}  // namespace

// The first start's window: the largest whole multiple of 640 x 480 whose client and frame fit
// the usable desktop.
TEST(WindowScale, LargestWholeMultipleThatFitsWithItsFrame) {
    struct Case {
        int w, h, frame_w, frame_h, scale;
    } cases[] = {
        {1920, 1080, 8, 40, 2},  {1920, 1080, 0, 0, 2},   {1280, 1024, 0, 0, 2},
        {1280, 1024, 2, 30, 1},  // the frame's two pixels do not fit beside 1280
        {1280, 990, 0, 30, 2},   {1280, 989, 0, 30, 1},   {2560, 1440, 8, 40, 2},
        {3840, 2160, 8, 40, 4},  {640, 480, 8, 40, 1},    {800, 600, 0, 0, 1},
        {8000, 8000, 0, 0, 8},   {0, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(largest_scale_fitting(c.w, c.h, c.frame_w, c.frame_h), c.scale)
            << c.w << "x" << c.h << " frame " << c.frame_w << "x" << c.frame_h;
}

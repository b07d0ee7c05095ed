// The options screen: clicks on its rows, key capture, and config.dat written at once with
// only the byte that changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/config_file.h"
#include "app/settings.h"
#include "core/file_write.h"
#include "core/config.h"
#include "core/shell.h"
#include "mission/world.h"
#include "screens/front.h"
#include "platform/window.h"
#include "screens/options_screen.h"

namespace {

class OptionsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // one file a process: ctest runs the cases of this suite side by side
        path_ = std::string(testing::TempDir()) + "options_config_" + std::to_string(getpid()) + ".dat";
        Config file{};
        file.key_forward = 54;  // W
        file.sound = 1;
        file.effects = 1;
        file.mouse_sensitivity = 15;
        ASSERT_EQ(write_config(path_.c_str(), file), 1);
        stored_before_ = file;
        ASSERT_EQ(read_config(path_.c_str(), config_error_on_stderr), 1);
        config.sound = 0;  // this run only (--nosound): must not reach the file
        world_reset(WORLD_RUN);
        front_reset();
        front.game_state = GAME_MISSION_SELECT;
        open_options_screen(path_.c_str());
    }
    void TearDown() override {
        std::filesystem::remove_all(path_);
        std::remove((path_ + ".lock").c_str());
    }
    Config stored() {
        Config c{};
        std::FILE* f = std::fopen(path_.c_str(), "rb");
        size_t got = std::fread(&c, 1, sizeof c, f);
        EXPECT_EQ(got, sizeof c);
        std::fclose(f);
        return c;
    }
    int row_of(const char* label) {
        for (int r = 0; r < OPTION_ROWS; ++r)
            if (!std::strcmp(OPTION_ROW_TABLE[r].label, label)) return r;
        ADD_FAILURE() << label;
        return 0;
    }
    // A click (button released) on a row, dx pixels into it, its page shown first; returns
    // options_input's result.
    int click(int row, int dx = 10) {
        if (option_row_page(row) < OPTION_PAGES) options_screen.page = option_row_page(row);
        return click_where_it_stands(row, dx);
    }
    // The same click on whatever page is shown.
    int click_where_it_stands(int row, int dx = 10) {
        RowBox b = option_row_box(row);
        return options_screen_frame(UiCommand{UI_CLICK, b.x + dx, b.y + b.h / 2, 0}, InputFrame{});
    }
    int key(int vk) {
        InputFrame in{};
        in.keys_now[vk] = 0x80;
        return options_screen_frame(UiCommand{0, 0, 0, 0}, in);
    }
    std::string path_;
    Config stored_before_{};
};

TEST_F(OptionsScreenTest, RowsSitInsideThePictureWithoutOverlappingOnEitherPage) {
    for (int page = 0; page < OPTION_PAGES; ++page) {
        options_screen.page = page;
        for (int a = 0; a < OPTION_ROWS; ++a) {
            if (!option_row_shown(a)) continue;
            RowBox p = option_row_box(a);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x + p.w, 640);
            EXPECT_GE(p.y, 40) << OPTION_ROW_TABLE[a].label;  // below the title
            EXPECT_LE(p.y + p.h, option_swap_box().y) << OPTION_ROW_TABLE[a].label;  // above the hint line
            for (int b = a + 1; b < OPTION_ROWS; ++b) {
                if (!option_row_shown(b)) continue;
                RowBox q = option_row_box(b);
                bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
                EXPECT_TRUE(apart) << OPTION_ROW_TABLE[a].label << " / " << OPTION_ROW_TABLE[b].label;
            }
        }
    }
}

// The page switch shows the picture's settings in the right column in place of the game's;
// a click where a row of the other page stands changes nothing of it.
TEST_F(OptionsScreenTest, PageSwitchShowsThePictureSettings) {
    const int page_row = row_of("SETTINGS"), vsync = row_of("VSYNC"), volume = row_of("VOLUME");
    char text[32];
    option_value_text(page_row, text, sizeof text);
    EXPECT_STREQ(text, "< GAME >");
    EXPECT_TRUE(option_row_shown(volume));
    EXPECT_FALSE(option_row_shown(vsync));
    EXPECT_TRUE(option_row_shown(row_of("FORWARD")));

    const int vsync_before = stored().vsync;
    click_where_it_stands(vsync);  // not shown: whatever stands there takes it, not VSYNC
    EXPECT_EQ(stored().vsync, vsync_before);

    click(page_row);
    EXPECT_EQ(options_screen.page, PAGE_PICTURE);
    option_value_text(page_row, text, sizeof text);
    EXPECT_STREQ(text, "< PICTURE >");
    EXPECT_TRUE(option_row_shown(vsync));
    EXPECT_FALSE(option_row_shown(volume));
    EXPECT_TRUE(option_row_shown(row_of("BACK TO THE LIST")));
    click(vsync);
    EXPECT_EQ(stored().vsync, !vsync_before);

    click(page_row);
    EXPECT_EQ(options_screen.page, PAGE_GAME);
    open_options_screen(path_.c_str());
    EXPECT_EQ(options_screen.page, PAGE_GAME);  // a new visit starts on the game's page
}

TEST_F(OptionsScreenTest, KeyCaptureBindsTheNextKeyAndSavesIt) {
    int forward = row_of("FORWARD");
    click(forward);
    EXPECT_EQ(options_screen.capture, forward);
    char text[32];
    option_value_text(forward, text, sizeof text);
    EXPECT_STREQ(text, "PRESS A KEY");
    EXPECT_EQ(key(0x55), 0);  // U
    EXPECT_EQ(options_screen.capture, -1);
    EXPECT_EQ(config.key_forward, key_index_of_name("U"));
    EXPECT_EQ(stored().key_forward, key_index_of_name("U"));
    EXPECT_EQ(stored().sound, 1);  // the run's own sound setting stays out of the file

    // A mouse button binds too; Escape while waiting keeps the old key and does not close.
    int fire = row_of("FIRE");
    click(fire);
    key(0x02);
    EXPECT_EQ(stored().key_fire, key_index_of_name("RBUTTON"));
    click(forward);
    InputFrame none{};
    EXPECT_EQ(options_screen_frame(UiCommand{UI_BACK, 0, 0, 0}, none), 1);
    EXPECT_EQ(options_screen.capture, -1);
    EXPECT_EQ(options_screen.open, 1);
    EXPECT_EQ(config.key_forward, key_index_of_name("U"));
}

TEST_F(OptionsScreenTest, SwitchesAndNumbersStepAndSave) {
    struct Step {
        const char* row;
        int dx, field, value;
    } steps[] = {
        {"EFFECTS", 160, 21, 0},      {"EFFECTS", 160, 21, 1},     {"INVERT MOUSE", 160, 23, 1},
        {"MOUSE SPEED", 250, 18, 16}, {"MOUSE SPEED", 160, 18, 15}, {"VOLUME", 160, 29, 90},
        {"VOLUME", 250, 29, 100},     {"VOLUME", 250, 29, 100},     {"OWN BODY", 160, 31, 1},
        {"KEYS BY PLACE", 160, 26, 1}, {"SHARP PIXELS", 160, 27, 1}, {"VSYNC", 160, 28, 1},
    };
    for (const Step& s : steps) {
        click(row_of(s.row), s.dx);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&config)[s.field], s.value) << s.row;
        Config c = stored();
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&c)[s.field], s.value) << s.row;
    }
    char text[32];
    option_value_text(row_of("VOLUME"), text, sizeof text);
    EXPECT_STREQ(text, "< 100 >");
    option_value_text(row_of("VSYNC"), text, sizeof text);
    EXPECT_STREQ(text, "ON");
    EXPECT_EQ(stored().sound, 1);
}

// Where a click lands on a row: the label changes nothing, "<" lowers, ">" or the value
// raises, and a value stops at either end of its range (one click on WINDOW SCALE's words
// used to take it from 1 to 8). Choices step in their shown order; flags flip one bit each.
TEST_F(OptionsScreenTest, ClicksOnTheValueStepWithinTheRange) {
    const int lower = 152, number = 170, raise = 190, label = 10;  // into the row
    struct Click {
        const char* row;
        int dx;
        const char* shown;  // the row's value afterwards
        int field, stored;
    } clicks[] = {
        {"WINDOW SCALE", label, "< 1 >", 30, 0},  {"WINDOW SCALE", lower, "< 1 >", 30, 0},
        {"WINDOW SCALE", number, "< 2 >", 30, 2}, {"WINDOW SCALE", raise, "< 3 >", 30, 3},
        {"WINDOW SCALE", lower, "< 2 >", 30, 2},  {"MOUSE SPEED", label, "< 15 >", 18, 15},
        {"DIFFICULTY", label, "< NORMAL >", 32, 0}, {"DIFFICULTY", lower, "< EASY >", 32, 1},
        {"DIFFICULTY", lower, "< EASY >", 32, 1},   {"DIFFICULTY", raise, "< NORMAL >", 32, 0},
        {"DIFFICULTY", number, "< HARD >", 32, 2},  {"DIFFICULTY", raise, "< HARD >", 32, 2},
        {"CROSSHAIR", raise, "< LINES >", 25, 1},   {"CROSSHAIR", raise, "< NONE >", 25, 2},
        {"CROSSHAIR", raise, "< NONE >", 25, 2},    {"BRIGHTNESS", raise, "< 5 >", 22, 5},
        {"BRIGHTNESS", lower, "< 0 >", 22, 0},      {"BRIGHTNESS", lower, "< 0 >", 22, 0},
        {"HIT MARKER", number, "ON", 33, HUD_EXTRA_HIT_MARKER},
        {"HIT POINTS", number, "ON", 33, HUD_EXTRA_HIT_MARKER | HUD_EXTRA_HIT_POINTS},
        {"HIT MARKER", label, "OFF", 33, HUD_EXTRA_HIT_POINTS},  // a switch flips anywhere
        {"HIT MARKER", number, "ON", 33, HUD_EXTRA_HIT_MARKER | HUD_EXTRA_HIT_POINTS},
        {"ESCAPE PAUSES", number, "ON", 34, 1},
        {"TEXTURES", label, "< ORIGINAL >", 41, 0}, {"TEXTURES", raise, "< NEAREST >", 41, 1},
        {"TEXTURES", raise, "< ANISOTROPIC >", 41, 2}, {"TEXTURES", raise, "< ANISOTROPIC >", 41, 2},
        {"TEXTURES", lower, "< NEAREST >", 41, 1},
        {"ANTI-ALIASING", lower, "< OFF >", 42, 0}, {"ANTI-ALIASING", raise, "< 2X >", 42, 2},
        {"ANTI-ALIASING", raise, "< 4X >", 42, 4},  {"ANTI-ALIASING", number, "< 8X >", 42, 8},
        {"ANTI-ALIASING", raise, "< 8X >", 42, 8},
        // The original's gamma (0) shows as 1.0 and steps from there.
        {"GAMMA", label, "< 1.0 >", 43, 0},  {"GAMMA", raise, "< 1.1 >", 43, 11},
        {"GAMMA", lower, "< 1.0 >", 43, 10}, {"GAMMA", lower, "< 0.9 >", 43, 9},
        // The original's field of view (0) stands between 80 and 85 degrees.
        {"FIELD OF VIEW", label, "< ORIGINAL >", 40, 0}, {"FIELD OF VIEW", raise, "< 85 >", 40, 85},
        {"FIELD OF VIEW", lower, "< ORIGINAL >", 40, 0}, {"FIELD OF VIEW", lower, "< 80 >", 40, 80},
        {"FIELD OF VIEW", lower, "< 75 >", 40, 75},      {"FIELD OF VIEW", number, "< 80 >", 40, 80},
        {"FIELD OF VIEW", raise, "< ORIGINAL >", 40, 0},
        // Render scale: the original picture, then quarters of the window up to its own size.
        {"RENDER SCALE", lower, "< ORIGINAL >", 39, 0},  {"RENDER SCALE", raise, "< 25% >", 39, 25},
        {"RENDER SCALE", raise, "< 50% >", 39, 50},      {"RENDER SCALE", raise, "< 75% >", 39, 75},
        {"RENDER SCALE", raise, "< NATIVE >", 39, 100},  {"RENDER SCALE", raise, "< NATIVE >", 39, 100},
        {"RENDER SCALE", lower, "< 75% >", 39, 75},
    };
    for (const Click& c : clicks) {
        int row = row_of(c.row);
        click(row, c.dx);
        char text[40];
        option_value_text(row, text, sizeof text);
        EXPECT_STREQ(text, c.shown) << c.row << " at " << c.dx;
        Config on_disk = stored();
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&on_disk)[c.field], c.stored) << c.row << " at " << c.dx;
    }
    EXPECT_EQ(platform_state.render_scale, 75);  // applied at once
    // A percent between the steps (from stellgard-tool config set) steps to the next one.
    config.render_scale = 60;
    click(row_of("RENDER SCALE"), lower);
    EXPECT_EQ(config.render_scale, 50);
    config.render_scale = 60;
    click(row_of("RENDER SCALE"), raise);
    EXPECT_EQ(config.render_scale, 75);
    set_option(CONFIG_BYTE(render_scale), 0);
    EXPECT_EQ(platform_state.render_scale, 0);
    // A number set beyond its row's range: ">" leaves it, "<" brings it into the range.
    const struct {
        const char* row;
        uint8_t Config::*byte;
        int set, dx, after;
    } outside[] = {
        {"FRAME CAP", &Config::frame_cap, 250, raise, 250},
        {"FRAME CAP", &Config::frame_cap, 250, lower, 238},
        {"BRIGHTNESS", &Config::brightness, 60, raise, 60},
        {"BRIGHTNESS", &Config::brightness, 60, lower, 50},
    };
    for (const auto& c : outside) {
        config.*c.byte = uint8_t(c.set);
        click(row_of(c.row), c.dx);
        EXPECT_EQ(config.*c.byte, c.after) << c.row << " at " << c.dx;
    }
    RowBox b = option_row_box(row_of("VOLUME"));
    EXPECT_EQ(option_part_at(row_of("VOLUME"), b.x + label), PART_LABEL);
    EXPECT_EQ(option_part_at(row_of("VOLUME"), b.x + lower), PART_LOWER);
    EXPECT_EQ(option_part_at(row_of("VOLUME"), b.x + raise), PART_RAISE);
}

// A key bound that another row has already: both rows show it, and the screen offers to give
// the other row the first one's old key; the offer clicked swaps them, any other click
// lets it go. The pause and screenshot keys are rows like the bindings, with their default
// keys (P, F10) kept as 0.
TEST_F(OptionsScreenTest, AKeyBoundTwiceIsShownAndASwapOffered) {
    const int forward = row_of("FORWARD"), back = row_of("BACK"), pause = row_of("PAUSE KEY");
    config.key_back = uint8_t(key_index_of_name("S"));
    config.key_jump = uint8_t(key_index_of_name("SPACE"));
    click(forward);
    key('S');
    EXPECT_EQ(config.key_forward, key_index_of_name("S"));
    EXPECT_TRUE(option_key_shared(forward));
    EXPECT_TRUE(option_key_shared(back));
    EXPECT_EQ(options_screen.clash_row, back);
    char text[120];
    option_swap_text(text, sizeof text);
    EXPECT_STREQ(text, "S IS ALSO BACK - CLICK HERE TO GIVE IT W");
    RowBox swap = option_swap_box();
    options_screen_frame(UiCommand{UI_CLICK, swap.x + 20, swap.y + 5, 0}, InputFrame{});
    EXPECT_EQ(config.key_back, key_index_of_name("W"));
    EXPECT_EQ(stored().key_back, key_index_of_name("W"));
    EXPECT_FALSE(option_key_shared(forward));
    EXPECT_EQ(options_screen.clash_row, -1);

    // The pause key onto JUMP's SPACE: offered the other way (JUMP would get P); a click
    // elsewhere keeps both on SPACE, shown.
    option_value_text(pause, text, sizeof text);
    EXPECT_STREQ(text, "P");
    click(pause);
    key(0x20);
    EXPECT_EQ(config.pause_key, key_index_of_name("SPACE") + 1);
    option_swap_text(text, sizeof text);
    EXPECT_STREQ(text, "SPACE IS ALSO JUMP - CLICK HERE TO GIVE IT P");
    click(row_of("MOUSE SPEED"), 10);  // a number's label: nothing changes but the offer goes
    EXPECT_EQ(options_screen.clash_row, -1);
    EXPECT_TRUE(option_key_shared(pause));
    EXPECT_EQ(config.key_jump, key_index_of_name("SPACE"));

    // F10 on the screenshot row is its default again (0); a table key is stored + 1.
    const int shot = row_of("SCREENSHOT KEY");
    click(shot);
    key('K');
    EXPECT_EQ(stored().screenshot_key, key_index_of_name("K") + 1);
    click(shot);
    key(0x79);
    EXPECT_EQ(stored().screenshot_key, 0);
    option_value_text(shot, text, sizeof text);
    EXPECT_STREQ(text, "F10");
}

TEST_F(OptionsScreenTest, BackAndEscapeClose) {
    EXPECT_EQ(click(row_of("BACK TO THE LIST")), 0);
    EXPECT_EQ(options_screen.open, 0);
    open_options_screen(path_.c_str());
    EXPECT_EQ(options_screen_frame(UiCommand{UI_BACK, 0, 0, 0}, InputFrame{}), 1);  // used: no quit
    EXPECT_EQ(options_screen.open, 0);
}

// A settings file that cannot be read or written is left as it was: the screen says so, the
// change stays for this run only, and a FIFO in its place is not waited on.
TEST_F(OptionsScreenTest, AFileThatCannotBeReadOrWrittenIsLeftAsItWas) {
    const std::string old(reinterpret_cast<const char*>(&stored_before_), sizeof stored_before_);
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        long long disk_left;  // bytes before the disk is full (-1: not full)
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }, -1},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, -1},
        {"a full disk", [](const std::string&) {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint8_t effects = config.effects;
        if (c.disk_left < 0) {
            std::filesystem::remove_all(path_);
            c.make(path_);
        }
        testing::internal::CaptureStderr();
        file_write_fail_after(c.disk_left);
        auto start = std::chrono::steady_clock::now();
        click(row_of("EFFECTS"));
        file_write_fail_after(-1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(options_screen.save_failed, 1);
        EXPECT_EQ(config.effects, effects ? 0 : 1);  // the run has it all the same
        EXPECT_NE(err.find(path_), std::string::npos) << err;
        if (c.disk_left >= 0) {
            std::ifstream f(path_, std::ios::binary);
            std::string now((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            EXPECT_EQ(now, old);
        } else {
            EXPECT_FALSE(std::filesystem::is_regular_file(path_));
        }
        std::filesystem::remove_all(path_);
        ASSERT_EQ(write_config(path_.c_str(), stored_before_), 1);
    }
}

}  // namespace

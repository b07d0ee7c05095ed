#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"
#include "core/shell.h"
#include "mission/world.h"
#include "platform/clock.h"
#include "screens/front.h"

namespace {

// A clock that moves only when slept on (sleep(0) moves it by 1 ms, like a busy poll).
uint32_t fake_now = 0;
std::vector<uint32_t> sleeps;
uint32_t now_fn() { return fake_now; }
void sleep_fn(uint32_t ms) {
    sleeps.push_back(ms);
    fake_now += ms ? ms : 1;
}

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        world_reset(WORLD_RUN);
        front_reset();
        sleeps.clear();
        set_clock(now_fn, sleep_fn);
    }
    void TearDown() override { set_clock(nullptr, nullptr); }
};

TEST_F(Pacing, FirstFrameNeitherWaitsNorChangesTheCredit) {
    fake_now = 5000;
    pace_frame();
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(front.pace_credit, 0);
    EXPECT_EQ(front.last_frame_time, 5000u);
}

TEST_F(Pacing, SingleFrames) {
    struct Case {
        const char* what;
        uint32_t last, now;
        int credit_before;
        int credit_after;
        uint32_t end;             // last_frame_time afterwards
        std::vector<uint32_t> sleeps;
    } cases[] = {
        {"early, room in the credit: no wait, spare time credited", 5000, 5010, 0, 20, 5010, {}},
        {"early, credit full: sleep r - 2 then poll", 5000, 5005, 20, 20, 5030, {23, 0, 0}},
        {"early by less than 10: poll only", 5000, 5025, 25, 25, 5030, {0, 0, 0, 0, 0}},
        {"exactly on time", 5000, 5030, 7, 7, 5030, {}},
        {"overrun lowers the credit", 5000, 5045, 0, -15, 5045, {}},
        {"overrun clamps at -30", 5000, 5100, -20, -30, 5100, {}},
        {"early after overruns: credited", 5000, 5001, -30, -1, 5001, {}},
        {"credit plus spare exactly 30 waits", 5000, 5010, 10, 10, 5030, {18, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sleeps.clear();
        front.last_frame_time = c.last;
        front.pace_credit = c.credit_before;
        fake_now = c.now;
        pace_frame();
        EXPECT_EQ(front.pace_credit, c.credit_after);
        EXPECT_EQ(front.last_frame_time, c.end);
        EXPECT_EQ(sleeps, c.sleeps);
    }
}

TEST_F(Pacing, FastMachineSkipsTheWaitOnceThenWaitsEveryFrame) {
    fake_now = 1000;
    std::vector<bool> waited;
    for (int frame = 0; frame < 6; ++frame) {
        fake_now += 1;  // one millisecond of work
        size_t before = sleeps.size();
        pace_frame();
        waited.push_back(sleeps.size() != before);
    }
    EXPECT_EQ(waited, (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(front.pace_credit, 29);
    // Frames after the second end 30 ms apart.
    EXPECT_EQ(front.last_frame_time, 1002u + 4 * 30);
}

TEST_F(Pacing, BackgroundPauseCountsAsOneOverrunOfAtMost30) {
    fake_now = 1000;
    pace_frame();
    fake_now = 61000;  // a minute in the background
    pace_frame();
    EXPECT_EQ(front.pace_credit, -30);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(Pacing, FramesPerSecond) {
    fake_now = 5000;
    count_fps();  // the window start is 0: the first call closes a window at once
    EXPECT_EQ(front.fps, 1);
    EXPECT_EQ(front.fps_frames, 0);
    EXPECT_EQ(front.fps_window_start, 5000u);
    for (int i = 0; i < 32; ++i) {
        fake_now += 30;
        count_fps();
    }
    EXPECT_EQ(front.fps, 1);  // 960 ms: the window is still open
    fake_now += 40;
    count_fps();
    EXPECT_EQ(front.fps, 33);
    EXPECT_EQ(front.fps_frames, 0);
    EXPECT_EQ(front.fps_window_start, 6000u);
}

TEST(VirtualClock, MovesOnlyWhenSleptOn) {
    use_virtual_clock(1000);
    EXPECT_EQ(clock_now(), 1000u);
    EXPECT_EQ(clock_now(), 1000u);
    clock_sleep(28);
    clock_sleep(0);
    EXPECT_EQ(clock_now(), 1029u);
    set_clock(nullptr, nullptr);
}

}  // namespace

// Frames at 60 a second, then ten seconds in the background with none, then 60 a second
// again: the reading stays at the rate the frames ran at, never the time away.
TEST_F(Pacing, TimeInTheBackgroundIsNoSlowFrame) {
    fake_now = 1000;
    restart_fps_count();
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            fake_now += 16;
            count_fps();
        }
    };
    frames(130);
    EXPECT_GE(front.fps, 60);
    const int before = front.fps;
    fake_now += 10000;  // away
    restart_fps_count();
    for (int i = 0; i < 130; ++i) {
        fake_now += 16;
        count_fps();
        EXPECT_GE(front.fps, 60) << "frame " << i << " after coming back";
    }
    EXPECT_EQ(before, front.fps);
}

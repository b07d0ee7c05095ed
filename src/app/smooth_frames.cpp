#include "app/smooth_frames.h"

#include <cmath>

#include "actors/actors.h"
#include "app/autoplay_driver.h"
#include "app/frame_times.h"
#include "app/game.h"
#include "app/replay.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/shell.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/window.h"
#include "render/gfx.h"
#include "render/smooth_motion.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "screens/pause_screen.h"

SmoothFrames smooth_frames;

namespace {

constexpr float LOOK_PITCH_LIMIT = 1.2217302f;  // 70 degrees, as the player's aim is held

int clamp_counts(int n) { return n > 127 ? 127 : n < -127 ? -127 : n; }

// The turn the next frame's look counts will give the player's aim, measured as that frame
// will measure them (relative motion, or the pointer from the centre it was put back to).
PendingLook pending_look() {
    PendingLook look{0, 0};
    int p = mission_state.player_index;
    if (front.game_state != GAME_PLAYING || pause_screen.open || p < 0 || p >= MAX_HUMANS) return look;
    if (replay_playing() || autoplay_driving()) return look;
    const Human& h = actor_pools.humans[p];
    if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD) return look;
    int dx = 0, dy = 0;
    if (platform_state.relative_mouse) {
        peek_look_counts(&dx, &dy);
    } else {
        pointer_position(&dx, &dy);
        dx -= SCREEN_W / 2;
        dy -= SCREEN_H / 2;
    }
    float scale = mission_state.look_scale * DEG;
    look.yaw = float(clamp_counts(dx)) * scale;
    float pitch = h.pitch + float(clamp_counts(config.invert_mouse ? dy : -dy)) * scale;
    if (pitch > LOOK_PITCH_LIMIT) pitch = LOOK_PITCH_LIMIT;
    if (pitch < -LOOK_PITCH_LIMIT) pitch = -LOOK_PITCH_LIMIT;
    look.pitch = pitch - h.pitch;
    return look;
}

// The picture of this moment: the fraction of a frame since the newest snapshot.
void draw_smooth_picture() {
    const uint32_t start = clock_now();
    float fraction = float(start - smooth_frames.snapshot_time) / float(FRAME_MS);
    smooth_picture_begin(fraction, pending_look());
    draw_frame(screen_frame_view());
    smooth_picture_end();
    smooth_frames.picture_ms = clock_now() - start;
    if (smooth_frames.after_picture) smooth_frames.after_picture();
}

// A picture begun at t is over before the next frame is due (as long as the last one took).
bool fits_before(uint32_t t, uint32_t frame_end) {
    return int32_t(t + smooth_frames.picture_ms - frame_end) < 0;
}

// The clock time of the next picture: the frame cap's next slot, or now (vsync's wait is in
// the present, and without either the pictures follow each other as fast as they are made).
uint32_t next_picture_time() {
    uint32_t now = clock_now();
    if (config.frame_cap == 0) return now;
    double period = 1000.0 / config.frame_cap;
    double& slot = smooth_frames.next_slot;
    // Far behind (a slow picture, the first one, the cap changed): from now on.
    if (slot < double(now) - period || slot > double(now) + period) slot = now;
    return uint32_t(std::ceil(slot));
}

// Sleeps most of the way and polls the last 2 ms, as the frame pacing does.
void wait_until(uint32_t t) {
    int r = int32_t(t - clock_now());
    if (r >= 3) clock_sleep(uint32_t(r - 2));
    while (int32_t(clock_now() - t) < 0) clock_sleep(0);
}

void take_slot() {
    if (config.frame_cap != 0) smooth_frames.next_slot += 1000.0 / config.frame_cap;
}

}  // namespace

bool smooth_frames_on() { return config.smooth_motion != 0 && !app.skip_drawing; }

void smooth_frame_taken() {
    if (!smooth_frames_on()) return;
    smooth_take_snapshot(front.game_state);
    smooth_frames.snapshot_time = clock_now();
    smooth_frames.taken = true;
}

void smooth_frame_done() {
    smooth_frames.shown = smooth_frames.taken;
    if (!smooth_frames.taken) smooth_frame_taken();
    smooth_frames.taken = false;
}

void draw_frame_picture(uint32_t frame_end) {
    if (!smooth_frames_on()) {
        draw_frame(screen_frame_view());
        return;
    }
    uint32_t t = next_picture_time();
    if (fits_before(t, frame_end)) {
        wait_until(t);
        take_slot();
    }
    draw_smooth_picture();
}

void smooth_pictures_until(uint32_t frame_end) {
    if (!smooth_frames_on() || !smooth_frames.shown) return;
    while (front.running) {
        uint32_t t = next_picture_time();
        if (!fits_before(t, frame_end)) break;
        uint32_t before = clock_now();
        wait_until(t);
        take_slot();
        while (int event = poll_event())
            if (event == EVENT_QUIT) front.running = 0;
        const int64_t start = gfx_time_ns();
        draw_smooth_picture();
        frame_times_between_picture(gfx_time_ns() - start);
        if (clock_now() == before) clock_sleep(0);  // a clock that only moves when slept on
    }
}

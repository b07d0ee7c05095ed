#include "app/frame_times.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio/sound.h"
#include "render/gfx.h"
#include "render/startup_prefetch.h"

namespace {

constexpr int FLOOR_FRAMES = 60;
// Room for the times of the pictures drawn between frames: 255 a second (the highest frame
// cap) is under 8 a 30 ms frame. Without a cap they may come faster; they are all counted,
// the first that fit are timed.
constexpr int BETWEEN_PICTURES_PER_FRAME = 8;
constexpr int MAX_STARTUP_STEPS = 16;

struct StartupStep {
    const char* name;
    int64_t end_ns;
};

struct FrameSample {
    int64_t frame_ns;    // from the end of the previous frame to the end of this one
    int64_t draw_ns;     // handing the frame to the driver
    int64_t present_ns;  // rasterising, scaling into the window, swapping
    int draw_calls;
    int primitives;
};

struct FrameTimesState {
    int64_t main_ns;       // main() entered
    int64_t platform_ns;   // SDL video, window and GL context up
    int64_t first_frame_ns;
    int64_t first_draw_ns, first_present_ns;  // the first frame's parts
    int first_picture;       // pictures shown when the first frame ended
    int64_t last_ns;
    double cpu_start_ms;   // process CPU time at the end of the first frame
    std::vector<FrameSample> samples;  // reserved up front: nothing is allocated per frame
    std::vector<FrameSample> floor;
    std::vector<int64_t> between;      // each picture drawn between frames, draw + present
    int64_t between_count;             // all of them, also those beyond the room for times
    bool on;
    StartupStep steps[MAX_STARTUP_STEPS];
    int step_count;
};
FrameTimesState ft;

double cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double ms(int64_t ns) { return double(ns) / 1e6; }

// Median, 90th percentile and worst of one field over the samples, in milliseconds.
struct Spread {
    double median, p90, max;
};
template <class T, class F>
Spread spread_of(const std::vector<T>& s, F field) {
    if (s.empty()) return {0, 0, 0};
    std::vector<int64_t> v;
    v.reserve(s.size());
    for (const T& f : s) v.push_back(field(f));
    std::sort(v.begin(), v.end());
    return {ms(v[v.size() / 2]), ms(v[std::min(v.size() - 1, v.size() * 9 / 10)]), ms(v.back())};
}

void write_spread(FILE* f, const char* name, Spread s) {
    std::fprintf(f, "\"%s\":{\"median_ms\":%.4f,\"p90_ms\":%.4f,\"max_ms\":%.4f},", name,
                 s.median, s.p90, s.max);
}

}  // namespace

void frame_times_begin(int frame_limit) {
    ft = FrameTimesState{};
    ft.main_ns = gfx_time_ns();
    ft.samples.reserve(size_t(std::max(frame_limit, 1)));
    ft.floor.reserve(FLOOR_FRAMES);
    ft.between.reserve(size_t(std::max(frame_limit, 1)) * BETWEEN_PICTURES_PER_FRAME);
    gfx.times.timed = true;
    ft.on = true;
}

void frame_times_step(const char* name) {
    if (!ft.on || ft.step_count >= MAX_STARTUP_STEPS) return;
    ft.steps[ft.step_count++] = StartupStep{name, gfx_time_ns()};
}

void frame_times_platform_ready() {
    ft.platform_ns = gfx_time_ns();
    frame_times_step("video_and_window");
}

void frame_times_after_frame() {
    int64_t now = gfx_time_ns();
    if (ft.first_frame_ns == 0) {
        // The first frame ends the start-up; it is not a sample.
        ft.first_frame_ns = now;
        ft.first_draw_ns = gfx.times.draw_ns;
        ft.first_present_ns = gfx.times.present_ns;
        ft.cpu_start_ms = cpu_ms();
        ft.first_picture = gfx.stats.frames;
        frame_times_step("first_frame");
    } else if (ft.samples.size() < ft.samples.capacity()) {
        ft.samples.push_back(FrameSample{now - ft.last_ns, gfx.times.draw_ns, gfx.times.present_ns,
                                         gfx.stats.draw_calls, gfx.stats.primitives});
    }
    ft.last_ns = now;
}

void frame_times_between_picture(int64_t ns) {
    // The start-up's pictures are not samples, as its frames are not.
    if (!ft.on || ft.first_frame_ns == 0) return;
    ft.between_count++;
    if (ft.between.size() < ft.between.capacity()) ft.between.push_back(ns);
}

bool frame_times_write(FILE* f) {
    double cpu_frames_ms = cpu_ms() - ft.cpu_start_ms;
    // Pictures shown after the first frame: one a frame, more with smooth motion (paced).
    const double pictures = double(gfx.stats.frames - ft.first_picture);
    const double seconds = double(ft.last_ns - ft.first_frame_ns) / 1e9;
    // The floor: frames that only clear the picture and present it.
    if (!gfx_is_null()) {
        for (int i = 0; i < FLOOR_FRAMES; i++) {
            int64_t start = gfx_time_ns();
            gfx_begin_frame();
            gfx_clear(true, true, 0xFF0F0F0F, 1.0f);
            gfx_end_frame();
            gfx_present();
            ft.floor.push_back(FrameSample{gfx_time_ns() - start, gfx.times.draw_ns,
                                           gfx.times.present_ns, 0, 0});
        }
    }
    const auto& s = ft.samples;
    std::fprintf(f, "{\"frames\":%zu,", s.size());
    write_spread(f, "frame", spread_of(s, [](const FrameSample& x) { return x.frame_ns; }));
    write_spread(f, "simulation", spread_of(s, [](const FrameSample& x) {
                     return x.frame_ns - x.draw_ns - x.present_ns;
                 }));
    write_spread(f, "draw", spread_of(s, [](const FrameSample& x) { return x.draw_ns; }));
    write_spread(f, "present", spread_of(s, [](const FrameSample& x) { return x.present_ns; }));
    write_spread(f, "floor", spread_of(ft.floor, [](const FrameSample& x) { return x.frame_ns; }));
    write_spread(f, "between_picture", spread_of(ft.between, [](int64_t ns) { return ns; }));
    std::fprintf(f, "\"between_pictures\":%lld,", static_cast<long long>(ft.between_count));
    Spread calls = spread_of(s, [](const FrameSample& x) { return int64_t(x.draw_calls) * 1000000; });
    Spread prims = spread_of(s, [](const FrameSample& x) { return int64_t(x.primitives) * 1000000; });
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::fprintf(f,
                 "\"draw_calls\":%.0f,\"triangles\":%.0f,\"cpu_ms_per_frame\":%.4f,"
                 "\"startup_ms\":%.3f,\"startup_floor_ms\":%.3f,\"context_ms\":%.3f,"
                 "\"peak_rss_mib\":%.2f,",
                 calls.median, prims.median, s.empty() ? 0.0 : cpu_frames_ms / double(s.size()),
                 ms(ft.first_frame_ns - ft.main_ns),
                 ft.platform_ns ? ms(ft.platform_ns - ft.main_ns + gfx.times.context_ns) : 0.0,
                 ms(gfx.times.context_ns),
                 double(u.ru_maxrss) / 1024.0);
    std::fprintf(f, "\"startup_steps_ms\":{");
    for (int i = 0; i < ft.step_count; i++)
        std::fprintf(f, "%s\"%s\":%.3f", i ? "," : "", ft.steps[i].name,
                     ms(ft.steps[i].end_ns - (i ? ft.steps[i - 1].end_ns : ft.main_ns)));
    const SoundStartTimes sound = sound_start_times();
    const StartupPrefetchTimes prefetch = startup_prefetch_times();
    std::fprintf(f,
                 "},\"gl_init_ms\":%.3f,\"sound_start_ms\":%.3f,\"sound_wait_ms\":%.3f,"
                 "\"first_frame_draw_ms\":%.3f,\"first_frame_present_ms\":%.3f,"
                 "\"prefetch_ms\":%.3f,\"prefetch_wait_ms\":%.3f,"
                 "\"pictures\":%.0f,\"pictures_per_second\":%.2f}\n",
                 ms(gfx.times.init_ns), sound.thread_ms, sound.waited_ms, ms(ft.first_draw_ns),
                 ms(ft.first_present_ns), prefetch.thread_ms, prefetch.waited_ms, pictures,
                 seconds > 0 ? pictures / seconds : 0.0);
    return std::ferror(f) == 0;
}

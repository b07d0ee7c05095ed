// Frame times of the 2-D helpers on the real GL path (under Xvfb: Mesa's software renderer).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "core/slots.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"

namespace {

SDL_Window* window = nullptr;

bool start() {
    if (window) return true;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    gfx_set_window_attributes();
    window = SDL_CreateWindow("bench", 0, 0, 640, 480, gfx_window_flags() | SDL_WINDOW_HIDDEN);
    if (!window || !create_device(window)) return false;
    // A glyph atlas of 256 x 256 made here: every cell a solid block with a clear border.
    std::vector<uint8_t> dds(128, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) dds[at + i] = (uint8_t)(v >> (8 * i));
    };
    dds[0] = 'D', dds[1] = 'D', dds[2] = 'S', dds[3] = ' ';
    put(4, 124), put(8, 0x1007), put(12, 256), put(16, 256), put(76, 32), put(80, 0x41),
        put(88, 32), put(92, 0xFF0000), put(96, 0xFF00), put(100, 0xFF), put(104, 0xFF000000);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            bool edge = x % 16 == 0 || y % 16 == 0;
            uint32_t px = edge ? 0 : 0xFFFFFFFF;
            for (int i = 0; i < 4; i++) dds.push_back((uint8_t)(px >> (8 * i)));
        }
    const char* path = "/tmp/stellgard_bench_atlas.dds";
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fwrite(dds.data(), 1, dds.size(), f);
    std::fclose(f);
    bool ok = load_texture(TEX_FONT_ATLAS, path, 1) == 1;
    std::remove(path);
    create_font(0, 18);
    return ok;
}

void frame_begin() {
    gfx_begin_frame();
    gfx_clear(true, true, 0xFF0F0F0F, 1.0f);
}

void frame_end() {
    gfx_end_frame();
    gfx_present();
    gfx_finish();
}

void BM_EmptyFrame(benchmark::State& state) {
    if (!start()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        frame_begin();
        frame_end();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// 500 glyphs of 16 x 16: 25 lines of 20 characters, as the HUD draws them (one call each).
void BM_Glyphs500(benchmark::State& state) {
    if (!start()) {
        state.SkipWithError("no display");
        return;
    }
    const char* line = "ABCDEFGHIJKLMNOPQRST";
    for (auto _ : state) {
        frame_begin();
        for (int i = 0; i < 25; i++)
            draw_text_left(line, TEX_FONT_ATLAS, 10, 10 + i * 18, 16, 16, 0xFFFFFFFF);
        frame_end();
    }
    state.counters["glyphs"] = 500;
}
BENCHMARK(BM_Glyphs500)->Unit(benchmark::kMillisecond);

// Ten lines of system-font text (the briefing), about 400 characters.
void BM_FontText(benchmark::State& state) {
    if (!start()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        frame_begin();
        for (int i = 0; i < 10; i++)
            draw_font_text("Secure the north gate and hold it until dawn.", 20, 20 + i * 20,
                           0xFFFFFFFF, 0);
        frame_end();
    }
}
BENCHMARK(BM_FontText)->Unit(benchmark::kMillisecond);

// The same 500 glyphs on the null back end: the cost of the helpers themselves.
void BM_Glyphs500Null(benchmark::State& state) {
    gfx_init_null();
    for (auto _ : state) {
        gfx_begin_frame();
        for (int i = 0; i < 25; i++)
            draw_text_left("ABCDEFGHIJKLMNOPQRST", TEX_FONT_ATLAS, 10, 10 + i * 18, 16, 16,
                           0xFFFFFFFF);
        gfx_end_frame();
    }
    benchmark::DoNotOptimize(gfx.stats.draw_calls);
}
BENCHMARK(BM_Glyphs500Null)->Unit(benchmark::kMicrosecond);

}  // namespace

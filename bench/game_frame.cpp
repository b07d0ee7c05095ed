// One whole frame of the game loop (input, the state's updates, captions, view settings,
// drawing through the null graphics back end, pacing on the virtual clock) during the
// opening demo fight, on the build's data pack.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "core/config_file.h"
#include "platform/message_box.h"
#include "app/game.h"
#include "audio/sound.h"
#include "core/shell.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "screens/front.h"

namespace {

bool start_game() {
    static int started = -1;
    if (started >= 0) return started;
    started = 0;
    if (chdir(STELLGARD_BINARY_DIR "/game") != 0) return false;
    if (!read_config("config.dat", message_box_report)) return false;
    use_virtual_clock(1000);
    use_null_sound(1);
    app.headless = 1;
    app.seed_given = 1;
    app.seed = 1;
    if (!init_game()) return false;
    front.running = 1;
    started = 1;
    return true;
}

void BM_OpeningFrame(benchmark::State& state) {
    if (!start_game()) {
        state.SkipWithError("needs the data pack in the build's game folder");
        return;
    }
    for (auto _ : state) {
        // Stay in the opening fight: wind its timer back before it gives way to the menu.
        if (front.opening_frame >= OPENING_FRAMES - 2) front.opening_frame = 0;
        run_frame();
        benchmark::DoNotOptimize(run.frame_counter);
    }
}
BENCHMARK(BM_OpeningFrame);

}  // namespace

// What smooth motion costs: one picture of mission 53 (the heaviest view) drawn from the
// world as it stands, the same picture placed between the last two world states, and the
// snapshot the frame loop takes of the world after each step. Run it under Xvfb to measure
// Mesa's software renderer; the data pack is read from $STELLGARD_GAME_DIR, else ./game.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "actors/actors.h"
#include "app/controls.h"
#include "app/game.h"
#include "app/mission_start.h"
#include "core/config.h"
#include "core/shell.h"
#include "mission/mission_files.h"
#include "mission/world.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/smooth_motion.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"

namespace {

constexpr int MISSION = 53;
const char* setup_error = nullptr;
bool ready = false;

bool set_up() {
    if (ready) return true;
    if (setup_error) return false;
    const char* dir = std::getenv("STELLGARD_GAME_DIR");
    std::filesystem::path game = dir ? dir : "game";
    if (!std::filesystem::exists(game / "data") || chdir(game.c_str()) != 0 ||
        SDL_Init(SDL_INIT_VIDEO) != 0) {
        setup_error = "no data pack (set STELLGARD_GAME_DIR) or no SDL";
        return false;
    }
    platform_state.message_boxes = 0;
    gfx_set_window_attributes();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 640, 480, gfx_window_flags() | SDL_WINDOW_HIDDEN);
    if (!window || !create_device(window) || gfx_is_null()) {
        setup_error = "no OpenGL context";
        return false;
    }
    create_font(0, 18);
    load_startup_meshes();
    config.effects = 1;
    config.mouse_sensitivity = 10;
    return ready = true;
}

// The mission played for a second, walking and turning, and two snapshots of its last steps.
void play(int first_person) {
    front.mission_choice = MISSION;
    front.mission_files = mission_files(MISSION);
    start_mission(START_CHOSEN);
    front.running = 1;
    front.game_state = GAME_PLAYING;
    mission_state.first_person = first_person;
    for (int f = 0; f < 35; f++) {
        frame_command = FrameCommand{};
        frame_command.player.controls = CTRL_FORWARD;
        frame_command.player.mouse_dx = -10;
        game_state_frame();
        smooth_take_snapshot(GAME_PLAYING);
    }
}

void picture(benchmark::State& state, bool between) {
    if (!set_up()) {
        state.SkipWithError(setup_error);
        return;
    }
    play(int(state.range(0)));
    for (auto _ : state) {
        if (between) smooth_picture_begin(0.5f, PendingLook{0.01f, 0});
        draw_frame(screen_frame_view());
        if (between) smooth_picture_end();
    }
    state.counters["first_person"] = double(state.range(0));
}

void BM_Mission53Picture(benchmark::State& state) { picture(state, false); }
void BM_Mission53PictureBetweenStates(benchmark::State& state) { picture(state, true); }
BENCHMARK(BM_Mission53Picture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Mission53PictureBetweenStates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Mission53Snapshot(benchmark::State& state) {
    if (!set_up()) {
        state.SkipWithError(setup_error);
        return;
    }
    play(1);
    for (auto _ : state) smooth_take_snapshot(GAME_PLAYING);
}
BENCHMARK(BM_Mission53Snapshot)->Unit(benchmark::kMicrosecond);

}  // namespace

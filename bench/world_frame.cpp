// Time to draw one playing frame of the default missions through the OpenGL path (run it
// under Xvfb to measure Mesa's software renderer). Every standard mission of the data pack
// is started and played for a second; the mission whose view has the most primitives, in
// the eye view or the view from behind, is the one timed.
//
// The data pack is read from $STELLGARD_GAME_DIR, else ./game (the build folder's pack).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "actors/actors.h"
#include "app/game.h"
#include "app/mission_start.h"
#include "core/config.h"
#include "core/effects.h"
#include "core/shell.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/effects.h"
#include "render/gfx.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"

namespace {

SDL_Window* window = nullptr;
const char* setup_error = nullptr;
int heaviest_mission = -1;
int heaviest_first_person = 1;
int heaviest_primitives = 0;

void play_mission(int mission, int first_person) {
    front.mission_choice = mission;
    front.mission_files = mission_files(mission);
    start_mission(START_CHOSEN);
    front.running = 1;
    mission_state.first_person = first_person;
    for (int f = 0; f < 33; f++) game_state_frame();
    mission_state.first_person = first_person;
    viewer.prev_first_person = first_person;
    update_camera();
}

bool set_up() {
    if (window) return true;
    if (setup_error) return false;
    const char* dir = std::getenv("STELLGARD_GAME_DIR");
    std::filesystem::path game = dir ? dir : "game";
    if (!std::filesystem::exists(game / "data")) {
        setup_error = "no data pack (set STELLGARD_GAME_DIR)";
        return false;
    }
    if (chdir(game.c_str()) != 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
        setup_error = "cannot enter the data pack or start SDL";
        return false;
    }
    platform_state.message_boxes = 0;
    gfx_set_window_attributes();
    window = SDL_CreateWindow("bench", 0, 0, 640, 480, gfx_window_flags() | SDL_WINDOW_HIDDEN);
    if (!window || !create_device(window) || gfx_is_null()) {
        setup_error = "no OpenGL context";
        window = nullptr;
        return false;
    }
    create_font(0, 18);
    load_startup_meshes();
    config.effects = 1;
    for (int m = 0; m < STANDARD_MISSIONS; m++) {
        for (int fp = 0; fp <= 1; fp++) {
            play_mission(m, fp);
            compute_particle_order();  // the particles' draw order, as the frame's step leaves it
            draw_frame(screen_frame_view());
            if (gfx.stats.primitives > heaviest_primitives) {
                heaviest_primitives = gfx.stats.primitives;
                heaviest_mission = m;
                heaviest_first_person = fp;
            }
        }
    }
    return heaviest_mission >= 0;
}

void BM_HeaviestMissionFrame(benchmark::State& state) {
    if (!set_up()) {
        state.SkipWithError(setup_error ? setup_error : "no mission loaded");
        return;
    }
    play_mission(heaviest_mission, heaviest_first_person);
    compute_particle_order();  // the particles' draw order, as the frame's step leaves it
    draw_frame(screen_frame_view());
    int draws = gfx.stats.draw_calls, primitives = gfx.stats.primitives;
    for (auto _ : state) {
        compute_particle_order();  // the picture's part of the frame, as world_step does it
        draw_frame(screen_frame_view());
    }
    state.counters["mission"] = heaviest_mission;
    state.counters["first_person"] = heaviest_first_person;
    state.counters["draw_calls"] = draws;
    state.counters["primitives"] = primitives;
    state.SetLabel(MISSIONS[heaviest_mission].short_name ? MISSIONS[heaviest_mission].short_name : "");
}
BENCHMARK(BM_HeaviestMissionFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same view with a full particle pool in front of the camera (sorting and 220 sprites).
void BM_HeaviestMissionFrameFullParticles(benchmark::State& state) {
    if (!set_up()) {
        state.SkipWithError(setup_error ? setup_error : "no mission loaded");
        return;
    }
    play_mission(heaviest_mission, heaviest_first_person);
    const Camera& c = mission_state.camera;
    for (int i = 0; i < MAX_PARTICLES; i++) {
        float d = 1.0f + 0.05f * i;
        spawn_particle(c.x + std::sin(c.yaw) * d + 0.01f * (i % 13 - 6), c.y + 0.01f * (i % 7 - 3),
                       c.z + std::cos(c.yaw) * d, 0.1f * i, 0.3f, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0,
                       255, (int8_t)(12 + i % 3));
    }
    for (auto _ : state) {
        compute_particle_order();  // the picture's part of the frame, as world_step does it
        draw_frame(screen_frame_view());
    }
}
BENCHMARK(BM_HeaviestMissionFrameFullParticles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

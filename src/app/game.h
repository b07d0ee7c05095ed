#pragma once
// The frame loop and the game states.
#include <cstdint>

#include "app/mission_start.h"
#include "core/command.h"
#include "screens/front.h"

constexpr int OPENING_FRAMES = 550;

// How this run was started (the options of the entry point).
struct AppGlobals {
    int headless;          // no window, null graphics and sound, virtual clock
    int frame_limit;       // > 0: the loop stops after this many frames
    int frames_run;
    int seed_given;
    uint32_t seed;         // used instead of the clock when seed_given
    void (*after_frame)(); // called after every frame when set (state dumps)
    int opening_unseen;    // a mission follows the start at once: the opening is not shown
    int skip_drawing;      // the frame loop leaves the drawing code out (headless runs
                           // without --draw-headless, tests)
};
extern AppGlobals app;

int init_game();
// Takes the result of the sound start-up init_game began once it is over (wait: waits for
// it): a device that did not open turns sound off for the run. The frame loop calls it before
// every frame until then.
void take_sound_start(bool wait);
// One line on stderr: sound is off because no audio device opened, and the device's reason.
void report_no_sound_device();
void message_loop();
// One frame: the input, the pause screen or the game state's frame, the pacing.
void run_frame();
// The game state's frame alone, as run_frame steps it (its work and one world_step), without
// the input, the pause screen, the picture or the pacing: the tests' and the checks' frames of
// the game.
void game_state_frame();
void return_to_menu();
// start_mission, telling the player about a map or point file it could not open (each in a
// message box) and then ending the game after this frame.
void launch_mission(MissionStartMode mode);
// Built-in mission `row` chosen and started as if its row had been clicked and the briefing
// clicked away (--mission, the soak run). Returns front.running: 0 when it could not start.
int start_listed_mission(int row);
// The platform's input record of this frame and the command built from it (app/controls.h).
void read_frame_input();
void pace_frame();
void count_fps();
// The game comes back from standing still in the background: the frame rate is counted
// afresh from now (the time away is no slow frame), the last reading kept meanwhile.
void restart_fps_count();
void shutdown_game();

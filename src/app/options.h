#pragma once
// The options of the game program (none are needed: without any it behaves as the original).
#include <cstdint>

struct Options {
    const char* dir = nullptr;  // game folder, null = the working directory
    int full_screen = -1;  // -1 = as config.dat says, 0 = --window, 1 = --fullscreen
    int scale = 1;         // window scale of the 640 x 480 picture
    int seed_given = 0;
    uint32_t seed = 0;
    int headless = 0;
    int frames = 0;        // > 0: stop after this many frames
    int mission = -1;      // -1 = none, else built-in mission to start at once
    int help = 0;
    const char* dump_state = nullptr;    // file: the whole simulation state as JSON, one line a frame
    const char* dump_digests = nullptr;  // file: one digest of that line a frame
    int version = 0;       // --version: print it and stop
    int scale_given = 0;   // --scale was given (else config.dat's window_scale)
    int nosound = 0;       // --nosound: play without sound whatever config.dat says
    int difficulty = -1;   // --difficulty: 0 normal, 1 easy, 2 hard for this run; -1 = config.dat's
    int fov = -1;          // --fov: config.dat's field_of_view for this run; -1 = config.dat's
    int smooth = 0;        // --smooth: config.dat's smooth_motion on for this run
    int frame_cap = -1;    // --frame-cap: config.dat's frame_cap for this run; -1 = config.dat's
    const char* addon = nullptr;        // --addon FILE.mif: show its briefing at once, then play it
    const char* frame_times = nullptr;  // file: the frame-time summary (needs --frames)
    int paced = 0;                      // with --frame-times: real clock and the game's own pacing
    const char* record = nullptr;  // --record FILE: write the run's start and each frame's command
    const char* replay = nullptr;  // --replay FILE: play a recorded run again
    int draw_headless = 0;         // --draw-headless: headless runs still draw every shown frame
    const char* picture_digests = nullptr;  // file: one digest of the 640 x 480 picture a drawn frame
    int verbose = 0;               // --verbose: every add-on left out of the list named
    int autoplay = 0;              // --autoplay: the computer plays (until a key or click)
    int no_cull = 0;  // --no-cull: draw everything, also what the view cannot show
    int texture_filter = -1;  // --texture-filter: TextureFilter for this run; -1 = config.dat's
    int anti_aliasing = -1;   // --anti-aliasing: samples (0, 2, 4, 8) for this run; -1 = config.dat's
    int gamma = -1;           // --gamma: tenths (0 = the original) for this run; -1 = config.dat's
    // --render-scale F / --native for this run: -1 = config.dat's render_scale; 0 = the
    // original 640 x 480 picture; 25..100 = percent of the window's pixels.
    int render_scale = -1;
};

constexpr int MAX_SCALE = 8;
// Frames a headless autoplayed run may take at most without --frames (20 minutes of play).
constexpr int AUTOPLAY_FRAMES = 40000;

// Fills opts from the arguments. Returns 1 when they are valid; 0 with a one-line reason in
// error (the caller prints it with the usage text and exits with status 2).
int parse_options(int argc, char** argv, Options* opts, char* error, int error_size);
extern const char USAGE_TEXT[];

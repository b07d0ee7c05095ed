#pragma once
// The frame-time mode of the game (--frame-times FILE): a fixed number of frames, timed part
// by part, for bench/run. Without --paced it runs on the virtual clock, so the frames follow
// each other unpaced and the simulation is the same frame for frame as a headless run of the
// same seed and mission. At the end it times frames that only clear and present (the floor a
// frame is measured against) and writes one JSON object to FILE.
#include <cstdint>
#include <cstdio>

// Called first thing in main: the start-up is timed from here.
void frame_times_begin(int frame_limit);
// Called once SDL video and the window exist; with the GL context's creation (timed by the
// graphics layer) that is the start-up floor.
void frame_times_platform_ready();
// Marks the end of one named step of the start-up (name: a string literal); the summary's
// "startup_steps_ms" gives each step's time from the mark before it, in the order marked.
// Does nothing unless the frame-time mode is on.
void frame_times_step(const char* name);
// Called after every frame.
void frame_times_after_frame();
// Called after each picture smooth motion draws between two frames, with the time it took
// to draw and present (nanoseconds); the summary gives their spread as "between_picture"
// and their number as "between_pictures".
void frame_times_between_picture(int64_t ns);
// Times the clear + present floor frames and writes the summary to f (its writer commits it).
// false when a write failed.
bool frame_times_write(FILE* f);

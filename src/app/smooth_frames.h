#pragma once
// Smooth motion in the frame loop (config.dat's smooth_motion byte, --smooth): after each
// frame's work the world's snapshot is taken, and while the frame waits out its 30 ms it
// draws pictures between the last two snapshots, one per refresh of the display (vsync) or
// per slot of the frame cap (frame_cap pictures a second), each placed by the time elapsed.
// The world steps exactly as without it: pictures only read it. Off, or with nothing drawn
// (a headless run), the game shows one picture per frame as it always did.
#include <cstdint>

struct SmoothFrames {
    uint32_t snapshot_time;   // clock time of the newest snapshot
    bool taken;               // the snapshot of this frame is taken (its picture shown)
    bool shown;               // the frame just done showed its picture
    double next_slot;         // clock time of the frame cap's next picture
    uint32_t picture_ms;      // how long the last picture took (none is begun that would
                              // end after the next frame is due)
    void (*after_picture)();  // called after every picture shown while on (tests)
};
extern SmoothFrames smooth_frames;

// Smooth motion is on for this frame: the byte is set and pictures are drawn.
bool smooth_frames_on();
// After the frame's work, before its picture: the snapshot of the world as it now stands.
void smooth_frame_taken();
// The frame's step is over: a frame that frame skip left unshown still moves the snapshots
// on (the frame's pictures in between follow only a frame that was shown).
void smooth_frame_done();
// The frame's own picture: the world as it stands, or with smooth motion on the picture of
// the moment, on the frame cap's slot when that comes before `frame_end`.
void draw_frame_picture(uint32_t frame_end);
// The pictures between now and `frame_end` (the clock time the next frame is due) after a
// frame that was shown (smooth_frame_done); the caller waits out what is left. Events are taken in between, so the view follows the mouse.
void smooth_pictures_until(uint32_t frame_end);

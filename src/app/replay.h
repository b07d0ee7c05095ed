#pragma once
// Replays: a played run kept as its start (program version, seed, mission or add-on, the
// settings that change the simulation) and each frame's command. Played back, windowed or
// headless, the commands step the same world and end in the same state; the file's end
// record holds the digest of that state to check it.
//
// File layout, little-endian:
//   header  "STELLGARD REPLAY" | u32 format | char[16] version | u32 seed | i32 mission |
//           char[64] add-on | u8 sensitivity, invert, effects, frame skip, own body |
//           u64 digest of the add-on list | format 2 only: u8 difficulty
//           (a run at normal difficulty is written as format 1, byte for byte as before)
//   frames  u16 controls | i8 look x | i8 look y | u32 player actions | u32 ui actions |
//           i16 pointer x | i16 pointer y | i16 scroll rows
//   end     "END." | u32 frame count | u64 final state digest | u64 digest of all before it
#include <cstdint>

#include "app/controls.h"

constexpr uint32_t REPLAY_FORMAT = 2;         // the newest format this program reads
constexpr uint32_t REPLAY_FORMAT_OLDEST = 1;  // the oldest
constexpr int REPLAY_HEADER_SIZE_1 = 16 + 4 + 16 + 4 + 4 + 64 + 5 + 8;
constexpr int REPLAY_HEADER_SIZE = REPLAY_HEADER_SIZE_1 + 1;  // the largest header
constexpr int REPLAY_FRAME_SIZE = 2 + 1 + 1 + 4 + 4 + 2 + 2 + 2;
constexpr int REPLAY_END_SIZE = 4 + 4 + 8 + 8;
// The longest replay read back (over 18 hours at 60 frames a second, 72 MB); a longer file is
// refused from its size before it is read.
constexpr int REPLAY_MAX_FRAMES = 4000000;

// The mission field of a run that started an add-on's mission without its briefing (a
// headless --addon run).
constexpr int32_t REPLAY_ADDON_AT_ONCE = -2;

struct ReplayStart {
    char version[16];       // the program that recorded it
    uint32_t seed;
    int32_t mission;        // built-in mission started at once, -1 = from the opening,
                            // REPLAY_ADDON_AT_ONCE = the add-on's mission without its briefing
    char addon[64];         // add-on file started at once (--addon), "" = none
    uint8_t mouse_sensitivity, invert_mouse, effects, frame_skip, show_own_body;
    uint64_t addon_list;    // digest of the add-on list the mission list shows
    uint8_t difficulty;     // config.dat's difficulty byte (0 in a format 1 file)
};

// The start of this run: the current settings, the add-on list and the program version.
ReplayStart replay_start_now(uint32_t seed, int mission, const char* addon);
// Applies a recorded start's settings to `config` (the rest of config.dat stays the machine's).
void apply_replay_settings(const ReplayStart& start);

// Recording: the header now, a frame record each frame, the end record at the end.
// Errors are written into error (one line) and return false.
bool replay_record_open(const char* path, const ReplayStart& start, char* error, int error_size);
void replay_record_frame(const FrameCommand& f);
bool replay_record_close(uint64_t final_digest, char* error, int error_size);
bool replay_recording();

// Playback: the whole file is read and checked before the first frame.
bool replay_load(const char* path, ReplayStart* start, char* error, int error_size);
bool replay_playing();
int replay_frame_count();
FrameCommand replay_frame(int index);
uint64_t replay_final_digest();

// The byte form of one frame command (for the file and its tests).
void encode_replay_frame(const FrameCommand& f, uint8_t out[REPLAY_FRAME_SIZE]);
FrameCommand decode_replay_frame(const uint8_t in[REPLAY_FRAME_SIZE]);

#pragma once
// Sound: the 15 sound slots, the back end that plays them, and play_sound_at with its
// distance rule.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/slots.h"

constexpr int SOUND_SLOTS = 15;
constexpr int MIXER_RATE = 44100;                       // the mixer plays 16-bit stereo at this rate
constexpr long MAX_SOUND_FILE_BYTES = 16L << 20;
constexpr long long MAX_SOUND_CONVERTED_BYTES = 32LL << 20;  // about three minutes of sound
constexpr int ADDON_SOUND_SLOT = SOUND_ADDON_ARTICLE;
constexpr int SOUND_FILE_COUNT = 14;   // slots 0..13 are loaded at start-up
static_assert(SOUND_FILE_COUNT == SOUND_ADDON_ARTICLE && SOUND_ADDON_ARTICLE + 1 == SOUND_SLOTS,
              "every sound slot named");
extern const std::array<const char*, SOUND_FILE_COUNT> SOUND_FILES;

// What the null back end records of each call.
enum SoundOp : uint8_t {
    SOUND_OP_INIT = 1,
    SOUND_OP_END,
    SOUND_OP_LOAD,
    SOUND_OP_PLAY,
    SOUND_OP_RELEASE,
    SOUND_OP_UNLOAD_LIBRARY,
};

struct SoundCall {
    uint8_t op;        // SoundOp
    int8_t slot;       // -1 when the call takes none
    int16_t volume;    // play: the volume passed (0..100 for every sound the game plays)
    char path[64];     // load: the file name as given
};

constexpr int SOUND_LOG_SIZE = 512;

struct SoundGlobals {
    int null_backend;        // 1 = record calls instead of playing (tests, --headless)
    int null_init_result;    // what the null back end's initialisation returns
    int device_open;         // the mixer's audio device is open
    void* chunks[SOUND_SLOTS];   // the mixer's sample per slot, null = empty
    // Null back end: the first SOUND_LOG_SIZE calls, and how many there were in all.
    SoundCall log[SOUND_LOG_SIZE];
    int log_count;
    int log_total;
};
extern SoundGlobals sound_state;

// Chooses the back end: 1 = the null back end (records calls), 0 = SDL_mixer. Clears the log.
void use_null_sound(int on);
void clear_sound_log();

void unload_sound_library();    // the null back end logs it, to check the shutdown order
int sound_init();               // non-zero = success; start-up stores it into config.sound
// Why the last attempt to open the device failed ("" after a success or before any).
const char* sound_device_error();
void sound_end();
// The game's start: sound_init and, when it succeeds, load_sounds, on a thread of their own
// so that the rest of the start-up goes on meanwhile (the null back end does them at once, in
// order). Every other sound call made before they are over waits for them: no call is lost
// and the order stays that of the calls.
void sound_start_begin();
bool sound_start_pending();   // begun, and its result not yet taken by sound_start_finish
bool sound_start_done();      // not pending, or its thread has finished; never waits
int sound_start_finish();     // waits for the start, then gives sound_init's result
struct SoundStartTimes {
    double thread_ms;  // the start's own time
    double waited_ms;  // how long other calls waited for it
};
SoundStartTimes sound_start_times();
// Loads a WAV file into the slot when it is a regular file of at most MAX_SOUND_FILE_BYTES whose
// header promises no more than MAX_SOUND_CONVERTED_BYTES once converted; else the slot is empty.
void sound_load(const char* path, int slot);
void sound_release(int slot);
// The player's volume in percent (100 = full), over every sound; kept across sound_init.
void sound_set_master_volume(int percent);
void sound_play(int slot, int volume, int pan);  // once, at volume 0..100; returns at once
void load_sounds();             // slots 0..13 from ./data/sound/
// Bytes a RIFF WAVE file would take in the mixer's format (44.1 kHz 16-bit stereo), from its
// header alone; -1 when it is no WAVE file, its header is impossible or its data chunk claims
// more than the file holds.
long long wav_converted_bytes(const uint8_t* data, size_t size);
void play_sound_at(float x, float y, float z, int sound, uint8_t volume);
// Optional observer: when set, called first with the arguments of every play_sound_at, whether
// or not sound is on. Tests set it to see what the simulation asks for; the game leaves it null.
inline void (*sound_observer)(float x, float y, float z, int sound, uint8_t volume) = nullptr;

// The sound back end: SDL_mixer, one chunk per slot, many channels so that plays overlap;
// or the null back end, which only records the calls.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/sound.h"
#include "core/file_read.h"
#include "platform/message_box.h"

namespace {

constexpr int MIXER_CHANNELS = 32;

void record(SoundOp op, int slot, int volume, const char* path) {
    ++sound_state.log_total;
    if (sound_state.log_count >= SOUND_LOG_SIZE) return;
    SoundCall& c = sound_state.log[sound_state.log_count++];
    c.op = op;
    c.slot = int8_t(slot);
    c.volume = int16_t(volume);
    c.path[0] = 0;
    if (path) {
        std::strncpy(c.path, path, sizeof c.path - 1);
        c.path[sizeof c.path - 1] = 0;
    }
}

bool valid_slot(int slot) { return slot >= 0 && slot < SOUND_SLOTS; }

void free_chunk(int slot) {
    if (sound_state.chunks[slot]) Mix_FreeChunk(static_cast<Mix_Chunk*>(sound_state.chunks[slot]));
    sound_state.chunks[slot] = nullptr;
}

}  // namespace

void clear_sound_log() {
    sound_state.log_count = 0;
    sound_state.log_total = 0;
}

void use_null_sound(int on) {
    sound_state.null_backend = on;
    sound_state.null_init_result = 1;
    clear_sound_log();
}

void unload_sound_library() {
    if (sound_state.null_backend) record(SOUND_OP_UNLOAD_LIBRARY, -1, 0, nullptr);
}

namespace {

int master_percent = 100;
char device_error[256];  // see sound_device_error

int open_device() {
    device_error[0] = 0;
    if (sound_state.null_backend) {
        record(SOUND_OP_INIT, -1, 0, nullptr);
        if (!sound_state.null_init_result)
            std::snprintf(device_error, sizeof device_error, "the null back end opens none");
        return sound_state.null_init_result;
    }
    if (sound_state.device_open) return 1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::snprintf(device_error, sizeof device_error, "%s", SDL_GetError());
        return 0;
    }
    if (Mix_OpenAudio(MIXER_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
        std::snprintf(device_error, sizeof device_error, "%s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    Mix_MasterVolume((master_percent * MIX_MAX_VOLUME + 50) / 100);
    sound_state.device_open = 1;
    return 1;
}

void load_slot(const char* path, int slot);

// The start-up's thread: the device, then the start-up sounds, as sound_init and load_sounds.
struct SoundStart {
    std::thread thread;
    std::atomic<bool> done{false};
    bool pending = false;  // begun, and its result not yet taken
    int result = 0;
    int64_t thread_ns = 0;  // the start's own time
    int64_t waited_ns = 0;  // how long calls waited for it
};
SoundStart start;

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void run_start() {
    const int64_t began = now_ns();
    start.result = open_device();
    if (start.result)
        for (int slot = 0; slot < SOUND_FILE_COUNT; ++slot) load_slot(SOUND_FILES[slot], slot);
    start.thread_ns = now_ns() - began;
    start.done = true;
}

// Every call into the back end first lets a start-up still running finish: nothing it
// loads is lost and the calls keep their order.
void wait_for_start() {
    if (!start.thread.joinable()) return;
    const int64_t began = now_ns();
    start.thread.join();
    start.waited_ns += now_ns() - began;
}

}  // namespace

void sound_set_master_volume(int percent) {
    wait_for_start();
    master_percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (!sound_state.null_backend && sound_state.device_open)
        Mix_MasterVolume((master_percent * MIX_MAX_VOLUME + 50) / 100);
}

int sound_init() {
    wait_for_start();
    return open_device();
}

const char* sound_device_error() { return device_error; }

void sound_start_begin() {
    wait_for_start();
    start.done = false;
    start.thread_ns = start.waited_ns = 0;
    start.pending = true;
    // The null back end records its calls: they stay on this thread, in order.
    if (sound_state.null_backend)
        run_start();
    else
        start.thread = std::thread(run_start);
}

bool sound_start_pending() { return start.pending; }

bool sound_start_done() { return !start.pending || start.done; }

SoundStartTimes sound_start_times() {
    return SoundStartTimes{double(start.thread_ns) / 1e6, double(start.waited_ns) / 1e6};
}

int sound_start_finish() {
    wait_for_start();
    start.pending = false;
    return start.result;
}

void sound_end() {
    wait_for_start();
    if (sound_state.null_backend) {
        record(SOUND_OP_END, -1, 0, nullptr);
        return;
    }
    if (!sound_state.device_open) return;
    Mix_HaltChannel(-1);
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) free_chunk(slot);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sound_state.device_open = 0;
}

void sound_load(const char* path, int slot) {
    wait_for_start();
    load_slot(path, slot);
}

namespace {
void load_slot(const char* path, int slot) {
    if (sound_state.null_backend) {
        record(SOUND_OP_LOAD, slot, 0, path);
        return;
    }
    if (!valid_slot(slot) || !path || !sound_state.device_open) return;
    free_chunk(slot);
    // A missing, unreadable, oversized or not-audio file leaves the slot empty: playing it is
    // silent. The file is read here and closed here; the mixer only sees memory.
    std::vector<uint8_t> bytes;
    if (read_game_file(path, (size_t)MAX_SOUND_FILE_BYTES, &bytes) != FileRead::Ok ||
        bytes.empty()) {
        warn_missing_file("sound", path);
        return;
    }
    const size_t size = bytes.size();
    long long converted = wav_converted_bytes(bytes.data(), size);
    if (converted >= 0 && converted <= MAX_SOUND_CONVERTED_BYTES) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)size);
        if (rw) {
            sound_state.chunks[slot] = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
    }
    if (!sound_state.chunks[slot]) warn_missing_file("sound", path);
}
}  // namespace

void sound_release(int slot) {
    wait_for_start();
    if (sound_state.null_backend) {
        record(SOUND_OP_RELEASE, slot, 0, nullptr);
        return;
    }
    if (!valid_slot(slot) || !sound_state.device_open) return;
    free_chunk(slot);
}

void sound_play(int slot, int volume, int pan) {
    (void)pan;  // always 0: no panning
    wait_for_start();
    if (sound_state.null_backend) {
        record(SOUND_OP_PLAY, slot, volume, nullptr);
        return;
    }
    if (!valid_slot(slot) || !sound_state.device_open || !sound_state.chunks[slot]) return;
    if (volume < 0) volume = 0;
    if (volume > 100) volume = 100;
    // A free channel, or the one playing longest when all are busy.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, (volume * MIX_MAX_VOLUME + 50) / 100);
    Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(sound_state.chunks[slot]), 0);
}

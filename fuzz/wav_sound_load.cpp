// Fuzzes sound loading through the game's own path on the real mixer (SDL's dummy audio
// driver): the header check, the bounded read and SDL_mixer's decoding. A load never leaves a
// descriptor open.
#include <SDL.h>
#include <fcntl.h>

#include <cstdlib>

#include "audio/sound.h"
#include "fuzz_map_common.h"

static int open_descriptors() {
    int n = 0;
    for (int fd = 0; fd < 256; ++fd)
        if (fcntl(fd, F_GETFD) != -1) ++n;
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int descriptors = -1;
    if (descriptors < 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        use_null_sound(0);
        if (!sound_init()) abort();
        enter_scratch_dir();
        descriptors = open_descriptors();
    }
    write_input("fuzz.wav", data, size);
    sound_load("fuzz.wav", ADDON_SOUND_SLOT);
    long long converted = wav_converted_bytes(data, size);
    if (sound_state.chunks[ADDON_SOUND_SLOT] && (converted < 0 || converted > MAX_SOUND_CONVERTED_BYTES)) abort();
    sound_play(ADDON_SOUND_SLOT, 100, 0);
    sound_release(ADDON_SOUND_SLOT);
    if (open_descriptors() != descriptors) abort();
    return 0;
}

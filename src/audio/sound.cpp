#include "audio/sound.h"

#include <cmath>
#include <cstring>

#include "core/config.h"
#include "core/shell.h"

SoundGlobals snd;

const char* const SOUND_FILES[SOUND_FILE_COUNT] = {
    "./data/sound/bang1.wav", "./data/sound/bang2.wav", "./data/sound/bang3.wav",
    "./data/sound/bang4.wav", "./data/sound/hit1.wav",  "./data/sound/hit2.wav",
    "./data/sound/hit3.wav",  "./data/sound/bang.wav",  "./data/sound/hyu.wav",
    "./data/sound/ka.wav",    "./data/sound/can.wav",   "./data/sound/cco.wav",
    "./data/sound/dan.wav",   "./data/sound/bang5.wav",
};

void load_sounds() {
    for (int slot = 0; slot < SOUND_FILE_COUNT; ++slot) sound_load(SOUND_FILES[slot], slot);
}

void play_sound_at(float x, float y, float z, int sound, uint8_t volume) {
    if (sound_observer) sound_observer(x, y, z, sound, volume);
    if (config.sound == 0) return;
    float dx = x - msn.camera.x, dy = y - msn.camera.y, dz = z - msn.camera.z;
    float d = 3.0f * std::sqrt(dx * dx + dy * dy + dz * dz);
    // trunc(d) >= 100 is d >= 100 for a distance; written this way a NaN position is dropped too.
    if (!(d < 100.0f)) return;
    // The factor is the single-precision value nearest 0.01, so full volume at the camera
    // comes out as 99. The product is formed in double precision.
    const float factor = 0.0099999998f;
    double v = double(100.0f - d) * double(int8_t(volume)) * double(factor);
    sound_play(sound, int(v), 0);
}

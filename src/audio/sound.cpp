#include "audio/sound.h"

int load_sound_library() { return 1; }
void unload_sound_library() {}
int sound_init() { return 0; }
void sound_end() {}
void sound_load(const char*, int) {}
void sound_release(int) {}
void load_sounds() {}
void play_sound_at(float x, float y, float z, int sound, uint8_t volume) {
    if (sound_observer) sound_observer(x, y, z, sound, volume);
}

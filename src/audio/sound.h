#pragma once
// Sound: the 15 sound slots and play_sound_at with its distance rule.
#include <cstdint>

constexpr int SOUND_SLOTS = 15;
constexpr int ADDON_SOUND_SLOT = 14;

int load_sound_library();       // 1 if the sound back end is available
void unload_sound_library();
int sound_init();               // non-zero = success; start-up stores it into config.sound
void sound_end();
void sound_load(const char* path, int slot);
void sound_release(int slot);
void load_sounds();             // slots 0..13 from ./data/sound/
void play_sound_at(float x, float y, float z, int sound, uint8_t volume);
// Optional observer: when set, called first with the arguments of every play_sound_at, whether
// or not sound is on. Tests set it to see what the simulation asks for; the game leaves it null.
inline void (*sound_observer)(float x, float y, float z, int sound, uint8_t volume) = nullptr;

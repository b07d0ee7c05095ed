#include "audio/sound.h"

#include <cmath>
#include <cstring>

#include "core/config.h"
#include "core/shell.h"

SoundGlobals sound_state;

constexpr std::array<const char*, SOUND_FILE_COUNT> SOUND_FILES = files_by_slot<SOUND_FILE_COUNT>({
    SlotFile{SOUND_SHOT_1, "./data/sound/bang1.wav"},
    SlotFile{SOUND_SHOT_2, "./data/sound/bang2.wav"},
    SlotFile{SOUND_SHOT_3, "./data/sound/bang3.wav"},
    SlotFile{SOUND_SHOT_4, "./data/sound/bang4.wav"},
    SlotFile{SOUND_IMPACT, "./data/sound/hit1.wav"},
    SlotFile{SOUND_HUMAN_HIT, "./data/sound/hit2.wav"},
    SlotFile{SOUND_IMPACT_2, "./data/sound/hit3.wav"},
    SlotFile{SOUND_EXPLOSION, "./data/sound/bang.wav"},
    SlotFile{SOUND_WHIZ, "./data/sound/hyu.wav"},
    SlotFile{SOUND_SILENCED_SHOT, "./data/sound/ka.wav"},
    SlotFile{SOUND_ARTICLE_CAN, "./data/sound/can.wav"},
    SlotFile{SOUND_GRENADE_BOUNCE, "./data/sound/cco.wav"},
    SlotFile{SOUND_ARTICLE_BOX, "./data/sound/dan.wav"},
    SlotFile{SOUND_SHOT_5, "./data/sound/bang5.wav"},
});
static_assert(files_named(SOUND_FILES) == SOUND_FILE_COUNT, "a file for every start-up sound slot");

void load_sounds() {
    for (int slot = 0; slot < SOUND_FILE_COUNT; ++slot) sound_load(SOUND_FILES[slot], slot);
}

void play_sound_at(float x, float y, float z, int sound, uint8_t volume) {
    if (sound_observer) sound_observer(x, y, z, sound, volume);
    if (config.sound == 0) return;
    float dx = x - mission_state.camera.x, dy = y - mission_state.camera.y, dz = z - mission_state.camera.z;
    float d = 3.0f * std::sqrt(dx * dx + dy * dy + dz * dz);
    // trunc(d) >= 100 is d >= 100 for a distance; written this way a NaN position is dropped too.
    if (!(d < 100.0f)) return;
    // The factor is the single-precision value nearest 0.01, so full volume at the camera
    // comes out as 99. The product is formed in double precision.
    const float factor = 0.0099999998f;
    double v = double(100.0f - d) * double(int8_t(volume)) * double(factor);
    sound_play(sound, int(v), 0);
}

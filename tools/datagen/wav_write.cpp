// RIFF WAVE files: PCM, 16-bit, mono.
#include <algorithm>
#include <cmath>

#include "sound_synth.h"

// Builds a complete mono WAV in memory: a 44-byte header sized from the sample count, then the
// samples as 16-bit values. For 100 samples, data is 200 and the RIFF size 236.
Bytes wav_bytes(const std::vector<float>& samples, int rate) {
    Bytes b;
    uint32_t data = uint32_t(samples.size() * 2);
    b.reserve(44 + data);
    put_tag(b, "RIFF");
    put_u32(b, 36 + data);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put_u32(b, 16);
    put_u16(b, 1);              // PCM
    put_u16(b, 1);              // mono
    put_u32(b, uint32_t(rate));
    put_u32(b, uint32_t(rate) * 2);
    put_u16(b, 2);              // block align
    put_u16(b, 16);
    put_tag(b, "data");
    put_u32(b, data);
    for (float s : samples) {
        // Clamping first keeps the scaled value within -32767 to 32767, so it fits int16_t.
        float c = std::clamp(s, -1.0f, 1.0f);
        put_u16(b, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return b;
}

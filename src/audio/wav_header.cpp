// The RIFF WAVE header, read before a sound is handed to the mixer: what the sound would take
// once converted to the mixer's format is known before a sample is loaded.
#include <cstring>

#include "audio/sound.h"

namespace {
uint32_t le16(const uint8_t* p) { return p[0] | (uint32_t)p[1] << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
}  // namespace

long long wav_converted_bytes(const uint8_t* data, size_t size) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        uint64_t len = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16 || at + 8 + len > size) return -1;
            channels = le16(chunk + 10);
            rate = le32(chunk + 12);
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples must come before it and all be in the file: a length beyond the end
            // is a lie the mixer would try to allocate.
            if (channels == 0 || channels > 8 || rate < 1000 || rate > 384000 || bits == 0 ||
                bits > 64 || len > size - at - 8)
                return -1;
            // Frames of the file, resampled to the mixer's 44.1 kHz 16-bit stereo. Compressed
            // formats state their bits per sample (4 for ADPCM), so the same rule bounds them.
            uint64_t frames = len * 8 / ((uint64_t)bits * channels);
            uint64_t out_frames = frames * MIXER_RATE / rate + 1;
            return (long long)(out_frames * 4);
        }
        at += 8 + len + (len & 1);
    }
    return -1;
}

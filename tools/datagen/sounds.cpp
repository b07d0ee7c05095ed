// The 14 sound effects of the game, synthesised: four kinds of shot plus a fifth, the
// silenced shot, a flesh hit, two ricochets, the explosion, a bullet whizzing past, a can,
// a grenade bounce and a thud.
#include <cmath>
#include <string>

#include "sound_synth.h"
#include "core/constants.h"

namespace {

constexpr float RATE = float(SOUND_RATE);

struct Buffer {
    std::vector<float> s;
    explicit Buffer(float seconds) : s(size_t(seconds * RATE), 0.0f) {}
    size_t n() const { return s.size(); }
};

struct LowPass {
    float a, y = 0;
    explicit LowPass(float fc) : a(1.0f - std::exp(-2 * PI * fc / RATE)) {}
    float operator()(float x) { return y += a * (x - y); }
};

float env(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float white(Rng& r) { return r.unit() * 2.0f - 1.0f; }

// Noise through a low-pass filter under an attack/decay envelope.
void add_noise(Buffer& b, uint32_t seed, float gain, float fc, float attack, float decay, float high_pass = 0) {
    Rng r(seed);
    LowPass lp(fc), hp_lp(high_pass > 0 ? high_pass : 1.0f);
    for (size_t i = 0; i < b.n(); ++i) {
        float t = i / RATE;
        float x = lp(white(r));
        if (high_pass > 0) x -= hp_lp(x);
        b.s[i] += gain * x * env(t, attack, decay);
    }
}

// A sine whose frequency glides from f0 to f1 (exponentially, time constant glide).
void add_tone(Buffer& b, float gain, float f0, float f1, float glide, float attack, float decay, float start = 0) {
    float phase = 0;
    for (size_t i = 0; i < b.n(); ++i) {
        float t = i / RATE - start;
        if (t < 0) continue;
        float f = f1 + (f0 - f1) * std::exp(-t / glide);
        phase += 2 * PI * f / RATE;
        b.s[i] += gain * std::sin(phase) * env(t, attack, decay);
    }
}

// Band-passed noise with a moving centre frequency (state-variable filter).
void add_swept_noise(Buffer& b, uint32_t seed, float gain, float f0, float f1, float q, float attack, float decay) {
    Rng r(seed);
    float low = 0, band = 0;
    float len = b.n() / RATE;
    for (size_t i = 0; i < b.n(); ++i) {
        float t = i / RATE;
        float fc = f0 + (f1 - f0) * (t / len);
        float f = 2 * std::sin(PI * fc / RATE);
        float high = white(r) - low - q * band;
        band += f * high;
        low += f * band;
        b.s[i] += gain * band * env(t, attack, decay);
    }
}

void normalise(Buffer& b, float peak) {
    float m = 0;
    for (float v : b.s) m = std::fmax(m, std::fabs(v));
    if (m > 0)
        for (float& v : b.s) v *= peak / m;
    // short fade at the end so nothing clicks
    size_t fade = std::min<size_t>(b.n(), 200);
    for (size_t i = 0; i < fade; ++i) b.s[b.n() - 1 - i] *= float(i) / fade;
}

struct ShotKind {
    float length, crack, body_fc, body_decay, thump_hz, thump_gain, tail_decay, tail_gain;
};

Buffer shot(const ShotKind& k, uint32_t seed) {
    Buffer b(k.length);
    add_noise(b, seed, 1.0f * k.crack, 9000, 0.0005f, 0.008f, 1500);            // the crack
    add_noise(b, seed + 1, 1.0f, k.body_fc, 0.001f, k.body_decay);            // the report
    add_tone(b, k.thump_gain, k.thump_hz * 1.8f, k.thump_hz, 0.02f, 0.002f, 0.07f);   // the thump
    add_noise(b, seed + 2, k.tail_gain, 900, 0.02f, k.tail_decay);            // the echo
    normalise(b, 0.92f);
    return b;
}

}  // namespace

void write_sounds(const char* out) {
    auto save = [&](const char* name, const Buffer& b) {
        write_pack_file(out, std::string("data/sound/") + name, wav_bytes(b.s, SOUND_RATE));
    };
    // length, crack, body cut-off, body decay, thump Hz, thump gain, tail decay, tail gain
    save("bang1.wav", shot({0.40f, 0.6f, 3200, 0.045f, 150, 0.5f, 0.12f, 0.15f}, 10));   // 9 mm
    save("bang2.wav", shot({0.75f, 0.9f, 2300, 0.085f, 95, 0.7f, 0.25f, 0.25f}, 20));    // full-power rifle
    save("bang3.wav", shot({0.95f, 0.8f, 1500, 0.12f, 70, 1.0f, 0.35f, 0.3f}, 30));      // magnum, shotgun
    save("bang4.wav", shot({0.32f, 1.0f, 4200, 0.04f, 130, 0.4f, 0.09f, 0.12f}, 40));    // sharp automatic
    save("bang5.wav", shot({0.55f, 0.7f, 2800, 0.065f, 110, 0.6f, 0.18f, 0.2f}, 50));    // carbine

    {   // silenced: a dull puff and the action's click
        Buffer b(0.18f);
        add_swept_noise(b, 60, 1.0f, 900, 500, 0.7f, 0.001f, 0.022f);
        add_tone(b, 0.5f, 2600, 2400, 0.01f, 0.0005f, 0.006f, 0.012f);
        add_tone(b, 0.3f, 1900, 1800, 0.01f, 0.0005f, 0.006f, 0.05f);
        normalise(b, 0.8f);
        save("ka.wav", b);
    }
    {   // flesh hit: a wet, low slap
        Buffer b(0.22f);
        add_noise(b, 70, 1.0f, 700, 0.001f, 0.035f);
        add_tone(b, 0.8f, 160, 80, 0.03f, 0.001f, 0.06f);
        normalise(b, 0.85f);
        save("hit2.wav", b);
    }
    {   // ricochet: impact and a falling whine
        Buffer b(0.42f);
        add_noise(b, 80, 0.9f, 6000, 0.0005f, 0.015f, 800);
        add_tone(b, 0.45f, 3400, 1700, 0.18f, 0.01f, 0.14f, 0.01f);
        normalise(b, 0.8f);
        save("hit1.wav", b);
    }
    {   // second ricochet: higher and longer, with a wobble
        Buffer b(0.55f);
        add_noise(b, 90, 0.8f, 5000, 0.0005f, 0.02f, 600);
        float phase = 0;
        for (size_t i = 0; i < b.n(); ++i) {
            float t = i / RATE - 0.015f;
            if (t < 0) continue;
            float f = 2100 + 2300 * std::exp(-t / 0.25f) + 120 * std::sin(t * 2 * PI * 23);
            phase += 2 * PI * f / RATE;
            b.s[i] += 0.4f * std::sin(phase) * env(t, 0.015f, 0.18f);
        }
        normalise(b, 0.8f);
        save("hit3.wav", b);
    }
    {   // explosion: crack, boom and a long rumble
        Buffer b(2.0f);
        add_noise(b, 100, 0.6f, 7000, 0.0005f, 0.02f, 1000);
        add_noise(b, 101, 1.2f, 450, 0.004f, 0.35f);
        add_noise(b, 102, 0.6f, 160, 0.05f, 0.8f);
        add_tone(b, 1.0f, 90, 38, 0.15f, 0.003f, 0.45f);
        normalise(b, 0.95f);
        save("bang.wav", b);
    }
    {   // a bullet whizzing past: the pitch drops as it goes by
        Buffer b(0.32f);
        add_swept_noise(b, 110, 1.0f, 2600, 800, 0.15f, 0.12f, 0.07f);
        normalise(b, 0.75f);
        save("hyu.wav", b);
    }
    {   // can: a thin metallic ping
        Buffer b(0.45f);
        add_noise(b, 120, 0.5f, 6000, 0.0005f, 0.01f, 1000);
        const float partials[4] = {1180, 2740, 4330, 5870};
        for (int i = 0; i < 4; ++i) add_tone(b, 0.5f / (i + 1), partials[i], partials[i], 1.0f, 0.0005f, 0.12f / (1 + i * 0.5f));
        normalise(b, 0.8f);
        save("can.wav", b);
    }
    {   // grenade bounce: a short metallic clunk
        Buffer b(0.2f);
        add_noise(b, 130, 0.5f, 3000, 0.0005f, 0.012f);
        const float partials[3] = {680, 1630, 2410};
        for (int i = 0; i < 3; ++i) add_tone(b, 0.6f / (i + 1), partials[i], partials[i], 1.0f, 0.0005f, 0.035f);
        add_tone(b, 0.6f, 220, 180, 0.02f, 0.001f, 0.03f);
        normalise(b, 0.8f);
        save("cco.wav", b);
    }
    {   // thud: wood, plastic, cardboard
        Buffer b(0.26f);
        add_noise(b, 140, 1.0f, 900, 0.001f, 0.03f);
        add_tone(b, 0.9f, 180, 120, 0.03f, 0.001f, 0.05f);
        normalise(b, 0.85f);
        save("dan.wav", b);
    }
}

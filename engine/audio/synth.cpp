// Synthesised clips: short tones, sweeps and noise bursts with simple envelopes.
#include <cmath>
#include <map>
#include <mutex>
#include "engine/audio/audio.h"

namespace engine::Audio {
namespace {
constexpr int kRate = 44100;

// Build fills this by position, so the order of the fields matters.
struct Voice {
    enum Wave { Sine, Square, Triangle, Noise } wave = Sine;
    float f0 = 440, f1 = 440;  // start and end frequency (linear sweep)
    float start = 0, dur = 0.1f;
    float gain = 0.5f;
    float attack = 0.005f;  // seconds
    float decay = 1;        // 1: linear fade to zero; >1 faster
};

// Mixes voices into one float buffer. Sums may pass 1 here; Make limits them. The noise state
// starts from the same value in each Synth, so a name always builds the same samples.
struct Synth {
    std::vector<float> buf;
    uint32_t noise = 22222;
    void Add(const Voice& v) {
        // Seconds become whole samples: a voice starting at 0.07 s and lasting 0.14 s covers 6174
        // samples from index 3087.
        size_t a = static_cast<size_t>(v.start * kRate), n = static_cast<size_t>(v.dur * kRate);
        // The buffer only grows, so a short voice never cuts off a longer one added before it.
        if (buf.size() < a + n) buf.resize(a + n, 0.0f);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kRate, u = static_cast<float>(i) / n;
            float f = v.f0 + (v.f1 - v.f0) * u;
            // Adding up the phase step by step keeps the wave continuous while the frequency
            // sweeps.
            phase += f / kRate;
            // Only the fraction of a cycle matters, so p runs from 0 up to 1.
            float p = static_cast<float>(phase - std::floor(phase)), s = 0;
            switch (v.wave) {
                case Voice::Sine: s = std::sin(2 * 3.14159265f * p); break;
                // Held at 0.6 because a square wave sounds louder than a sine of the same peak.
                case Voice::Square: s = p < 0.5f ? 0.6f : -0.6f; break;
                // Falls from 1 at p = 0 to -1 at p = 0.5, then rises again.
                case Voice::Triangle: s = 4 * std::fabs(p - 0.5f) - 1; break;
                case Voice::Noise:
                    noise = noise * 1664525u + 1013904223u;
                    // Takes 16 bits of the generator and maps them from 0..65535 to -1 up to just
                    // under 1.
                    s = static_cast<float>((noise >> 8) & 0xffff) / 32768.0f - 1;
                    break;
            }
            // The attack is timed in seconds, but the fade follows the fraction of the whole
            // voice. Halfway through, decay 2 leaves 0.25 of the level and decay 0.5 leaves about
            // 0.71.
            float env = t < v.attack ? t / v.attack : std::pow(1 - u, v.decay);
            buf[a + i] += s * env * v.gain;
        }
    }
    ClipRef Make(const std::string& name) const {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->samples.reserve(buf.size());
        // Clamping comes first because overlapping voices can pass full scale and would not fit 16
        // bits. Full scale maps to 30000, a little under the limit of 32767.
        for (float s : buf) c->samples.push_back(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 30000));
        return c;
    }
};

using W = Voice;

// Turns a name into a set of voices added to a fresh Synth, then freezes the mix as a clip. Voices
// overlap when their start times and durations do.
ClipRef Build(const std::string& name) {
    Synth s;
    auto tone = [&](W::Wave w, float f0, float f1, float start, float dur, float gain, float decay = 1) {
        s.Add(Voice{w, f0, f1, start, dur, gain, 0.004f, decay});
    };
    if (name == "click") tone(W::Square, 1800, 1200, 0, 0.03f, 0.35f, 2);
    else if (name == "pop") tone(W::Sine, 500, 1100, 0, 0.08f, 0.6f, 2);
    else if (name == "swap") {
        tone(W::Triangle, 400, 800, 0, 0.12f, 0.5f);
        tone(W::Noise, 0, 0, 0, 0.08f, 0.08f, 3);
    } else if (name == "match") {
        tone(W::Sine, 660, 660, 0, 0.09f, 0.45f);
        // Starts 0.02 s before the first tone ends, so the two blend without a gap.
        tone(W::Sine, 880, 880, 0.07f, 0.14f, 0.45f, 2);
    } else if (name == "boom") {
        tone(W::Noise, 0, 0, 0, 0.6f, 0.7f, 2.5f);
        tone(W::Sine, 120, 40, 0, 0.5f, 0.6f, 1.5f);
    } else if (name == "chime") {
        // Three tones at 1, 1.25 and 1.5 times the base frequency enter 0.06 s apart and ring
        // together.
        for (int i = 0; i < 3; ++i)
            tone(W::Sine, 1046.5f * (1 + 0.25f * i), 1046.5f * (1 + 0.25f * i), 0.06f * i, 0.5f, 0.3f, 2);
    } else if (name == "coin") {
        tone(W::Square, 988, 988, 0, 0.07f, 0.3f, 0.5f);
        tone(W::Square, 1319, 1319, 0.07f, 0.25f, 0.3f, 2);
    } else if (name == "whoosh") tone(W::Noise, 0, 0, 0, 0.35f, 0.35f, 0.7f);
    else if (name == "win") {
        float n[] = {523, 659, 784, 1047};
        // Notes start every 0.12 s and last 0.14 s, so each runs into the next; the last is held
        // for 0.5 s.
        for (int i = 0; i < 4; ++i) tone(W::Triangle, n[i], n[i], 0.12f * i, i == 3 ? 0.5f : 0.14f, 0.45f, 1.2f);
    } else if (name == "lose") {
        float n[] = {392, 330, 262};
        // The last note is longer and slides down by a tenth, from 262 to about 236 Hz.
        for (int i = 0; i < 3; ++i)
            tone(W::Triangle, n[i], n[i] * (i == 2 ? 0.9f : 1), 0.18f * i, i == 2 ? 0.5f : 0.2f, 0.45f);
    } else if (name == "tick") tone(W::Sine, 2400, 2400, 0, 0.015f, 0.3f, 3);
    else if (name == "hurt") {
        tone(W::Square, 300, 120, 0, 0.2f, 0.4f);
        tone(W::Noise, 0, 0, 0, 0.1f, 0.15f, 2);
    } else if (name == "jump") tone(W::Square, 300, 700, 0, 0.16f, 0.3f, 1);
    else if (name == "laser") tone(W::Square, 1600, 300, 0, 0.15f, 0.3f, 1.2f);
    else if (name == "music") {
        // Two bars of a gentle arpeggio over a bass line, made to loop.
        const float notes[] = {261.6f, 329.6f, 392.0f, 523.3f, 392.0f, 329.6f, 293.7f, 349.2f,
                               440.0f, 587.3f, 440.0f, 349.2f, 246.9f, 293.7f, 392.0f, 493.9f};
        const float step = 0.18f;
        for (int i = 0; i < 16; ++i) tone(W::Triangle, notes[i], notes[i], step * i, step * 0.95f, 0.22f, 1.5f);
        const float bass[] = {130.8f, 146.8f, 123.5f, 130.8f};
        // Each bass note spans four melody steps, 0.72 s.
        for (int i = 0; i < 4; ++i) tone(W::Sine, bass[i], bass[i], step * 4 * i, step * 4, 0.25f, 0.6f);
        // Fixes the length at 16 steps, 2.88 s or 127008 samples. The last melody note ends a
        // little early, and the loop must still restart on the beat.
        s.buf.resize(static_cast<size_t>(step * 16 * kRate), 0.0f);
    } else {
        // An unknown name: a short beep pitched from the name.
        uint32_t h = 0;
        // The pitch lies between 400 and 1199 Hz: "ab" gives 97 * 31 + 98 = 3105, and 3105 % 800 =
        // 705 makes 1105 Hz. Overflow just wraps.
        for (unsigned char c : name) h = h * 31 + c;
        float f = 400 + static_cast<float>(h % 800);
        tone(W::Sine, f, f, 0, 0.1f, 0.4f, 1.5f);
    }
    return s.Make(name);
}
}  // namespace

// Builds each name once and then returns the same object, so its address can serve as a key for
// converted sounds. The lock covers building too, so two threads cannot build one name twice.
ClipRef Clip(const std::string& name) {
    static std::map<std::string, ClipRef> cache;
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    auto& c = cache[name];
    if (!c) c = Build(name);
    return c;
}

}  // namespace engine::Audio

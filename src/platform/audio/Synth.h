// Engine sound synthesis, the voice side: deterministic noise, band-limited oscillators, envelopes,
// a state-variable filter, and voices (tones, bells, filtered noise) rendered into sample buffers.
// The same arguments give the same samples on every run; nothing here depends on the game.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace Pellix::Engine::Synth {

using Samples = std::vector<float>; // mono, nominally in [-1, 1]

constexpr int kRate = 44100; // samples per second of every voice unless told otherwise

// Sample count of a duration (rounded, never negative).
int SampleCount(float seconds, int rate = kRate);

// sin(2 pi cycles) from a table; cycles may be any value (wrapped). Exact to about 1e-6.
float Sine(float cycles);

// White noise in [-1, 1) from a 32-bit xorshift: the same seed gives the same series on every
// platform (the standard distributions do not promise that).
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed = 1) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next();
    // A uniform value in [0, 1).
    float Unit();

private:
    uint32_t state;
};

// One oscillator with its own phase. Square and saw are band-limited (polyBLEP) so high notes do
// not alias into harsh tones; triangle and sine are clean as they stand; Noise ignores the pitch.
class Oscillator {
public:
    explicit Oscillator(Waveform wave, int rate = kRate, uint32_t seed = 1) : wave(wave), rate(rate), noise(seed) {}
    // The next sample at hz (may change every sample: slides and vibrato stay continuous).
    float Next(float hz);
    void SetPhase(float cycles) { phase = cycles - static_cast<float>(static_cast<int>(cycles)); }

private:
    Waveform wave;
    int rate;
    float phase = 0.0f; // cycles in [0, 1)
    NoiseSource noise;
};

// Level over a note: a raised-cosine attack from 0, a hold at full level, an exponential decay
// toward the sustain level, and a raised-cosine release that reaches exactly 0 at the note's end.
struct Envelope {
    float attack = 0.005f;  // = 0.005 // seconds from 0 to full level (0: starts at full level)
    float hold = 0.0f;      // = 0 // seconds at full level after the attack
    float decay = 0.1f;     // = 0.1 // seconds for the level to fall 63% of the way to sustain (0: none)
    float sustain = 0.0f;   // = 0 // level in [0, 1] the decay settles at
    float release = 0.02f;  // = 0.02 // seconds of fade to 0 at the end of the note

    // Multiplies samples (one note, starting at samples[0]) by the envelope.
    void Apply(float* samples, int count, int rate = kRate) const;
};

// Simper's trapezoidal state-variable filter: stable under fast cutoff sweeps.
class Filter {
public:
    enum class Mode { LowPass, BandPass, HighPass };
    Filter(Mode mode, float hz, float q = 0.707f, int rate = kRate);
    void SetCutoff(float hz); // clamped below the Nyquist frequency
    float Process(float x);
    void Reset() { ic1 = ic2 = 0.0f; }

private:
    Mode mode;
    float q;
    int rate;
    float a1 = 0, a2 = 0, a3 = 0, k = 1.414f;
    float ic1 = 0.0f, ic2 = 0.0f;
};

// A pitched note: one or two (detuned) oscillators, an optional exponential pitch slide, vibrato,
// an optional low-pass sweep, and the envelope.
struct Tone {
    Waveform wave = Waveform::Sine;
    float hz = 440.0f;          // = 440 // starting pitch
    float endHz = 0.0f;         // = 0 // pitch slid to (0: no slide)
    float slide = 0.0f;         // = 0 // seconds: time constant of an exponential slide; 0: even in log pitch over the note
    float seconds = 0.2f;       // = 0.2 // length of the note
    float volume = 1.0f;        // = 1 // peak amplitude
    Envelope envelope{}; // = default envelope
    float vibratoHz = 0.0f;     // = 0 // vibrato rate (0: none)
    float vibratoCents = 0.0f;  // = 0 // vibrato depth, cents either side
    float detuneCents = 0.0f;   // = 0 // a second oscillator this far above, for a fuller tone (0: one oscillator)
    float lowpassHz = 0.0f;     // = 0 // low-pass cutoff at the start (0: unfiltered)
    float lowpassEndHz = 0.0f;  // = 0 // cutoff at the end of the note (0: fixed)
    uint32_t seed = 1;          // = 1 // for Waveform::Noise
};
Samples Render(const Tone& tone, int rate = kRate);

// A struck, bell-like note: sine partials at ratios of the pitch, each decaying on its own.
struct Partial {
    float ratio = 1.0f;  // = 1 // frequency as a multiple of the pitch
    float gain = 1.0f;   // = 1 // relative amplitude
    float decay = 0.2f;  // = 0.2 // seconds to fall to 37%
};
struct Bell {
    float hz = 880.0f;       // = 880
    float seconds = 0.4f;    // = 0.4 // length, the last `release` seconds fading to 0
    float volume = 1.0f;     // = 1
    float attack = 0.002f;   // = 0.002 // seconds
    float release = 0.02f;   // = 0.02 // seconds
    std::vector<Partial> partials{{1.0f, 1.0f, 0.2f}};
};
Samples Render(const Bell& bell, int rate = kRate);

// Filtered white noise with an envelope and an optional cutoff sweep (exponential in pitch).
struct Noise {
    float seconds = 0.2f;   // = 0.2
    float volume = 1.0f;    // = 1
    Envelope envelope{}; // = default envelope
    Filter::Mode mode = Filter::Mode::LowPass;
    float hz = 2000.0f;     // = 2000 // cutoff (centre for band-pass)
    float endHz = 0.0f;     // = 0 // cutoff at the end (0: fixed)
    float q = 0.707f;       // = 0.707 // resonance; higher narrows a band-pass
    uint32_t seed = 1;      // = 1
};
Samples Render(const Noise& noise, int rate = kRate);

} // namespace Pellix::Engine::Synth

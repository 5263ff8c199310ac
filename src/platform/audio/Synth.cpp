/*
 * Renders descriptions of notes into buffers of mono samples. Each Render turns the duration into
 * a sample count, returns an empty buffer if that is 0, and otherwise generates the samples in
 * order. Tones run oscillators through an optional filter, bells add up decaying sines, and noise
 * goes through a filter. The envelope is applied to the finished buffer and the volume comes last.
 * Oscillators, filters and noise sources carry state from one sample to the next, so every voice
 * makes its own.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellix::Engine::Synth {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// Built once, on the first call. The extra last entry lets Sine read t[i + 1] for the last
// interval without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
        return t;
    }();
    return table;
}

// The step correction of polyBLEP around a jump at phase 0.
float PolyBlep(float t, float dt) {
    // Only phases within one step of the jump are corrected, from -1 just after it to 0 one step
    // later, and from 0 up to 1 just before it. A dt of 0 takes neither branch, so nothing is
    // divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// The raised-cosine curve from 0 (u = 0) to 1 (u = 1).
float Smooth(float u) { return 0.5f - 0.5f * Sine(0.5f * u + 0.25f); }

// Scales samples so that their peak is `peak` (silence stays silent).
void ScaleToPeak(Samples& s, float peak) {
    float most = 0.0f;
    for (float v : s) most = std::max(most, std::fabs(v));
    if (most <= 0.0f) return;
    const float gain = peak / most;
    for (float& v : s) v *= gain;
}

} // namespace

int SampleCount(float seconds, int rate) {
    return std::max(0, static_cast<int>(std::lround(static_cast<double>(seconds) * rate)));
}

float Sine(float cycles) {
    // Wraps negative values too: -0.25 becomes 0.75.
    float x = cycles - std::floor(cycles);
    const float position = x * kTableSize;
    // A tiny negative input can round x up to exactly 1. The limit then gives the last interval
    // with a fraction of 1, which is still inside the table.
    const int i = std::min(static_cast<int>(position), kTableSize - 1);
    const float frac = position - static_cast<float>(i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

float NoiseSource::Next() { return Unit() * 2.0f - 1.0f; }

float NoiseSource::Unit() {
    // Xorshift never leaves 0, so the state must not be 0; the constructor replaces a zero seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

float Oscillator::Next(float hz) {
    // The phase step in cycles, about 0.01 for 440 Hz at 44100. Holding it to at most 0.5 means a
    // single subtraction below is enough to wrap the phase.
    const float dt = std::clamp(hz / static_cast<float>(rate), 0.0f, 0.5f);
    float s = 0.0f;
    switch (wave) {
    case Waveform::Sine: s = Sine(phase); break;
    case Waveform::Triangle: {
        // Starts at 0 and rises, like the sine.
        float p = phase + 0.75f;
        if (p >= 1.0f) p -= 1.0f;
        // Phase 0 gives p = 0.75 and a value of 0; phase 0.25 gives the top, 1, and phase 0.75 the
        // bottom, -1.
        s = 4.0f * std::fabs(p - 0.5f) - 1.0f;
        break;
    }
    // The saw drops by 2 at the wrap, so the correction is subtracted; at phase 0 it lifts -1 to
    // 0, the middle of the jump.
    case Waveform::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
    case Waveform::Square: {
        float half = phase + 0.5f;
        if (half >= 1.0f) half -= 1.0f;
        // The square jumps up at phase 0 and down at 0.5. `half` is 0 at the downward jump, so the
        // second correction is centred there with the opposite sign.
        s = (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(half, dt);
        break;
    }
    case Waveform::Noise: s = noise.Next(); break;
    }
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return s;
}

void Envelope::Apply(float* samples, int count, int rate) const {
    const int attackN = std::min(count, SampleCount(attack, rate));
    const int holdEnd = std::min(count, attackN + SampleCount(hold, rate));
    // The release is counted back from the end and multiplied onto whatever level is reached, so
    // in a short note it may overlap the attack or hold.
    const int releaseN = std::min(count, SampleCount(release, rate));
    // The factor per sample that leaves 37% after `decay` seconds. With a sustain of 0.5 the level
    // is then 0.5 + 0.5 * 0.37, about 0.68. A decay of 0 sets both coef and floor to 1, which
    // holds full level and ignores sustain.
    const float coef = decay > 0.0f ? std::exp(-1.0f / (decay * static_cast<float>(rate))) : 1.0f;
    const float floor = decay > 0.0f ? std::clamp(sustain, 0.0f, 1.0f) : 1.0f;
    float fall = 1.0f; // the part of the decay still to go
    for (int i = 0; i < count; ++i) {
        float level;
        if (i < attackN) {
            level = Smooth(static_cast<float>(i) / static_cast<float>(attackN));
        } else if (i < holdEnd) {
            level = 1.0f;
        } else {
            level = floor + (1.0f - floor) * fall;
            fall *= coef;
        }
        if (i >= count - releaseN) {
            // The last sample gets u = 0 and so ends at silence. The lower limit of 1 avoids
            // dividing by zero in a release of one sample.
            const float u = static_cast<float>(count - 1 - i) / static_cast<float>(std::max(1, releaseN - 1));
            level *= Smooth(u);
        }
        samples[i] *= level;
    }
}

// SetCutoff reads q and rate, so it runs after they are set. The minimum for q keeps 1 / q
// bounded.
Filter::Filter(Mode mode, float hz, float q, int rate) : mode(mode), q(std::max(0.1f, q)), rate(rate) { SetCutoff(hz); }

void Filter::SetCutoff(float hz) {
    // tan grows without limit at half the sample rate, so the cutoff stops at 0.45 of it, 19845 Hz
    // at 44100. Only coefficients change here; ic1 and ic2 stay, which lets a sweep go on without
    // a break.
    const float nyquistSafe = 0.45f * static_cast<float>(rate);
    const float g = std::tan(kPi * std::clamp(hz, 10.0f, nyquistSafe) / static_cast<float>(rate));
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float Filter::Process(float x) {
    // ic1 and ic2 carry the filter's memory, so samples must be passed in order. v1 is the
    // band-pass part and v2 the low-pass part; the high-pass is what remains of the input.
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (mode) {
    case Mode::LowPass: return v2;
    case Mode::BandPass: return k * v1; // unity gain at the centre
    case Mode::HighPass: return x - k * v1 - v2;
    }
    return v2;
}

Samples Render(const Tone& tone, int rate) {
    const int count = SampleCount(tone.seconds, rate);
    Samples out(static_cast<size_t>(count));
    if (count == 0) return out;
    Oscillator a(tone.wave, rate, tone.seed);
    // The different seed gives a detuned noise tone two separate series instead of the same one
    // twice.
    Oscillator b(tone.wave, rate, tone.seed + 7919u);
    const float detune = std::pow(2.0f, tone.detuneCents / 1200.0f);
    const bool slides = tone.endHz > 0.0f && tone.endHz != tone.hz;
    const float logStart = std::log(std::max(tone.hz, 1.0f));
    const float logEnd = slides ? std::log(std::max(tone.endHz, 1.0f)) : logStart;
    const float slideCoef = tone.slide > 0.0f ? std::exp(-1.0f / (tone.slide * static_cast<float>(rate))) : 1.0f;
    // Spread over count - 1 steps, so the last sample is at the end pitch. Halfway from 440 to 880
    // Hz the pitch is about 622.
    const float evenStep = count > 1 ? std::exp((logEnd - logStart) / static_cast<float>(count - 1)) : 1.0f;
    const float vibratoDepth = tone.vibratoCents * 0.000577623f; // ln 2 / 1200: cents to a small ratio
    const bool filtered = tone.lowpassHz > 0.0f;
    Filter lowpass(Filter::Mode::LowPass, filtered ? tone.lowpassHz : 1000.0f, 0.707f, rate);
    const float cutoffEnd = tone.lowpassEndHz > 0.0f ? tone.lowpassEndHz : tone.lowpassHz;
    float hz = tone.hz;
    float fall = 1.0f;
    for (int i = 0; i < count; ++i) {
        float f = hz;
        if (slides) {
            if (tone.slide > 0.0f) {
                // `fall` shrinks from 1 toward 0, moving the log pitch from start to end. A slide
                // from 440 to 880 Hz is at about 682 after `slide` seconds.
                f = std::exp(logEnd + (logStart - logEnd) * fall);
                fall *= slideCoef;
            } else {
                hz *= evenStep;
            }
        }
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        if (tone.vibratoHz > 0.0f) f *= 1.0f + vibratoDepth * Sine(tone.vibratoHz * t);
        float s = a.Next(f);
        if (tone.detuneCents != 0.0f) s = 0.5f * (s + b.Next(f * detune));
        if (filtered) {
            // Renewing the cutoff every 32 samples saves a pow and a tan on the others. The sweep
            // is even in pitch: from 400 to 1600 Hz it passes 800 halfway.
            if (cutoffEnd != tone.lowpassHz && i % 32 == 0) {
                const float u = static_cast<float>(i) / static_cast<float>(count);
                lowpass.SetCutoff(tone.lowpassHz * std::pow(cutoffEnd / tone.lowpassHz, u));
            }
            s = lowpass.Process(s);
        }
        out[static_cast<size_t>(i)] = s;
    }
    tone.envelope.Apply(out.data(), count, rate);
    // Noise and filtered tones have no known peak, so they are measured after the envelope and
    // scaled to the volume. Plain waves are simply multiplied.
    if (tone.wave == Waveform::Noise || filtered) {
        ScaleToPeak(out, tone.volume);
    } else {
        for (float& v : out) v *= tone.volume;
    }
    return out;
}

Samples Render(const Bell& bell, int rate) {
    const int count = SampleCount(bell.seconds, rate);
    Samples out(static_cast<size_t>(count), 0.0f);
    if (count == 0) return out;
    float total = 0.0f;
    // Dividing by the sum of gains keeps the partials together within [-1, 1]: gains of 1, 0.5 and
    // 0.5 start at 0.5, 0.25 and 0.25. Partials skipped below for their pitch still count, so the
    // others get no louder.
    for (const Partial& p : bell.partials) total += std::fabs(p.gain);
    if (total <= 0.0f) return out;
    const float nyquistSafe = 0.45f * static_cast<float>(rate);
    for (const Partial& p : bell.partials) {
        const float hz = bell.hz * p.ratio;
        if (hz <= 0.0f || hz >= nyquistSafe) continue;
        const float step = hz / static_cast<float>(rate);
        const float coef = std::exp(-1.0f / (std::max(p.decay, 1e-4f) * static_cast<float>(rate)));
        float level = p.gain / total;
        float phase = 0.0f;
        for (int i = 0; i < count; ++i) {
            out[static_cast<size_t>(i)] += level * Sine(phase);
            level *= coef;
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
        }
    }
    // With no decay and full sustain this adds only the fades at both ends, since each partial has
    // already decayed on its own.
    Envelope{.attack = bell.attack, .hold = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = bell.release}.Apply(
        out.data(), count, rate);
    for (float& v : out) v *= bell.volume;
    return out;
}

Samples Render(const Noise& noise, int rate) {
    const int count = SampleCount(noise.seconds, rate);
    Samples out(static_cast<size_t>(count));
    if (count == 0) return out;
    NoiseSource source(noise.seed);
    Filter filter(noise.mode, noise.hz, noise.q, rate);
    const bool sweeps = noise.endHz > 0.0f && noise.endHz != noise.hz;
    for (int i = 0; i < count; ++i) {
        if (sweeps && i % 32 == 0) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            filter.SetCutoff(noise.hz * std::pow(noise.endHz / noise.hz, u));
        }
        out[static_cast<size_t>(i)] = filter.Process(source.Next());
    }
    noise.envelope.Apply(out.data(), count, rate);
    // Scaling follows the envelope, so the loudest sample that remains has exactly the requested
    // volume, up to rounding.
    ScaleToPeak(out, noise.volume);
    return out;
}

} // namespace Pellix::Engine::Synth

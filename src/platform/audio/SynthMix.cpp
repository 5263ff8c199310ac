#include "platform/audio/SynthMix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellix::Engine::Synth {

namespace {

// Turns an exclusive end into a usable one: with 100 samples, -1 and 500 both give 100.
int End(const Samples& s, int end) {
    const int size = static_cast<int>(s.size());
    return end < 0 ? size : std::min(end, size);
}

// Runs `step` (input sample -> output sample, keeping its own state) over the buffer. A loop first
// runs over its last `memory` samples (the effect forgets anything older, below 1e-5) with the
// output dropped, so the state entering the start is what the end leaves.
template <typename Step>
void Process(Samples& s, bool loop, Step&& step, size_t memory = ~size_t{0}) {
    if (s.empty()) return;
    if (loop) {
        // The warm-up has to come before the pass below, which overwrites the input that both
        // read. The min keeps the start index from wrapping below zero when `memory` exceeds the
        // buffer, as the default does; the whole buffer is then run once.
        for (size_t i = s.size() - std::min(memory, s.size()); i < s.size(); ++i) step(s[i]);
    }
    for (float& x : s) x = step(x);
}

// Samples until a feedback loop of `length` samples and gain `feedback` fades below 1e-5.
size_t Memory(int length, float feedback) {
    if (feedback <= 0.0f) return static_cast<size_t>(length) + 1;
    const double rounds = std::ceil(std::log(1e-5) / std::log(static_cast<double>(feedback)));
    // Each round multiplies the signal by `feedback`, so 0.5 needs ceil(16.6) = 17 rounds, and one
    // more length covers the first trip: 1800 samples for a length of 100. `feedback` must stay
    // below 1, where the logarithm reaches zero; the callers here pass 0.96 at most.
    return static_cast<size_t>((rounds + 1.0) * length);
}

// A delay line read `length` samples behind the write head.
class Delay {
public:
    explicit Delay(int length) : line(static_cast<size_t>(std::max(1, length)), 0.0f) {}
    // The slot at the head is the oldest one, written `length` steps ago. Read before Write in
    // each step, since Write replaces that slot and moves on.
    float Read() const { return line[head]; }
    void Write(float x) {
        line[head] = x;
        if (++head == line.size()) head = 0;
    }

private:
    std::vector<float> line;
    size_t head = 0;
};

// A damped feedback comb of the reverb.
class Comb {
public:
    Comb(int length, float feedback, float damping) : delay(length), feedback(feedback), damping(damping) {}
    float Process(float x) {
        const float out = delay.Read();
        // A one-pole low-pass inside the feedback path: each round loses more treble, while a
        // steady level passes unchanged, so `feedback` alone bounds the decay. With damping 0 the
        // store is simply the delayed sample.
        store = out * (1.0f - damping) + store * damping;
        delay.Write(x + store * feedback);
        return out;
    }

private:
    Delay delay;
    float feedback;
    float damping;
    float store = 0.0f;
};

class AllPass {
public:
    explicit AllPass(int length) : delay(length) {}
    // A single 1 followed by silence comes out as -1 at once, then 1, 0.5, 0.25 and so on, one
    // value every `length` samples.
    float Process(float x) {
        const float buffered = delay.Read();
        delay.Write(x + buffered * 0.5f);
        return buffered - x;
    }

private:
    Delay delay;
};

} // namespace

void Bus::Add(const Samples& voice, int at, float gain) {
    const int size = Size();
    if (size == 0) return;
    // In contiguous runs: the voice from `from` lands at `to` for `run` samples.
    const long long length = static_cast<long long>(voice.size());
    long long from = 0;
    long long to = at;
    if (loop) {
        // The remainder keeps the sign of `at`, so -3 on a bus of 10 gives -3 and needs the size
        // added to land at 7.
        to %= size;
        if (to < 0) to += size;
    } else if (to < 0) {
        // A voice that starts before a non-looping bus loses its head: at -3 its first three
        // samples are skipped and the fourth lands at 0.
        from = -to;
        to = 0;
    }
    while (from < length && to < size) {
        const long long run = std::min(length - from, size - to);
        float* out = samples.data() + to;
        const float* in = voice.data() + from;
        for (long long i = 0; i < run; ++i) out[i] += in[i] * gain;
        from += run;
        // A loop carries on from its start as often as the voice needs: 5 samples at 7 on a bus of
        // 10 go in as a run of 3, then 2 from index 0. Otherwise `to` is set to the size, which
        // ends the while.
        to = loop ? 0 : size;
    }
}

void LowPass(Samples& s, float hz, bool loop, int rate) {
    Filter filter(Filter::Mode::LowPass, hz, 0.707f, rate);
    // The warm-up for a loop is `rate` samples, one second of sound.
    Process(s, loop, [&](float x) { return filter.Process(x); }, static_cast<size_t>(rate));
}

void HighPass(Samples& s, float hz, bool loop, int rate) {
    Filter filter(Filter::Mode::HighPass, hz, 0.707f, rate);
    Process(s, loop, [&](float x) { return filter.Process(x); }, static_cast<size_t>(rate));
}

void Echo(Samples& s, float delay, float feedback, float wet, bool loop, int rate) {
    const int length = std::max(1, SampleCount(delay, rate));
    Delay line(length);
    // The cap keeps the echoes decaying and the warm-up finite: 0.95 takes 225 rounds to fade
    // below 1e-5.
    const float fb = std::clamp(feedback, 0.0f, 0.95f);
    Process(
        s, loop,
        [&](float x) {
            const float echo = line.Read();
            line.Write(x + echo * fb);
            return x + echo * wet;
        },
        Memory(length, fb));
}

void Reverb(Samples& s, float size, float damping, float wet, bool loop, int rate) {
    // Mutually prime comb lengths (at 44.1 kHz) keep the tail free of a ringing pitch.
    const float scale = static_cast<float>(rate) / 44100.0f * (0.6f + 0.6f * std::clamp(size, 0.0f, 1.0f));
    // `size` lengthens the combs and raises their feedback together, from 0.72 to 0.96, so a
    // larger room both repeats more slowly and loses less on each round.
    const float feedback = 0.72f + 0.24f * std::clamp(size, 0.0f, 1.0f);
    const float damp = std::clamp(damping, 0.0f, 0.95f);
    std::array<Comb, 4> combs{Comb(static_cast<int>(1116 * scale), feedback, damp), Comb(static_cast<int>(1188 * scale), feedback, damp),
                              Comb(static_cast<int>(1277 * scale), feedback, damp), Comb(static_cast<int>(1356 * scale), feedback, damp)};
    std::array<AllPass, 2> passes{AllPass(static_cast<int>(556 * rate / 44100)), AllPass(static_cast<int>(441 * rate / 44100))};
    // The damping only shortens the combs' memory; the all-passes (gain 0.5) forget within a few
    // hundred samples.
    const size_t memory = Memory(static_cast<int>(1356 * scale), feedback) + static_cast<size_t>(rate / 10);
    Process(
        s, loop,
        [&](float x) {
            // A comb builds a steady input up by 1 / (1 - feedback), 25 times at 0.96, and four of
            // them are summed, hence the small input gain.
            const float in = x * 0.03f;
            float tail = 0.0f;
            for (Comb& c : combs) tail += c.Process(in);
            for (AllPass& p : passes) tail = p.Process(tail);
            return x + tail * 3.0f * wet;
        },
        memory);
}

void FadeEdges(Samples& s, float inSeconds, float outSeconds, int rate) {
    const int count = static_cast<int>(s.size());
    const int in = std::min(count, SampleCount(inSeconds, rate));
    const int out = std::min(count, SampleCount(outSeconds, rate));
    // A phase from 0.25 to 0.75 turns takes the sine from 1 to -1, so the gain rises from 0 to 1
    // as u does.
    auto curve = [](float u) { return 0.5f - 0.5f * Sine(0.5f * u + 0.25f); };
    for (int i = 0; i < in; ++i) s[static_cast<size_t>(i)] *= curve(static_cast<float>(i) / static_cast<float>(in));
    for (int i = 0; i < out; ++i) {
        // Runs inwards from the last sample. Dividing by out - 1 makes the innermost faded sample
        // reach full gain, and the max avoids 0 / 0 when the fade is one sample long. On a short
        // buffer the two fades may overlap, and their gains multiply.
        s[static_cast<size_t>(count - 1 - i)] *= curve(static_cast<float>(i) / static_cast<float>(std::max(1, out - 1)));
    }
}

void SoftLimit(Samples& s, float ceiling, float knee) {
    const float start = std::clamp(knee, 0.0f, 1.0f) * ceiling;
    const float room = ceiling - start;
    // A knee of 1 leaves no room to bend in, so this clips hard instead of dividing by zero.
    if (room <= 0.0f) {
        for (float& v : s) v = std::clamp(v, -ceiling, ceiling);
        return;
    }
    for (float& v : s) {
        const float a = std::fabs(v);
        if (a <= start) continue;
        // tanh starts with slope 1, so the curve joins the untouched part without a kink. With
        // ceiling 1 and knee 0.6, a sample of 1.0 becomes 0.6 + 0.4 * tanh(1), about 0.905.
        const float bent = start + room * std::tanh((a - start) / room);
        v = v < 0.0f ? -bent : bent;
    }
}

void NormalizePeak(Samples& s, float peak) {
    const float most = Peak(s);
    if (most <= 0.0f) return;
    const float gain = peak / most;
    for (float& v : s) v *= gain;
}

void Master(Samples& s, float peakDb, bool loop, int rate) {
    if (s.empty()) return;
    // Normalising first makes the limiter act at the same relative level however loud the input
    // is.
    NormalizePeak(s, 1.0f);
    SoftLimit(s, 1.0f);
    if (loop) {
        const int count = static_cast<int>(s.size());
        // At most half the buffer, so d + count below is never negative; d = -3 in 1000 samples
        // wraps to 997.
        const int reach = std::min(count / 2, SampleCount(0.002f, rate));
        int best = 0;
        for (int d = -reach; d <= reach; ++d) {
            const int i = (d + count) % count;
            if (std::fabs(s[static_cast<size_t>(i)]) < std::fabs(s[static_cast<size_t>(best)])) best = i;
        }
        // Rotation changes only where the loop begins, not the order of samples around it.
        std::rotate(s.begin(), s.begin() + best, s.end());
    } else {
        FadeEdges(s, 0.002f, 0.01f, rate);
    }
    NormalizePeak(s, DbToGain(peakDb));
}

void MasterLoudness(Samples& s, float lufs, float ceilingDb, bool loop, int rate) {
    if (!loop) HighPass(s, 20.0f, false, rate); // no offset left by a slide or a bend
    Master(s, 0.0f, loop, rate);
    const float ceiling = DbToGain(ceilingDb);
    // A one-shot's ceiling holds for its true peak (between the samples, as a converter or the
    // mixer's resampler makes it); a tune's, long and dull at its top, for its samples.
    auto peakOf = [&](const Samples& x) { return loop ? Peak(x) : TruePeak(x); };
    for (int pass = 0; pass < 4; ++pass) {
        const float now = Loudness(s, rate);
        if (now <= -99.0f) return;
        const float gain = DbToGain(lufs - now);
        for (float& v : s) v *= gain;
        const float peak = peakOf(s);
        if (peak <= ceiling) break;
        // The knee sits low enough that a bend of a few dB stays smooth; the sample ceiling sits
        // under the true one by the overshoot measured.
        SoftLimit(s, ceiling * Peak(s) / peak, 0.5f);
    }
    const float peak = peakOf(s);
    if (peak > ceiling) {
        for (float& v : s) v *= ceiling / peak;
    }
    if (loop) return;
    // Whatever offset a short clip keeps is taken out under a raised-cosine window (its ends stay
    // at 0); then, a bent start being steeper than the one Master faded in, the edges fade again.
    const size_t n = s.size();
    if (n > 2) {
        double sum = 0.0;
        for (float v : s) sum += v;
        const double scale = sum / (0.5 * static_cast<double>(n - 1));
        for (size_t i = 0; i < n; ++i) {
            const float w = 0.5f - 0.5f * Sine(static_cast<float>(i) / static_cast<float>(n - 1) + 0.25f);
            s[i] -= static_cast<float>(scale) * w;
        }
    }
    FadeEdges(s, 0.002f, 0.01f, rate);
}

namespace {
// One biquad section (direct form I, double precision: the K-weighting poles sit near 1).
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages at any rate, from their analogue prototypes: a +4 dB shelf above
// about 1.7 kHz and a high-pass at 38 Hz.
std::array<Biquad, 2> KWeighting(int rate) {
    const double pi = 3.14159265358979323846;
    double k = std::tan(pi * 1681.974450955533 / rate);
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double q = 0.7071752369554196;
    double a0 = 1.0 + k / q + k * k;
    const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                       2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

double BlockLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30)); }
} // namespace

float Loudness(const Samples& s, int rate) {
    if (s.empty() || rate <= 0) return -100.0f;
    std::array<Biquad, 2> k = KWeighting(rate);
    const int step = std::max(1, rate / 10); // 100 ms
    const int block = 4 * step;
    // Squared K-weighted samples summed per 100 ms step; a block is four steps in a row.
    const int steps = std::max(4, static_cast<int>((s.size() + static_cast<size_t>(step) - 1) / static_cast<size_t>(step)));
    std::vector<double> energy(static_cast<size_t>(steps), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double y = k[1].Process(k[0].Process(s[i]));
        energy[i / static_cast<size_t>(step)] += y * y;
    }
    // Whole blocks only, but at least one (a short sound padded with silence).
    const int blocks = std::max(1, static_cast<int>(s.size()) / step - 3);
    std::vector<double> power;
    for (int b = 0; b < blocks; ++b) {
        const double sum = energy[static_cast<size_t>(b)] + energy[static_cast<size_t>(b + 1)] +
                           energy[static_cast<size_t>(b + 2)] + energy[static_cast<size_t>(b + 3)];
        power.push_back(sum / block);
    }
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int n = 0;
        for (double p : power) {
            if (BlockLufs(p) > gate) {
                sum += p;
                ++n;
            }
        }
        return n > 0 ? sum / n : -1.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute < 0.0) return -100.0f;
    const double relative = gatedMean(BlockLufs(absolute) - 10.0);
    return static_cast<float>(BlockLufs(relative < 0.0 ? absolute : relative));
}

void HighPass4(Samples& s, float hz, int rate) {
    // Butterworth poles of the 4th order: two sections at Q 0.5412 and 1.3066.
    Filter first(Filter::Mode::HighPass, hz, 0.5412f, rate);
    Filter second(Filter::Mode::HighPass, hz, 1.3066f, rate);
    for (float& v : s) v = second.Process(first.Process(v));
}

float TruePeak(const Samples& s) {
    // Three points between each pair of samples by a Hann-windowed sinc over eight samples.
    constexpr int TAPS = 8;
    static const std::array<std::array<float, TAPS>, 3> phases = [] {
        std::array<std::array<float, TAPS>, 3> h{};
        const double pi = 3.14159265358979323846;
        for (int p = 0; p < 3; ++p) {
            const double frac = (p + 1) / 4.0;
            double sum = 0.0;
            for (int k = 0; k < TAPS; ++k) {
                const double x = frac - (k - TAPS / 2 + 1); // distance to sample i + k - 3
                const double sinc = std::sin(pi * x) / (pi * x);
                const double window = 0.5 + 0.5 * std::cos(pi * x / (TAPS / 2));
                h[static_cast<size_t>(p)][static_cast<size_t>(k)] = static_cast<float>(sinc * window);
                sum += sinc * window;
            }
            for (float& c : h[static_cast<size_t>(p)]) c = static_cast<float>(c / sum);
        }
        return h;
    }();
    float most = Peak(s);
    const int n = static_cast<int>(s.size());
    for (int i = TAPS / 2 - 1; i + TAPS / 2 < n; ++i) {
        const float* x = s.data() + i - (TAPS / 2 - 1);
        for (const auto& h : phases) {
            float y = 0.0f;
            for (int k = 0; k < TAPS; ++k) y += h[static_cast<size_t>(k)] * x[k];
            most = std::max(most, std::fabs(y));
        }
    }
    return most;
}

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
// -1000 stands in for silence, whose logarithm has no finite value.
float GainToDb(float gain) { return gain > 0.0f ? 20.0f * std::log10(gain) : -1000.0f; }

float Peak(const Samples& s, int begin, int end) {
    float most = 0.0f;
    for (int i = std::max(0, begin); i < End(s, end); ++i) most = std::max(most, std::fabs(s[static_cast<size_t>(i)]));
    return most;
}

float Rms(const Samples& s, int begin, int end) {
    const int from = std::max(0, begin);
    const int to = End(s, end);
    if (to <= from) return 0.0f;
    double sum = 0.0;
    for (int i = from; i < to; ++i) sum += static_cast<double>(s[static_cast<size_t>(i)]) * s[static_cast<size_t>(i)];
    return static_cast<float>(std::sqrt(sum / (to - from)));
}

float ZeroCrossingRate(const Samples& s, int begin, int end, int rate) {
    const int from = std::max(0, begin);
    const int to = End(s, end);
    if (to - from < 2) return 0.0f;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a signal that falls to 0 and rises again adds no crossing.
        if ((s[static_cast<size_t>(i - 1)] < 0.0f) != (s[static_cast<size_t>(i)] < 0.0f)) ++crossings;
    }
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from - 1);
}

float EstimatePitch(const Samples& s, int begin, int count, float minHz, float maxHz, int rate) {
    const int from = std::max(0, begin);
    const int minLag = std::max(1, static_cast<int>(static_cast<float>(rate) / maxHz));
    const int maxLag = static_cast<int>(static_cast<float>(rate) / minHz);
    // Leaves maxLag samples after the window, so each lag sums equally many products and stays
    // inside the buffer. A buffer too short for that gives 0.
    const int window = std::min(count, static_cast<int>(s.size()) - from - maxLag);
    if (window <= 0) return 0.0f;
    std::vector<double> r(static_cast<size_t>(maxLag + 1), 0.0);
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (int i = 0; i < window; ++i) {
            sum += static_cast<double>(s[static_cast<size_t>(from + i)]) * s[static_cast<size_t>(from + i + lag)];
        }
        r[static_cast<size_t>(lag)] = sum;
        best = std::max(best, sum);
    }
    if (best <= 0.0) return 0.0f;
    // The first local peak close to the best one: the period itself, not a multiple of it.
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const double v = r[static_cast<size_t>(lag)];
        // Multiples of the period score almost as high as the period, so the first peak within 10%
        // of the best is taken. The end lags are left out because a peak needs both neighbours.
        if (v >= 0.9 * best && v >= r[static_cast<size_t>(lag - 1)] && v >= r[static_cast<size_t>(lag + 1)]) {
            // Parabolic interpolation between the neighbours for a fractional lag.
            const double a = r[static_cast<size_t>(lag - 1)], b = v, c = r[static_cast<size_t>(lag + 1)];
            const double denom = a - 2.0 * b + c;
            // Neighbours 8 and 9 around a peak of 10 give 0.5 * -1 / -3, a shift of about 0.17
            // towards the higher one.
            const double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
            return static_cast<float>(static_cast<double>(rate) / (lag + shift));
        }
    }
    return 0.0f;
}

std::shared_ptr<const AudioClip> ToClip(const std::string& name, Samples samples, int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

} // namespace Pellix::Engine::Synth

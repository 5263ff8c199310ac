/*
 * Renders tones, noise and bells into sample buffers and measures them with the library's own
 * tools: pitch estimate, zero-crossing rate, peak and RMS. Expected values come from formulas,
 * with tolerances for window length and filter settling. Positions are sample indices at 44100 a
 * second, and most measurements start some way in, past the attack.
 */
#include "platform/audio/SynthMix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pellix::Engine;
using namespace Pellix::Engine::Synth;

namespace {
// A steady tone (no decay) long enough to measure.
Samples Steady(Waveform wave, float hz, float seconds = 0.5f) {
    return Render(Tone{.wave = wave, .hz = hz, .seconds = seconds, .envelope = {.attack = 0.005f, .decay = 0.0f}});
}
} // namespace

TEST(SynthTest, OscillatorsSoundAtTheirPitch) {
    struct Case {
        Waveform wave;
        float hz;
    };
    for (const Case& c : {Case{Waveform::Sine, 220.0f}, Case{Waveform::Sine, 1760.0f}, Case{Waveform::Triangle, 440.0f},
                          Case{Waveform::Square, 330.0f}, Case{Waveform::Saw, 550.0f}, Case{Waveform::Square, 1500.0f}}) {
        SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(c.wave) << " at " << c.hz << " Hz");
        const Samples s = Steady(c.wave, c.hz);
        // A quarter of the way in. Measuring from there to three quarters leaves out the attack
        // and the release.
        const int mid = static_cast<int>(s.size()) / 4;
        EXPECT_NEAR(EstimatePitch(s, mid, 4096, 100.0f, 4000.0f), c.hz, c.hz * 0.01f);
        // A plain wave crosses zero twice per period, so 440 Hz gives 880 crossings a second. The
        // tolerance is 3 % of that.
        EXPECT_NEAR(ZeroCrossingRate(s, mid, 3 * mid), 2.0f * c.hz, c.hz * 0.06f);
        EXPECT_LE(Peak(s), 1.05f); // the band-limiting corrections overshoot a little at most
    }
}

TEST(SynthTest, SineMeasuresAsExpected) {
    Samples s = Steady(Waveform::Sine, 1000.0f, 1.0f);
    for (float& v : s) v *= 0.5f;
    EXPECT_NEAR(Peak(s, 4410), 0.5f, 1e-3f);
    // The RMS of a sine is its peak divided by the square root of two, here about 0.354.
    EXPECT_NEAR(Rms(s, 4410, 40000), 0.5f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(DbToGain(GainToDb(0.3f)), 0.3f, 1e-5f);
    // Halving the amplitude is 20 * log10(0.5), or about -6.0206 dB.
    EXPECT_NEAR(DbToGain(-6.0206f), 0.5f, 1e-4f);
}

TEST(SynthTest, SlidesMoveThePitchToTheTarget) {
    // Even in log pitch across the note, and an exponential slide that settles early.
    const Samples even = Render(Tone{.hz = 200.0f, .endHz = 800.0f, .seconds = 1.0f, .envelope = {.decay = 0.0f}});
    // The window of 1024 samples is centred near sample 2500. The whole slide is a factor of 4, so
    // the pitch there is 200 * 4^(2500/44100), about 216 Hz.
    EXPECT_NEAR(EstimatePitch(even, 2000, 1024), 200.0f * std::pow(4.0f, 2500.0f / 44100.0f), 8.0f);
    // The geometric middle of 200 and 800 is 400; a slide even in Hz would give 500 here.
    EXPECT_NEAR(EstimatePitch(even, 44100 / 2 - 512, 1024), 400.0f, 8.0f); // halfway in log pitch
    const Samples settled = Render(Tone{.hz = 600.0f, .endHz = 150.0f, .slide = 0.02f, .seconds = 0.5f, .envelope = {.decay = 0.0f}});
    // Measured from 0.25 s on, more than ten times the slide time of 0.02 s.
    EXPECT_NEAR(EstimatePitch(settled, 11025, 4096), 150.0f, 2.0f);
}

TEST(SynthTest, EnvelopeRisesSmoothlySettlesAndEndsAtZero) {
    const Envelope env{.attack = 0.01f, .hold = 0.02f, .decay = 0.05f, .sustain = 0.4f, .release = 0.03f};
    // The input is all ones, so after Apply the samples are the envelope curve itself.
    Samples s(SampleCount(0.5f), 1.0f);
    env.Apply(s.data(), static_cast<int>(s.size()));
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    const int attackEnd = SampleCount(0.01f);
    for (int i = 1; i < attackEnd; ++i) ASSERT_GT(s[static_cast<size_t>(i)], s[static_cast<size_t>(i - 1)]) << "sample " << i;
    EXPECT_FLOAT_EQ(s[static_cast<size_t>(attackEnd + 10)], 1.0f); // holding
    // Decay starts at 0.03 s, after attack and hold. One time constant later the gap of 0.6 above
    // the sustain level has shrunk to 0.6/e, so the level is about 0.62.
    EXPECT_NEAR(s[static_cast<size_t>(SampleCount(0.03f + 0.05f))], 0.4f + 0.6f / std::exp(1.0f), 0.01f); // one time constant
    // Late enough for the decay to have settled, yet before the release, which starts at 0.47 s.
    EXPECT_NEAR(s[static_cast<size_t>(SampleCount(0.45f))], 0.4f, 0.01f);
    // The release never jumps: the largest step is a smooth curve's.
    float step = 0.0f;
    for (size_t i = s.size() - SampleCount(0.03f); i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    // A half cosine falling by 0.4 over N samples is steepest in its middle, at 0.4 * pi/2 / N per
    // sample. With N about 1323 that is roughly 0.000475; 5 % is allowed on top.
    EXPECT_LT(step, 0.4f * 3.1416f / 2.0f / static_cast<float>(SampleCount(0.03f)) * 1.05f);
}

TEST(SynthTest, NoiseIsDeterministicPerSeedAndFiltersShapeIt) {
    const Noise base{.seconds = 0.3f, .envelope = {.decay = 0.0f}, .mode = Filter::Mode::LowPass, .hz = 500.0f, .seed = 7};
    EXPECT_EQ(Render(base), Render(base));
    Noise other = base;
    other.seed = 8;
    EXPECT_NE(Render(base), Render(other));

    Noise band = base;
    band.mode = Filter::Mode::BandPass;
    band.hz = 2000.0f;
    band.q = 5.0f;
    Noise high = base;
    high.mode = Filter::Mode::HighPass;
    high.hz = 8000.0f;
    // Noise with more high frequencies crosses zero more often, so the rates must rise from the
    // 500 Hz low-pass through the 2000 Hz band to the 8000 Hz high-pass.
    const float low = ZeroCrossingRate(Render(base));
    const float mid = ZeroCrossingRate(Render(band));
    const float top = ZeroCrossingRate(Render(high));
    EXPECT_LT(low, mid);
    EXPECT_LT(mid, top);
    EXPECT_NEAR(Peak(Render(base)), 1.0f, 1e-5f); // volume is the peak
}

TEST(SynthTest, BandPassPassesItsCentreAtFullLevel) {
    struct Case {
        float hz;
        float low, high; // the gain expected, within these
    };
    // 500 and 8000 Hz lie two octaves below and above the centre, so both sides of the band are
    // tested.
    for (const Case& c : {Case{2000.0f, 0.97f, 1.03f}, Case{500.0f, 0.0f, 0.2f}, Case{8000.0f, 0.0f, 0.2f}}) {
        SCOPED_TRACE(c.hz);
        // The filter carries state from sample to sample, so each case needs a fresh one.
        Filter band(Filter::Mode::BandPass, 2000.0f, 2.0f);
        Samples s = Steady(Waveform::Sine, c.hz);
        for (float& v : s) v = band.Process(v);
        // Skips the first quarter second, while the filter is still settling.
        const float gain = Peak(s, 11025);
        EXPECT_GE(gain, c.low);
        EXPECT_LE(gain, c.high);
    }
}

TEST(SynthTest, BellRingsAtItsPitchAndDiesAway) {
    const Samples s = Render(Bell{.hz = 1046.5f, .seconds = 0.6f, .partials = {{1.0f, 1.0f, 0.1f}, {2.0f, 0.3f, 0.05f}}});
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_NEAR(EstimatePitch(s, 2000, 2048, 300.0f, 4000.0f), 1046.5f, 10.0f);
    // About 1/e per decay time: 0.1 s later the ring is a third as loud.
    EXPECT_NEAR(Rms(s, 8820, 9820) / Rms(s, 4410, 5410), 1.0f / std::exp(1.0f), 0.05f);
    // The partials' levels add up to 1.3, yet the finished sound must stay within full scale.
    EXPECT_LE(Peak(s), 1.0f);
}

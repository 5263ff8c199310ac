#include "platform/audio/SynthMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Pellix::Engine::Synth;
using Pellix::Engine::Waveform;

namespace {
// One period of a signal: a few tone bursts, the last one running into the end of the period.
Samples Period() {
    Bus bus(SampleCount(1.0f), true);
    bus.AddAt(Render(Tone{.hz = 330.0f, .seconds = 0.3f}), 0.1f);
    bus.AddAt(Render(Noise{.seconds = 0.2f, .hz = 3000.0f}), 0.5f, 0.5f);
    bus.AddAt(Render(Tone{.wave = Waveform::Saw, .hz = 220.0f, .seconds = 0.4f}), 0.8f); // wraps 0.2 s
    return bus.Data();
}
} // namespace

TEST(SynthMixTest, LoopingBusWrapsWhatRunsPastItsEnd) {
    const Samples ones(300, 1.0f);
    Bus loop(1000, true), once(1000, false);
    loop.Add(ones, 800);
    once.Add(ones, 800, 0.5f);
    EXPECT_FLOAT_EQ(loop.Data()[99], 1.0f);
    EXPECT_FLOAT_EQ(loop.Data()[100], 0.0f);
    EXPECT_FLOAT_EQ(loop.Data()[999], 1.0f);
    EXPECT_FLOAT_EQ(once.Data()[0], 0.0f);
    float sum = 0.0f;
    for (float v : once.Data()) sum += v;
    EXPECT_FLOAT_EQ(sum, 100.0f); // 200 samples inside at 0.5, the rest dropped
}

// A looped effect must give the steady state of the endless signal: what the effect makes of the
// middle copy of three periods in a row. Then the loop's end joins its start seamlessly.
TEST(SynthMixTest, LoopedEffectsGiveTheSteadyStateOfTheEndlessSignal) {
    struct Case {
        const char* name;
        std::function<void(Samples&, bool)> effect;
    };
    const Case cases[] = {
        {"low-pass", [](Samples& s, bool loop) { LowPass(s, 800.0f, loop); }},
        {"high-pass", [](Samples& s, bool loop) { HighPass(s, 300.0f, loop); }},
        {"echo", [](Samples& s, bool loop) { Echo(s, 0.23f, 0.5f, 0.4f, loop); }},
        {"reverb", [](Samples& s, bool loop) { Reverb(s, 0.7f, 0.4f, 0.5f, loop); }},
    };
    const Samples period = Period();
    const size_t n = period.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Samples looped = period;
        c.effect(looped, true);
        Samples stream;
        for (int i = 0; i < 3; ++i) stream.insert(stream.end(), period.begin(), period.end());
        c.effect(stream, false);
        float worst = 0.0f;
        for (size_t i = 0; i < n; ++i) worst = std::max(worst, std::fabs(looped[i] - stream[n + i]));
        EXPECT_LT(worst, 1e-4f);
        // Not a trivial pass-through: the effect changed the start (the tail of the end reached it).
        EXPECT_GT(std::fabs(looped[100] - period[100]), 1e-5f);
    }
}

TEST(SynthMixTest, SoftLimitBendsOnlyAboveTheKneeAndNeverPassesTheCeiling) {
    Samples s = {0.0f, 0.3f, -0.5f, 0.61f, 0.9f, -1.5f, 4.0f, -100.0f};
    SoftLimit(s, 0.8f, 0.6f); // knee at 0.48
    EXPECT_FLOAT_EQ(s[1], 0.3f);
    EXPECT_LT(std::fabs(s[2]), 0.5f);
    EXPECT_LT(s[2], -0.48f);
    for (size_t i = 3; i < s.size(); ++i) EXPECT_LE(std::fabs(s[i]), 0.8f) << i;
    EXPECT_LT(s[3], s[4]); // order kept
    EXPECT_LT(s[4], s[6]);
    EXPECT_LT(s[7], 0.0f); // sign kept
}

TEST(SynthMixTest, MasterSetsThePeakFadesOneShotsAndTurnsLoopsToAQuietStart) {
    Samples shot = Render(Tone{.wave = Waveform::Square, .hz = 200.0f, .seconds = 0.3f, .volume = 3.0f,
                               .envelope = {.attack = 0.0f, .decay = 0.0f, .release = 0.0f}});
    ASSERT_GT(std::fabs(shot.back()), 0.5f); // a hard start and end to round off
    Master(shot, -4.0f);
    EXPECT_NEAR(Peak(shot), DbToGain(-4.0f), 1e-5f);
    EXPECT_EQ(shot.front(), 0.0f);
    EXPECT_EQ(shot.back(), 0.0f);
    EXPECT_LT(Peak(shot, 0, 22), 0.5f * Peak(shot)); // the first half millisecond is a soft rise

    Samples loop = Period();
    const size_t size = loop.size();
    Master(loop, -11.0f, true);
    EXPECT_EQ(loop.size(), size);
    EXPECT_NEAR(Peak(loop), DbToGain(-11.0f), 1e-5f);
    // The saw running over the loop point crosses zero every 4.5 ms, so a quiet start is near.
    EXPECT_LT(std::fabs(loop.front()), 0.05f * Peak(loop));
}

namespace {
Samples SineAt(float hz, float amplitude, float seconds, int rate = kRate) {
    Samples s(static_cast<size_t>(SampleCount(seconds, rate)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double cycles = std::fmod(static_cast<double>(hz) * static_cast<double>(i) / rate, 1.0); // exact phase
        s[i] = amplitude * Sine(static_cast<float>(cycles));
    }
    return s;
}
} // namespace

// The loudness meter against the figures of ITU-R BS.1770: a full-scale 997 Hz sine on one
// channel reads -3.01 LUFS; K-weighting lifts the highs about 4 dB and cuts the deep bass; the
// gates ignore silence around a sound; a sound shorter than a block counts over a whole block.
TEST(SynthMixTest, LoudnessReadsAsTheBroadcastMeterDoes) {
    struct Case {
        const char* what;
        Samples signal;
        float lufs;
        float tolerance;
        int rate = kRate;
    };
    Samples gated = SineAt(997.0f, 0.1f, 2.0f);
    gated.insert(gated.begin(), static_cast<size_t>(SampleCount(3.0f)), 0.0f);
    gated.resize(gated.size() + static_cast<size_t>(SampleCount(3.0f)), 0.0f);
    Samples shortBurst = SineAt(997.0f, 1.0f, 0.1f);
    const Case cases[] = {
        {"997 Hz at full scale", SineAt(997.0f, 1.0f, 3.0f), -3.01f, 0.05f},
        {"997 Hz at -20 dBFS", SineAt(997.0f, 0.1f, 3.0f), -23.01f, 0.05f},
        {"the same at 48 kHz", SineAt(997.0f, 0.1f, 3.0f, 48000), -23.01f, 0.05f, 48000},
        // The 997 Hz reference itself sits 0.69 dB up the shelf; 10 kHz sits about 4 dB up.
        {"10 kHz lifted by the shelf", SineAt(10000.0f, 0.1f, 3.0f), -23.01f - 0.69f + 4.0f, 0.3f},
        {"25 Hz cut by the high-pass", SineAt(25.0f, 0.1f, 3.0f), -23.01f - 10.4f, 1.0f},
        // Blocks of silence are gated out; the six blocks that straddle the tone's edges (3/4, 1/2,
        // 1/4 of it) pass the gates: 20 blocks' worth of tone over 23 blocks, -0.61 dB.
        {"silence around a tone is gated out", gated, -23.01f - 0.61f, 0.1f},
        {"100 ms counted over one 400 ms block", shortBurst, -3.01f - 6.02f, 0.1f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Loudness(c.signal, c.rate), c.lufs, c.tolerance) << c.what;
    EXPECT_LE(Loudness(Samples(1000, 0.0f)), -99.0f);
    EXPECT_LE(Loudness(Samples{}), -99.0f);
}

// What a phone speaker leaves: the 4th-order high-pass at 300 Hz falls 24 dB an octave below it.
TEST(SynthMixTest, TheFourthOrderHighPassKeepsTheMidsAndDropsTheBass) {
    struct Case {
        float hz;
        float lossDb; // level lost through the filter
        float tolerance;
    };
    for (const Case& c : {Case{2000.0f, 0.0f, 0.1f}, Case{300.0f, 3.0f, 0.3f}, Case{150.0f, 24.1f, 1.0f}, Case{75.0f, 48.2f, 2.0f}}) {
        const Samples dry = SineAt(c.hz, 0.5f, 1.0f);
        Samples wet = dry;
        HighPass4(wet, 300.0f);
        const int settled = SampleCount(0.5f);
        EXPECT_NEAR(GainToDb(Rms(dry, settled)) - GainToDb(Rms(wet, settled)), c.lossDb, c.tolerance) << c.hz << " Hz";
    }
}

// Mastering by loudness lands on the level asked for, and a peak that would pass the ceiling is
// bent under it.
TEST(SynthMixTest, MasterLoudnessHitsTheLevelUnderTheCeiling) {
    Samples tone = SineAt(600.0f, 0.3f, 0.5f);
    MasterLoudness(tone, -16.0f, -3.0f);
    EXPECT_NEAR(Loudness(tone), -16.0f, 0.1f);
    EXPECT_LE(Peak(tone), DbToGain(-3.0f) * 1.0001f);
    EXPECT_EQ(tone.front(), 0.0f);

    // A click: a very high peak for its loudness, so the ceiling decides.
    Samples click(static_cast<size_t>(SampleCount(0.3f)), 0.0f);
    for (int i = 100; i < 140; ++i) click[static_cast<size_t>(i)] = (i % 2 == 0) ? 0.9f : -0.9f;
    MasterLoudness(click, -6.0f, -3.0f);
    EXPECT_LE(Peak(click), DbToGain(-3.0f) * 1.0001f);
    EXPECT_LT(Loudness(click), -6.0f);
}

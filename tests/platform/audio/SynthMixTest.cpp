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

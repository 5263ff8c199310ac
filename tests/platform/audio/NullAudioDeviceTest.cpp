/*
 * Tests the silent audio device, whose clock advances by the seconds passed to Update, so
 * positions and clip ends can be checked without waiting. Sources come from the device and play
 * either one music clip or overlapping one-shots. The last two tests cover the clips themselves:
 * synthesised ones, and deferred ones whose samples are made on demand.
 */
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Pellix::Engine;

namespace {
// The low rate of 1000 samples a second keeps the clips small.
std::shared_ptr<const AudioClip> Clip(float seconds) {
    return SynthClip::Build("tone", {SynthNote{.seconds = seconds}}, 1000);
}
} // namespace

TEST(NullAudioDeviceTest, MusicSourcePlaysPausesLoopsAndStops) {
    NullAudioDevice device;
    auto music = device.CreateSource();
    music->SetClip(Clip(2.0f));
    // Above full volume, so it is clamped to 1.
    music->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    music->Play();
    device.Update(0.5f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->Time(), 0.5f, 1e-4);
    music->Pause();
    device.Update(1.0f);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_NEAR(music->Time(), 0.5f, 1e-4); // paused time does not run
    music->Resume();
    // 0.5 s already played plus 1.6 s passes the clip's 2 s.
    device.Update(1.6f);
    EXPECT_FALSE(music->IsPlaying()); // a clip without loop ends
    music->SetLoop(true);
    music->Play();
    // Play starts again from zero, so 2.5 s in a 2 s loop wraps to 0.5 s.
    device.Update(2.5f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->Time(), 0.5f, 1e-3);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Time(), 0.0f);
}

TEST(NullAudioDeviceTest, OneShotsOverlapUntilTheirClipsEnd) {
    NullAudioDevice device;
    auto sfx = device.CreateSource();
    sfx->PlayOneShot(Clip(1.0f), 0.5f);
    device.Update(0.5f);
    sfx->PlayOneShot(Clip(1.0f), 1.0f);
    sfx->PlayOneShot(Clip(1.0f), 0.0f); // silent: not played
    EXPECT_EQ(sfx->ActiveOneShots(), 2);
    // The first shot has now run 1.1 s and is over; the second, started half a second later, is at
    // 0.6 s.
    device.Update(0.6f);
    EXPECT_EQ(sfx->ActiveOneShots(), 1);
    sfx.reset();
    device.Update(1.0f); // a source its owner dropped is forgotten safely
}

TEST(NullAudioDeviceTest, SynthClipHasTheLengthAndRangeAsked) {
    const auto clip = SynthClip::Build("jingle",
                                       {SynthNote{.wave = Waveform::Square, .seconds = 0.25f, .volume = 0.5f, .restAfter = 0.25f},
                                        SynthNote{.wave = Waveform::Noise, .seconds = 0.5f}},
                                       8000, 7);
    // 0.25 s of square wave, 0.25 s of rest and 0.5 s of noise make one second at 8000 samples a
    // second.
    EXPECT_EQ(clip->samples.size(), 8000u);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    const auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
    EXPECT_GE(*lo, -1.0f);
    EXPECT_LE(*hi, 1.0f);
    // The square note covers samples 0 to 1999 and its rest 2000 to 3999, so index 1000 falls in
    // the note and 3000 in the rest.
    EXPECT_LE(std::fabs(clip->samples[1000]), 0.5f); // the square note's volume
    EXPECT_FLOAT_EQ(clip->samples[3000], 0.0f);       // the rest
    // Equal seeds must give equal noise, sample for sample.
    EXPECT_EQ(SynthClip::Build("n", {SynthNote{.wave = Waveform::Noise}}, 8000, 7)->samples,
              SynthClip::Build("n", {SynthNote{.wave = Waveform::Noise}}, 8000, 7)->samples);
}

// A deferred clip keeps the length it declared whatever its maker answers: the silent device has
// already timed plays by it. A maker that answers too few or too many samples is padded or cut.
TEST(NullAudioDeviceTest, DeferredClipsKeepTheirDeclaredLength) {
    // Nothing, too few, exactly enough and too many samples.
    for (size_t answered : {size_t{0}, size_t{500}, size_t{1000}, size_t{4000}}) {
        SCOPED_TRACE(answered);
        const auto clip = AudioClip::Deferred("odd", 1000, 1000, [answered] { return std::vector<float>(answered, 0.5f); });
        EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
        NullAudioDevice device;
        const auto source = device.CreateSource();
        source->PlayOneShot(clip);
        device.Update(0.9f);
        EXPECT_EQ(source->ActiveOneShots(), 1) << "timed by the declared second, not made";
        // Playing and timing the clip must not run its maker; the Samples call below does.
        EXPECT_FALSE(clip->Ready());
        const std::vector<float>& samples = clip->Samples();
        ASSERT_EQ(samples.size(), 1000u);
        // With 500 samples answered the rest is zero padding, so the last one is 0; with 4000 the
        // cut leaves 0.5 at the end.
        EXPECT_FLOAT_EQ(samples.back(), answered >= 1000 ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    }
}


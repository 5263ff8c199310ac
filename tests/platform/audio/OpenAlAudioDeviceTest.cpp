// The OpenAL device on OpenAL Soft's null output (ALSOFT_DRIVERS=null): real sources and
// buffers, no sound card needed.
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Pellix::Engine;

namespace {

std::shared_ptr<const AudioClip> Tone(float seconds) {
    return SynthClip::Build("tone", {SynthNote{Waveform::Sine, 440, 440, seconds}});
}

class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = OpenAlAudioDevice::Open();
        if (!device) GTEST_SKIP() << "OpenAL Soft has no null output here";
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Updates the device until `done` holds (playback runs on OpenAL's mixer clock).
    template <typename F>
    bool Eventually(F done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            device->Update(0.01f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<OpenAlAudioDevice> device;
};

} // namespace

TEST_F(OpenAlAudioDeviceTest, MusicPlaysPausesResumesLoopsAndStops) {
    auto music = device->CreateSource();
    EXPECT_TRUE(device->IsAudible());
    music->SetClip(Tone(0.3f));
    music->SetLoop(true);
    music->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f) << "volume is clamped";
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    music->Pause();
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(music->IsPlaying());
    music->Resume();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Eventually([&] { return music->Time() > 0.0f; }));
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
    EXPECT_FLOAT_EQ(music->Time(), 0.0f);

    music->SetLoop(false);
    music->SetClip(Tone(0.05f));
    music->Play();
    EXPECT_TRUE(Eventually([&] { return !music->IsPlaying(); })) << "a clip without loop ends by itself";
}

TEST_F(OpenAlAudioDeviceTest, OneShotsOverlapEndAndShareALimitedPool) {
    auto a = device->CreateSource();
    auto b = device->CreateSource();
    const auto shortClip = Tone(0.05f);
    const auto longClip = Tone(3.0f);
    a->PlayOneShot(longClip, 0.5f);
    a->PlayOneShot(longClip, 0.5f);
    b->PlayOneShot(shortClip);
    EXPECT_EQ(a->ActiveOneShots(), 2);
    EXPECT_EQ(b->ActiveOneShots(), 1);
    EXPECT_TRUE(Eventually([&] { return b->ActiveOneShots() == 0; })) << "a one-shot ends with its clip";
    EXPECT_EQ(a->ActiveOneShots(), 2);
    a->Stop();
    EXPECT_EQ(a->ActiveOneShots(), 0) << "Stop ends one-shots too";

    // More one-shots than voices: the oldest are cut, the newest always sound.
    for (int i = 0; i < OpenAlAudioDevice::kVoices + 6; ++i) a->PlayOneShot(longClip);
    EXPECT_EQ(a->ActiveOneShots(), OpenAlAudioDevice::kVoices);
    b->PlayOneShot(longClip);
    EXPECT_EQ(b->ActiveOneShots(), 1);
    EXPECT_EQ(a->ActiveOneShots(), OpenAlAudioDevice::kVoices - 1);
}

TEST_F(OpenAlAudioDeviceTest, ClipsAndSourcesMayOutliveTheirHolders) {
    auto source = device->CreateSource();
    {
        auto clip = Tone(0.2f);
        source->PlayOneShot(clip); // the caller drops the clip while it still sounds
    }
    device->Update(0.0f);
    EXPECT_EQ(source->ActiveOneShots(), 1);
    device.reset(); // the owner keeps its source after the device is gone
    source->SetVolume(0.3f);
    source->PlayOneShot(Tone(0.1f));
    source->Stop();
    EXPECT_EQ(source->ActiveOneShots(), 0);
}

TEST(OpenAlAudioDeviceFactoryTest, HeadlessRunsKeepTheSilentDevice) {
    // (OpenAL Soft reads its backend list once per process, so the no-sound-card fallback is
    // checked by running the game on a machine without one, not here.)
    Log::SetQuiet(true);
    auto device = CreateAudioDevice(true);
    EXPECT_FALSE(device->IsAudible());
    EXPECT_NE(device->CreateSource(), nullptr);
    Log::SetQuiet(false);
}

// A clip the warm-up has not reached is made by its first play, once, and then sounds.
TEST_F(OpenAlAudioDeviceTest, ADeferredClipIsMadeByItsFirstPlayOnly) {
    int made = 0;
    const auto clip = AudioClip::Deferred("later", 44100, 4410, [&made] {
        ++made;
        return std::vector<float>(4410, 0.25f);
    });
    auto source = device->CreateSource();
    EXPECT_FALSE(clip->Ready());
    source->PlayOneShot(clip);
    EXPECT_TRUE(clip->Ready());
    EXPECT_EQ(source->ActiveOneShots(), 1);
    source->PlayOneShot(clip);
    auto music = device->CreateSource();
    music->SetClip(clip);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(made, 1);
}


// A tune still being made when it is asked to play does not hold the frame up: the source waits,
// counts as playing, and starts once the clip is made (here made by the test, as the warm-up
// worker would).
TEST_F(OpenAlAudioDeviceTest, MusicWhoseClipIsNotMadeYetStartsOnceItIs) {
    std::atomic<bool> release{false};
    auto clip = AudioClip::Deferred("slow tune", 44100, 4410, [&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<float>(4410, 0.25f);
    });
    auto music = device->CreateSource();
    music->SetClip(clip);
    music->SetLoop(true);
    const auto before = std::chrono::steady_clock::now();
    music->Play();
    device->Update(0.016f);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500)) << "nothing waited for the clip";
    EXPECT_TRUE(music->IsPlaying());
    music->Pause();
    EXPECT_TRUE(music->IsPaused());
    music->Resume();
    std::thread maker([&] { clip->Samples(); });
    release = true;
    maker.join();
    ASSERT_TRUE(clip->Ready());
    ASSERT_NE(clip->MadePcm16(), nullptr);
    EXPECT_EQ(clip->MadePcm16()->size(), 4410u);
    EXPECT_EQ((*clip->MadePcm16())[0], AudioClip::ToPcm16(0.25f));
    EXPECT_TRUE(Eventually([&] { return music->IsPlaying() && music->Time() > 0; })) << "bound and started";
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

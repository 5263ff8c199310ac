#include "EngineFixture.h"
#include "app/AudioManager.h"
#include "app/SoundBank.h"
#include "platform/assets/Config.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/GameStore.h"

#include <algorithm>
#include <chrono>
#include <thread>

using Pellix::Global::AudioManager;

class AudioManagerTest : public EngineTest {
protected:
    AudioManagerTest() {
        store = std::make_unique<Pellix::Global::GameStore>(prefs, 0);
        audio = Make("Main")->AddComponent<AudioManager>(std::make_shared<Pellix::Engine::NullAudioDevice>(),
                                                           Pellix::Global::SoundLibrary::Load());
        audio->SetUp(*store);
    }
    const Pellix::Engine::AudioClip* Music(bool game) const {
        const auto& library = audio->Library();
        return library.Clip(game ? library.GameMusic() : library.MenuMusic()).get();
    }
    const Pellix::Engine::AudioClip* OnSource() const { return audio->MusicSource().Clip().get(); }
    // Steps until the fade ends; returns the lowest volume seen (at most 10 s of frames).
    float RunFade() {
        float lowest = audio->MusicSource().Volume();
        for (int i = 0; i < 600 && audio->Fading(); ++i) {
            Step();
            lowest = std::min(lowest, audio->MusicSource().Volume());
        }
        return lowest;
    }

    Pellix::Engine::MemoryPrefStore prefs;
    std::unique_ptr<Pellix::Global::GameStore> store;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, FirstTuneStartsAtFullVolumeWithoutAFade) {
    audio->PlayMusic(false);
    EXPECT_EQ(OnSource(), Music(false));
    EXPECT_TRUE(audio->MusicSource().IsPlaying());
    EXPECT_TRUE(audio->MusicSource().Loop());
    EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);
    EXPECT_FALSE(audio->Fading());
}

TEST_F(AudioManagerTest, SwitchingTunesFadesOutThenInOverAboutTwoSeconds) {
    audio->PlayMusic(false);
    Step();
    audio->PlayMusic(true);
    ASSERT_TRUE(audio->Fading());
    EXPECT_EQ(OnSource(), Music(false)) << "the old tune fades out first";
    int frames = 0;
    while (audio->Fading() && OnSource() == Music(false) && frames < 600) {
        Step();
        ++frames;
    }
    // fadeScale 1 at 60 frames a second: about one second down.
    EXPECT_NEAR(frames, 60, 3);
    EXPECT_EQ(OnSource(), Music(true));
    EXPECT_TRUE(audio->MusicSource().IsPlaying());
    EXPECT_LE(audio->MusicSource().Volume(), 0.05f);
    RunFade();
    EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);

    // The same tune again changes nothing.
    audio->PlayMusic(true);
    EXPECT_FALSE(audio->Fading());
}

TEST_F(AudioManagerTest, ASecondSwitchDuringAFadeEndsOnTheLastTuneAskedFor) {
    audio->PlayMusic(false);
    audio->PlayMusic(true);
    Step(20);
    audio->PlayMusic(false); // back before the swap: the running fade takes the new target
    RunFade();
    EXPECT_EQ(OnSource(), Music(false));
    EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);
    EXPECT_FALSE(audio->Fading());
}

TEST_F(AudioManagerTest, MusicOffOnlyPutsTheTuneOnAndSwitchingOnStartsIt) {
    audio->PlayMusic(false);
    const int commits = prefs.CommitCount();
    EXPECT_FALSE(audio->MuteUnmuteMusic());
    EXPECT_TRUE(audio->MusicSource().IsPaused());
    EXPECT_FALSE(store->Music().Value());
    EXPECT_EQ(prefs.CommitCount(), commits + 1);

    audio->PlayMusic(true);
    EXPECT_EQ(OnSource(), Music(true));
    EXPECT_FALSE(audio->MusicSource().IsPlaying());
    EXPECT_FALSE(audio->Fading());

    EXPECT_TRUE(audio->MuteUnmuteMusic());
    EXPECT_TRUE(audio->MusicSource().IsPlaying());
    EXPECT_EQ(OnSource(), Music(true));
    EXPECT_TRUE(store->Music().Value());
}

TEST_F(AudioManagerTest, SoundsOffCutsThePlayingEffectAndIsSaved) {
    auto click = audio->Library().Clip("ui_click");
    auto longClip = audio->Library().Clip("level_win");
    audio->PlaySound(longClip, 1.0f);
    audio->PlaySound(click, 0.5f);
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 2);
    Step(12); // the 0.08 s click has ended, the long one still sounds
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 1);

    EXPECT_FALSE(audio->MuteUnmuteSounds());
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 0);
    EXPECT_FALSE(store->Sound().Value());
    audio->PlaySound(click, 1.0f);
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 0);

    // What was saved is what a fresh store reads.
    Pellix::Global::GameStore reloaded(prefs, 0);
    EXPECT_FALSE(reloaded.Sound().Value());
    EXPECT_TRUE(audio->MuteUnmuteSounds());
    audio->PlaySound(click, 1.0f);
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 1);
    audio->PlaySound(nullptr, 1.0f); // an absent clip is ignored
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 1);
}

TEST_F(AudioManagerTest, SetUpCopiesTheStoredSwitches) {
    store->Sound().SetValue(false);
    store->Music().SetValue(false);
    audio->SetUp(*store);
    EXPECT_FALSE(audio->PlaySoundOn());
    EXPECT_FALSE(audio->PlayMusicOn());
    audio->PlayMusic(false);
    EXPECT_FALSE(audio->MusicSource().IsPlaying());
}

namespace {

// A device that is heard (its sources are the null device's): what a sound card gives.
class HeardDevice final : public Pellix::Engine::IAudioDevice {
public:
    bool IsAudible() const override { return true; }
    std::shared_ptr<Pellix::Engine::IAudioSource> CreateSource() override { return null.CreateSource(); }
    void Update(float dt) override { null.Update(dt); }

private:
    Pellix::Engine::NullAudioDevice null;
};

// Lengths no other library of the process uses, so that these clips are made here or nowhere.
Pellix::Global::SoundLibrary OddLengthLibrary(float scale) {
    const nlohmann::json json = {{"menuMusic", "music_menu"},
                                 {"gameMusic", "music_game"},
                                 {"clips", {{"music_menu", 1.013 * scale}, {"music_game", 1.017 * scale}, {"ui_click", 0.0713 * scale}}},
                                 {"sets", nlohmann::json::object()}};
    auto library = Pellix::Global::SoundLibrary::FromConfig(Pellix::Engine::ConfigNode(json, "Sounds.json", "$"));
    Pellix::Global::PrepareSounds(library);
    return library;
}

} // namespace

// Sounds are made in the background only where someone hears them; a silent run plays the same
// clips (by name and length) without a sample ever being made.
TEST_F(AudioManagerTest, OnlyAHeardDeviceWarmsTheSoundsUp) {
    auto* silent = Make("Silent")->AddComponent<AudioManager>(std::make_shared<Pellix::Engine::NullAudioDevice>(), OddLengthLibrary(1.0f));
    silent->SetUp(*store);
    silent->PlaySound(silent->Library().Clip("ui_click"));
    EXPECT_EQ(silent->SoundSource().ActiveOneShots(), 1);
    Step(30);
    for (const auto& [name, clip] : silent->Library().Clips()) EXPECT_FALSE(clip->Ready()) << name;

    auto* heard = Make("Heard")->AddComponent<AudioManager>(std::make_shared<HeardDevice>(), OddLengthLibrary(1.1f));
    const auto& clips = heard->Library().Clips();
    auto allReady = [&] { return std::all_of(clips.begin(), clips.end(), [](const auto& c) { return c.second->Ready(); }); };
    // The worker needs no frames, only time (bounded: a sanitizer build synthesises slowly).
    for (int i = 0; i < 6000 && !allReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(allReady());
    EXPECT_GT(heard->Library().Clip("music_menu")->Samples().size(), 40000u);
}

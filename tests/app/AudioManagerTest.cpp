#include "EngineFixture.h"
#include "app/AudioManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/GameStore.h"

#include <algorithm>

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

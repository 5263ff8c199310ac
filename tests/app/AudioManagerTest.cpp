#include "EngineFixture.h"
#include "RecordingAudioDevice.h"
#include "app/AudioManager.h"
#include "app/SoundBank.h"
#include "platform/assets/Config.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Random.h"
#include "platform/host/AppEvents.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/GameStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The music yields to the moments that matter: it ducks for as long as a result or reward sound
// plays and comes back after; other sounds leave it alone.
TEST_F(AudioManagerTest, MusicDucksUnderResultAndRewardSoundsAndComesBack) {
    audio->PlayMusic(true);
    Step();
    struct Case {
        const char* clip;
        bool ducks;
    };
    const Case cases[] = {{"level_win", true},     {"level_defeat", true}, {"run_lost", true},  {"new_highscore", true},
                          {"result_star_2", true}, {"finish_yahoo", true}, {"gem_collect", true}, {"stack_1", false},
                          {"footstep_1", false},   {"ui_click", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const auto clip = audio->Library().Clip(c.clip);
        ASSERT_NE(clip, nullptr);
        audio->PlaySound(clip, 1.0f);
        Step(12); // 0.2 s: the duck is down
        if (c.ducks) {
            EXPECT_NEAR(audio->MusicSource().Volume(), AudioManager::DUCK_GAIN, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);
        }
        Step(static_cast<int>(clip->Length() * 60.0f) + 40); // the clip is over and the music back up
        EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);
    }
    // With sound effects off nothing plays, so nothing ducks.
    audio->MuteUnmuteSounds();
    audio->PlaySound(audio->Library().Clip("level_win"), 1.0f);
    Step(12);
    EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);
    audio->MuteUnmuteSounds();
}

// The app leaving pauses the music where it is, coming back resumes it; a run's pause menu
// lowers it while it is up.
TEST_F(AudioManagerTest, MusicPausesInTheBackgroundAndStepsBackInARunPause) {
    audio->PlayMusic(true);
    Step(30);
    Pellix::Engine::AppEvents::OnSuspend.Invoke();
    Step();
    EXPECT_TRUE(audio->MusicSource().IsPaused());
    EXPECT_TRUE(audio->MusicHeld());
    const float at = audio->MusicSource().Time();
    Step(60);
    EXPECT_FLOAT_EQ(audio->MusicSource().Time(), at) << "paused, not running on silently";
    Pellix::Engine::AppEvents::OnResume.Invoke();
    Step(2);
    EXPECT_TRUE(audio->MusicSource().IsPlaying());
    EXPECT_GT(audio->MusicSource().Time(), at);

    // Music switched off while away stays off on return; switched on again it plays.
    Pellix::Engine::AppEvents::OnSuspend.Invoke();
    Step();
    EXPECT_FALSE(audio->MuteUnmuteMusic());
    Pellix::Engine::AppEvents::OnResume.Invoke();
    Step();
    EXPECT_FALSE(audio->MusicSource().IsPlaying());
    EXPECT_TRUE(audio->MuteUnmuteMusic());
    EXPECT_TRUE(audio->MusicSource().IsPlaying());

    audio->SetRunPaused(true);
    Step(30);
    EXPECT_NEAR(audio->MusicSource().Volume(), AudioManager::PAUSE_GAIN, 0.01f);
    EXPECT_TRUE(audio->MusicSource().IsPlaying()) << "lowered, still playing";
    audio->SetRunPaused(false);
    Step(30);
    EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 1.0f);
}

// Repeated sounds vary a little on every play, from the audio's own random series: the game's
// random source is not touched (a replay stays the same), and two runs vary alike.
TEST_F(AudioManagerTest, VariedClipsChangePitchAndLevelFromTheirOwnRandomSeries) {
    // Puts the game's random source back as this test found it, whichever way the test ends.
    struct RandomGuard {
        Pellix::Engine::Random::Snapshot found = Pellix::Engine::Random::Save();
        ~RandomGuard() { Pellix::Engine::Random::Restore(found); }
    } guard;
    auto play = [this](std::uint64_t seed) {
        auto device = std::make_shared<TestSupport::RecordingAudioDevice>();
        auto* manager = Make("Varied")->AddComponent<AudioManager>(device, Pellix::Global::SoundLibrary::Load());
        manager->SetUp(*store);
        Pellix::Engine::Random::Seed(seed);
        for (int i = 0; i < 100; ++i) {
            manager->PlaySound(manager->Library().Clip("footstep_2"), 0.4f);
            manager->PlaySound(manager->Library().Clip("stack_ideal_1"), 0.8f, 1.5f);
        }
        const float next = Pellix::Engine::Random::Value();
        return std::make_pair(device->Plays(), next);
    };
    const auto again = play(99); // another seed of the game's source: the same variation
    Pellix::Engine::Random::Seed(5);
    const float untouched = Pellix::Engine::Random::Value();
    const auto [plays, next] = play(5);
    ASSERT_EQ(again.first.size(), plays.size());
    for (size_t i = 0; i < plays.size(); ++i) EXPECT_FLOAT_EQ(again.first[i].pitch, plays[i].pitch) << i;
    EXPECT_EQ(next, untouched) << "the game's random series went on as if nothing had played";
    float lowPitch = 2, highPitch = 0, lowVolume = 1, highVolume = 0;
    for (const auto& p : plays) {
        if (p.clip == "stack_ideal_1") {
            EXPECT_FLOAT_EQ(p.pitch, 1.5f) << "the combo chime plays at the pitch asked for";
            EXPECT_FLOAT_EQ(p.volume, 0.8f);
            continue;
        }
        lowPitch = std::min(lowPitch, p.pitch);
        highPitch = std::max(highPitch, p.pitch);
        lowVolume = std::min(lowVolume, p.volume);
        highVolume = std::max(highVolume, p.volume);
    }
    EXPECT_GE(lowPitch, 1.0f - AudioManager::VARY_PITCH);
    EXPECT_LE(highPitch, 1.0f + AudioManager::VARY_PITCH);
    EXPECT_GT(highPitch - lowPitch, AudioManager::VARY_PITCH) << "the steps really vary";
    EXPECT_GE(lowVolume, 0.4f * std::pow(10.0f, -AudioManager::VARY_DB / 20.0f) - 1e-6f);
    EXPECT_LE(highVolume, 0.4f * std::pow(10.0f, AudioManager::VARY_DB / 20.0f) + 1e-6f);
    EXPECT_GT(highVolume - lowVolume, 0.02f);

}

// Effects that play together share the room the tune leaves under the mix's ceiling, as a mono
// speaker sums them: at every frame, the loudest sample each one-shot plays over that frame at
// its volume, pitch and bus gain, plus the tune's peak, stays under MIX_CEILING. A newcomer's
// frame counts the voices already sounding at the higher of the old and new bus gain (the mixer
// lowers them over one of its updates) and the newcomer at its entry. Long clips that hold their
// level (a golem's fall, a jumper's end) are the cases a peak that merely decays got wrong.
TEST_F(AudioManagerTest, EffectsPlayingTogetherStayUnderTheMixCeiling) {
    struct Cue {
        const char* clip;
        int frame;
        float volume;
    };
    struct Case {
        const char* name;
        std::vector<Cue> cues;
    };
    const std::vector<Case> cases = {
        {"a chime under a golem's long fall", {{"golem_dead", 0, 1.0f}, {"footstep_1", 10, 0.4f}, {"stack_ideal_1", 18, 0.8f}}},
        {"a failed stack over a dying jumper, then the sting",
         {{"jumper_dead", 0, 1.0f}, {"stack_none_1", 5, 0.9f}, {"run_lost", 27, 1.0f}}},
        {"four chimes in one frame", {{"stack_ideal_1", 0, 1.0f}, {"stack_ideal_2", 0, 1.0f}, {"stack_ideal_3", 0, 1.0f}, {"stack_ideal_1", 0, 1.0f}}},
        {"a rattle, a kick, a chime and a step",
         {{"skeleton_dead", 0, 1.0f}, {"kick_1", 1, 0.9f}, {"stack_ideal_2", 6, 0.8f}, {"footstep_2", 6, 0.4f}, {"coin_collect", 7, 1.0f}}},
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = std::make_shared<TestSupport::RecordingAudioDevice>();
        auto library = Pellix::Global::SoundLibrary::Load();
        Pellix::Global::PrepareSounds(library); // the game's own clips
        auto* manager = Make("Bus")->AddComponent<AudioManager>(device, std::move(library));
        manager->SetUp(*store);
        manager->PlayMusic(true);
        Step();
        struct Voice {
            const Pellix::Engine::AudioClip* clip;
            float volume, pitch, entry;
            int frame;
        };
        std::vector<Voice> voices;
        bool loweredANewcomer = false, heldDown = false;
        for (int frame = 0; frame < 90; ++frame) {
            const float before = manager->SoundSource().Volume();
            for (const Cue& cue : c.cues) {
                if (cue.frame != frame) continue;
                auto clip = manager->Library().Clip(cue.clip);
                ASSERT_TRUE(clip);
                clip->Samples(); // made, as a heard device makes them: the bus reads their peaks
                manager->PlaySound(clip, cue.volume);
                const TestSupport::OneShot& asked = device->Plays().back();
                voices.push_back({clip.get(), asked.volume, asked.pitch, asked.entry, frame});
                loweredANewcomer = loweredANewcomer || asked.entry < 1.0f;
            }
            const float bus = manager->SoundSource().Volume();
            heldDown = heldDown || bus < 1.0f;
            float sum = AudioManager::MUSIC_PEAK * manager->MusicSource().Volume();
            for (const Voice& v : voices) {
                const auto& samples = v.clip->Samples();
                const float age = static_cast<float>(frame - v.frame) * kFrame;
                const size_t from = static_cast<size_t>(age * v.pitch * static_cast<float>(v.clip->sampleRate));
                const size_t to = std::min(samples.size(), from + static_cast<size_t>(kFrame * v.pitch * static_cast<float>(v.clip->sampleRate)) + 1);
                float peak = 0.0f;
                for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
                const float gain = v.frame == frame ? bus * v.entry : std::max(before, bus);
                sum += peak * v.volume * gain;
            }
            EXPECT_LE(sum, AudioManager::MIX_CEILING + 1e-3f) << "frame " << frame;
            Step();
        }
        EXPECT_TRUE(heldDown) << "the case needs the bus";
        EXPECT_GE(manager->SoundSource().Volume(), 0.999f) << "back up once they end";
        if (std::string(c.name).find("jumper") != std::string::npos) {
            EXPECT_TRUE(loweredANewcomer) << "the failed stack enters under the jumper until the bus is down";
        }
        Pellix::Engine::GameObject::Destroy(&manager->GetGameObject());
        Step();
    }
}

// A one-shot whose samples are not made (a silent device) counts at its ceiling for its whole
// length: four at once hold the bus down together, and it comes back up once they end.
TEST_F(AudioManagerTest, UnmadeClipsCountAtTheirCeilingForTheirLength) {
    bool made = false;
    const auto stack = Pellix::Engine::AudioClip::Deferred("unmade", 44100, 44100 / 4, [&made] {
        made = true;
        return std::vector<float>(44100 / 4, 0.0f);
    });
    audio->PlayMusic(true);
    audio->PlaySound(stack, 0.8f);
    EXPECT_FLOAT_EQ(audio->SoundSource().Volume(), 1.0f) << "one effect fits the room";
    Step(60);
    for (int i = 0; i < 4; ++i) audio->PlaySound(stack, 1.0f);
    const float held = std::max(AudioManager::EFFECT_FLOOR, AudioManager::EffectBudget(1.0f) / (4.0f * AudioManager::EFFECT_PEAK));
    EXPECT_NEAR(audio->SoundSource().Volume(), held, 1e-3f);
    EXPECT_EQ(audio->SoundSource().ActiveOneShots(), 4) << "held down, not dropped";
    Step(6);
    EXPECT_NEAR(audio->SoundSource().Volume(), held, 1e-3f) << "still sounding, still held";
    Step(60);
    EXPECT_FLOAT_EQ(audio->SoundSource().Volume(), 1.0f);
    EXPECT_FALSE(made) << "nothing was synthesised for a silent device";
}

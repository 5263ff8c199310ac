#include "EngineFixture.h"
#include "app/SoundBank.h"
#include "app/SoundLibrary.h"
#include "platform/assets/Config.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SynthMix.h"

#include <cmath>
#include <map>
#include <thread>

using namespace Pellix::Engine::Synth;
using Pellix::Global::PrepareSounds;
using Pellix::Global::SoundBank;
using Pellix::Global::SoundLibrary;

namespace {

// The game's library before and after synthesis, made once: synthesis is the slow part.
struct Libraries {
    std::map<std::string, float> declared; // clip name -> length in the asset, seconds
    SoundLibrary prepared;
    nlohmann::json sets;
};

const Libraries& Game() {
    static const Libraries libraries = [] {
        Libraries l;
        const SoundLibrary placeholders = SoundLibrary::Load();
        for (const auto& [name, clip] : placeholders.Clips()) l.declared[name] = clip->Length();
        l.prepared = placeholders;
        PrepareSounds(l.prepared);
        l.sets = Pellix::Engine::Assets::LoadConfig(SoundLibrary::ASSET_NAME).Json().at("sets");
        return l;
    }();
    return libraries;
}

bool IsMusic(const std::string& name) {
    const SoundLibrary& library = Game().prepared;
    return name == library.MenuMusic() || name == library.GameMusic();
}

// Correlation of two clips over their common length: 1 for copies, near 0 for unrelated sounds.
float Similarity(const Samples& a, const Samples& b) {
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 1.0f;
}

} // namespace

class SoundBankTest : public EngineTest {};

TEST_F(SoundBankTest, EveryDeclaredClipGetsARealSoundOfItsLength) {
    ASSERT_FALSE(Game().declared.empty());
    for (const auto& [name, seconds] : Game().declared) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SoundBank::Has(name));
        const auto clip = Game().prepared.Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_NEAR(static_cast<float>(clip->Samples().size()), seconds * 44100.0f, 50.0f); // placeholders round to 1 ms
        EXPECT_GT(GainToDb(Rms(clip->Samples())), -35.0f); // audible, not a silent placeholder
    }
}

TEST_F(SoundBankTest, EffectsStartAndEndSoftlyWithoutClippingOrOffset) {
    for (const auto& [name, clip] : Game().prepared.Clips()) {
        if (IsMusic(name)) continue;
        SCOPED_TRACE(name);
        const Samples& s = clip->Samples();
        const float peak = Peak(s);
        EXPECT_LT(GainToDb(peak), -1.0f);
        EXPECT_GT(GainToDb(peak), -12.0f);
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        const int edge = SampleCount(0.0005f);
        EXPECT_LT(Peak(s, 0, edge), 0.25f * peak); // no click at either end
        EXPECT_LT(Peak(s, static_cast<int>(s.size()) - edge), 0.25f * peak);
        double sum = 0.0;
        for (float v : s) sum += v;
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01 * peak); // no DC offset
        // Most of the energy is below the top octave, so nothing hisses or buzzes.
        EXPECT_LT(ZeroCrossingRate(s), 8000.0f);
    }
}

TEST_F(SoundBankTest, VariantsOfEverySetSoundDifferent) {
    ASSERT_FALSE(Game().sets.empty());
    for (const auto& [set, data] : Game().sets.items()) {
        SCOPED_TRACE(set);
        const auto clips = Game().prepared.Set(set).Clips();
        ASSERT_GE(clips.size(), 2u);
        for (size_t i = 0; i < clips.size(); ++i) {
            for (size_t j = i + 1; j < clips.size(); ++j) {
                EXPECT_LT(Similarity(clips[i]->Samples(), clips[j]->Samples()), 0.9f) << clips[i]->name << " vs " << clips[j]->name;
            }
        }
    }
}

// The combo raises the chime on play, so its variants must not carry a pitch of their own.
TEST_F(SoundBankTest, IdealStackChimesShareOnePitch) {
    const auto set = Game().prepared.Set("stack_ideal");
    ASSERT_EQ(set.Clips().size(), 3u);
    for (const auto& clip : set.Clips()) {
        const float hz = EstimatePitch(clip->Samples(), SampleCount(0.08f), 2048, 500.0f, 2500.0f);
        EXPECT_NEAR(hz, SoundBank::IDEAL_STACK_HZ, SoundBank::IDEAL_STACK_HZ * 0.02f) << clip->name;
    }
}

// Levels are set by loudness: every clip within 2 LU of its role's level, and a role's level is
// what its clips share (the interface is not 16 LU apart any more).
TEST_F(SoundBankTest, EveryClipSitsAtItsRolesLoudness) {
    std::map<std::string, std::pair<float, float>> spread; // role -> quietest, loudest
    for (const auto& [name, clip] : Game().prepared.Clips()) {
        SCOPED_TRACE(name);
        const auto role = SoundBank::RoleOf(name);
        ASSERT_TRUE(role.has_value());
        const SoundBank::Level level = SoundBank::LevelOf(*role);
        const float lufs = Loudness(clip->Samples());
        EXPECT_NEAR(lufs, level.lufs, 2.0f);
        EXPECT_LE(IsMusic(name) ? Peak(clip->Samples()) : TruePeak(clip->Samples()), DbToGain(level.ceilingDb) * 1.001f);
        auto [it, fresh] = spread.emplace(level.name, std::make_pair(lufs, lufs));
        it->second = {std::min(it->second.first, lufs), std::max(it->second.second, lufs)};
    }
    EXPECT_EQ(spread.size(), 6u);
    for (const auto& [role, range] : spread) EXPECT_LE(range.second - range.first, 4.0f) << role;
    // The tunes are never louder than an effect role, and well under the stacks and the results.
    const float music = SoundBank::LevelOf(SoundBank::Role::Music).lufs;
    for (SoundBank::Role r : {SoundBank::Role::Interface, SoundBank::Role::Stack, SoundBank::Role::Obstacles, SoundBank::Role::Rewards,
                              SoundBank::Role::Results}) {
        EXPECT_LE(music, SoundBank::LevelOf(r).lufs) << SoundBank::LevelOf(r).name;
    }
    EXPECT_LE(music, SoundBank::LevelOf(SoundBank::Role::Stack).lufs - 2.0f);
    EXPECT_LE(music, SoundBank::LevelOf(SoundBank::Role::Results).lufs - 2.0f);
}

// A phone's speaker plays next to nothing below 300 Hz: the taps, the kicks, the landing and the
// golem keep most of their loudness through a 4th-order high-pass there.
TEST_F(SoundBankTest, TheTapsKeepTheirLoudnessThroughAPhoneSpeaker) {
    int checked = 0;
    for (const auto& [name, clip] : Game().prepared.Clips()) {
        const bool tap = name.rfind("stack_", 0) == 0 || name.rfind("kick_", 0) == 0 || name == "jump_grounded" || name == "golem_dead";
        if (!tap) continue;
        ++checked;
        Samples phone = clip->Samples();
        HighPass4(phone, 300.0f);
        EXPECT_LE(Loudness(clip->Samples()) - Loudness(phone), 3.0f) << name;
    }
    EXPECT_EQ(checked, 13); // stack_1..3, stack_ideal_1..3, stack_none_1..2, kick_1..3, the landing, the golem
}

TEST_F(SoundBankTest, TunesLoopSeamlesslyAndSitUnderTheEffects) {
    const SoundLibrary& library = Game().prepared;
    for (const std::string& name : {library.MenuMusic(), library.GameMusic()}) {
        SCOPED_TRACE(name);
        const Samples& s = library.Clip(name)->Samples();
        const float peak = Peak(s);
        // Peaks well under the effects' ceiling, so that a tune and an effect together stay clear
        // of full scale (the mix itself is measured through the device, see the README).
        EXPECT_LE(GainToDb(peak), SoundBank::LevelOf(SoundBank::Role::Music).ceilingDb + 0.01f);
        EXPECT_LT(Rms(s), 0.65f * peak); // its peaks are bent for loudness, yet it is no flat wall
        // The step from the last sample to the first is no bigger than an ordinary step inside.
        double steps = 0.0;
        for (size_t i = 1; i < s.size(); ++i) steps += std::fabs(s[i] - s[i - 1]);
        const double meanStep = steps / static_cast<double>(s.size() - 1);
        EXPECT_LT(std::fabs(s.front() - s.back()), 3.0 * meanStep);
        EXPECT_LT(std::fabs(s.front()), 0.02f * peak); // the first play starts quietly
        // Sound all the way round: no bar falls silent.
        const int bar = static_cast<int>(s.size()) / 16;
        for (int b = 0; b < 16; ++b) EXPECT_GT(Rms(s, b * bar, (b + 1) * bar), 0.05f * peak) << "bar " << b + 1;
    }
}

TEST_F(SoundBankTest, SynthesisIsDeterministicAndFollowsTheLength) {
    const auto a = SoundBank::Build("kick_2", 0.25f);
    const auto b = SoundBank::Build("kick_2", 0.25f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_EQ(SoundBank::Build("kick_2", 0.5f)->samples.size(), 22050u);
    EXPECT_EQ(SoundBank::Build("no_such_sound", 0.2f), nullptr);
}

TEST_F(SoundBankTest, ClipsWithoutARecipeKeepTheirPlaceholderWithAWarning) {
    const nlohmann::json json = nlohmann::json::parse(R"({
        "menuMusic": "mystery_tune", "gameMusic": "ui_click",
        "clips": {"mystery_tune": 2.0, "ui_click": 0.08},
        "sets": {}})");
    SoundLibrary library = SoundLibrary::FromConfig(Pellix::Engine::ConfigNode(json, "Sounds.json", "$"));
    Pellix::Engine::Log::SetCapture(true);
    Pellix::Engine::Log::ClearCaptured();
    PrepareSounds(library);
    const std::string log = Pellix::Engine::Log::Captured();
    Pellix::Engine::Log::SetCapture(false);
    EXPECT_NE(log.find("mystery_tune"), std::string::npos) << log;
    EXPECT_EQ(log.find("ui_click"), std::string::npos) << log;
    EXPECT_EQ(library.Clip("mystery_tune")->Length(), 2.0f);
    EXPECT_EQ(Peak(library.Clip("mystery_tune")->Samples()), 0.0f);
    EXPECT_EQ(library.Clip("ui_click")->sampleRate, 44100);
    EXPECT_GT(Peak(library.Clip("ui_click")->Samples()), 0.0f);
}

// Start-up and silent runs never synthesise: a prepared clip keeps its length and name for the
// null device, and its samples, made only when asked for, are exactly what Build gives.
TEST_F(SoundBankTest, PreparedClipsAreSynthesisedOnlyWhenPlayedAloud) {
    SoundLibrary library = SoundLibrary::Load();
    PrepareSounds(library);
    const auto click = library.Clip("ui_click");
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(click->IsDeferred());

    Pellix::Engine::NullAudioDevice silent;
    const auto source = silent.CreateSource();
    source->PlayOneShot(click);
    EXPECT_EQ(source->ActiveOneShots(), 1); // heard by nobody, still played for its length
    EXPECT_EQ(click->name, "ui_click");

    for (const char* name : {"ui_click", "kick_2", "stack_ideal_3"}) {
        SCOPED_TRACE(name);
        const float seconds = library.Clip(name)->Length();
        const auto deferred = SoundBank::Defer(name, seconds);
        const auto eager = SoundBank::Build(name, seconds);
        ASSERT_FALSE(deferred->Ready());
        EXPECT_EQ(deferred->Length(), eager->Length());
        EXPECT_EQ(deferred->SampleCount(), eager->samples.size());
        // Two threads asking at once get the one result.
        const std::vector<float>* fromWorker = nullptr;
        std::thread other([&] { fromWorker = &deferred->Samples(); });
        const std::vector<float>& fromHere = deferred->Samples();
        other.join();
        EXPECT_EQ(fromWorker, &fromHere);
        EXPECT_TRUE(deferred->Ready());
        EXPECT_EQ(fromHere, eager->samples);
    }
    EXPECT_EQ(SoundBank::Defer("no_such_sound", 0.2f), nullptr);
}

TEST_F(SoundBankTest, TheWarmerMakesEveryDeferredClipAndCanStopEarly) {
    std::vector<std::shared_ptr<const Pellix::Engine::AudioClip>> clips;
    for (const char* name : {"tick_1", "tick_2", "ui_lock"}) clips.push_back(SoundBank::Defer(name, 0.1f));
    {
        Pellix::Engine::ClipWarmer warmer(clips);
        warmer.Wait();
    }
    for (const auto& clip : clips) EXPECT_TRUE(clip->Ready()) << clip->name;
    // Stopped at once: whatever it had not reached stays unmade, and nothing waits on it.
    std::vector<std::shared_ptr<const Pellix::Engine::AudioClip>> tunes{SoundBank::Defer("music_menu", 8.0f),
                                                                         SoundBank::Defer("music_game", 8.0f)};
    { Pellix::Engine::ClipWarmer stopped(tunes); }
    EXPECT_FALSE(tunes[1]->Ready() && !tunes[0]->Ready()); // in order: never the second before the first
}

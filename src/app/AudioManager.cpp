#include "app/AudioManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/AppEvents.h"
#include "platform/services/AdOverlay.h"
#include "store/GameStore.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Global {

AudioManager::AudioManager(std::shared_ptr<Engine::IAudioDevice> device, SoundLibrary library)
    : device(std::move(device)), library(std::move(library)) {
    soundSource = this->device->CreateSource();
    musicSource = this->device->CreateSource();
    musicSource->SetLoop(true);
    fadeScale = this->library.FadeScale();
    if (this->device->IsAudible()) {
        std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
        for (const std::string& tune : {this->library.MenuMusic(), this->library.GameMusic()}) {
            if (this->library.HasClip(tune)) clips.push_back(this->library.Clips().at(tune));
        }
        for (const auto& [name, clip] : this->library.Clips()) {
            if (clip && clip->IsDeferred() && !clip->Ready()) clips.push_back(clip);
        }
        warmer = std::make_unique<Engine::ClipWarmer>(std::move(clips));
    }
    suspendConnection = Engine::AppEvents::OnSuspend.Subscribe([this] { background = true; });
    resumeConnection = Engine::AppEvents::OnResume.Subscribe([this] { background = false; });
}

AudioManager::~AudioManager() = default;

void AudioManager::SetUp(GameStore& gameStore) {
    store = &gameStore;
    playSound = store->Sound().Value();
    playMusic = store->Music().Value();
}

Utils::RandomSounds& AudioManager::SharedSet(const std::string& name) {
    auto it = sharedSets.find(name);
    if (it == sharedSets.end()) it = sharedSets.emplace(name, library.Set(name)).first;
    return it->second;
}

float AudioManager::VaryUnit() {
    varyState ^= varyState << 13;
    varyState ^= varyState >> 17;
    varyState ^= varyState << 5;
    return static_cast<float>(varyState >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void AudioManager::PlaySound(const std::shared_ptr<const Engine::AudioClip>& sound, float volume, float pitch) {
    if (!sound) return;
    // Drawn whether or not sound is on, so the series does not depend on the switch.
    if (library.Varied(sound->name)) {
        pitch *= 1.0f + VARY_PITCH * VaryUnit();
        volume *= std::pow(10.0f, VARY_DB * VaryUnit() / 20.0f);
    }
    if (!playSound) return;
    const float length = sound->Length() / std::clamp(pitch, 0.5f, 2.0f);
    if (library.Ducks(sound->name)) duckLeft = std::max(duckLeft, length);
    volume = std::clamp(volume, 0.0f, 1.0f);
    float standing = 0.0f, entering = 0.0f;
    for (const RecentPeak& p : recentPeaks) {
        if (p.entry < 1.0f) {
            entering += p.PeakNow() * p.entry;
        } else {
            standing += p.PeakNow();
        }
    }
    // The bus gain takes the newcomer into account before it starts, so its first peak is held.
    recentPeaks.push_back({EnvelopeOf(sound), volume, std::clamp(pitch, 0.5f, 2.0f), 0.0f, length, 1.0f});
    LimitEffects(0.0f);
    // Until the mixer has the voices already sounding down at the new bus gain (within one of its
    // updates) they play as loud as at the last frame: the newcomer enters under what they leave,
    // and comes up to its gain at the next frame.
    const float bus = soundSource->Volume();
    if (bus < settledBus) {
        const float newcomer = recentPeaks.back().PeakNow() * bus;
        const float room = EffectBudget(musicSource->Volume()) - settledBus * standing - bus * entering;
        if (newcomer > room) recentPeaks.back().entry = std::max(0.0f, room) / newcomer;
    }
    soundSource->PlayOneShot(sound, volume, pitch, recentPeaks.back().entry);
}

const std::vector<float>* AudioManager::EnvelopeOf(const std::shared_ptr<const Engine::AudioClip>& clip) {
    // A heard device needs the samples for this play anyway; a silent one never makes them.
    if (!clip->Ready() && !device->IsAudible()) return nullptr;
    auto it = envelopes.find(clip.get());
    if (it == envelopes.end()) {
        const std::vector<float>& samples = clip->Samples();
        const size_t block = std::max<size_t>(1, static_cast<size_t>(std::lround(ENVELOPE_BLOCK * static_cast<float>(clip->sampleRate))));
        std::vector<float> peaks((samples.size() + block - 1) / block, 0.0f);
        for (size_t i = 0; i < samples.size(); ++i) peaks[i / block] = std::max(peaks[i / block], std::fabs(samples[i]));
        it = envelopes.emplace(clip.get(), Envelope{clip, std::move(peaks)}).first;
    }
    return &it->second.peaks;
}

float AudioManager::RecentPeak::PeakNow() const {
    if (!envelope) return volume * EFFECT_PEAK;
    // Looking ahead over the next frames (a late one included) and the mixer's update holds the
    // peak that comes before the gain is set again.
    constexpr size_t kAhead = 5;
    const size_t first = static_cast<size_t>(age * pitch / ENVELOPE_BLOCK);
    float peak = 0.0f;
    for (size_t i = first; i < first + kAhead && i < envelope->size(); ++i) peak = std::max(peak, (*envelope)[i]);
    return volume * peak;
}

void AudioManager::LimitEffects(float dt) {
    float sum = 0.0f;
    for (const RecentPeak& p : recentPeaks) sum += p.PeakNow();
    const float budget = EffectBudget(musicSource->Volume());
    const float room = sum > budget ? std::max(EFFECT_FLOOR, budget / sum) : 1.0f;
    // Down at once, back up over about EFFECT_RELEASE seconds: a clip that pulses (a skeleton's
    // rattle) does not let the bus up between its beats.
    const float gain = std::min(room, soundSource->Volume() + dt / EFFECT_RELEASE);
    if (gain != soundSource->Volume()) soundSource->SetVolume(gain);
}

void AudioManager::SetRunPaused(bool paused) { runPaused = paused; }

void AudioManager::ApplyMusicVolume() { musicSource->SetVolume(fadeVolume * duck * pause); }

void AudioManager::Hold(bool hold) {
    if (hold == held) return;
    held = hold;
    if (hold) {
        resumeAfterHold = musicSource->IsPlaying();
        if (resumeAfterHold) musicSource->Pause();
    } else {
        if (resumeAfterHold && playMusic && musicSource->IsPaused()) musicSource->Resume();
        resumeAfterHold = false;
    }
}

void AudioManager::PlayMusic(bool isGameMusic) {
    // Set before the early returns, so a fade in progress sees the latest choice even when this
    // call starts nothing.
    nextMusicClip = library.Clip(isGameMusic ? library.GameMusic() : library.MenuMusic());
    if (musicSource->Clip() == nextMusicClip) return;
    if (!playMusic) {
        // A fade that is running would put the tune on and start it: let it finish silently.
        if (!fading) musicSource->SetClip(nextMusicClip);
        return;
    }
    if (!musicSource->Clip()) {
        musicSource->SetClip(nextMusicClip);
    } else if (!fading) {
        // A fade already running picks up the new nextMusicClip when it swaps tunes; a second one
        // would fight it over the volume.
        StartRoutine(Fade());
    }
    if (!musicSource->IsPlaying()) musicSource->Play();
}

Engine::Routine AudioManager::Fade() {
    fading = true;
    float v = fadeVolume;
    while (v >= 0.0f) {
        v -= fadeScale * Engine::Time::DeltaTime();
        fadeVolume = std::clamp(v, 0.0f, 1.0f);
        ApplyMusicVolume();
        co_await Engine::NextFrame{};
    }
    musicSource->SetClip(nextMusicClip);
    if (playMusic) {
        musicSource->Play();
        // A tune put on while the music is held waits for the hold to end.
        if (held) {
            musicSource->Pause();
            resumeAfterHold = true;
        }
    }
    while (v <= 1.0f) {
        v += fadeScale * Engine::Time::DeltaTime();
        fadeVolume = std::clamp(v, 0.0f, 1.0f);
        ApplyMusicVolume();
        co_await Engine::NextFrame{};
    }
    fading = false;
}

bool AudioManager::MuteUnmuteSounds() {
    const bool wasOn = playSound;
    playSound = !playSound;
    if (wasOn) {
        soundSource->Stop();
        recentPeaks.clear();
        LimitEffects(1.0f);
        settledBus = soundSource->Volume();
    }
    if (store) {
        store->Sound().SetValue(playSound);
        store->Save();
    }
    return playSound;
}

bool AudioManager::MuteUnmuteMusic() {
    const bool wasOn = playMusic;
    playMusic = !playMusic;
    if (wasOn) {
        musicSource->Pause();
        resumeAfterHold = false;
    } else if (held) {
        resumeAfterHold = musicSource->Clip() != nullptr; // starts when the advert or the background ends
    } else if (musicSource->IsPaused()) {
        musicSource->Resume();
    } else if (musicSource->Clip() && !musicSource->IsPlaying()) {
        musicSource->Play();
    }
    if (store) {
        store->Music().SetValue(playMusic);
        store->Save();
    }
    return playMusic;
}

void AudioManager::OnDisable() {
    if (!fading) return;
    fading = false;
    fadeVolume = 1.0f;
    ApplyMusicVolume();
}

void AudioManager::Update() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    device->Update(dt); // raises the one-shots that entered lower to their gain
    for (RecentPeak& p : recentPeaks) {
        p.age += dt;
        p.entry = 1.0f;
    }
    recentPeaks.erase(std::remove_if(recentPeaks.begin(), recentPeaks.end(),
                                     [](const RecentPeak& p) { return p.age >= p.length; }),
                      recentPeaks.end());
    Hold(background || Engine::AdOverlay::AnyShowing());
    // Down in about 80 ms, back up in about half a second; the pause eases in and out alike.
    duckLeft = std::max(0.0f, duckLeft - dt);
    const float duckTarget = duckLeft > 0.0f ? DUCK_GAIN : 1.0f;
    const float duckRate = duckTarget < duck ? 1.0f / 0.08f : 1.0f / 0.5f;
    duck = duckTarget < duck ? std::max(duckTarget, duck - duckRate * dt) : std::min(duckTarget, duck + duckRate * dt);
    const float pauseTarget = runPaused ? PAUSE_GAIN : 1.0f;
    const float pauseStep = dt / 0.3f;
    pause = pauseTarget < pause ? std::max(pauseTarget, pause - pauseStep) : std::min(pauseTarget, pause + pauseStep);
    ApplyMusicVolume();
    LimitEffects(dt); // with the room the tune leaves now
    settledBus = soundSource->Volume();
}

} // namespace Pellix::Global

#include "app/AudioManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "store/GameStore.h"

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

void AudioManager::PlaySound(const std::shared_ptr<const Engine::AudioClip>& sound, float volume) {
    if (!playSound || !sound) return;
    soundSource->PlayOneShot(sound, volume);
}

void AudioManager::PlayMusic(bool isGameMusic) {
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
    float v = musicSource->Volume();
    while (v >= 0.0f) {
        v -= fadeScale * Engine::Time::DeltaTime();
        musicSource->SetVolume(v);
        co_await Engine::NextFrame{};
    }
    musicSource->SetClip(nextMusicClip);
    if (playMusic) musicSource->Play();
    while (v <= 1.0f) {
        v += fadeScale * Engine::Time::DeltaTime();
        musicSource->SetVolume(v);
        co_await Engine::NextFrame{};
    }
    fading = false;
}

bool AudioManager::MuteUnmuteSounds() {
    const bool wasOn = playSound;
    playSound = !playSound;
    if (wasOn) soundSource->Stop();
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
    musicSource->SetVolume(1.0f);
}

void AudioManager::Update() { device->Update(Engine::Time::UnscaledDeltaTime()); }

} // namespace Pellix::Global

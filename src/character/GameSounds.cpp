/*
 * Sends each sound request to an installed sink, or else to the audio manager of the service root,
 * and drops it when neither exists.
 */
#include "character/GameSounds.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "app/RandomSounds.h"

namespace Pellix::CharacterSystem {

namespace {

// A function-local static is built on first use, so SetSink and Play work whatever the order of
// static initialisation.
GameSounds::Sink& CurrentSink() {
    static GameSounds::Sink sink;
    return sink;
}

} // namespace

void GameSounds::Play(const std::string& clip, float volume) {
    if (clip.empty()) return;
    if (auto& sink = CurrentSink()) {
        sink(clip, volume);
        return;
    }
    if (!Global::Main::Exists()) return;
    Global::AudioManager& audio = Global::Main::Instance().Audio();
    audio.PlaySound(audio.Library().Clip(clip), volume);
}

void GameSounds::PlayRandom(const std::string& set, float volume) {
    if (set.empty()) return;
    if (auto& sink = CurrentSink()) {
        // The prefix lets a sink tell a set from a clip of the same name.
        sink("set:" + set, volume);
        return;
    }
    if (!Global::Main::Exists()) return;
    Global::AudioManager& audio = Global::Main::Instance().Audio();
    audio.PlaySound(audio.SharedSet(set).GetRandom(), volume);
}

void GameSounds::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

} // namespace Pellix::CharacterSystem

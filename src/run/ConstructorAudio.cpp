/*
 * Turns bridge and fall events into sounds. Start tries to reach the run controller through the
 * link and Update retries each frame until it is bound; Bind then subscribes to the constructor's
 * stack results and the character's falls, and both handlers end in Play.
 */
#include "run/ConstructorAudio.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "character/Character.h"
#include "character/CharacterMovement.h"
#include "platform/core/Log.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"

namespace Pellix::Game {

namespace {
// An empty clip, or a run without the service root, plays nothing, so callers need no checks of
// their own.
void Play(const Utils::RandomSounds::Clip& clip, float volume) {
    if (clip && Global::Main::Exists()) Global::Main::Instance().Audio().PlaySound(clip, volume);
}
} // namespace

void ConstructorAudio::Start() {
    link.Poll("ConstructorAudio", [this](GameHandler& handler) { Bind(handler); });
}

void ConstructorAudio::Update() {
    if (!link.Bound()) link.Poll("ConstructorAudio", [this](GameHandler& handler) { Bind(handler); });
}

void ConstructorAudio::Bind(GameHandler& handler) {
    if (Constructor* c = handler.PlatformConstructor()) {
        stackConnection = c->OnStackEvent.Subscribe([this](STACK_STATE state, Platforms::Platform*) { PlayStack(state); });
    } else {
        Engine::Log::MissingReference("ConstructorAudio", "the constructor: no stack sounds");
    }
    // A bridge-only scene has no character and so no fall to sound.
    if (CharacterSystem::Character* ch = handler.Character()) {
        // A character without movement gets no fall sound; the stack subscription above still
        // holds.
        if (auto* movement = ch->Movement()) fallConnection = movement->OnFallEvent.Subscribe([this] { Play(fallAudio, 0.25f); });
    }
}

void ConstructorAudio::PlayStack(STACK_STATE state) {
    switch (state) {
    case STACK_STATE::IDEAL: Play(idealStackSounds.GetRandom(), 0.8f); break;
    case STACK_STATE::NORMAL: Play(stackSounds.GetRandom(), 0.8f); break;
    case STACK_STATE::NONE: Play(noneStackSounds.GetRandom(), 0.8f); break;
    }
}

} // namespace Pellix::Game

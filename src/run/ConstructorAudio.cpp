/*
 * Turns stack results, falls and lost runs into sounds. Start and Update poll the link until it is
 * bound; Bind then subscribes to the events, and PlayStack keeps the streak that sets the chime's
 * pitch. The lost-run sting has no event: Update watches the game-end flag and counts down to it.
 */
#include "run/ConstructorAudio.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "character/Character.h"
#include "character/CharacterMovement.h"
#include "content/ComboManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Game {

namespace {
// Silent without a clip or a service root.
void Play(const Utils::RandomSounds::Clip& clip, float volume, float pitch = 1.0f) {
    if (clip && Global::Main::Exists()) Global::Main::Instance().Audio().PlaySound(clip, volume, pitch);
}
} // namespace

// Every seven steps add an octave. Streak 1 gives rate 1, streak 8 under a cap of 10 gives 2, and
// streak 9 under a cap of 5 stays on step 4, 7 semitones up, about 1.5. A cap below 1 counts as 1.
float ConstructorAudio::ComboPitch(int streak, int cap) {
    static constexpr int MAJOR[] = {0, 2, 4, 5, 7, 9, 11};
    const int step = std::max(0, std::min(streak, std::max(cap, 1)) - 1);
    const int semitones = 12 * (step / 7) + MAJOR[step % 7];
    return std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

void ConstructorAudio::Start() {
    link.Poll("ConstructorAudio", [this](GameHandler& handler) { Bind(handler); });
}

void ConstructorAudio::Update() {
    if (!link.Bound()) link.Poll("ConstructorAudio", [this](GameHandler& handler) { Bind(handler); });
    // The moment a run is lost (a failed stack, a fall, a hit): the sting follows the thud.
    const GameHandler* handler = link.Handler();
    const bool over = handler && handler->GameEnd();
    // Armed on the frame the flag turns true, so one loss gives one sting.
    if (over && !runOver && !handler->LevelCompleted()) stingIn = STING_DELAY;
    runOver = over;
    if (stingIn > 0.0f) {
        // Unscaled time keeps the delay the same when the game is slowed or paused.
        stingIn -= Engine::Time::UnscaledDeltaTime();
        if (stingIn <= 0.0f && Global::Main::Exists()) Play(Global::Main::Instance().Audio().Library().Clip(LOST_AUDIO), 1.0f);
    }
}

void ConstructorAudio::Bind(GameHandler& handler) {
    comboCap = ComboManager::ReadMaxCombo(handler.Store());
    endConnection = handler.OnRunEnded.Subscribe([this](DeathType, bool) { streak = 0; });
    if (Constructor* c = handler.PlatformConstructor()) {
        stackConnection = c->OnStackEvent.Subscribe([this](STACK_STATE state, Platforms::Platform*) { PlayStack(state); });
    } else {
        Engine::Log::MissingReference("ConstructorAudio", "the constructor: no stack sounds");
    }
    // A bridge-only scene has no character and so no fall to sound.
    if (CharacterSystem::Character* ch = handler.Character()) {
        if (auto* movement = ch->Movement()) fallConnection = movement->OnFallEvent.Subscribe([this] { Play(fallAudio, 0.25f); });
    }
}

void ConstructorAudio::PlayStack(STACK_STATE state) {
    switch (state) {
    case STACK_STATE::IDEAL:
        // Raised before the pitch is taken, so the first ideal stack plays at streak 1.
        ++streak;
        Play(idealStackSounds.GetRandom(), 0.8f, ComboPitch(streak, comboCap));
        break;
    case STACK_STATE::NORMAL:
        streak = 0;
        Play(stackSounds.GetRandom(), 0.8f);
        break;
    case STACK_STATE::NONE:
        streak = 0;
        Play(noneStackSounds.GetRandom(), 0.8f);
        break;
    }
}

} // namespace Pellix::Game

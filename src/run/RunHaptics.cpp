/*
 * Turns the run controller's stack and run-end events into vibration pulses. Start and Update poll
 * the link until it binds; Bind then subscribes the two handlers, which choose a pulse for Play.
 */
#include "run/RunHaptics.h"

#include "app/Main.h"
#include "platform/core/Log.h"
#include "platform/services/Haptics.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"

namespace Pellix::Game {

void RunHaptics::Start() {
    link.Poll("RunHaptics", [this](GameHandler& handler) { Bind(handler); });
}

void RunHaptics::Update() {
    if (!link.Bound()) link.Poll("RunHaptics", [this](GameHandler& handler) { Bind(handler); });
}

void RunHaptics::Bind(GameHandler& handler) {
    ended = handler.OnRunEnded.Subscribe([this](DeathType, bool completed) { RunEnded(completed); });
    // The run-end subscription above does not need the constructor, so a lost run still gives its
    // pulse without one.
    if (Constructor* c = handler.PlatformConstructor()) {
        stacked = c->OnStackEvent.Subscribe([this](STACK_STATE state, Platforms::Platform*) { Stacked(state); });
    } else {
        Engine::Log::MissingReference("RunHaptics", "the constructor: no pulses on stacks");
    }
}

void RunHaptics::Stacked(STACK_STATE state) {
    // A NORMAL stack matches neither test and gives no pulse.
    if (state == STACK_STATE::IDEAL) Play(IDEAL);
    if (state == STACK_STATE::NONE) Play(MISS);
}

void RunHaptics::RunEnded(bool levelCompleted) {
    if (!levelCompleted) Play(DEATH);
}

void RunHaptics::Play(const Pulse& pulse) {
    // Exists comes first so that Instance is reached only with a Main present; without one the
    // pulse is dropped.
    if (!Global::Main::Exists() || !Global::Main::Instance().Store().Vibration().Value()) return;
    Engine::Haptics::Instance().Play(pulse.milliseconds, pulse.strength);
}

} // namespace Pellix::Game

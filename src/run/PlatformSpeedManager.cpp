/*
 * Two routines write the natural speed: the climb ramps to the start speed and then adds small
 * steps, and the burst falls from a raised speed back to the one before it. ResetManager stops
 * both and keeps the speed reached as the next climb's start speed, which SlowStartSpeed can then
 * lower. The jerked flag, set by a reset or a burst, blocks Jerk until the ramp or burst ends.
 */
#include "run/PlatformSpeedManager.h"

#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/routines/TaskManager.h"

#include <algorithm>

namespace Pellix::Game {

PlatformSpeedManager::PlatformSpeedManager(std::function<float()> getStart) : getStartSpeed(std::move(getStart)) {
    NaturalSpeed = 0;
    startSpeed = GetStartSpeed();
}

PlatformSpeedManager::~PlatformSpeedManager() {
    Tasks::TaskManager::StopTask(climbRoutine);
    Tasks::TaskManager::StopTask(burstRoutine);
}

void PlatformSpeedManager::SetIsJerked(bool value) {
    isJerked = value;
    OnJerkStatusChanged.Invoke(value);
}

void PlatformSpeedManager::StartManager() {
    finishFactor = 1.0f;
    Tasks::TaskManager::StopTask(climbRoutine);
    wasReset = false;
    climbRoutine = Tasks::TaskManager::StartTask(RampAndClimb());
}

Engine::Routine PlatformSpeedManager::RampAndClimb() {
    float t = 0;
    while (t < 1) {
        NaturalSpeed = startSpeed * std::min(t, 1.0f);
        t += Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
    NaturalSpeed = startSpeed;
    SetIsJerked(false);
    for (;;) {
        co_await Engine::WaitForSeconds{SPEED_TIME};
        NaturalSpeed += SPEED_DELTA;
    }
}

void PlatformSpeedManager::ResetManager() {
    // Cleared before Speed() is read below, so a sprint does not inflate the remembered speed.
    finishFactor = 1.0f;
    // A second reset would read Speed() as 0 and lose the remembered speed.
    if (wasReset) return;
    Tasks::TaskManager::StopTask(climbRoutine);
    Tasks::TaskManager::StopTask(burstRoutine);
    climbRoutine = {};
    burstRoutine = {};
    startSpeed = Speed();
    NaturalSpeed = 0;
    wasReset = true;
    SetIsJerked(true);
}

void PlatformSpeedManager::SlowStartSpeed(float slowDownPercent) {
    const float base = GetStartSpeed();
    const float f = Engine::Mathf::Clamp01(slowDownPercent / 100.0f);
    // With base 2.5, a remembered 4.5 and 50 percent, the result is 3.5.
    startSpeed = std::max(base + (1.0f - f) * (startSpeed - base), base);
}

void PlatformSpeedManager::Jerk() {
    if (NaturalSpeed < startSpeed || isJerked) return;
    const float to = Speed();
    const float from = to < 2 ? to * 2.0f : to * 1.5f;
    Tasks::TaskManager::StopTask(burstRoutine);
    burstRoutine = Tasks::TaskManager::StartTask(Burst(from, to, 2.0f));
}

Engine::Routine PlatformSpeedManager::Burst(float from, float to, float time) {
    SetIsJerked(true);
    float u = 0;
    while (u <= time) {
        u += Engine::Time::DeltaTime();
        // Squaring makes the fall gentle at first: halfway through, only a quarter of the drop is
        // done.
        const float k = (u / time) * (u / time);
        NaturalSpeed = from + (to - from) * std::min(k, 1.0f);
        co_await Engine::NextFrame{};
    }
    SetIsJerked(false);
}

} // namespace Pellix::Game

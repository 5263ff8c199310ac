#pragma once

#include "platform/core/Event.h"
#include "platform/routines/Routine.h"
#include "run/IGameManager.h"

#include <functional>

namespace Pellix::Game {

// The platform speed of a run: a natural speed that ramps from 0 to the start speed in one second
// when the character stands up and then climbs by SPEED_DELTA every SPEED_TIME seconds, plus an
// additive speed steered by GameSpeedController. Every moving thing of the run reads Speed().
// Its routines run on the timed-task runner (game time), so they stop with the scene.
class PlatformSpeedManager final : public IGameManager {
public:
    static constexpr float START_SPEED_DEFAULT = 2.5f;
    static constexpr float SPEED_DELTA = 0.02f;
    static constexpr float SPEED_TIME = 3.0f;

    // getStartSpeed gives the base start speed (level, playing location or default); it is read
    // now and at every SlowStartSpeed.
    explicit PlatformSpeedManager(std::function<float()> getStartSpeed);
    ~PlatformSpeedManager() override;

    // Raised with the new value whenever IsJerked is written.
    Engine::Event<bool> OnJerkStatusChanged;

    void InitManager() override {}
    // Starts the ramp and climb; wasReset := false.
    void StartManager() override;
    // Once per start: stops the routines, remembers the speed reached, NaturalSpeed := 0.
    void ResetManager() override;
    // Pulls the remembered speed back towards the base start speed by slowDownPercent (0..100).
    void SlowStartSpeed(float slowDownPercent);
    // A short burst (1.5 or 2 times the speed, back down in 2 s); refused while ramping or bursting.
    void Jerk();

    float Speed() const { return NaturalSpeed == 0 ? 0 : (NaturalSpeed + AddictiveSpeed) * finishFactor; } // units/s
    // Once a level's last platform is stacked there is nothing left to do but run to the finish:
    // the bridge comes on FINISH_SPRINT times as fast until the run resets.
    static constexpr float FINISH_SPRINT = 2.2f;
    void FinishSprint() { finishFactor = FINISH_SPRINT; }
    bool Sprinting() const { return finishFactor != 1.0f; }
    float SpeedDiff() const { const float d = startSpeed - Speed(); return d > 0 ? d : 0; }
    float StartSpeed() const { return startSpeed; }
    float GetStartSpeed() const { return getStartSpeed ? getStartSpeed() : START_SPEED_DEFAULT; }
    bool IsJerked() const { return isJerked; }
    void SetIsJerked(bool value);

    float NaturalSpeed = 0;  // written only here
    float AddictiveSpeed = 0; // written by GameSpeedController

private:
    Engine::Routine RampAndClimb();
    Engine::Routine Burst(float from, float to, float time);

    std::function<float()> getStartSpeed;
    Engine::RoutineHandle climbRoutine;
    Engine::RoutineHandle burstRoutine;
    float startSpeed = 0;
    bool wasReset = false;
    bool isJerked = false;
    float finishFactor = 1.0f;
};

} // namespace Pellix::Game

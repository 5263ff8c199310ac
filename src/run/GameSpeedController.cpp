/*
 * Each stack event turns the landed platform's height on screen into a target, and a per-frame
 * routine moves the speed manager's additive speed towards it. Start and then Update poll the link
 * until Bind has run, and Bind subscribes to the stack and restart events. The routine starts with
 * the first stack and runs on until a restart, so later stacks only change targetSpeed.
 */
#include "run/GameSpeedController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/routines/RoutineScheduler.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/PlatformSpeedManager.h"

namespace Pellix::Game {

// Between the two thresholds the target is 0, which takes earlier steering back out: with the
// defaults 0.85 gives 0.5, 0.65 gives 0 and 0.5 gives -0.3.
float GameSpeedController::TargetFor(float f) const {
    if (f >= accelerateHighThreshhold) return targetHighSpeed;
    if (f <= accelerateLowThreshhold) return targetLowSpeed;
    return 0;
}

void GameSpeedController::Start() {
    link.Poll("GameSpeedController", [this](GameHandler& handler) { Bind(handler); });
}

void GameSpeedController::Update() {
    if (!link.Bound()) link.Poll("GameSpeedController", [this](GameHandler& handler) { Bind(handler); });
}

void GameSpeedController::Bind(GameHandler& handler) {
    constructor = handler.PlatformConstructor();
    speedManager = handler.PlatformSpeed();
    if (!constructor || !speedManager) {
        Engine::Log::MissingReference("GameSpeedController", "the constructor or the speed manager: no speed steering");
    }
    restartConnection = handler.OnRestartGame.Subscribe([this] {
        // Left running, the routine would carry on towards the last run's target; the next stack
        // starts a new one.
        StopRoutine(steering);
        steering = {};
        targetSpeed = 0;
        if (speedManager) speedManager->AddictiveSpeed = 0;
    });
    if (constructor) {
        stackConnection = constructor->OnStackEvent.Subscribe([this](STACK_STATE, Platforms::Platform* p) { OnStack(p); });
    }
}

void GameSpeedController::OnStack(Platforms::Platform* platform) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera && !cameraReported) {
        cameraReported = true;
        Engine::Log::MissingReference("GameSpeedController", "the main camera: no speed steering");
    }
    if (!platform || !camera) return;
    const Engine::Vec3 screen = camera->WorldToScreenPoint(platform->GetTransform().Position());
    targetSpeed = TargetFor(screen.y / static_cast<float>(Engine::Screen::Height()));
    // One routine at a time: a second would double the rate of change.
    if (!Engine::RoutineScheduler::Instance().Running(steering)) steering = StartRoutine(Steering());
}

Engine::Routine GameSpeedController::Steering() {
    for (;;) {
        if (speedManager) {
            // At the default 0.1 per second, going from 0 to 0.5 takes 5 s.
            speedManager->AddictiveSpeed = Engine::Mathf::MoveTowards(speedManager->AddictiveSpeed, targetSpeed,
                                                                     speedChangeFactor * Engine::Time::DeltaTime());
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace Pellix::Game

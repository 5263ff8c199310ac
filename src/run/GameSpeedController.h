#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routines/Routine.h"
#include "run/RunControllerLink.h"
#include "bridge/StackState.h"

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class Constructor;
class GameHandler;
class PlatformSpeedManager;

// Steers the additive platform speed after every stack: a platform landing high on the screen
// (the bridge far ahead) asks for more speed, one landing low asks for less. It takes the
// constructor and the speed manager from the run controller once the controller has created them.
class GameSpeedController final : public Engine::Component {
public:
    // From the scene builder before the first frame (else the live controller is found).
    void SetRunController(GameHandler* handler) { link.Set(handler); }

    // Scene-configured values.
    float accelerateHighThreshhold = 0.8f; // screen-height fraction at or above which: more speed
    float accelerateLowThreshhold = 0.5f;  // at or below which: less speed
    float targetHighSpeed = 0.5f;          // additive speed aimed at for more
    float targetLowSpeed = -0.3f;          // additive speed aimed at for less
    float speedChangeFactor = 0.1f;        // approach rate, units per second per second

    // The target for a landed platform at screen-height fraction f.
    float TargetFor(float f) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Bind(GameHandler& handler);
    void OnStack(Platforms::Platform* platform);
    Engine::Routine Steering();

    RunControllerLink link;
    Constructor* constructor = nullptr;
    PlatformSpeedManager* speedManager = nullptr;
    Engine::RoutineHandle steering;
    float targetSpeed = 0;
    bool cameraReported = false;
    Engine::Connection stackConnection;
    Engine::Connection restartConnection;
};

} // namespace Pellix::Game

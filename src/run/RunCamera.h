// The run's camera: it frames the bridge in portrait from behind and above the character, the
// character low on the screen and the oncoming platforms above it, and eases sideways after the
// character as the bridge bends.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Game {

struct RunCameraFraming {
    Engine::Vec3 offset{0, 8.0f, -8.5f};   // world units from the character's place (x follows it)
    float pitch = 30.0f;                 // degrees downwards
    float fieldOfView = 55.0f;           // vertical, degrees
    float follow = 3.0f;                 // 1/s: how quickly x catches up with the character
};

// Places the camera object (it must have a Camera) at the framing for a character at x = 0 and
// adds the sideways follower. Call once from the scene builder.
void FrameRunCamera(Engine::GameObject& camera, const RunCameraFraming& framing = {});

// Keeps the camera's x on the character's, eased; the character is found through the run
// controller each frame (it may be gone between runs).
class RunCameraFollow final : public Engine::Component {
public:
    explicit RunCameraFollow(RunCameraFraming framing) : framing(framing) {}

    // A short small shake (a failed stack): `magnitude` world units at first, gone in `seconds`.
    // A new shake replaces one still running.
    void Shake(float magnitude, float seconds);

protected:
    void LateUpdate() override;

private:
    RunCameraFraming framing;
    float shakeMagnitude = 0;
    float shakeTime = 0;
    float shakeLeft = 0;
    float followX = 0; // the eased x, without the shake
    bool shaken = false;
};

} // namespace Pellix::Game

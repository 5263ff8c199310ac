#include "run/RunCamera.h"

#include "character/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "run/GameHandler.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Game {

void FrameRunCamera(Engine::GameObject& camera, const RunCameraFraming& framing) {
    camera.GetTransform().SetPosition(framing.offset);
    camera.GetTransform().SetEulerAngles({framing.pitch, 0, 0});
    if (auto* c = camera.GetComponent<Engine::Camera>()) c->fieldOfView = framing.fieldOfView;
    // A follower already present stays and keeps the framing it was built with.
    if (!camera.GetComponent<RunCameraFollow>()) camera.AddComponent<RunCameraFollow>(framing);
}

void RunCameraFollow::LateUpdate() {
    GameHandler* handler = GameHandler::Instance();
    CharacterSystem::Character* character = handler ? handler->Character() : nullptr;
    const float target = character ? character->GetGameObject().GetTransform().Position().x : 0.0f;
    Engine::Transform& t = GetGameObject().GetTransform();
    Engine::Vec3 p = t.Position();
    // The eased place, without the shake's offset of the last frame.
    if (shakeLeft > 0 || shaken) p.x = followX;
    // Unscaled time: the framing eases at the same pace in slowed time.
    const float k = 1.0f - std::exp(-framing.follow * Engine::Time::UnscaledDeltaTime());
    p.x += (target - p.x) * k;
    p.y = framing.offset.y;
    p.z = framing.offset.z;
    followX = p.x;
    shaken = shakeLeft > 0;
    if (shaken) {
        // A few quick swings, sideways and up and down, that die away.
        shakeLeft = std::max(0.0f, shakeLeft - Engine::Time::UnscaledDeltaTime());
        const float fade = shakeTime > 0 ? shakeLeft / shakeTime : 0.0f;
        const float phase = (shakeTime - shakeLeft) * 55.0f;
        p.x += std::sin(phase) * shakeMagnitude * fade;
        p.y += std::cos(phase * 1.3f) * shakeMagnitude * 0.5f * fade;
    }
    t.SetPosition(p);
}

void RunCameraFollow::Shake(float magnitude, float seconds) {
    shakeMagnitude = magnitude;
    shakeTime = shakeLeft = std::max(seconds, 0.0f);
}

} // namespace Pellix::Game

/*
 * Sets the camera's pose and field of view once, then moves it sideways after the character in
 * each LateUpdate. FrameRunCamera hands its framing to the follower, which rewrites y and z from
 * the offset every time, so only x is eased.
 */
#include "run/RunCamera.h"

#include "character/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "run/GameHandler.h"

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
    // Without a character the camera eases back to x = 0.
    const float target = character ? character->GetGameObject().GetTransform().Position().x : 0.0f;
    Engine::Transform& t = GetGameObject().GetTransform();
    Engine::Vec3 p = t.Position();
    // Unscaled time: the framing eases at the same pace in slowed time.
    const float k = 1.0f - std::exp(-framing.follow * Engine::Time::UnscaledDeltaTime());
    // With follow 3 and a step of 0.1 s, k is about 0.26, so a gap of 1 shrinks to 0.74; two steps
    // of 0.05 s give the same result.
    p.x += (target - p.x) * k;
    p.y = framing.offset.y;
    p.z = framing.offset.z;
    t.SetPosition(p);
}

} // namespace Pellix::Game

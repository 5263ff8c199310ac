#include "bridge/Platform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "bridge/BasePlatformPool.h"

#include <cmath>
#include <stdexcept>

namespace Pellix::Platforms {

using Engine::Vec3;

void Platform::Configure(const PlatformParts& p) {
    if (!p.frontPoint || !p.backPoint || !p.leftPoint || !p.rightPoint) {
        throw std::logic_error("[Platform] '" + GetGameObject().Name() + "' lacks a footprint marker");
    }
    parts = p;
    rb = GetGameObject().GetComponent<Engine::Rigidbody>();
    width = std::fabs(p.rightPoint->Position().x - p.leftPoint->Position().x);
    length = std::fabs(p.frontPoint->Position().z - p.backPoint->Position().z);
}

void Platform::Spawn() {
    GetTransform().SetRotation(Engine::Quat::Identity());
    if (parts.graphics) graphicsEulerRotarion = parts.graphics->LocalEulerAngles();
    if (rb) {
        rb->SetIsKinematic(true);
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
    GetGameObject().SetActive(true);
}

void Platform::Stack(Game::STACK_STATE state) {
    if (state != Game::STACK_STATE::NONE) isStacked = true;
    OnStacking.Invoke(state);
}

void Platform::StopShake() {
    const bool shaking = shakeMagnitude > 0;
    shakeMagnitude = 0;
    shakeTime = 0;
    if (shaking && parts.graphics) parts.graphics->SetLocalEulerAngles(graphicsEulerRotarion);
}

void Platform::ReturnToPool() {
    isStacked = false;
    StopShake();
    OnReturning.Invoke();
    if (!pool || pool->Destroyed()) {
        // A stale pool never receives objects: the platform goes with it, and leaves the bridge
        // at once. Destroy only takes it at the frame's end: until then its collider, still where
        // the last run left it, was the ground the next run's character stood on (not stacked:
        // the character fell into its first step, the stand-up never ended, the bridge stood still).
        pool.reset();
        GetGameObject().SetActive(false);
        Engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    // Keep the pool alive across the call: it may drop its last other reference meanwhile.
    const std::shared_ptr<Pooling::BasePlatformPool> keep = pool;
    keep->ReturnObject(this);
    GetGameObject().SetActive(false);
}

void Platform::Fall() {
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetVelocity({0, -2, 0});
    const float r1 = Engine::Random::Range(0.05f, 0.2f);
    const float r2 = Engine::Random::Range(-1.0f, 1.0f);
    rb->AddTorque(Vec3{r1, r2, 0} * (rb->Mass() * 10.0f));
}

void Platform::AddForce(Vec3 force) {
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetAngularVelocity({});
    rb->SetVelocity(force);
}

void Platform::NewReturn() { OnReturn.Invoke(this); }

void Platform::Shake(float magnitude) {
    if (!parts.graphics || !GetGameObject().ActiveInHierarchy()) return;
    // A shake during a shake starts over from the stronger of the two.
    if (shakeMagnitude <= 0 || magnitude > shakeMagnitude) {
        shakeMagnitude = magnitude;
        shakeTime = 0;
    }
}

// The shake runs in the frame update rather than as a routine: every landing shakes a platform,
// and a routine would cost a heap allocation each time.
void Platform::Update() {
    if (shakeMagnitude <= 0 || !parts.graphics) return;
    const float angle = shakeMagnitude * std::sin(30.0f * shakeTime);
    const float dt = Engine::Time::DeltaTime();
    shakeTime += dt;
    shakeMagnitude -= 50.0f * shakeTime * dt;
    if (shakeMagnitude > 0) {
        parts.graphics->SetLocalEulerAngles({graphicsEulerRotarion.x, graphicsEulerRotarion.y, angle});
    } else {
        StopShake();
    }
}

} // namespace Pellix::Platforms

/*
 * Moves the character on a bridge that is carried toward it, so only x and y change. The ground
 * probe fills grounded, hitPoint and hitDistance; the horizontal step then steers toward the next
 * platform in the chain, and the vertical step runs the JumpState machine on the probe's results.
 * A jump goes JumpUp, JumpDown, Stable; lost ground goes to PreFalling, then either back to Stable
 * or on to Falling, which only Restart leaves. The root carries the position, while turn and lean
 * go to the model.
 */
#include "character/CharacterMovement.h"

#include "character/Character.h"
#include "character/CharacterAnimation.h"
#include "character/RunLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "bridge/Platform.h"

#include <cmath>

namespace Pellix::CharacterSystem {

using Engine::Vec3;

namespace {
constexpr float kProbeLength = 10.0f;
constexpr float kFallSpeed = 10.0f;       // units per second, no acceleration
constexpr float kTurnRate = 0.4f;         // heading change per unit of speed and second
constexpr float kSideFollow = 1.3f;       // sideways pace per unit of speed
} // namespace

void CharacterMovement::Init() {
    // The bridge and the speed are read through RunLink at each step, so a new run controller or
    // constructor is picked up without a new Init.
}

void CharacterMovement::Restart() {
    state = JumpState::Stable;
    GetTransform().SetPosition({0, 0, 0});
    GetTransform().SetRotation(Engine::Quat::Identity());
    currentVelocity = forceVelocity = {0, 0, 1};
}

void CharacterMovement::Jump() {
    // The probe reaches 10 units down, so grounded can stay true through a whole jump; the Stable
    // test is what refuses a second jump in the air.
    if (!grounded || state != JumpState::Stable) return;
    currentJumpDistance = 0;
    state = JumpState::JumpUp;
    if (CharacterAnimation* a = animation.Get()) a->JumpStart();
}

void CharacterMovement::RotateBackward() {
    if (Engine::GameObject* model = characterModel.Get()) {
        // HorizontalStep sets the model's rotation outright and would undo this half-turn; it
        // holds off because Victory marks the character dead before calling here.
        model->GetTransform().Rotate(Engine::Quat::AngleAxis(180.0f, Vec3::Up()));
    }
}

void CharacterMovement::ProbeGround() {
    const Vec3 origin = groundChecker ? groundChecker->GetTransform().Position() : GetTransform().Position() + Vec3{0, 0.5f, 0};
    Engine::RaycastHit hit;
    // hitDistance and hitPoint keep their last values when this ends ungrounded, so read them only
    // while grounded is true.
    grounded = Engine::Physics::Raycast(origin, {0, -1, 0}, kProbeLength, groundLayer, true, hit);
    if (!grounded) return;
    // Only the stacked bridge carries the character: a platform still sliding in, or one that has
    // been dropped and is tumbling away, is no ground to stand on.
    Engine::GameObject& object = hit.collider->GetGameObject();
    if (const auto* platform = object.GetComponentInParent<Platforms::Platform>(); platform && !platform->IsStacked()) {
        grounded = false;
        return;
    }
    if (const auto* body = object.GetComponent<Engine::Rigidbody>(); body && !body->IsKinematic()) {
        grounded = false;
        return;
    }
    hitDistance = hit.distance;
    hitPoint = hit.point;
}

Platforms::Platform* CharacterMovement::GroundPlatform() const {
    const IRunLink& link = RunLink::Current();
    Platforms::Platform* selected = link.SelectedPlatform();
    const float z = GetTransform().Position().z;
    Platforms::Platform* p = link.FirstPlatform();
    // The chain is short (a dozen platforms); the walk is bounded by it.
    while (p) {
        Platforms::Platform* next = p->Next();
        // The walk does not advance to the selected platform or past the chain's end; the platform
        // reached so far is returned even if the character is already beyond it.
        if (!next || next == selected) return p;
        if (z < p->GetTransform().Position().z + p->Length() * 0.5f) return p;
        p = next;
    }
    return nullptr;
}

void CharacterMovement::Update() {
    const float dt = Engine::Time::DeltaTime();
    const float speed = RunLink::Current().Speed();
    ProbeGround();
    HorizontalStep(dt, speed);
    VerticalStep(dt, speed);
}

void CharacterMovement::HorizontalStep(float dt, float speed) {
    const Character* owner = character.Get();
    if ((owner && owner->IsDead()) || state == JumpState::PreFalling || state == JumpState::Falling) return;
    Platforms::Platform* ground = GroundPlatform();
    if (!ground || !ground->Next()) return;
    Engine::Transform& self = GetTransform();
    Platforms::Platform* target = ground->Next();
    // The heading is aimed afresh each frame until the next platform is stacked, because a sliding
    // target keeps moving; after that it is held while this platform stays underfoot.
    if (ground != lastGroundPlatform.Get()) {
        forceVelocity = (target->GetTransform().Position() - self.Position()).Normalized();
        if (target->IsStacked()) lastGroundPlatform = ground;
    }
    currentVelocity = Engine::Mathf::MoveTowards(currentVelocity, forceVelocity, speed * dt * kTurnRate);
    Vec3 p = self.Position();
    p.x += currentVelocity.x * dt * speed * kSideFollow;
    self.SetPosition(p);

    if (Engine::GameObject* model = characterModel.Get()) {
        float yaw = std::atan2(currentVelocity.x, currentVelocity.z) * Engine::Mathf::Rad2Deg;
        if (yaw < 0) yaw += 360.0f;
        // The lean needs the signed angle: -10 degrees becomes yaw 350, turns back to -10 here and
        // leans by +5, where half of 350 would lay the model over.
        const float signedYaw = yaw > 180.0f ? yaw - 360.0f : yaw;
        model->GetTransform().SetRotation(Engine::Quat::Euler(0, yaw, -0.5f * signedYaw));
    }
}

void CharacterMovement::Land() {
    state = JumpState::Stable;
    if (CharacterAnimation* a = animation.Get()) a->JumpEnd();
}

void CharacterMovement::VerticalStep(float dt, float speed) {
    Engine::Transform& self = GetTransform();
    switch (state) {
    case JumpState::JumpUp:
    case JumpState::JumpDown: {
        currentJumpDistance += speed * dt;
        // Progress is measured in track length, so a faster bridge shortens the jump's time and
        // not its reach. A jumpDistance of zero or less gives r = 1 and ends the jump in this
        // step.
        const float r = jumpDistance > 0 ? currentJumpDistance / jumpDistance : 1.0f;
        const float c = Engine::Mathf::Clamp01(r);
        const float wave = c <= 0.5f ? c : 1.0f - c; // triangle: 0 -> 0.5 -> 0
        // With height 2 and distance 3, 0.75 units in gives r = 0.25 and h = 1; 1.5 units in gives
        // the peak, 2.
        const float h = 2.0f * jumpHeight * wave;
        if (state == JumpState::JumpDown && grounded) {
            const float tolerance = groundChecker ? groundChecker->GetTransform().LocalPosition().y : 0.5f;
            // The tolerance is the probe's own height above the feet, so a hit this near means the
            // feet have reached the surface; the Stable step sets the exact height next frame.
            if (hitDistance <= tolerance) {
                Land();
                return;
            }
        }
        Vec3 p = self.Position();
        p.y = h;
        self.SetPosition(p);
        if (r > 0.5f && state == JumpState::JumpUp) {
            state = JumpState::JumpDown;
            if (CharacterAnimation* a = animation.Get()) a->JumpFall();
        }
        if (r >= 1.0f && state == JumpState::JumpDown) Land();
        return;
    }
    case JumpState::Stable:
    case JumpState::PreFalling:
        if (grounded) {
            if (state == JumpState::PreFalling) Land();
            Vec3 p = self.Position();
            p.y = hitPoint.y;
            self.SetPosition(p);
            return;
        }
        if (state == JumpState::Stable) {
            state = JumpState::PreFalling;
            if (CharacterAnimation* a = animation.Get()) a->JumpFall();
        }
        if (self.Position().y <= fallingHeight) {
            state = JumpState::Falling;
            if (CharacterAnimation* a = animation.Get()) a->Falling();
            OnFallEvent.Invoke();
        }
        self.Translate({0, -kFallSpeed * dt, 0});
        return;
    case JumpState::Falling:
        self.Translate({0, -kFallSpeed * dt, 0});
        return;
    }
}

} // namespace Pellix::CharacterSystem

/*
 * Throws a model's pieces apart and later puts them back. The constructor lists the objects once,
 * and places and bodies are kept in parallel arrays under the same index. RememberPosition has to
 * run before Break, as Repair returns the pieces to the last remembered places. ShatterModel and
 * RestoreModel wrap this order for models that swap a whole version for loose pieces.
 */
#include "character/Destroyer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace Pellix::Specials {

namespace {
// Goes depth first and adds a parent before its children, an order Repair relies on.
void Collect(Engine::GameObject* object, std::vector<Engine::Weak<Engine::GameObject>>& out) {
    out.emplace_back(object);
    for (Engine::Transform* child : object->GetTransform().Children()) Collect(&child->GetGameObject(), out);
}
} // namespace

Destroyer::Destroyer(Engine::GameObject* root, Engine::GameObject* velocityPoint, Engine::Vec2 power)
    : velPoint(velocityPoint), destroyPower(power) {
    if (root) Collect(root, childTransforms);
    childPositions.resize(childTransforms.size());
    childRotation.resize(childTransforms.size());
    rbs.resize(childTransforms.size());
    RememberPosition();
}

// Call it only while the pieces are in place, since it overwrites what Repair restores. Objects
// that no longer exist are skipped, which keeps the indices aligned.
void Destroyer::RememberPosition() {
    for (size_t i = 0; i < childTransforms.size(); ++i) {
        Engine::GameObject* object = childTransforms[i].Get();
        if (!object) continue;
        childPositions[i] = object->GetTransform().LocalPosition();
        childRotation[i] = object->GetTransform().Rotation();
        rbs[i] = object->GetComponent<Engine::Rigidbody>();
    }
}

void Destroyer::Break() {
    isDestroyed = true;
    const Engine::GameObject* centre = velPoint.Get();
    for (size_t i = 0; i < childTransforms.size(); ++i) {
        Engine::Rigidbody* body = rbs[i].Get();
        Engine::GameObject* object = childTransforms[i].Get();
        if (!body || !object) continue;
        const float p = Engine::Random::Range(destroyPower.x, destroyPower.y);
        // Without a velocity point the pieces fly away from the world origin.
        const Engine::Vec3 from = centre ? centre->GetTransform().Position() : Engine::Vec3{};
        const Engine::Vec3 dir = (object->GetTransform().Position() - from).Normalized();
        // Must come before the impulses, because a kinematic body does not react to forces.
        body->SetIsKinematic(false);
        body->AddForce(dir * p, Engine::ForceMode::Impulse);
        body->AddTorque(dir * p, Engine::ForceMode::Impulse);
    }
}

void Destroyer::Repair() {
    if (!isDestroyed) return;
    for (size_t i = 0; i < childTransforms.size(); ++i) {
        Engine::Rigidbody* body = rbs[i].Get();
        Engine::GameObject* object = childTransforms[i].Get();
        if (!body || !object) continue;
        body->SetIsKinematic(true);
        body->SetVelocity({});
        body->SetAngularVelocity({});
        object->GetTransform().SetLocalPosition(childPositions[i]);
        // The rotation is a world value, so turning a parent also turns its children; they come
        // later in the list and then get their own rotation back.
        object->GetTransform().SetRotation(childRotation[i]);
    }
    isDestroyed = false;
}

void CopyPose(const std::vector<Engine::Weak<Engine::GameObject>>& from,
              const std::vector<Engine::Weak<Engine::GameObject>>& to) {
    // Lists of different length are matched up to the shorter one: with 5 and 3 entries the first
    // 3 are copied.
    const size_t n = from.size() < to.size() ? from.size() : to.size();
    for (size_t i = 0; i < n; ++i) {
        Engine::GameObject* a = from[i].Get();
        Engine::GameObject* b = to[i].Get();
        if (!a || !b) continue;
        b->GetTransform().SetPosition(a->GetTransform().Position());
        b->GetTransform().SetRotation(a->GetTransform().Rotation());
    }
}

void ShatterModel(Engine::GameObject* whole, Engine::GameObject* pieces,
                  const std::vector<Engine::Weak<Engine::GameObject>>& wholeBones,
                  const std::vector<Engine::Weak<Engine::GameObject>>& pieceBones, Engine::GameObject* velocityPoint,
                  std::unique_ptr<Destroyer>& destroyer) {
    if (whole) whole->SetActive(false);
    if (pieces) pieces->SetActive(true);
    CopyPose(wholeBones, pieceBones);
    if (!destroyer) destroyer = std::make_unique<Destroyer>(pieces, velocityPoint, Engine::Vec2{2, 3});
    // Needed when the destroyer is reused: it records the pose just copied, where the constructor
    // did so only for the first break.
    destroyer->RememberPosition();
    destroyer->Break();
}

void RestoreModel(Engine::GameObject* whole, Engine::GameObject* pieces, Destroyer* destroyer) {
    if (destroyer) destroyer->Repair();
    if (pieces) pieces->SetActive(false);
    if (whole) whole->SetActive(true);
}

} // namespace Pellix::Specials


#include "character/Destroyer.h"

#include "platform/core/Random.h"

namespace Pellix::Specials {

namespace {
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
        const Engine::Vec3 from = centre ? centre->GetTransform().Position() : Engine::Vec3{};
        const Engine::Vec3 dir = (object->GetTransform().Position() - from).Normalized();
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
        object->GetTransform().SetRotation(childRotation[i]);
    }
    isDestroyed = false;
}

} // namespace Pellix::Specials

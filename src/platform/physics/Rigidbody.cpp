/*
 * Gathers forces and torques between physics steps and turns them into motion when Integrate runs.
 * Depending on the mode, AddForce and AddTorque either fill force_, torque_ and
 * angularAcceleration_ or change a velocity at once. Integrate reads those three sums, clears them
 * and writes the new pose to the transform. Enabling the body registers it with Physics; disable,
 * destroy and the destructor each unregister it, so Unregister can run more than once for the same
 * body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Pellix::Engine {

Rigidbody::~Rigidbody() { Physics::Unregister(this); }

void Rigidbody::OnEnable() { Physics::Register(this); }
void Rigidbody::OnDisable() { Physics::Unregister(this); }
void Rigidbody::OnDestroy() { Physics::Unregister(this); }

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (kinematic) force_ = torque_ = angularAcceleration_ = Vec3{};
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too. AddForce and Integrate divide by mass_.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning("Physics", "Rigidbody on '" + GetGameObject().Name() + "': mass " + std::to_string(mass) +
                                    " refused, keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: force_ += force; break;
    // Integrate divides by the mass again: 3 m/s² at mass 2 gathers 6 and comes out as 3.
    case ForceMode::Acceleration: force_ += force * mass_; break;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularVelocity_ += ApplyInverseInertia(torque); break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
    }
}

Vec3 Rigidbody::InertiaTensor() const {
    const Vec3 scale = GetTransform().LossyScale();
    if (const auto* box = GetGameObject().GetComponent<BoxCollider>()) {
        const Vec3 s = Scale(box->Size(), scale);
        const float k = mass_ / 12.0f;
        return {k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z), k * (s.x * s.x + s.y * s.y)};
    }
    if (const auto* sphere = GetGameObject().GetComponent<SphereCollider>()) {
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at
        // scale (1, 3, 2) gives 1.5.
        const float r = sphere->Radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const float i = 0.4f * mass_ * r * r;
        return {i, i, i};
    }
    const float cube = mass_ / 6.0f;
    return {cube, cube, cube};
}

Vec3 Rigidbody::ApplyInverseInertia(Vec3 worldVector) const {
    const Quat rotation = GetTransform().Rotation();
    const Vec3 inertia = InertiaTensor();
    // A flat or tiny collider must not turn a small torque into an endless spin.
    const float floor = 1e-4f * mass_;
    const Vec3 local = rotation.Inverse() * worldVector;
    // The moments hold along the local axes only, hence the turn into local space before this
    // division and back after it.
    const Vec3 turned{local.x / std::max(inertia.x, floor), local.y / std::max(inertia.y, floor),
                      local.z / std::max(inertia.z, floor)};
    return rotation * turned;
}

void Rigidbody::Integrate(float dt) {
    if (isKinematic_) return;
    Vec3 acceleration = force_ / mass_;
    if (useGravity_) acceleration += Physics::Gravity();
    velocity_ += acceleration * dt;
    // Dividing by 1 + drag·dt cannot reverse the velocity, however large the step.
    if (drag_ > 0) velocity_ *= 1.0f / (1.0f + drag_ * dt);
    if (torque_.SqrLength() > 0) angularVelocity_ += ApplyInverseInertia(torque_) * dt;
    angularVelocity_ += angularAcceleration_ * dt;
    if (angularDrag_ > 0) angularVelocity_ *= 1.0f / (1.0f + angularDrag_ * dt);
    const float spin = angularVelocity_.Length();
    // Scales the whole vector, so the axis is kept: 14 rad/s with a limit of 7 is halved.
    if (spin > maxAngularVelocity_) angularVelocity_ *= maxAngularVelocity_ / spin;
    force_ = torque_ = angularAcceleration_ = Vec3{};

    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity_ * dt);
    const float angle = angularVelocity_.Length() * dt;
    if (angle > 0) {
        // The step's turn multiplies from the left because its axis is in world space; normalizing
        // stops rounding errors from building up.
        t.SetRotation((Quat::AngleAxis(angle * Mathf::Rad2Deg, angularVelocity_) * t.Rotation()).Normalized());
    }
}

} // namespace Pellix::Engine

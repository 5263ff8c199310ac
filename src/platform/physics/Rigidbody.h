// Engine physics: rigid bodies, moved either by the physics steps (ballistic flight and spin under
// gravity, forces and torques; nothing collides) or, when kinematic, by game code alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Pellix::Engine {

// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,          // newtons (newton-metres): spread over the next step, scaled by 1/mass (1/inertia)
    Acceleration,   // m/s² (rad/s²): spread over the next step, mass ignored
    Impulse,        // N·s (N·m·s): at once, scaled by 1/mass (1/inertia)
    VelocityChange, // m/s (rad/s): at once, mass ignored
};

// A body on the object it is attached to. While it is active and not kinematic, each physics step
// integrates its world pose by semi-implicit Euler: velocity from gravity and the forces first, then
// position from velocity; angular velocity likewise, then rotation from it. Kinematic bodies are
// not integrated; game code moves their transforms directly, and forces on them are ignored.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    bool IsKinematic() const { return isKinematic_; } // = false
    // Turning kinematic drops the forces and torques gathered for the next step.
    void SetIsKinematic(bool kinematic);

    Vec3 Velocity() const { return velocity_; } // = (0,0,0), world metres per second
    void SetVelocity(Vec3 velocity) { velocity_ = velocity; }
    // World axis times radians per second: the body turns about the axis the way Quat::AngleAxis
    // turns for positive degrees. Capped to MaxAngularVelocity at each step.
    Vec3 AngularVelocity() const { return angularVelocity_; } // = (0,0,0)
    void SetAngularVelocity(Vec3 radiansPerSecond) { angularVelocity_ = radiansPerSecond; }

    float Mass() const { return mass_; } // = 1, kilograms; a non-positive or non-finite value is refused
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; } // = true; gravity is Physics::Gravity()
    void SetUseGravity(bool use) { useGravity_ = use; }
    float Drag() const { return drag_; } // = 0, 1/s; velocity shrinks by 1/(1 + drag·dt) per step
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return angularDrag_; } // = 0.05, 1/s; likewise for angular velocity
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    float MaxAngularVelocity() const { return maxAngularVelocity_; } // = 7, rad/s
    void SetMaxAngularVelocity(float limit) { maxAngularVelocity_ = limit < 0 ? 0 : limit; }

    // World force (see ForceMode). Ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // World torque (see ForceMode). The inertia comes from the body's box or sphere collider on the
    // same object (solid, uniform density, world-scaled), else from a unit cube. Ignored while kinematic.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Principal moments of inertia in the object's local axes, kg·m² (see AddTorque).
    Vec3 InertiaTensor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    void Integrate(float dt);
    // Angular velocity change for a world torque-like vector, through the inverse inertia.
    Vec3 ApplyInverseInertia(Vec3 worldVector) const;

    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    Vec3 force_{};  // gathered for the next step, world newtons
    Vec3 torque_{}; // likewise, world newton-metres
    Vec3 angularAcceleration_{}; // likewise, world rad/s² (inertia ignored)
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool registered_ = false;
    size_t worldIndex_ = 0;
};

} // namespace Pellix::Engine

/*
 * Enters and removes colliders from the physics world as their component state changes, and builds
 * their world-space shapes afresh from the transform on each call, so no cached pose can go stale
 * here.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {

int Collider::Layer() const { return GetGameObject().Layer(); }
const std::string& Collider::Tag() const { return GetGameObject().Tag(); }
bool Collider::CompareTag(const std::string& tag) const { return GetGameObject().CompareTag(tag); }

// Unregister returns at once if the collider has already left, so repeated calls do nothing; this
// last one keeps a dangling pointer out of the world's list.
Collider::~Collider() { Physics::Unregister(this); }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }
void Collider::OnDestroy() { Physics::Unregister(this); }

// The next Simulate then takes the motion as zero and records the new centre.
void Collider::ForgetMotion() { hasLastCenter_ = false; }

Bounds Collider::WorldBounds() const {
    PhysicsGeometry::Shape shape;
    WorldShape(shape);
    Bounds b;
    PhysicsGeometry::ShapeBounds(shape, b.min, b.max);
    return b;
}

void BoxCollider::WorldShape(PhysicsGeometry::Shape& out) const {
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    const Vec3 scale = t.LossyScale();
    out.kind = PhysicsGeometry::Shape::Kind::Box;
    out.center = t.TransformPoint(center_);
    out.axis[0] = rotation * Vec3::Right();
    out.axis[1] = rotation * Vec3::Up();
    out.axis[2] = rotation * Vec3::Forward();
    // Absolute values keep the extents non-negative under a mirroring scale: size 2 at scale -3
    // gives 3.
    out.half = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                std::fabs(size_.z * scale.z) * 0.5f};
}

void SphereCollider::WorldShape(PhysicsGeometry::Shape& out) const {
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    // Uneven scale still yields a sphere: radius 0.5 at scale (1, -4, 2) becomes 2.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    out.kind = PhysicsGeometry::Shape::Kind::Sphere;
    out.center = t.TransformPoint(center_);
    out.radius = std::fabs(radius_) * largest;
}

} // namespace Pellix::Engine

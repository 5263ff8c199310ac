// Engine physics: the colliders, box and sphere volumes that rays hit and that trigger contacts.
// A collider takes part while it is active and enabled; its layer and tag are its object's.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace Pellix::Engine {

namespace PhysicsGeometry {
struct Shape;
}

// World axis-aligned bounds.
struct Bounds {
    Vec3 min{};
    Vec3 max{};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; } // half sizes
    Vec3 Size() const { return max - min; }
};

// Base of the collider shapes. It registers with the physics world when it becomes active and
// enabled (OnEnable) and leaves it when disabled, deactivated or destroyed, so a disabled collider
// is neither hit by rays nor part of any contact, and re-enabling it counts as a fresh arrival.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter on both objects) instead of being solid. = false
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // The layer (0..31) and tag of the object the collider is on.
    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    // World axis-aligned bounds of the volume at the object's current pose.
    Bounds WorldBounds() const;

    // The next physics step tests this collider where it stands, without sweeping it along the
    // way from where it stood at the last step. Call after placing it somewhere far (a teleport).
    void ForgetMotion();

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    // The volume in world space at the object's current pose.
    virtual void WorldShape(PhysicsGeometry::Shape& out) const = 0;

    bool isTrigger_ = false;
    bool registered_ = false;
    bool hasLastCenter_ = false;
    uint32_t contactId_ = 0;     // new at each registration: pairs are keyed by it
    size_t worldIndex_ = 0;      // place in the world's collider list while registered
    Vec3 lastCenter_{};          // world centre at the last physics step (sweep start)
};

// An oriented box: centre and size in the object's local space, turned with the object's world
// rotation and stretched by its world scale (a tumbling platform's box tumbles with it).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 center, Vec3 size) : center_(center), size_(size) {}

    Vec3 Center() const { return center_; } // = (0,0,0), local units
    void SetCenter(Vec3 center) { center_ = center; }
    Vec3 Size() const { return size_; } // = (1,1,1), local units, full edge lengths
    void SetSize(Vec3 size) { size_ = size; }

private:
    void WorldShape(PhysicsGeometry::Shape& out) const override;
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

// A sphere: centre in local space, radius scaled by the largest axis of the object's world scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(Vec3 center, float radius) : center_(center), radius_(radius) {}

    Vec3 Center() const { return center_; } // = (0,0,0), local units
    void SetCenter(Vec3 center) { center_ = center; }
    float Radius() const { return radius_; } // = 0.5, local units
    void SetRadius(float radius) { radius_ = radius; }

private:
    void WorldShape(PhysicsGeometry::Shape& out) const override;
    Vec3 center_{};
    float radius_ = 0.5f;
};

} // namespace Pellix::Engine

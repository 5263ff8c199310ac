// Engine physics, internal: world-space collider shapes and the exact tests between them (ray
// casts, swept overlaps). Used by the physics world and the colliders; game code never needs it.
#pragma once

#include "platform/math/Math.h"

namespace Pellix::Engine::PhysicsGeometry {

// A collider in world space. Box: an oriented box (unit axes, half extents along them).
// Sphere: centre and radius (axis and half are unused).
struct Shape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 half{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
};

// World axis-aligned bounds of a shape.
void ShapeBounds(const Shape& shape, Vec3& min, Vec3& max);

// Whether `a` and `b` touch at any moment of a step during which `a` moved by `motionA` and `b`
// by `motionB` in straight lines, ending where the shapes stand now (orientations held at their
// current values). Exact for translation: separating axes over time for boxes, the closest
// approach for spheres. Zero motions give the plain overlap test.
bool SweptOverlap(const Shape& a, Vec3 motionA, const Shape& b, Vec3 motionB);

// First point where the ray (unit `direction`) enters the shape within [0, maxDistance].
// A ray that starts inside the shape does not hit it. On a hit, fills distance and outward normal.
bool RayShape(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal);

} // namespace Pellix::Engine::PhysicsGeometry

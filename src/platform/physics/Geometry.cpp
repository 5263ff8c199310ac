#include "platform/physics/Geometry.h"

#include <cmath>
#include <utility>

namespace Pellix::Engine::PhysicsGeometry {
namespace {

float Component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

float BoxRadiusAlong(const Shape& box, Vec3 axis) {
    return box.half.x * std::fabs(Dot(box.axis[0], axis)) + box.half.y * std::fabs(Dot(box.axis[1], axis)) +
           box.half.z * std::fabs(Dot(box.axis[2], axis));
}

// Boxes a (still) and b (moving by d relative to a, ending at its current place). The relative
// offset is T(t) = T0 + t d for t in [0, 1]; on each separating-axis candidate the projections
// overlap during one time interval, and the boxes touch iff the intervals of all 15 axes meet.
// The 15 axes hold every face normal of the boxes' Minkowski difference, so this is exact.
bool SweptBoxBox(const Shape& a, const Shape& b, Vec3 d) {
    const Vec3 t0 = (b.center - a.center) - d;
    float enter = 0.0f;
    float exit = 1.0f;
    auto axisAllows = [&](Vec3 l) {
        const float r = BoxRadiusAlong(a, l) + BoxRadiusAlong(b, l);
        const float p = Dot(t0, l);
        const float v = Dot(d, l);
        if (std::fabs(v) < 1e-12f) return std::fabs(p) <= r;
        float first = (-r - p) / v;
        float last = (r - p) / v;
        if (first > last) std::swap(first, last);
        if (first > enter) enter = first;
        if (last < exit) exit = last;
        return enter <= exit;
    };
    for (int i = 0; i < 3; ++i) {
        if (!axisAllows(a.axis[i]) || !axisAllows(b.axis[i])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 l = Cross(a.axis[i], b.axis[j]);
            // Parallel edges give no new axis: the face normals already cover that direction.
            if (l.SqrLength() > 1e-6f && !axisAllows(l)) return false;
        }
    }
    return true;
}

// Squared distance from a box-local point to a box of half extents h.
float SqrDistanceToBox(Vec3 p, Vec3 h) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(Component(p, i)) - Component(h, i);
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// Sphere s moving by d relative to box b (ending at its current place).
bool SweptSphereBox(const Shape& s, const Shape& box, Vec3 d) {
    const Vec3 relNow = s.center - box.center;
    const Vec3 now{Dot(relNow, box.axis[0]), Dot(relNow, box.axis[1]), Dot(relNow, box.axis[2])};
    const float r2 = s.radius * s.radius;
    if (SqrDistanceToBox(now, box.half) <= r2) return true;
    const Vec3 move{Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
    if (move.SqrLength() < 1e-18f) return false;
    const Vec3 start = now - move;
    // The distance from a point moving in a line to a convex set is convex in time: the
    // ternary search finds its minimum (40 rounds shrink the bracket below 1e-7 of the step).
    float lo = 0.0f;
    float hi = 1.0f;
    for (int round = 0; round < 40; ++round) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (SqrDistanceToBox(start + move * m1, box.half) <= SqrDistanceToBox(start + move * m2, box.half)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return SqrDistanceToBox(start + move * (0.5f * (lo + hi)), box.half) <= r2;
}

bool SweptSphereSphere(const Shape& a, const Shape& b, Vec3 d) {
    const Vec3 t0 = (b.center - a.center) - d;
    const float dd = d.SqrLength();
    const float t = dd > 1e-18f ? Mathf::Clamp(-Dot(t0, d) / dd, 0.0f, 1.0f) : 0.0f;
    const float reach = a.radius + b.radius;
    return (t0 + d * t).SqrLength() <= reach * reach;
}

} // namespace

void ShapeBounds(const Shape& shape, Vec3& min, Vec3& max) {
    Vec3 extent;
    if (shape.kind == Shape::Kind::Sphere) {
        extent = {shape.radius, shape.radius, shape.radius};
    } else {
        extent = {BoxRadiusAlong(shape, {1, 0, 0}), BoxRadiusAlong(shape, {0, 1, 0}), BoxRadiusAlong(shape, {0, 0, 1})};
    }
    min = shape.center - extent;
    max = shape.center + extent;
}

bool SweptOverlap(const Shape& a, Vec3 motionA, const Shape& b, Vec3 motionB) {
    const Vec3 d = motionB - motionA; // b's motion as seen from a
    const bool aBox = a.kind == Shape::Kind::Box;
    const bool bBox = b.kind == Shape::Kind::Box;
    if (aBox && bBox) return SweptBoxBox(a, b, d);
    if (aBox) return SweptSphereBox(b, a, d);
    if (bBox) return SweptSphereBox(a, b, -d);
    return SweptSphereSphere(a, b, d);
}

bool RayShape(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) {
    const Vec3 rel = origin - shape.center;
    if (shape.kind == Shape::Kind::Sphere) {
        const float b = Dot(rel, direction);
        const float c = rel.SqrLength() - shape.radius * shape.radius;
        if (c < 0) return false; // starts inside
        const float disc = b * b - c;
        if (b > 0 || disc < 0) return false;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t < 0 ? 0 : t;
        normal = (origin + direction * distance - shape.center).Normalized();
        return true;
    }
    // Slab test in the box's frame.
    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = Dot(rel, shape.axis[i]);
        const float u = Dot(direction, shape.axis[i]);
        const float h = Component(shape.half, i);
        if (std::fabs(u) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float near = (-h - o) / u;
        float far = (h - o) / u;
        float sign = -1; // entering through the -axis face
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            enterAxis = i;
            enterSign = sign;
        }
        if (far < exit) exit = far;
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false; // behind, inside or too far
    distance = enter;
    normal = shape.axis[enterAxis] * enterSign;
    return true;
}

} // namespace Pellix::Engine::PhysicsGeometry

// Engine physics: box and sphere colliders, rigid bodies, ray queries and trigger contacts,
// stepped at a fixed 0.02 s of game time by the runtime. Include this header for all of it.
//
// Step contract (Simulate, called by the runtime before the frame's Update, once per fixed step due):
//   1. every active non-kinematic Rigidbody integrates (forces, gravity, then pose);
//   2. every active and enabled collider is swept from where it stood at the previous step to where
//      it stands now, and each pair with at least one trigger, on two different objects, is tested;
//   3. pairs touching now that were not touching at the previous step get OnTriggerEnter, after all
//      of the step's pairs are collected: every active and enabled component of each object is
//      called once with the other collider. Before each call both colliders are checked again, so a
//      callback may destroy, deactivate or disable anything. A pair that stops touching, or whose
//      collider leaves the world (disabled, deactivated, destroyed), is forgotten: a later entry
//      fires again. Nothing allocates in steady state. Main thread only.
#pragma once

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <cstdint>

namespace Pellix::Engine {

class Transform;

// The first collider a ray met. Transient: the collider pointer is valid until the object goes.
struct RaycastHit {
    float distance = 0;       // along the ray from its origin, world units
    Vec3 point{};             // world point where the ray enters the collider
    Vec3 normal{};            // outward unit surface normal there
    Collider* collider = nullptr;
};

class Physics {
public:
    // Layer masks: bit i stands for layer i (0..31).
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr Vec3 Gravity() { return {0.0f, -9.81f, 0.0f}; } // m/s²

    // One fixed step of `dt` game seconds (see the step contract above). Runtime only.
    static void Simulate(float dt);

    // The nearest collider on the ray from `origin` along `direction` (need not be unit) within
    // `maxDistance`, among active and enabled colliders whose layer is in `layerMask`, skipping
    // triggers when `ignoreTriggers`. Poses are read now. A collider the ray starts inside is not
    // hit. A zero direction or a negative distance hits nothing. Fills `out` only on a hit.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool ignoreTriggers,
                        RaycastHit& out);
    // The same with the engine's defaults: any distance, all layers, triggers hit.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& out, float maxDistance = INFINITY,
                        uint32_t layerMask = AllLayers, bool ignoreTriggers = false);

    // While one lives, ray queries read every collider's pose as it was when it began, computed
    // once: for many rays against a scene that does not move meanwhile (the renderer's shadows).
    // Registering or removing a collider meanwhile falls back to live poses. Not nestable.
    class PoseSnapshot {
    public:
        PoseSnapshot();
        ~PoseSnapshot();
        PoseSnapshot(const PoseSnapshot&) = delete;
        PoseSnapshot& operator=(const PoseSnapshot&) = delete;
    };

    // ForgetMotion() on every registered collider of `root` and below (after a teleport).
    static void ForgetMotion(Transform& root);

    // Active and enabled colliders and simulated-or-kinematic bodies in the world now (tests, stats).
    static size_t ColliderCount();
    static size_t RigidbodyCount();

private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Register(Rigidbody* body);
    static void Unregister(Rigidbody* body);
};

} // namespace Pellix::Engine

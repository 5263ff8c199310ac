#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Pellix::Engine {
namespace {

using PhysicsGeometry::Shape;

// One collider as this step sees it.
struct Entry {
    Collider* collider;
    Shape shape;
    Vec3 motion; // since the previous step
    Vec3 min, max; // swept bounds: the volume at both ends of its motion
    uint32_t id;
    bool trigger;
};

// Sorting these small records, not the entries, keeps the sweep cheap.
struct SortKey {
    float minX;
    uint32_t entry;
};

struct Pair {
    uint64_t key;
    Collider* a;
    Collider* b;
};

struct Contact {
    Weak<Collider> a;
    Weak<Collider> b;
};

struct World {
    std::vector<Collider*> colliders; // registered: active and enabled
    std::vector<Rigidbody*> bodies;
    std::vector<Entry> entries;
    std::vector<SortKey> order;          // entries by their lowest x
    std::vector<Pair> pairs;             // touching this step
    std::vector<uint64_t> touching;      // keys touching at the previous step, sorted
    std::vector<uint64_t> nextTouching;
    std::vector<Contact> contacts;       // new this step, to deliver
    std::vector<Shape> poses;            // a pose snapshot, index for index with colliders
    bool posesFrozen = false;
    // Zero stands for "never registered"; ids are not reused, so a stale key never matches.
    uint32_t nextId = 1;

    World() {
        colliders.reserve(256);
        bodies.reserve(128);
        entries.reserve(256);
        order.reserve(256);
        pairs.reserve(256);
        touching.reserve(256);
        nextTouching.reserve(256);
        contacts.reserve(64);
        poses.reserve(256);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// Still in the world: alive, registered (active and enabled).
Collider* Live(const Weak<Collider>& weak) {
    Collider* c = weak.Get();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// OnTriggerEnter(other) on every live component of `self`'s object, re-checking both sides first.
void Notify(const Weak<Collider>& self, const Weak<Collider>& other) {
    for (size_t i = 0;; ++i) {
        Collider* me = Live(self);
        Collider* them = Live(other);
        if (!me || !them) return;
        const auto& components = me->GetGameObject().Components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        if (c->IsActiveAndEnabled()) c->OnTriggerEnter(*them);
    }
}

} // namespace

void Physics::Register(Collider* c) {
    if (c->registered_) return;
    World& w = TheWorld();
    w.posesFrozen = false; // the snapshot no longer lines up with the colliders
    c->registered_ = true;
    c->contactId_ = w.nextId++;
    c->hasLastCenter_ = false; // arriving (spawn, activation) is not a motion to sweep
    c->worldIndex_ = w.colliders.size();
    w.colliders.push_back(c);
}

void Physics::Unregister(Collider* c) {
    if (!c->registered_) return;
    World& w = TheWorld();
    w.posesFrozen = false;
    c->registered_ = false;
    Collider* last = w.colliders.back();
    w.colliders[c->worldIndex_] = last;
    last->worldIndex_ = c->worldIndex_;
    w.colliders.pop_back();
}

void Physics::Register(Rigidbody* b) {
    if (b->registered_) return;
    World& w = TheWorld();
    b->registered_ = true;
    b->worldIndex_ = w.bodies.size();
    w.bodies.push_back(b);
}

void Physics::Unregister(Rigidbody* b) {
    if (!b->registered_) return;
    World& w = TheWorld();
    b->registered_ = false;
    Rigidbody* last = w.bodies.back();
    w.bodies[b->worldIndex_] = last;
    last->worldIndex_ = b->worldIndex_;
    w.bodies.pop_back();
}

size_t Physics::ColliderCount() { return TheWorld().colliders.size(); }
size_t Physics::RigidbodyCount() { return TheWorld().bodies.size(); }

void Physics::ForgetMotion(Transform& root) {
    for (Collider* c : TheWorld().colliders) {
        if (c->GetTransform().IsChildOf(&root)) c->ForgetMotion();
    }
}

void Physics::Simulate(float dt) {
    World& w = TheWorld();

    // Integration calls no game code, so the body list cannot change under it.
    for (Rigidbody* body : w.bodies) body->Integrate(dt);

    // Swept volumes of this step.
    w.entries.clear();
    for (Collider* c : w.colliders) {
        Entry e;
        e.collider = c;
        c->WorldShape(e.shape);
        e.motion = c->hasLastCenter_ ? e.shape.center - c->lastCenter_ : Vec3{};
        c->lastCenter_ = e.shape.center;
        c->hasLastCenter_ = true;
        PhysicsGeometry::ShapeBounds(e.shape, e.min, e.max);
        const Vec3 startMin = e.min - e.motion;
        const Vec3 startMax = e.max - e.motion;
        e.min = {std::min(e.min.x, startMin.x), std::min(e.min.y, startMin.y), std::min(e.min.z, startMin.z)};
        e.max = {std::max(e.max.x, startMax.x), std::max(e.max.y, startMax.y), std::max(e.max.z, startMax.z)};
        // A broken pose (not finite) can touch nothing, and would upset the sort.
        if (!std::isfinite(e.min.x + e.min.y + e.min.z + e.max.x + e.max.y + e.max.z)) continue;
        e.id = c->contactId_;
        e.trigger = c->IsTrigger();
        w.entries.push_back(e);
    }

    // Sort and sweep on x, then the y and z bounds, then the exact test.
    w.order.clear();
    for (size_t i = 0; i < w.entries.size(); ++i) w.order.push_back({w.entries[i].min.x, static_cast<uint32_t>(i)});
    std::sort(w.order.begin(), w.order.end(), [](const SortKey& a, const SortKey& b) { return a.minX < b.minX; });
    w.pairs.clear();
    const size_t n = w.order.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& a = w.entries[w.order[i].entry];
        for (size_t j = i + 1; j < n && w.order[j].minX <= a.max.x; ++j) {
            const Entry& b = w.entries[w.order[j].entry];
            if (!a.trigger && !b.trigger) continue;
            if (a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z || b.min.z > a.max.z) continue;
            if (&a.collider->GetGameObject() == &b.collider->GetGameObject()) continue;
            if (!PhysicsGeometry::SweptOverlap(a.shape, a.motion, b.shape, b.motion)) continue;
            w.pairs.push_back({PairKey(a.id, b.id), a.collider, b.collider});
        }
    }

    // New pairs are those not touching at the previous step; the rest of the old set is forgotten.
    w.contacts.clear();
    w.nextTouching.clear();
    for (const Pair& p : w.pairs) {
        if (!std::binary_search(w.touching.begin(), w.touching.end(), p.key)) w.contacts.push_back({p.a, p.b});
        w.nextTouching.push_back(p.key);
    }
    std::sort(w.nextTouching.begin(), w.nextTouching.end());
    w.touching.swap(w.nextTouching);

    // Delivery last: callbacks may change the world freely from here on.
    for (size_t i = 0; i < w.contacts.size(); ++i) {
        const Contact contact = w.contacts[i];
        Notify(contact.a, contact.b);
        Notify(contact.b, contact.a);
    }
    w.contacts.clear();
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool ignoreTriggers,
                      RaycastHit& out) {
    const float length = direction.Length();
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0)) return false;
    if (!std::isfinite(origin.x + origin.y + origin.z)) return false;
    const Vec3 unit = direction / length;
    bool found = false;
    float nearest = maxDistance;
    World& w = TheWorld();
    const bool frozen = w.posesFrozen;
    for (size_t i = 0; i < w.colliders.size(); ++i) {
        Collider* c = w.colliders[i];
        if (ignoreTriggers && c->IsTrigger()) continue;
        if ((layerMask & LayerBit(c->Layer())) == 0) continue;
        Shape live;
        if (!frozen) c->WorldShape(live);
        const Shape& shape = frozen ? w.poses[i] : live;
        float distance = 0;
        Vec3 normal;
        if (!PhysicsGeometry::RayShape(shape, origin, unit, nearest, distance, normal)) continue;
        if (found && distance >= nearest) continue;
        found = true;
        nearest = distance;
        out.distance = distance;
        out.point = origin + unit * distance;
        out.normal = normal;
        out.collider = c;
    }
    return found;
}

Physics::PoseSnapshot::PoseSnapshot() {
    World& w = TheWorld();
    w.poses.resize(w.colliders.size());
    for (size_t i = 0; i < w.colliders.size(); ++i) w.colliders[i]->WorldShape(w.poses[i]);
    w.posesFrozen = true;
}

Physics::PoseSnapshot::~PoseSnapshot() { TheWorld().posesFrozen = false; }

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& out, float maxDistance, uint32_t layerMask,
                      bool ignoreTriggers) {
    return Raycast(origin, direction, maxDistance, layerMask, ignoreTriggers, out);
}

} // namespace Pellix::Engine

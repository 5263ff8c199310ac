#pragma once

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace Pellix::Engine {

class GameObject;
class Transform;
class Collider;

// A behaviour attached to a scene object. The runtime calls, on the main thread:
//   Awake      once, when the object is first active in the hierarchy;
//   OnEnable   whenever the component becomes active and enabled; OnDisable the reverse;
//   Start      once, before the first Update of an active and enabled component;
//   FixedUpdate before each fixed physics step (0.02 s of game time; none while paused);
//   Update     every frame, after the physics steps; LateUpdate after the frame's routines;
//   OnTriggerEnter when its object's collider starts overlapping a trigger (or is one);
//   OnDestroy  when the component or its object is destroyed (end of frame).
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component. It runs at once up to its first wait. It stops
    // when the component or its object is destroyed or deactivated, or through the handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered, OnDisable not yet
    size_t runtimeIndex_ = SIZE_MAX;
};

} // namespace Pellix::Engine

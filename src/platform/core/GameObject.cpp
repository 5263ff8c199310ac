/*
 * Creates objects, attaches components and turns changes of activity into Awake, OnEnable and
 * OnDisable calls. An object's own flag is combined with its parent's result, the components are
 * told if the outcome changed, and the children follow. Destroy only marks and queues its target
 * with the runtime.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"
#include "platform/routines/RoutineScheduler.h"

namespace Pellix::Engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { MarkGone(); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().OwnerScene() : Runtime::Current().ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending_ || !object->Alive()) return;
    // The mark makes a second request return early, so the target is queued once.
    object->destroyPending_ = true;
    Runtime::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyPending_ || !component->Alive()) return;
    component->destroyPending_ = true;
    Runtime::Current().QueueDestroy(component);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object Awake waits for RefreshActivation.
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Checked again because Awake may have disabled, deactivated or destroyed the component, or
    // already made it live by toggling it.
    if (c->enabled_ && !c->live_ && activeInHierarchy_ && !c->destroyPending_) {
        c->live_ = true;
        Runtime::Current().Register(c);
        c->OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    HierarchyChanged(was);
}

void GameObject::HierarchyChanged(bool wasActiveInHierarchy) {
    const Transform* parent = transform_.Parent();
    // The parent's value must be up to date first, which is why the walk goes from the top down.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (wasActiveInHierarchy != activeInHierarchy_) RefreshActivation();
    // Children may be re-parented or destroyed by the calls above: walk by index.
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        GameObject& child = transform_.children_[i]->GetGameObject();
        child.HierarchyChanged(child.activeInHierarchy_);
    }
}

void GameObject::RefreshActivation() {
    Runtime& rt = Runtime::Current();
    // By index, with the size read each time, because the callbacks may add components and
    // reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (activeInHierarchy_) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->live_ && activeInHierarchy_ && !c->destroyPending_) {
                c->live_ = true;
                rt.Register(c);
                c->OnEnable();
            }
        } else if (c->live_) {
            c->live_ = false;
            rt.Unregister(c);
            // Routines are stopped before OnDisable runs.
            RoutineScheduler::Instance().StopAllOf(c);
            c->OnDisable();
        }
    }
}

} // namespace Pellix::Engine

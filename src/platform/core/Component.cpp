/*
 * Switches a component on and off and hands its routines to the scheduler with the component as
 * owner. `enabled_` holds what was asked for and `live_` what has been delivered; they can differ
 * while the object is inactive. Registration with the runtime follows `live_`.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/routines/RoutineScheduler.h"

namespace Pellix::Engine {

Component::~Component() { MarkGone(); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; GameObject::RefreshActivation acts on it when
    // the object becomes active.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled && !live_ && !destroyPending_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Set before OnEnable, so that a SetEnabled(false) made inside it finds the component live
        // and unregisters it.
        live_ = true;
        Runtime::Current().Register(this);
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        Runtime::Current().Unregister(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyPending_) {
        Log::Warning("Routine", "Can't start a routine on inactive object '" + (gameObject_ ? gameObject_->Name() : std::string("?")) + "'");
        return {};
    }
    return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAllOf(this); }

} // namespace Pellix::Engine

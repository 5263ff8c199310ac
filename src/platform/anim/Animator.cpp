/*
 * Plays a controller's states on a transform hierarchy. LateUpdate feeds Advance, which takes at
 * most one transition, moves the playback time, fires the events it crosses and writes the pose.
 * States are entered through EnterState, which raises serial_; LeaveState, FireEvents and Advance
 * compare it after handlers have run, to notice that one switched state and then stop. Parameters
 * of all types are floats in values_, in the controller's order. SetController builds the event
 * tables at once, while the parts are looked up on the first Advance.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {

namespace {
constexpr const char* kLog = "Animator";
constexpr int kMaxLoopsPerStep = 8; // a long frame on a short looping clip fires a bounded number of cycles
} // namespace

// Listeners go with the old receivers, so subscribe after this call. A null controller leaves the
// animator idle, as Advance returns at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    receivers_.clear();
    eventReceiver_.clear();
    clipEventBase_.clear();
    bindings_.clear();
    clipBindings_.clear();
    bound_ = false;
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& clip : controller_->clips) {
        // The events of all clips share one flat table: clips with 2, 0 and 3 events get the bases
        // 0, 2 and 2, and the second event of the third clip is entry 3.
        clipEventBase_.push_back(eventReceiver_.size());
        for (const auto& e : clip.events) {
            ReceiverFor(e.function);
            // ReceiverFor may have grown the list: look the index up by name.
            int index = 0;
            for (size_t i = 0; i < receivers_.size(); ++i)
                if (receivers_[i].function == e.function) index = static_cast<int>(i);
            eventReceiver_.push_back(index);
        }
    }
    EnterState(controller_->entry, 0, 0);
}

// The returned reference holds only until the list next grows. The Event itself sits behind a
// pointer and keeps its address.
Animator::Receiver& Animator::ReceiverFor(std::string_view function) {
    for (auto& r : receivers_)
        if (r.function == function) return r;
    receivers_.push_back(Receiver{std::string(function), std::make_unique<Event<>>(), false});
    return receivers_.back();
}

Event<>& Animator::OnAnimationEvent(std::string_view function) { return *ReceiverFor(function).event; }

// Stores the found parts of each clip as one run in bindings_: clips with 3 and 5 of them take [0,
// 3) and [3, 8). The fade buffers get the size of the widest run, here 5, so EnterState can fill
// them without allocating. A track whose part is missing is left out, and adding the part later
// has no effect until the next Rebind.
void Animator::Rebind() {
    bindings_.clear();
    clipBindings_.clear();
    bound_ = true;
    if (!controller_) return;
    size_t widest = 0;
    for (const auto& clip : controller_->clips) {
        ClipBindings range;
        range.begin = bindings_.size();
        for (const auto& track : clip.tracks) {
            Transform* part = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
            if (!part) {
                Log::Warning(kLog, controller_->name + ": clip '" + clip.name + "' drives a missing part '" +
                                       track.path + "' under '" + GetGameObject().Name() + "'");
                continue;
            }
            bindings_.push_back(Binding{Weak<GameObject>(&part->GetGameObject()), &track});
        }
        range.end = bindings_.size();
        widest = std::max(widest, range.end - range.begin);
        clipBindings_.push_back(range);
    }
    fadeVec_.assign(widest, Vec3{});
    fadeRot_.assign(widest, Quat{});
}

// Warns once per name, whatever type was asked for, so a call repeated each frame does not flood
// the log. The lookup itself runs every time, so the name works as soon as a controller has it.
int Animator::FindParameter(std::string_view name, AnimParamType type) const {
    const int i = controller_ ? controller_->ParameterIndex(name) : -1;
    const bool fits = i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == type;
    if (!fits) {
        for (const auto& w : warnedNames_)
            if (w == name) return -1;
        warnedNames_.emplace_back(name);
        Log::Warning(kLog, "'" + GetGameObject().Name() + "' has no parameter '" + std::string(name) +
                               "' of the type asked for");
        return -1;
    }
    return i;
}

// A trigger stays at 1 until a transition that tests it is taken or something resets it.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, AnimParamType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, AnimParamType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = FindParameter(name, AnimParamType::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = FindParameter(name, AnimParamType::Bool); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, AnimParamType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = FindParameter(name, AnimParamType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name, AnimParamType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
// Kept as a float, which is exact up to 16777216: 16777217 reads back as 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = FindParameter(name, AnimParamType::Int); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const int i = FindParameter(name, AnimParamType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

// Sets zeros, not the controller's defaults: a speed parameter with default 1 becomes 0, and its
// state stands still until the parameter is set again.
void Animator::ResetAllParameters() { std::fill(values_.begin(), values_.end(), 0.0f); }

// A handler run by LeaveState may choose a state itself, but the one asked for here is entered
// afterwards and wins. The new pose is first written by the next Advance.
void Animator::Play(std::string_view state, float normalizedTime) {
    const int i = controller_ ? controller_->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warning(kLog, "'" + GetGameObject().Name() + "' has no state '" + std::string(state) + "'");
        return;
    }
    LeaveState();
    EnterState(i, normalizedTime, 0);
}

std::string_view Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<size_t>(state_)].name;
}

// Whole passes plus the fraction of the current one: 3 passes and 0.5 s into a 2 s clip give 3.25.
// A state with no clip or no length counts as finished at 1, so an exit time up to 1 holds at
// once.
float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const int clip = controller_->states[static_cast<size_t>(state_)].clip;
    const float length = clip >= 0 ? controller_->clips[static_cast<size_t>(clip)].length : 0.0f;
    return length > 0 ? static_cast<float>(passes_) + time_ / length : 1.0f;
}

// An empty condition list holds, so such a transition waits only for its exit time, if it has one.
// Finished passes count, so an exit time of 0.75 on a looping clip stays met once it has been
// reached.
bool Animator::ConditionsHold(const AnimTransitionDef& t) const {
    for (const AnimCondition& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case AnimConditionMode::If: ok = v != 0; break;
        case AnimConditionMode::IfNot: ok = v == 0; break;
        case AnimConditionMode::Greater: ok = v > c.threshold; break;
        case AnimConditionMode::Less: ok = v < c.threshold; break;
        case AnimConditionMode::Equals: ok = v == c.threshold; break;
        case AnimConditionMode::NotEquals: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return !t.hasExitTime || NormalizedTime() >= t.exitTime;
}

// Sends the events marked always that playback has not reached yet. A clip that has ended has
// nothing left ahead of it.
void Animator::LeaveState() {
    if (!controller_ || state_ < 0) return;
    const int clipIndex = controller_->states[static_cast<size_t>(state_)].clip;
    if (clipIndex < 0 || ended_) return;
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(clipIndex)];
    const unsigned serial = serial_;
    for (const AnimEvent& e : clip.events) {
        // An event exactly at time_ is still due, because a step leaves out its own end.
        if (e.always && e.time >= time_) {
            Fire(e);
            if (serial != serial_) return;
        }
    }
}

// serial_ rises even when the same state is entered again, so a restart made by a handler is
// noticed as well.
void Animator::EnterState(int state, float normalizedTime, float fade) {
    ++serial_;
    const int previous = state_;
    state_ = state;
    const AnimStateDef& def = controller_->states[static_cast<size_t>(state)];
    const AnimationClip* clip = def.clip >= 0 ? &controller_->clips[static_cast<size_t>(def.clip)] : nullptr;
    const float length = clip ? clip->length : 0.0f;
    normalizedTime = std::max(0.0f, normalizedTime);
    passes_ = 0;
    // A start of 2.25 in a looping 4 s clip gives 2 passes and a time_ of 1. The product can round
    // up to the full length, hence the cap just below it: Advance relies on time_ being less than
    // the length.
    if (clip && clip->loop && length > 0) {
        const float whole = std::floor(normalizedTime);
        passes_ = static_cast<int64_t>(whole);
        time_ = std::min((normalizedTime - whole) * length, std::nextafter(length, 0.0f));
    } else {
        // May lie past the end; ApplyPose clamps it and the next Advance marks the clip as ended.
        time_ = normalizedTime * length;
    }
    ended_ = false;
    fade_ = previous >= 0 ? fade : 0;
    fadeTime_ = 0;
    // The fade starts from the pose the parts have now, not from the previous clip, so a fade cut
    // short by another goes on without a jump. Values are stored by position within the new clip's
    // run, as ApplyPose reads them.
    if (fade_ > 0 && bound_ && def.clip >= 0) {
        const ClipBindings& range = clipBindings_[static_cast<size_t>(def.clip)];
        for (size_t b = range.begin; b < range.end; ++b) {
            GameObject* part = bindings_[b].part.Get();
            if (!part) continue;
            const Transform& t = part->GetTransform();
            const size_t k = b - range.begin;
            switch (bindings_[b].track->property) {
            case AnimProperty::Position: fadeVec_[k] = t.LocalPosition(); break;
            case AnimProperty::Scale: fadeVec_[k] = t.LocalScale(); break;
            case AnimProperty::Rotation: fadeRot_[k] = t.LocalRotation(); break;
            }
        }
    }
}

// The event must be an element of the current clip's own list, not a copy: its address gives its
// index in the flat table.
bool Animator::Fire(const AnimEvent& event) {
    // Events are few per clip: find the receiver through the flattened table.
    const AnimStateDef& def = controller_->states[static_cast<size_t>(state_)];
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(def.clip)];
    const size_t index = clipEventBase_[static_cast<size_t>(def.clip)] + static_cast<size_t>(&event - clip.events.data());
    Receiver& r = receivers_[static_cast<size_t>(eventReceiver_[index])];
    if (r.event->ListenerCount() == 0) {
        if (!r.warned) {
            r.warned = true;
            Log::Warning(kLog, "'" + GetGameObject().Name() + "': no receiver for the event '" + r.function + "'");
        }
        return true;
    }
    // r is not touched after the call, as a handler that subscribes to a new name can move the
    // list.
    r.event->Invoke();
    return true;
}

// Covers from <= time < to, with the end included only on request, so that neighbouring steps
// share no event. Needs the events sorted by time, as the first one past the range ends the loop.
// False means a handler changed the state, and the caller must drop its clip and times.
bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd) {
    const unsigned serial = serial_;
    for (const AnimEvent& e : clip.events) {
        if (e.time < from) continue;
        if (e.time > to || (!inclusiveEnd && e.time == to)) break;
        Fire(e);
        if (serial != serial_) return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0) return;
    if (!bound_) Rebind();
    if (seconds < 0) seconds = 0;

    // The first transition in the controller's order that holds is taken; a negative from matches
    // any state.
    for (const AnimTransitionDef& t : controller_->transitions) {
        if (t.from >= 0 && t.from != state_) continue;
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up before LeaveState runs, so one that a handler sets again there is
        // kept for a later Advance.
        for (const AnimCondition& c : t.conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Trigger)
                values_[static_cast<size_t>(c.parameter)] = 0;
        const unsigned serial = serial_;
        LeaveState();
        if (serial != serial_) return; // an always-event's handler chose another state itself
        EnterState(t.to, 0, t.fade);
        break;
    }

    const AnimStateDef& def = controller_->states[static_cast<size_t>(state_)];
    float rate = def.speed;
    if (def.speedParameter >= 0) rate *= values_[static_cast<size_t>(def.speedParameter)];
    // A negative rate gives a step of 0: clips stand still rather than run backwards. The fade
    // follows seconds instead, so it goes on even in a state whose speed is 0.
    const float step = std::max(0.0f, seconds * rate);
    if (fade_ > 0) fadeTime_ += seconds;

    if (def.clip >= 0) {
        const AnimationClip& clip = controller_->clips[static_cast<size_t>(def.clip)];
        if (clip.loop && clip.length > 0) {
            // time_ stays inside [0, length): each pass is split at the wrap exactly once, so an
            // event fires once per pass of its time whatever the frame length (one at the very
            // end fires with the wrap, one at 0 with the first step that leaves 0).
            float to = time_ + step;
            if (to < clip.length) {
                if (!FireEvents(clip, time_, to, false)) return;
                time_ = to;
            } else {
                // With a length of 1, time_ 0.9 and a step of 2.3, to is 3.2: the loop fires 0.9
                // to 1 and then 0 to 1 twice, counting 3 passes, and the part from 0 to 0.2
                // follows after it.
                float from = time_;
                for (int loop = 0; to >= clip.length; ++loop) {
                    if (!FireEvents(clip, from, clip.length, true)) return;
                    ++passes_;
                    to -= clip.length;
                    from = 0;
                    // After the eighth pass the rest is cut to less than one length, which ends
                    // the loop; the passes dropped are neither fired nor counted.
                    if (loop + 1 >= kMaxLoopsPerStep) to = std::fmod(to, clip.length);
                }
                // A wrap landing exactly on 0 makes this range empty, and an event at 0 waits for
                // the next step.
                if (!FireEvents(clip, 0, to, false)) return;
                time_ = to;
            }
        } else if (!ended_) {
            const float start = time_;
            time_ += step;
            if (time_ >= clip.length) {
                // Set before the last events fire, so LeaveState called from a handler does not
                // send them again.
                ended_ = true;
                if (!FireEvents(clip, start, clip.length, true)) return;
            } else if (!FireEvents(clip, start, time_, false)) {
                return;
            }
        }
    }
    // An ended clip still comes here, so its last pose is written anew on each Advance.
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimStateDef& def = controller_->states[static_cast<size_t>(state_)];
    if (def.clip < 0) return;
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(def.clip)];
    const float t = std::min(time_, clip.length);
    const bool fading = fade_ > 0 && fadeTime_ < fade_;
    // At 0.05 s into a 0.2 s fade w is 0.25: a quarter of the way from the stored pose to the
    // clip.
    const float w = fading ? fadeTime_ / fade_ : 1.0f;
    const ClipBindings& range = clipBindings_[static_cast<size_t>(def.clip)];
    for (size_t b = range.begin; b < range.end; ++b) {
        GameObject* part = bindings_[b].part.Get();
        if (!part) continue;
        Transform& tr = part->GetTransform();
        const AnimTrack& track = *bindings_[b].track;
        const size_t k = b - range.begin;
        switch (track.property) {
        case AnimProperty::Position: {
            const Vec3 v = AnimationClip::SampleVector(track, t);
            tr.SetLocalPosition(fading ? Lerp(fadeVec_[k], v, w) : v);
            break;
        }
        case AnimProperty::Scale: {
            const Vec3 v = AnimationClip::SampleVector(track, t);
            tr.SetLocalScale(fading ? Lerp(fadeVec_[k], v, w) : v);
            break;
        }
        case AnimProperty::Rotation: {
            const Quat q = AnimationClip::SampleRotation(track, t);
            tr.SetLocalRotation(fading ? Quat::Slerp(fadeRot_[k], q, w) : q);
            break;
        }
        }
    }
    if (!fading) fade_ = 0;
}

// Enabling starts over from the entry state and sends no events for the state left behind;
// parameters keep their values.
void Animator::OnEnable() {
    if (!controller_) return;
    EnterState(controller_->entry, 0, 0);
}

// This speed scales clips and fades alike, while a state's own speed affects only its clip.
void Animator::LateUpdate() { Advance(Time::DeltaTime() * speed); }

} // namespace Pellix::Engine

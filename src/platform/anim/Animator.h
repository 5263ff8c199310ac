// Engine animation: the Animator component, a state machine that plays a controller's clips on the
// parts below its object, switches states on named trigger/bool/float/int parameters and calls
// named operations at clip times.
//
// Tick contract:
//   - The animator steps once per frame in its LateUpdate, by Time::DeltaTime() x `speed` (so a
//     time scale of 0 holds it). Parameters set in any Update, trigger callback or routine of the
//     frame are therefore seen by that frame's step.
//   - A step first takes at most one transition: the any-state transitions, then the current
//     state's, in the controller's order; the first whose conditions all hold (and whose exit time,
//     if any, is reached) wins, and the triggers it tested are cleared. A trigger that no transition
//     uses stays set until used, reset, or cleared by ResetAllParameters.
//   - The (new) state's clip then advances by the step and calls, in time order, every event whose
//     time it crosses (half-open [from, to); a non-looping clip's events at its very end are called
//     when it reaches the end, once). An event handler may set parameters or Play another state;
//     the rest of that step's events are then dropped. Leaving a state calls its `always` events
//     that were not reached.
//   - Then the pose is written to the bound parts' local position, rotation and scale.
//   - Enabling the animator (again) starts its entry state at time 0; parameters keep their values.
// Steady-state steps allocate nothing. Main thread only.
#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {

class GameObject;

class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

    // Installs a controller: parameters take their defaults, the entry state starts at time 0;
    // parts are looked up below this object at the next step (or Rebind()).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // Looks the clips' parts up again (after the model's hierarchy changed).
    void Rebind();

    float speed = 1; // = 1 // playback multiplier of every state

    // Parameters by name. An unknown name, or one of another type, logs one warning per name and
    // is otherwise ignored (getters answer 0/false).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Floats and ints to 0, bools to false, triggers cleared (not to the defaults).
    void ResetAllParameters();

    // The listeners of a named operation that clip events call. Subscribe to it; an event whose
    // operation has no listener logs one warning per name.
    Event<>& OnAnimationEvent(std::string_view function);

    // Jumps to a state at once (no fade), at a normalised time.
    void Play(std::string_view state, float normalizedTime = 0);
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Seconds played in the current state divided by its clip's length (grows past 1 when looping).
    float NormalizedTime() const;
    // One step of `seconds` (LateUpdate calls it with the frame's scaled delta x speed; tests and
    // benchmarks may call it directly).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Binding {
        Weak<GameObject> part;
        const AnimTrack* track = nullptr;
    };
    struct ClipBindings {
        size_t begin = 0, end = 0;
    };
    struct Receiver {
        std::string function;
        std::unique_ptr<Event<>> event;
        bool warned = false;
    };

    int FindParameter(std::string_view name, AnimParamType type) const;
    bool ConditionsHold(const AnimTransitionDef& t) const;
    void EnterState(int state, float normalizedTime, float fade);
    void LeaveState();
    bool FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd);
    bool Fire(const AnimEvent& event);
    void ApplyPose();
    Receiver& ReceiverFor(std::string_view function);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;   // per parameter; bools and triggers 0/1
    std::vector<Binding> bindings_;
    std::vector<ClipBindings> clipBindings_;
    std::vector<Vec3> fadeVec_;   // pose at the start of a fade, per binding of the new clip
    std::vector<Quat> fadeRot_;
    std::vector<Receiver> receivers_;
    std::vector<int> eventReceiver_; // per clip event (flattened), index into receivers_
    std::vector<size_t> clipEventBase_;
    mutable std::vector<std::string> warnedNames_;
    int state_ = -1;
    float time_ = 0;       // seconds into the current state's clip (a looping one: into this pass)
    int64_t passes_ = 0;   // whole passes of a looping clip completed in the current state
    bool ended_ = false;   // a non-looping clip reached its end
    float fade_ = 0;       // length of the current fade, seconds
    float fadeTime_ = 0;   // seconds into it
    unsigned serial_ = 0;  // counts state entries, so an event handler's Play is noticed
    bool bound_ = false;
};

} // namespace Pellix::Engine

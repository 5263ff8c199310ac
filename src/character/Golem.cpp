/*
 * Drives a golem that runs toward lower z across a chain of platforms until it is broken or
 * repaired. Run starts the Move routine, which asks PlatformUnder each frame where to steer; Break
 * and Repair both stop it. These entry points call FirstActivation first, because Repair needs the
 * resting position and platform as they were before the run.
 */
#include "character/Golem.h"

#include "character/AnimatorHelper.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"
#include "bridge/Platform.h"

namespace Pellix::Specials {

void Golem::FirstActivation() {
    if (activated) return;
    activated = true;
    startLocalPosition = GetTransform().LocalPosition();
    if (Engine::Transform* parent = GetTransform().Parent())
        startPlatform = parent->GetGameObject().GetComponent<Platforms::Platform>();
}

bool Golem::IsRunning() const { return Engine::RoutineScheduler::Instance().Running(moveRoutine); }

void Golem::Run() {
    FirstActivation();
    if (broken) return;
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Run");
    StopRoutine(moveRoutine);
    moveRoutine = StartRoutine(Move());
}

Platforms::Platform* Golem::PlatformUnder() const {
    Platforms::Platform* p = startPlatform.Get();
    const float z = GetTransform().Position().z;
    while (p && p->Prev()) {
        // The near edge is the centre minus half the length: at z 10 and length 4 it is 8, so 8.5
        // stays on this platform and 7.9 goes on to Prev. Beyond the oldest platform, that one is
        // kept.
        if (z > p->GetTransform().Position().z - p->Length() * 0.5f) break;
        p = p->Prev();
    }
    return p;
}

Engine::Routine Golem::Move() {
    for (;;) {
        const float dt = Engine::Time::DeltaTime();
        Engine::Vec3 pos = GetTransform().Position();
        // Covers a share of the remaining sideways gap: at factor 2 and dt 0.02 that is 4 percent
        // a frame, so the golem eases in.
        if (const Platforms::Platform* under = PlatformUnder())
            pos.x = Engine::Mathf::Lerp(pos.x, under->GetTransform().Position().x, horizontalSpeed * dt);
        pos.z -= speed * dt;
        GetTransform().SetPosition(pos);
        co_await Engine::NextFrame{};
    }
}

void Golem::Break() {
    FirstActivation();
    if (broken) return;
    broken = true;
    StopRoutine(moveRoutine);
    moveRoutine = {};
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Dead");
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(false);
    CharacterSystem::GameSounds::Play(deadAudio, 1.0f);
    CharacterSystem::RemoveOwnAction(GetGameObject());
}

void Golem::Repair() {
    FirstActivation();
    StopRoutine(moveRoutine);
    moveRoutine = {};
    broken = false;
    if (Engine::Animator* a = animator.Get()) {
        Utils::AnimatorHelper::ResetAllParameters(*a);
        a->SetTrigger("Restart");
    }
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(true);
    // Parent first: startLocalPosition is relative to the platform, and without a parent it would
    // be taken as a world position.
    if (!GetTransform().Parent())
        if (Platforms::Platform* p = startPlatform.Get()) GetTransform().SetParent(&p->GetTransform(), false);
    GetTransform().SetLocalPosition(startLocalPosition);
}

} // namespace Pellix::Specials

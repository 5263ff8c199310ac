/*
 * Watches the distance to the character, triggers one leap when it is close enough, and shatters
 * the model when broken. StartCheck fetches the character and starts the Check routine; that
 * routine ends itself after the leap, while Break and Repair stop it early. Repair neither
 * restarts the watch nor shows the shadow again; StartCheck does both.
 */
#include "character/Jumper.h"

#include "character/Character.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"
#include "character/Shadow.h"
#include "platform/input/Input.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace Pellix::Specials {

// Runs once, before the model can be shattered or moved back, since Break uses the destroyer and
// Repair the stored position as well.
void Jumper::FirstActivation() {
    if (activated) return;
    activated = true;
    startLocalPosition = GetTransform().LocalPosition();
    destroyer = std::make_unique<Destroyer>(mainDestroy.Get(), velocityPoint.Get(), Engine::Vec2{2, 3});
}

bool Jumper::IsWatching() const { return Engine::RoutineScheduler::Instance().Running(checkRoutine); }

void Jumper::StopCheck() {
    StopRoutine(checkRoutine);
    checkRoutine = {};
}

void Jumper::StartCheck() {
    FirstActivation();
    character = CharacterSystem::RunLink::Current().GetCharacter();
    StopCheck();
    checkRoutine = StartRoutine(Check());
    if (ShadowCaster* s = shadowCaster.Get()) s->SetShow(true);
}

Engine::Routine Jumper::Check() {
    for (;;) {
        if (const CharacterSystem::Character* c = character.Get()) {
            const float d2 = (GetTransform().Position() - c->GetTransform().Position()).SqrLength();
            // Squares are compared, so the root is taken only on the frame of the leap.
            if (d2 <= jumpDistance * jumpDistance) {
                const float s = CharacterSystem::RunLink::Current().Speed();
                // The leap plays jumpTime / (d / s) times faster, so it lasts as long as the bridge
                // takes to carry the jumper to the character; a stopped bridge holds the leap.
                const float d = std::sqrt(d2);
                // With jumpTime 3, d 2 and s 4 the bridge needs 0.5 s, so the clip plays at rate
                // 6. The tests on s and d avoid a division by zero.
                const float rate = s > 0 && d > 1e-4f ? jumpTime / (d / s) : 0.0f;
                if (Engine::Animator* a = animator.Get()) {
                    a->SetFloat("JumpSpeed", rate);
                    a->SetTrigger("Jump");
                }
                checkRoutine = {};
                co_return;
            }
        }
        co_await Engine::NextFrame{};
    }
}

void Jumper::Update() {
    // A keyboard shortcut that plays the leap, for looking at it.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::L))
        if (Engine::Animator* a = animator.Get()) a->SetTrigger("Jump");
}

void Jumper::Break() {
    FirstActivation();
    // Without this a second contact would shatter the model and play the sound again.
    if (broken) return;
    broken = true;
    StopCheck();
    if (ShadowCaster* s = shadowCaster.Get()) s->SetShow(false);
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(false);
    ShatterModel(mainOrigin.Get(), mainDestroy.Get(), bonesOrigin, bonesDestroy, velocityPoint.Get(), destroyer);
    CharacterSystem::GameSounds::Play(deadAudio, 1.0f);
    CharacterSystem::RemoveOwnAction(GetGameObject());
}

void Jumper::Repair() {
    FirstActivation();
    StopCheck();
    GetTransform().SetLocalPosition(startLocalPosition);
    RestoreModel(mainOrigin.Get(), mainDestroy.Get(), destroyer.get());
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(true);
    broken = false;
}

} // namespace Pellix::Specials

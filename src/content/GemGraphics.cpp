/*
 * Spins a gem while it is enabled and plays its collection or breakage. Idle and Animate are
 * separate routines: Idle runs on underneath, while Animate does the scaling, the rise and the
 * hiding, then runs the callback. ReSet undoes all of that before the next use.
 */
#include "content/GemGraphics.h"

#include "character/GameSounds.h"
#include "character/Shadow.h"
#include "platform/core/Time.h"

namespace Pellix::PlatformContent {

using Engine::Mathf;
using Engine::Quat;
using Engine::Time;
using Engine::Vec3;

void GemGraphics::SetShadow(bool show) {
    // Looked up on first need, so it works whether Init or ReSet comes first.
    if (!shadow) shadow = GetGameObject().GetComponent<Specials::ShadowCaster>();
    if (Specials::ShadowCaster* s = shadow.Get()) s->SetShow(show);
}

void GemGraphics::OnEnable() { StartRoutine(Idle()); }

Engine::Routine GemGraphics::Idle() {
    for (;;) {
        if (gemGraphics) gemGraphics->GetTransform().Rotate(Quat::AngleAxis(rotateSpeed * Time::DeltaTime(), Vec3::Up()));
        co_await Engine::NextFrame{};
    }
}

void GemGraphics::Init() { SetShadow(true); }

void GemGraphics::Collect(std::function<void()> callback) {
    animation = StartRoutine(Animate(collectScale, true, std::move(callback)));
    CharacterSystem::GameSounds::Play(gemCollectAudio, 1.0f);
}

void GemGraphics::Break(std::function<void()> callback) {
    animation = StartRoutine(Animate(breakScale, false, std::move(callback)));
    CharacterSystem::GameSounds::Play(gemBreakAudio, 0.5f);
}

Engine::Routine GemGraphics::Animate(Vec3 endScale, bool rise, std::function<void()> callback) {
    float t = 0;
    while (t < collectAnimationTime) {
        const float dt = Time::DeltaTime();
        t += dt;
        const float f = collectAnimationTime > 0 ? Mathf::Clamp01(t / collectAnimationTime) : 1.0f;
        // Squaring makes a slow start: halfway through, u is 0.25, so a gem going to scale 1.6 is
        // at 1.15 and one rising 1.2 is at 0.3.
        const float u = f * f;
        if (Engine::GameObject* model = gemGraphics.Get()) {
            if (rise) {
                // Goes from 60 to 1500 degrees per second at the default speed, on top of Idle's
                // own turn.
                const float spin = Mathf::Lerp(rotateSpeed, 25 * rotateSpeed, u);
                model->GetTransform().Rotate(Quat::AngleAxis(spin * dt, Vec3::Up()));
            }
            model->GetTransform().SetLocalScale(Engine::Lerp(Vec3::One(), endScale, u));
        }
        if (rise && container) container->GetTransform().SetLocalPosition({0, u * heightUp, 0});
        co_await Engine::NextFrame{};
    }
    SetShadow(false);
    if (container) container->SetActive(false);
    // Cleared before the callback, since that may call ReSet, which stops whatever routine this
    // handle still names.
    animation = {};
    if (callback) callback();
}

void GemGraphics::ReSet() {
    StopRoutine(animation);
    animation = {};
    if (Engine::GameObject* c = container.Get()) {
        // Animate hides the whole container at its end, so it must be shown again here or a reused
        // gem would stay invisible.
        c->SetActive(true);
        c->GetTransform().SetLocalPosition({0, 0, 0});
    }
    if (Engine::GameObject* model = gemGraphics.Get()) {
        model->GetTransform().SetRotation(Quat::Identity());
        model->GetTransform().SetLocalScale(Vec3::One());
    }
    SetShadow(false);
}

} // namespace Pellix::PlatformContent

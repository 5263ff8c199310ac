/*
 * Spins a gem model while it is enabled and plays one animation at a time over it, the collect or
 * the break. Both go through Animate, which stores the target, takes the first step at once and
 * leaves the rest to Update. StepAnimation derives scale, extra spin and height from the elapsed
 * time, then hides the container and calls back. Starting another animation replaces the stored
 * callback, so the earlier one is not called.
 */
#include "character/GemGraphics.h"

#include "character/GameSounds.h"
#include "character/Shadow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Pellix::PlatformContent {

using Engine::Mathf;
using Engine::Quat;
using Engine::Time;
using Engine::Vec3;

void GemGraphics::SetShadow(bool show) {
    if (!shadow) shadow = GetGameObject().GetComponent<Specials::ShadowCaster>();
    if (Specials::ShadowCaster* s = shadow.Get()) s->SetShow(show);
}

// Once the model is known (a graphics made in code gets it after it was enabled).
void GemGraphics::EnsureMade() {
    // Latches only once the model is set, so a later call can still catch the scale. It has to run
    // before the first animation changes that scale, or ReSet would restore a shrunken or enlarged
    // model.
    if (made || !gemGraphics) return;
    made = true;
    modelScale = gemGraphics->GetTransform().LocalScale();
}

void GemGraphics::Spin() {
    // OnEnable and Update can both land in one frame; the frame number keeps the model from
    // turning twice.
    if (spinFrame == Engine::Time::FrameCount()) return;
    spinFrame = Engine::Time::FrameCount();
    if (gemGraphics) gemGraphics->GetTransform().Rotate(Quat::AngleAxis(rotateSpeed * Time::DeltaTime(), Vec3::Up()));
}

void GemGraphics::OnEnable() {
    EnsureMade();
    Spin();
}

void GemGraphics::OnDisable() {
    animating = false;
    animationDone = nullptr;
}

void GemGraphics::Update() {
    Spin();
    if (animating && Time::FrameCount() != animationFrame) StepAnimation();
}

void GemGraphics::Init() { SetShadow(true); }

void GemGraphics::Collect(std::function<void()> callback) {
    Animate(collectScale, true, std::move(callback));
    CharacterSystem::GameSounds::Play(gemCollectAudio, 1.0f);
}

void GemGraphics::Break(std::function<void()> callback) {
    Animate(breakScale, false, std::move(callback));
    CharacterSystem::GameSounds::Play(gemBreakAudio, 0.5f);
}

void GemGraphics::Animate(Vec3 scale, bool rise, std::function<void()> callback) {
    EnsureMade();
    endScale = scale;
    rising = rise;
    time = 0;
    animationDone = std::move(callback);
    animating = true;
    animationFrame = Time::FrameCount();
    StepAnimation();
}

// One frame: t += dt, u := (t / collectAnimationTime)^2; the collect spins faster, grows and rises,
// the break shrinks; once t has reached collectAnimationTime, hide and call back.
void GemGraphics::StepAnimation() {
    // The end is tested before time advances, so the final pose is set one step before the hiding.
    // With 0.5 s and frames of 0.25 s the steps give u = 0.25, then 1, and the third call
    // finishes.
    if (time >= collectAnimationTime) {
        SetShadow(false);
        if (container) container->SetActive(false);
        animating = false;
        // Moved out first: hiding above may have been this object, and the callback may start
        // the next animation.
        std::function<void()> done = std::move(animationDone);
        animationDone = nullptr;
        if (done) done();
        return;
    }
    const float dt = Time::DeltaTime();
    time += dt;
    const float f = collectAnimationTime > 0 ? Mathf::Clamp01(time / collectAnimationTime) : 1.0f;
    const float u = f * f;
    if (Engine::GameObject* model = gemGraphics.Get()) {
        if (rising) {
            const float spin = Mathf::Lerp(rotateSpeed, 25 * rotateSpeed, u);
            model->GetTransform().Rotate(Quat::AngleAxis(spin * dt, Vec3::Up()));
        }
        // Starts from the remembered scale, not the current one, so steps do not compound: at u =
        // 0.25 a collectScale of 1.6 gives 1.15 times modelScale.
        model->GetTransform().SetLocalScale(Engine::Lerp(modelScale, Engine::Scale(modelScale, endScale), u));
    }
    if (rising && container) container->GetTransform().SetLocalPosition({0, u * heightUp, 0});
}

void GemGraphics::ReSet() {
    EnsureMade();
    animating = false;
    animationDone = nullptr;
    if (Engine::GameObject* c = container.Get()) {
        c->SetActive(true);
        c->GetTransform().SetLocalPosition({0, 0, 0});
    }
    if (Engine::GameObject* model = gemGraphics.Get()) {
        model->GetTransform().SetRotation(Quat::Identity());
        model->GetTransform().SetLocalScale(modelScale);
    }
    SetShadow(false);
}

} // namespace Pellix::PlatformContent

/*
 * Drives a coin's model, sparkle and shadow through a small state machine. Collect or Break sets
 * the starting state and stores a callback, Update then takes one step a frame, and EndAnimation
 * goes back to idle and calls back. Both animations share the state and callback fields, so
 * starting one replaces the other and drops its callback. Init has to run while the coin is at
 * rest, because the positions it records are those RestoreGraphics returns to.
 */
#include "character/CoinGraphics.h"

#include "character/Destroyer.h"
#include "character/GameSounds.h"
#include "character/Shadow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Pellix::PlatformContent {

using Engine::Color;
using Engine::Mathf;
using Engine::Quat;
using Engine::Time;
using Engine::Vec3;

namespace {
// Serves both as the tint of a broken coin and as the emission of an intact one, so a change here
// alters both looks.
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr float DARK_TIME = 1.0f; // seconds a broken coin stays dark before it fades
} // namespace

CoinGraphics::CoinGraphics() = default;
CoinGraphics::~CoinGraphics() = default;

// Runs its body once, at the first Init, Collect, Break or ReSet, so the editor references must be
// set by then. The scale is read here, before a collect animation can shrink the model.
void CoinGraphics::EnsureMade() {
    if (made) return;
    made = true;
    if (coin) {
        coinScale = coin->GetTransform().LocalScale();
        destroyer = std::make_unique<Specials::Destroyer>(coin.Get(), velocityPoint.Get(), Engine::Vec2{25, 30});
    }
    shadowCaster = GetGameObject().GetComponent<Specials::ShadowCaster>();
}

bool CoinGraphics::IsBroken() const { return destroyer && destroyer->IsDestroyed(); }

void CoinGraphics::SetShadow(bool show) {
    if (Specials::ShadowCaster* s = shadowCaster.Get()) s->SetShow(show);
}

void CoinGraphics::Init() {
    EnsureMade();
    SetShadow(true);
    if (coin) coinStartPos = coin->GetTransform().LocalPosition();
    if (spikeParticle) spikesStartPos = spikeParticle->GetTransform().LocalPosition();
}

void CoinGraphics::Update() {
    if (animation != Animation::None) {
        // Collect has already taken a step in this frame; a second one would count the same frame
        // time twice.
        if (Time::FrameCount() == animationFrame) return; // started this frame: its first step is done
        if (animation == Animation::Collect) {
            StepCollect();
        } else {
            StepHide();
        }
        return;
    }
    // A broken model is not spun, since its pieces are children that must fly freely.
    if (IsBroken() || !coin) return;
    coin->GetTransform().Rotate(Quat::AngleAxis(rotationSpeed * Time::DeltaTime(), Vec3::Up()));
}

// Hidden mid-way (its object or a parent deactivated): the animation is dropped, like a routine
// of a deactivated owner.
void CoinGraphics::OnDisable() {
    // The model keeps the height, scale or alpha it had reached until ReSet restores it.
    animation = Animation::None;
    animationDone = nullptr;
}

Engine::Event<Engine::Vec3>& CoinGraphics::Collected() {
    static Engine::Event<Engine::Vec3> collected;
    return collected;
}

void CoinGraphics::Collect(std::function<void()> callback) {
    EnsureMade();
    // Read before the first step, so listeners get the place where the coin was and not a raised
    // one.
    Collected().Invoke(coin ? coin->GetTransform().Position() : GetTransform().Position());
    CharacterSystem::GameSounds::Play(collectCoinAudio, 1.0f);
    Engine::Transform* model = coin ? &coin->GetTransform() : nullptr;
    riseStartPos = model ? model->LocalPosition() : Vec3{};
    riseStartScale = model ? model->LocalScale() : Vec3::One();
    riseSpikesPos = spikeParticle ? spikeParticle->GetTransform().LocalPosition() : Vec3{};
    rise = 0;
    animationDone = std::move(callback);
    animation = Animation::Collect;
    animationFrame = Time::FrameCount();
    StepCollect();
}

// One frame of the collect animation: while the rise has not passed animationHeight, rise by
// animationSpeed x dt, spin faster as it rises, shrink toward 0.05; then restore and call back.
void CoinGraphics::StepCollect() {
    // Tested before rising, so the step that passes the height is still shown for a frame. With
    // height 1.5, speed 3 and frames of 0.2 s, rise goes 0.6, 1.2, 1.8 and the fourth call ends
    // the animation.
    if (rise > animationHeight) {
        RestoreGraphics();
        SetShadow(false);
        if (coin) coin->SetActive(false);
        if (spikeParticle) spikeParticle->GetGameObject().SetActive(false);
        // Comes last, because the callback may reset the coin or start another animation, and
        // nothing here may overwrite that.
        EndAnimation();
        return;
    }
    const float dt = Time::DeltaTime();
    rise += animationSpeed * dt;
    // A height of 0 would divide by zero, so the shrink then counts as complete at once. The clamp
    // covers the overshoot: 1.8 / 1.5 gives 1.
    const float k = animationHeight > 0 ? Mathf::Clamp01(rise / animationHeight) : 1.0f;
    if (Engine::GameObject* model = coin.Get()) {
        Engine::Transform& t = model->GetTransform();
        // At 90 degrees per second and a rise of 0.6 this turns the model at 90 * 25 * 0.6 = 1350
        // degrees per second.
        t.Rotate(Quat::AngleAxis(rotationSpeed * 25 * rise * dt, Vec3::Up()));
        t.SetLocalScale(Engine::Lerp(riseStartScale, Vec3{0.05f, 0.05f, 0.05f}, k));
        t.SetLocalPosition(riseStartPos + Vec3{0, rise, 0});
    }
    if (spikeParticle) spikeParticle->GetTransform().SetLocalPosition(riseSpikesPos + Vec3{0, rise, 0});
}

// The hide animation after its darkening: dark for DARK_TIME of game time, then alpha falls from
// 1 by the frame time each frame; once below 0, call back.
void CoinGraphics::StepHide() {
    if (animation == Animation::Dark) {
        if (Time::GameTime() < darkUntil) return;
        animation = Animation::Fade;
        alpha = 1;
    }
    // Also runs in the frame that leaves Dark. With frames of 0.25 s alpha goes 0.75, 0.5, 0.25,
    // 0, -0.25, and only the fifth step ends the fade; the clamp keeps the negative value out of
    // the material.
    alpha -= Time::DeltaTime();
    for (const auto& weak : renderers) {
        if (Engine::MeshRenderer* r = weak.Get()) r->GetMaterial().SetFloat("_Alpha", Mathf::Clamp01(alpha));
    }
    if (alpha < 0) EndAnimation();
}

void CoinGraphics::EndAnimation() {
    animation = Animation::None;
    // Moved out first: the callback may start the next animation.
    std::function<void()> done = std::move(animationDone);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    animationDone = nullptr;
    if (done) done();
}

void CoinGraphics::Break(std::function<void()> callback) {
    EnsureMade();
    if (spikeParticle) spikeParticle->GetGameObject().SetActive(false);
    CharacterSystem::GameSounds::Play(destroyCoinAudio, 1.0f);
    // The hide animation: dark and grey at once, then StepHide.
    for (const auto& weak : renderers) {
        if (Engine::MeshRenderer* r = weak.Get()) {
            Engine::Material& m = r->GetMaterial();
            m.SetColor("_EmissionColor", Color::Black());
            m.SetFloat("_Luminance", 0);
            m.SetColor("_Color", GREY);
        }
    }
    SetShadow(false);
    darkUntil = Time::GameTime() + DARK_TIME;
    animationDone = std::move(callback);
    animation = Animation::Dark;
    animationFrame = Time::FrameCount();
    if (destroyer) {
        // Has to precede the break: Repair puts the pieces back where they are at this moment.
        destroyer->RememberPosition();
        destroyer->Break();
    }
}

void CoinGraphics::RestoreGraphics() {
    if (Engine::GameObject* model = coin.Get()) {
        Engine::Transform& t = model->GetTransform();
        t.SetLocalRotation(Quat::Identity());
        t.SetLocalPosition(coinStartPos);
        t.SetLocalScale(coinScale);
    }
    if (spikeParticle) spikeParticle->GetTransform().SetLocalPosition(spikesStartPos);
}

// Drops a running animation without calling back. The shadow stays hidden until the next Init
// shows it.
void CoinGraphics::ReSet() {
    EnsureMade();
    SetShadow(false);
    if (coin) coin->SetActive(true);
    if (spikeParticle) spikeParticle->GetGameObject().SetActive(true);
    RestoreGraphics();
    if (destroyer) destroyer->Repair();
    animation = Animation::None;
    animationDone = nullptr;
    for (const auto& weak : renderers) {
        if (Engine::MeshRenderer* r = weak.Get()) {
            Engine::Material& m = r->GetMaterial();
            m.SetFloat("_Alpha", 1);
            m.SetColor("_EmissionColor", GREY);
            m.SetFloat("_Luminance", 1);
            m.SetColor("_Color", Color::White());
        }
    }
}

} // namespace Pellix::PlatformContent

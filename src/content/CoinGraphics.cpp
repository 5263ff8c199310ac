/*
 * Plays a coin's spin, its collection and its breakage, and makes it ready for reuse. Init records
 * the resting positions, then Update spins the model until Collect or Break starts a routine and
 * keeps its handle in animation. Each routine ends by clearing that handle and running its
 * callback. Collectible passes its ReturnToPool there, which calls ReSet, so the reset runs from
 * inside the routine that has just finished animating.
 */
#include "content/CoinGraphics.h"

#include "character/Destroyer.h"
#include "character/GameSounds.h"
#include "character/Shadow.h"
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
// Used twice: as the emission of an intact coin in ReSet and as the body colour of a broken one in
// HideAnimation.
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr float DARK_TIME = 1.0f; // seconds a broken coin stays dark before it fades
} // namespace

CoinGraphics::CoinGraphics() = default;
CoinGraphics::~CoinGraphics() = default;

void CoinGraphics::EnsureMade() {
    // Several entry points call this, so the flag keeps a later call from replacing the Destroyer.
    // Without a coin none is made, and IsBroken stays false.
    if (made) return;
    made = true;
    if (coin) destroyer = std::make_unique<Specials::Destroyer>(coin.Get(), velocityPoint.Get(), Engine::Vec2{25, 30});
    shadowCaster = GetGameObject().GetComponent<Specials::ShadowCaster>();
}

bool CoinGraphics::IsBroken() const { return destroyer && destroyer->IsDestroyed(); }

void CoinGraphics::SetShadow(bool show) {
    if (Specials::ShadowCaster* s = shadowCaster.Get()) s->SetShow(show);
}

void CoinGraphics::Init() {
    EnsureMade();
    SetShadow(true);
    // Must be read while the model is at rest: RestoreGraphics writes these positions back, so a
    // value taken in mid-animation would displace the coin.
    if (coin) coinStartPos = coin->GetTransform().LocalPosition();
    if (spikeParticle) spikesStartPos = spikeParticle->GetTransform().LocalPosition();
}

void CoinGraphics::Update() {
    if (IsBroken() || Animating() || !coin) return;
    coin->GetTransform().Rotate(Quat::AngleAxis(rotationSpeed * Time::DeltaTime(), Vec3::Up()));
}

void CoinGraphics::Collect(std::function<void()> callback) {
    EnsureMade();
    CharacterSystem::GameSounds::Play(collectCoinAudio, 1.0f);
    animation = StartRoutine(CollectAnimation(std::move(callback)));
}

void CoinGraphics::Break(std::function<void()> callback) {
    EnsureMade();
    if (spikeParticle) spikeParticle->GetGameObject().SetActive(false);
    CharacterSystem::GameSounds::Play(destroyCoinAudio, 1.0f);
    animation = StartRoutine(HideAnimation(std::move(callback)));
    if (destroyer) {
        destroyer->RememberPosition();
        destroyer->Break();
    }
}

void CoinGraphics::RestoreGraphics() {
    if (Engine::GameObject* model = coin.Get()) {
        Engine::Transform& t = model->GetTransform();
        t.SetLocalRotation(Quat::Identity());
        t.SetLocalPosition(coinStartPos);
        t.SetLocalScale(Vec3::One());
    }
    if (spikeParticle) spikeParticle->GetTransform().SetLocalPosition(spikesStartPos);
}

void CoinGraphics::ReSet() {
    EnsureMade();
    SetShadow(false);
    if (coin) coin->SetActive(true);
    if (spikeParticle) spikeParticle->GetGameObject().SetActive(true);
    RestoreGraphics();
    if (destroyer) destroyer->Repair();
    StopRoutine(animation);
    animation = {};
    // Undoes what HideAnimation did to the materials; otherwise a coin that broke once would come
    // back dark and faded out.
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

Engine::Routine CoinGraphics::CollectAnimation(std::function<void()> callback) {
    Engine::Transform* model = coin ? &coin->GetTransform() : nullptr;
    Engine::Transform* spikes = spikeParticle ? &spikeParticle->GetTransform() : nullptr;
    const Vec3 startPos = model ? model->LocalPosition() : Vec3{};
    const Vec3 startScale = model ? model->LocalScale() : Vec3::One();
    const Vec3 spikesPos = spikes ? spikes->LocalPosition() : Vec3{};
    const Vec3 endScale{0.05f, 0.05f, 0.05f};
    float d = 0;
    // At height 1.5 and speed 3 this lasts about half a second. d advances before it is used, so
    // the last pass may lift the model slightly past animationHeight, while k stops at 1.
    while (d <= animationHeight) {
        const float dt = Time::DeltaTime();
        d += animationSpeed * dt;
        const float k = animationHeight > 0 ? Mathf::Clamp01(d / animationHeight) : 1.0f;
        if (model) {
            // The spin quickens with height: at rotationSpeed 120 and d = 1 it is 120 * 25 * 1 =
            // 3000 degrees per second.
            model->Rotate(Quat::AngleAxis(rotationSpeed * 25 * d * dt, Vec3::Up()));
            model->SetLocalScale(Engine::Lerp(startScale, endScale, k));
            model->SetLocalPosition(startPos + Vec3{0, d, 0});
        }
        if (spikes) spikes->SetLocalPosition(spikesPos + Vec3{0, d, 0});
        co_await Engine::NextFrame{};
    }
    // Nothing is awaited between here and the hiding below, so the model is not seen jumping back
    // down.
    RestoreGraphics();
    SetShadow(false);
    if (coin) coin->SetActive(false);
    if (spikeParticle) spikeParticle->GetGameObject().SetActive(false);
    // Cleared before the callback, which may lead to ReSet: its StopRoutine would otherwise be
    // given the routine that is running it.
    animation = {};
    if (callback) callback();
}

Engine::Routine CoinGraphics::HideAnimation(std::function<void()> callback) {
    for (const auto& weak : renderers) {
        if (Engine::MeshRenderer* r = weak.Get()) {
            Engine::Material& m = r->GetMaterial();
            m.SetColor("_EmissionColor", Color::Black());
            m.SetFloat("_Luminance", 0);
            m.SetColor("_Color", GREY);
        }
    }
    SetShadow(false);
    co_await Engine::WaitForSeconds{DARK_TIME};
    float alpha = 1;
    // Alpha falls by 1 per second, so the whole break takes about DARK_TIME + 1 = 2 seconds. The
    // pass that drops below 0 writes a clamped 0 and leaves without another wait.
    while (alpha >= 0) {
        alpha -= Time::DeltaTime();
        for (const auto& weak : renderers) {
            if (Engine::MeshRenderer* r = weak.Get()) r->GetMaterial().SetFloat("_Alpha", Mathf::Clamp01(alpha));
        }
        if (alpha < 0) break;
        co_await Engine::NextFrame{};
    }
    animation = {};
    if (callback) callback();
}

} // namespace Pellix::PlatformContent

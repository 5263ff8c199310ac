#include "run/StackFeedback.h"

#include "content/ComboManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/PlatformSpeedManager.h"
#include "run/RunCamera.h"

#include <algorithm>
#include <string>

namespace Pellix::Game {

namespace {
const std::string& AlphaName() {
    static const std::string name = "_Alpha";
    return name;
}
} // namespace

namespace {
Engine::MeshRenderer* FlashBox(Engine::GameObject& owner, const char* name, Engine::Color color) {
    Engine::GameObject* object = owner.OwnerScene().CreateObject(name, &owner.GetTransform());
    Engine::Material material(color);
    material.unlit = true;
    material.transparent = true;
    material.SetFloat(AlphaName(), 0);
    auto* box = object->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box, material);
    box->castShadows = false;
    object->SetActive(false);
    return box;
}
} // namespace

void StackFeedback::Start() {
    flash = FlashBox(GetGameObject(), "SeamFlash", Engine::Color{1.0f, 0.90f, 0.45f, 1});
    glow = FlashBox(GetGameObject(), "TopFlash", Engine::Color{1.0f, 0.84f, 0.30f, 1});
    Engine::GameObject* sparkObject = GetGameObject().OwnerScene().CreateObject("Sparks", &GetTransform());
    sparks = sparkObject->AddComponent<Engine::ParticleSystem>();
    sparks->burstCount = calm ? 6 : 26;
    sparks->duration = 0.55f;
    sparks->startSpeed = 3.2f;
    sparks->startSize = 0.26f;
    sparks->gravity = -7.0f;
    sparks->color = Engine::Color{1.0f, 0.95f, 0.60f, 1};
    if (constructor) {
        stacked = constructor->OnStackEvent.Subscribe([this](STACK_STATE state, Platforms::Platform* platform) { Stacked(state, platform); });
    }
}

float StackFeedback::FlashAlpha() const { return flashLeft > 0 ? flashPeak * (flashLeft / FLASH_TIME) : 0.0f; }

void StackFeedback::Stacked(STACK_STATE state, Platforms::Platform* platform) {
    if (state == STACK_STATE::NONE) {
        if (calm) return;
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            if (auto* follow = camera->GetGameObject().GetComponent<RunCameraFollow>()) follow->Shake(SHAKE_SIZE, SHAKE_TIME);
        }
        return;
    }
    // The flash is laid in LateUpdate, once every listener of the stack (the combo's too) has run.
    if (state == STACK_STATE::IDEAL && platform) pending = platform;
}

void StackFeedback::Flash(Platforms::Platform& platform) {
    const GameHandler* handler = GameHandler::Instance();
    const int combo = handler && handler->Combo() ? handler->Combo()->ComboValue() : 1;
    const float grow = static_cast<float>(std::clamp(combo, 1, 10) - 1);
    flashWidth = 1.15f + 0.08f * grow;
    flashPeak = std::min(0.8f + 0.02f * grow, 1.0f);
    glowPeak = std::min(0.6f + 0.03f * grow, 0.85f);
    if (calm) {
        flashPeak = 0;
        glowPeak = 0.35f;
    }
    flashLeft = FLASH_TIME;
    // A bright strip lying on the seam between the platform and the one before it.
    const Engine::Vec3 p = platform.GetTransform().Position();
    Engine::Transform& t = flash->GetGameObject().GetTransform();
    t.SetPosition({p.x, p.y + 0.07f, p.z - platform.Length() * 0.5f});
    t.SetLocalScale({platform.Width() * flashWidth, 0.14f, 0.6f + 0.07f * grow});
    flash->GetGameObject().SetActive(!calm);
    // The platform's whole top lit, swelling out over the flash.
    glowSize = {platform.Width(), 0.05f, platform.Length()};
    Engine::Transform& g = glow->GetGameObject().GetTransform();
    g.SetPosition({p.x, p.y + 0.03f, p.z});
    g.SetLocalScale(glowSize);
    glow->GetGameObject().SetActive(true);
    // Sparks off the seam: more of them, faster, the longer the combo.
    if (sparks) {
        sparks->startSpeed = calm ? 1.2f : 3.2f + 0.25f * grow;
        sparks->GetTransform().SetPosition({p.x, p.y + 0.1f, p.z - platform.Length() * 0.5f});
        sparks->Play();
    }
}

void StackFeedback::LateUpdate() {
    if (Platforms::Platform* p = pending.Get(); p && flash && glow) Flash(*p);
    pending.Reset();
    if (!flash || !glow || flashLeft <= 0) return;
    flashLeft = std::max(0.0f, flashLeft - Engine::Time::DeltaTime());
    // The flash rides with the bridge, which comes on at the platform speed.
    if (const GameHandler* handler = GameHandler::Instance(); handler && handler->PlatformSpeed()) {
        const Engine::Vec3 step{0, 0, -handler->PlatformSpeed()->Speed() * Engine::Time::DeltaTime()};
        flash->GetGameObject().GetTransform().Translate(step);
        glow->GetGameObject().GetTransform().Translate(step);
        if (sparks) sparks->GetTransform().Translate(step);
    }
    const float left = flashLeft / FLASH_TIME; // 1 at the flash, 0 at its end
    flash->GetMaterial().SetFloat(AlphaName(), FlashAlpha());
    // The lit top swells by a fifth and fades faster than the strip, out of the way of the next tap.
    const float swell = calm ? 1.0f : 1.0f + 0.2f * (1.0f - left);
    glow->GetGameObject().GetTransform().SetLocalScale({glowSize.x * swell, glowSize.y, glowSize.z * swell});
    glow->GetMaterial().SetFloat(AlphaName(), glowPeak * left * left);
    if (flashLeft <= 0) {
        flash->GetGameObject().SetActive(false);
        glow->GetGameObject().SetActive(false);
    }
}

} // namespace Pellix::Game

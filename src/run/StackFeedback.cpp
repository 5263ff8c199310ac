#include "run/StackFeedback.h"

#include "content/ComboManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platforms/Platform.h"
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

void StackFeedback::Start() {
    Engine::GameObject* object = GetGameObject().OwnerScene().CreateObject("SeamFlash", &GetTransform());
    Engine::Material material(Engine::Color{1.0f, 0.86f, 0.38f, 1});
    material.unlit = true;
    material.transparent = true;
    material.SetFloat(AlphaName(), 0);
    flash = object->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box, material);
    flash->castShadows = false;
    object->SetActive(false);
    if (constructor) {
        stacked = constructor->OnStackEvent.Subscribe([this](STACK_STATE state, Platforms::Platform* platform) { Stacked(state, platform); });
    }
}

float StackFeedback::FlashAlpha() const { return flashLeft > 0 ? flashPeak * (flashLeft / FLASH_TIME) : 0.0f; }

void StackFeedback::Stacked(STACK_STATE state, Platforms::Platform* platform) {
    if (state == STACK_STATE::NONE) {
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
    flashWidth = 1.1f + 0.08f * grow;
    flashPeak = std::min(0.6f + 0.04f * grow, 0.95f);
    flashLeft = FLASH_TIME;
    // A thin bright strip lying on the seam between the platform and the one before it.
    Engine::Transform& t = flash->GetGameObject().GetTransform();
    const Engine::Vec3 p = platform.GetTransform().Position();
    t.SetPosition({p.x, p.y + 0.06f, p.z - platform.Length() * 0.5f});
    t.SetLocalScale({platform.Width() * flashWidth, 0.12f, 0.5f + 0.06f * grow});
    flash->GetGameObject().SetActive(true);
}

void StackFeedback::LateUpdate() {
    if (Platforms::Platform* p = pending.Get(); p && flash) Flash(*p);
    pending.Reset();
    if (!flash || flashLeft <= 0) return;
    flashLeft = std::max(0.0f, flashLeft - Engine::Time::DeltaTime());
    // The strip rides with the bridge, which comes on at the platform speed.
    if (const GameHandler* handler = GameHandler::Instance(); handler && handler->PlatformSpeed()) {
        flash->GetGameObject().GetTransform().Translate({0, 0, -handler->PlatformSpeed()->Speed() * Engine::Time::DeltaTime()});
    }
    flash->GetMaterial().SetFloat(AlphaName(), FlashAlpha());
    if (flashLeft <= 0) flash->GetGameObject().SetActive(false);
}

} // namespace Pellix::Game

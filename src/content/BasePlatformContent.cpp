#include "content/BasePlatformContent.h"

#include "platform/core/GameObject.h"
#include "platforms/Platform.h"

namespace Pellix::PlatformContent {

void BasePlatformContent::Init(Platforms::Platform* platform) {
    if (!platform) return;
    returning = platform->OnReturning.Subscribe([this] { ReturnToPool(); });
    stacking = platform->OnStacking.Subscribe([this](Game::STACK_STATE state) { PlatformStack(state); });
    currentPlatform = platform;
    inPlay = true;
    Engine::Transform& t = GetTransform();
    t.SetParent(&platform->GetTransform(), false);
    t.SetLocalPosition(spawnOffset);
}

void BasePlatformContent::PlatformStack(Game::STACK_STATE) {}

void BasePlatformContent::ReturnToPool() {
    returning.Disconnect();
    stacking.Disconnect();
    currentPlatform.Reset();
    inPlay = false;
    GetTransform().SetParent(nullptr, true);
    GetGameObject().SetActive(false);
}

} // namespace Pellix::PlatformContent

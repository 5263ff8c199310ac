/*
 * Spawn makes a hidden stone and hands a callback to the danger warning; the callback reaches
 * Release, which sends the stone into the world. ReturnToPool disposes of a stone still waiting.
 * The stone handle and the released flag tell these paths whether the stone still belongs to the
 * platform.
 */
#include "platforms/specials/StonePlatform.h"

#include "character/GameSounds.h"
#include "character/Stone.h"
#include "content/RunContext.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

#include <stdexcept>
#include <vector>

namespace Pellix::Platforms {

void StonePlatform::Spawn() {
    Engine::GameObject* object = Engine::Templates::Instantiate(stoneTemplate, &GetTransform());
    Specials::Stone* made = object->GetComponent<Specials::Stone>();
    if (!made) {
        // Destroyed before the throw, so no useless object stays under the platform.
        Engine::GameObject::Destroy(object);
        throw std::logic_error("[StonePlatform] template '" + stoneTemplate + "' has no Stone");
    }
    object->SetActive(false);
    stone = made;
    released = false;
    Game::IRunContext& run = Game::RunContext::Current();
    run.AddAction(CharacterSystem::CharacterAction::Defend, object);
    Platform::Spawn();
    CharacterSystem::GameSounds::Play(hornAudio, 1.0f);
    // Weak handles, because the platform or the stone may be gone when the warning ends.
    Engine::Weak<Specials::Stone> which = made;
    Engine::Weak<StonePlatform> self = this;
    run.PrintDangerText([self, which] {
        if (StonePlatform* p = self.Get()) p->Release(which);
    });
}

void StonePlatform::Release(Engine::Weak<Specials::Stone> which) {
    // A stone of an earlier spawn, or one gone with its platform, is not let go.
    Specials::Stone* s = which.Get();
    if (!s || s != stone.Get() || released) return;
    released = true;
    Engine::GameObject& object = s->GetGameObject();
    // Detached first, so the stone no longer moves or hides with the platform.
    object.GetTransform().SetParent(nullptr, true);
    object.GetTransform().SetPosition(spawnPosition);
    object.SetActive(true);
    std::vector<Engine::Collider*> colliders;
    object.GetComponentsInChildren(colliders);
    for (Engine::Collider* c : colliders) c->ForgetMotion();
}

void StonePlatform::ReturnToPool() {
    if (Specials::Stone* s = stone.Get(); s && !released) {
        // A stone never let go never woke, so it cannot take its Defend off the queue itself.
        Game::RunContext::Current().RemoveAction(&s->GetGameObject());
        Engine::GameObject::Destroy(&s->GetGameObject());
    }
    // With the handle empty, a late callback fails the comparison in Release.
    stone.Reset();
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms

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
        Engine::GameObject::Destroy(object);
        throw std::logic_error("[StonePlatform] template '" + stoneTemplate + "' has no Stone");
    }
    object->SetActive(false);
    stone = made;
    Specials::Stone::Track(*made);
    Game::IRunContext& run = Game::RunContext::Current();
    Platform::Spawn();
    CharacterSystem::GameSounds::Play(hornAudio, 1.0f);
    // The stone is let go when its warning ends, whatever became of its platform meanwhile: the
    // platform is often recycled (or even spawned again) before the warning is over.
    run.PrintDangerText([which = Engine::Weak<Specials::Stone>(made), at = spawnPosition] { Release(which, at); });
}

void StonePlatform::Release(Engine::Weak<Specials::Stone> which, Engine::Vec3 at) {
    Specials::Stone* s = which.Get();
    if (!s || s->GetGameObject().ActiveSelf()) return; // gone with the run, or already let go
    Engine::GameObject& object = s->GetGameObject();
    object.GetTransform().SetParent(nullptr, true);
    object.GetTransform().SetPosition(at);
    object.SetActive(true);
    std::vector<Engine::Collider*> colliders;
    object.GetComponentsInChildren(colliders);
    for (Engine::Collider* c : colliders) c->ForgetMotion();
    // Only a stone let go threatens the character: queued at the spawn, a hidden stone's Defend
    // stood before the actions of every obstacle that reaches the character ahead of it (the
    // button offers the head of the queue) and was offered as its empty platform passed.
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Defend, &object);
}

bool StonePlatform::Released() const {
    const Specials::Stone* s = stone.Get();
    return s && s->GetGameObject().ActiveSelf();
}

void StonePlatform::ReturnToPool() {
    // The stone is not pooled: a hidden one stays under the pooled platform until its warning
    // ends, a released one rolls on. Either leaves the queue by itself (broken, rolled past, or
    // swept with the run).
    stone.Reset();
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms

#include "character/Snages.h"

#include "character/RunLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platforms/Platform.h"

namespace Pellix::Snages {

void BaseSnage::Init(Platforms::Platform* platform, float xFactor) {
    const CharacterSystem::IRunLink& link = CharacterSystem::RunLink::Current();
    const Engine::Vec3 p = platform ? platform->GetTransform().Position() : Engine::Vec3{};
    GetTransform().SetPosition({spawnOffset.x + link.MoveOffset() * xFactor, p.y + spawnOffset.y, p.z + spawnOffset.z});
}

void BaseSnage::Update() {
    const CharacterSystem::IRunLink& link = CharacterSystem::RunLink::Current();
    Engine::Transform& t = GetTransform();
    t.Translate(t.TransformDirection({0, 0, -link.Speed() * Engine::Time::DeltaTime()}));
    if (t.Position().z <= link.DestroyOffset()) ReturnToPool();
}

void CollectableSnage::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag("Player") || collected) return;
    collected = true;
    Count();
    if (!graphics.collect) {
        ReturnToPool();
        return;
    }
    Engine::Weak<Engine::Component> self(this);
    const unsigned flight = use;
    graphics.collect([self, flight] {
        auto* snage = static_cast<CollectableSnage*>(self.Get());
        if (snage && snage->use == flight && snage->GetGameObject().ActiveSelf()) snage->ReturnToPool();
    });
}

void CollectableSnage::ResetCollectable() {
    collected = false;
    ++use;
    if (graphics.reset) graphics.reset();
}

void FlyCoin::Init(Platforms::Platform* platform, float xFactor) {
    BaseSnage::Init(platform, xFactor);
    if (graphics.init) graphics.init();
}

void FlyCoin::ReturnToPool() {
    ResetCollectable();
    GetGameObject().SetActive(false);
    OnReturn.Invoke(this);
}
void FlyCoin::Count() { CharacterSystem::RunLink::Current().AddCoins(1); }

void FlyGem::ReturnToPool() {
    ResetCollectable();
    GetGameObject().SetActive(false);
    OnReturn.Invoke(this);
}
void FlyGem::Count() { CharacterSystem::RunLink::Current().AddGems(1); }

void Ghost::ReturnToPool() {
    GetGameObject().SetActive(false);
    OnReturn.Invoke(this);
}

} // namespace Pellix::Snages

#include "platforms/SnagsPool.h"

#include "platforms/Platform.h"

#include <vector>

// The snag kinds land with the character's side; until then snag requests are ignored.
#if __has_include("character/Ghost.h") && __has_include("character/FlyCoin.h") && __has_include("character/FlyGem.h")
#include "character/FlyCoin.h"
#include "character/FlyGem.h"
#include "character/Ghost.h"
#define PELLIX_HAS_SNAGS 1
#endif

namespace Pellix::Pooling {

SnagsPool::SnagsPool() = default;
SnagsPool::~SnagsPool() = default;

void SnagsPool::InitManager() {
    ghostPool = std::make_unique<MonoPool<Snages::Ghost>>(ghostTemplate);
    coinPool = std::make_unique<MonoPool<Snages::FlyCoin>>(flyCoinTemplate);
    gemPool = std::make_unique<MonoPool<Snages::FlyGem>>(flyGemTemplate);
}

void SnagsPool::ResetManager() {
#ifdef PELLIX_HAS_SNAGS
    // Returning re-parents the snag, so walk a copy of the children.
    std::vector<Engine::Transform*> children = GetTransform().Children();
    for (Engine::Transform* child : children) {
        Engine::GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) continue;
        if (auto* ghost = object.GetComponent<Snages::Ghost>()) ghost->ReturnToPool();
        else if (auto* coin = object.GetComponent<Snages::FlyCoin>()) coin->ReturnToPool();
        else if (auto* gem = object.GetComponent<Snages::FlyGem>()) gem->ReturnToPool();
    }
#endif
}

void SnagsPool::CreateSnage(Levels::WaveAddictiveEntity entity, Platforms::Platform* platform, float xFactor) {
    if (!platform || !ghostPool) return;
#ifdef PELLIX_HAS_SNAGS
    switch (entity) {
    case Levels::WaveAddictiveEntity::None: break;
    case Levels::WaveAddictiveEntity::Coin: CreateSnage(coinPool->CreateObject(), platform, xFactor); break;
    case Levels::WaveAddictiveEntity::Gem: CreateSnage(gemPool->CreateObject(), platform, xFactor); break;
    case Levels::WaveAddictiveEntity::Ghost: CreateSnage(ghostPool->CreateObject(), platform, xFactor); break;
    }
#else
    (void)entity;
    (void)xFactor;
#endif
}

} // namespace Pellix::Pooling

/*
 * Keeps pools of ghosts, flying coins and flying gems and sends them out with platforms.
 * InitManager makes the pools, CreateSnage takes an object from the one that matches the wave's
 * entity, and ResetManager calls back the snags still active under this object.
 */
#include "platforms/SnagsPool.h"

#include "bridge/Platform.h"

#include <vector>

#include "character/Snages.h"

namespace Pellix::Pooling {

SnagsPool::SnagsPool() = default;
SnagsPool::~SnagsPool() = default;

void SnagsPool::InitManager() {
    ghostPool = std::make_unique<MonoPool<Snages::Ghost>>(ghostTemplate);
    coinPool = std::make_unique<MonoPool<Snages::FlyCoin>>(flyCoinTemplate);
    gemPool = std::make_unique<MonoPool<Snages::FlyGem>>(flyGemTemplate);
}

void SnagsPool::ResetManager() {
    // Returning re-parents the snag, so walk a copy of the children.
    std::vector<Engine::Transform*> children = GetTransform().Children();
    for (Engine::Transform* child : children) {
        Engine::GameObject& object = child->GetGameObject();
        // An inactive child is already back. Returning it again could list it twice in its pool,
        // and one object would then be handed out to two users.
        if (!object.ActiveSelf()) continue;
        if (auto* snage = object.GetComponent<Snages::BaseSnage>()) snage->ReturnToPool();
    }
}

void SnagsPool::CreateSnage(Levels::WaveAddictiveEntity entity, Platforms::Platform* platform, float xFactor) {
    // The ghost pool stands for all three, since InitManager creates them together; before that
    // call a request does nothing.
    if (!platform || !ghostPool) return;
    switch (entity) {
    case Levels::WaveAddictiveEntity::None: break;
    case Levels::WaveAddictiveEntity::Coin: CreateSnage(coinPool->CreateObject(), platform, xFactor); break;
    case Levels::WaveAddictiveEntity::Gem: CreateSnage(gemPool->CreateObject(), platform, xFactor); break;
    case Levels::WaveAddictiveEntity::Ghost: CreateSnage(ghostPool->CreateObject(), platform, xFactor); break;
    }
}

} // namespace Pellix::Pooling

/*
 * Hands out boost platforms from one MonoPool per boost type. Create fills the type map and the
 * list of types open to random picks; GetObject draws a type from that list and leaves the handout
 * to GetBoost, which also serves direct requests. A returned platform is told to run its own
 * NewReturn instead of being stored here.
 */
#include "platforms/BoostPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "bridge/Platform.h"

namespace Pellix::Pooling {

std::shared_ptr<BoostPool> BoostPool::Create(const PlatformPoolConfig& config, Engine::Transform* parent,
                                             const std::map<Boosts::BOOST_TYPE, int>& levels) {
    std::shared_ptr<BoostPool> pool(new BoostPool());
    pool->parent = parent ? &parent->GetGameObject() : nullptr;
    for (size_t i = 0; i < config.templates.size(); ++i) {
        const auto type = static_cast<Boosts::BOOST_TYPE>(static_cast<int>(i) + 1);
        const auto level = levels.find(type);
        // Level 0 already counts as available; -1 or a missing entry does not. With two templates
        // and levels {1: 0, 2: -1}, both types get a pool but the random list holds type 1 alone.
        const bool available = level != levels.end() && level->second >= 0;
        BoostPoolInfo info;
        info.Pool = std::make_unique<MonoPool<Platforms::Platform>>(config.templates[i]);
        info.IsAvailable = available;
        pool->boostPools.emplace(type, std::move(info));
        if (available) pool->availablesBoosts.push_back(type);
    }
    return pool;
}

Platforms::Platform* BoostPool::GetObject() {
    if (availablesBoosts.empty()) return nullptr;
    const int k = Engine::Random::Range(0, static_cast<int>(availablesBoosts.size()));
    return GetBoost(availablesBoosts[static_cast<size_t>(k)]);
}

Platforms::Platform* BoostPool::GetBoost(Boosts::BOOST_TYPE type) {
    const auto it = boostPools.find(type);
    if (it == boostPools.end()) return nullptr;
    Platforms::Platform* platform = it->second.Pool->CreateObject();
    platform->SetPool(shared_from_this());
    if (Engine::GameObject* p = parent.Get()) platform->GetTransform().SetParent(&p->GetTransform(), true);
    return platform;
}

void BoostPool::ReturnObject(Platforms::Platform* platform) {
    if (platform) platform->NewReturn();
}

void BoostPool::DestroyPool() {
    BasePlatformPool::DestroyPool();
    // MonoPool keeps weak handles, so dropping the pools without clearing them first would leave
    // their idle objects in the scene.
    for (auto& [type, info] : boostPools) info.Pool->ClearPool();
    boostPools.clear();
    availablesBoosts.clear();
}

} // namespace Pellix::Pooling

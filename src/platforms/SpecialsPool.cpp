/*
 * Hands out special platforms from one MonoPool per configured template, where the order of the
 * templates sets the index. The random, index and type lookups all end in GetPlatformOfIndex,
 * which ties a platform to this pool and parents it before handing it over.
 */
#include "platforms/SpecialsPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "bridge/Platform.h"

namespace Pellix::Pooling {

std::shared_ptr<SpecialsPool> SpecialsPool::Create(const PlatformPoolConfig& config, Engine::Transform* parent) {
    std::shared_ptr<SpecialsPool> pool(new SpecialsPool());
    pool->parent = parent ? &parent->GetGameObject() : nullptr;
    for (const std::string& name : config.templates) {
        pool->specialPools.push_back(std::make_unique<MonoPool<Platforms::Platform>>(name));
    }
    return pool;
}

Platforms::Platform* SpecialsPool::GetObject() {
    if (specialPools.empty()) return nullptr;
    return GetPlatformOfIndex(Engine::Random::Range(0, static_cast<int>(specialPools.size())));
}

Platforms::Platform* SpecialsPool::GetPlatformOfIndex(int k) {
    if (k < 0 || static_cast<size_t>(k) >= specialPools.size()) return nullptr;
    Platforms::Platform* platform = specialPools[static_cast<size_t>(k)]->CreateObject();
    // shared_from_this needs a shared_ptr that already owns the pool; the private constructor
    // leaves Create as the way to get one.
    platform->SetPool(shared_from_this());
    if (Engine::GameObject* p = parent.Get()) platform->GetTransform().SetParent(&p->GetTransform(), true);
    return platform;
}

Platforms::Platform* SpecialsPool::GetPlatform(Levels::WavePlatformType type) {
    switch (type) {
    case Levels::WavePlatformType::MECHANIC_BRIDGE: return GetPlatformOfIndex(0);
    case Levels::WavePlatformType::MECHANIC_JUMPER: return GetPlatformOfIndex(1);
    default: return nullptr;
    }
}

void SpecialsPool::ReturnObject(Platforms::Platform* platform) {
    if (platform) platform->NewReturn();
}

void SpecialsPool::DestroyPool() {
    BasePlatformPool::DestroyPool();
    // Emptying the list after clearing the pools makes later requests return nullptr: GetObject
    // sees no pools, and every index is out of range.
    for (auto& pool : specialPools) pool->ClearPool();
    specialPools.clear();
}

} // namespace Pellix::Pooling

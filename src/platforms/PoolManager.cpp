/*
 * Loads the pool configurations for the current location and owns the pools built from them. The
 * calls run in order: SetRun supplies the sources, InitManager subscribes and reads, StartManager
 * builds the pools and ResetManager tears them down. A location change in between replaces the
 * plain and special pools and keeps the boost pool.
 */
#include "platforms/PoolManager.h"

#include "store/Location.h"
#include "bridge/Platform.h"
#include "store/GameStore.h"

#include <stdexcept>

namespace Pellix::Pooling {

void PoolManager::SetRun(CurrentLocation current, Engine::Event<const Locations::Location&>& changed,
                         const Global::GameStore& gameStore) {
    currentLocation = std::move(current);
    locationEvents = &changed;
    store = &gameStore;
}

void PoolManager::ReadConfigs(const Locations::Location& location) {
    configPlatform = PlatformPoolConfig::Load(location.platformPool);
    // A location may have no specials; the empty name skips Load, which rejects an empty list.
    configSpecial = location.specialsPool.empty() ? PlatformPoolConfig{} : PlatformPoolConfig::Load(location.specialsPool);
}

void PoolManager::InitManager() {
    if (!currentLocation || !locationEvents || !store)
        throw std::logic_error("[PoolManager] InitManager before the run controller gave its location flow and store (SetRun)");
    locationChanged = locationEvents->Subscribe(
        [this](const Locations::Location& location) { OnLocationChanged(location); });
    ReadConfigs(currentLocation());
    configBoost = PlatformPoolConfig::Load(configBoostAsset);
}

void PoolManager::StartManager() {
    ReadConfigs(currentLocation());
    std::map<Boosts::BOOST_TYPE, int> boostLevels;
    // Types without an entry stay out of the map, and BoostPool then leaves them out of random
    // picks.
    for (const auto& entry : store->RunBoosts()) boostLevels[entry.first] = entry.second;
    poolPlatforms = PlatformPool::Create(configPlatform, &GetTransform());
    poolBoost = BoostPool::Create(configBoost, &GetTransform(), boostLevels);
    poolSpecial = SpecialsPool::Create(configSpecial, &GetTransform());
}

void PoolManager::ResetManager() {
    // The pointers are null until the first start. After a reset they still point to the destroyed
    // pools until StartManager replaces them.
    if (poolPlatforms) poolPlatforms->DestroyPool();
    if (poolBoost) poolBoost->DestroyPool();
    if (poolSpecial) poolSpecial->DestroyPool();
}

void PoolManager::OnLocationChanged(const Locations::Location& location) {
    ReadConfigs(location);
    // Replacing the pointer alone would not mark the old pool destroyed, which platforms still in
    // play need to find when they return.
    if (poolPlatforms) poolPlatforms->DestroyPool();
    poolPlatforms = PlatformPool::Create(configPlatform, &GetTransform());
    if (poolSpecial) poolSpecial->DestroyPool();
    poolSpecial = SpecialsPool::Create(configSpecial, &GetTransform());
}

} // namespace Pellix::Pooling

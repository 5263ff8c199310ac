#include "platforms/PoolManager.h"

#include "levels/Location.h"
#include "platforms/Platform.h"
#include "run/GameHandler.h"
#include "run/GameLocationManager.h"
#include "store/GameStore.h"

namespace Pellix::Pooling {

namespace {
std::map<Boosts::BOOST_TYPE, int> BoostLevels() {
    std::map<Boosts::BOOST_TYPE, int> levels;
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (!handler) return levels;
    for (const auto& entry : handler->Store().RunBoosts()) levels[entry.first] = entry.second;
    return levels;
}
} // namespace

void PoolManager::ReadConfigs(const Locations::Location& location) {
    configPlatform = PlatformPoolConfig::Load(location.platformPool);
    configSpecial = location.specialsPool.empty() ? PlatformPoolConfig{} : PlatformPoolConfig::Load(location.specialsPool);
}

void PoolManager::InitManager() {
    Game::GameLocationManager* locations = Game::GameHandler::Instance()->LocationManager();
    locationChanged = locations->OnLocationChanged.Subscribe(
        [this](const Locations::Location& location) { OnLocationChanged(location); });
    ReadConfigs(locations->CurrentLocation());
    configBoost = PlatformPoolConfig::Load(configBoostAsset);
}

void PoolManager::StartManager() {
    ReadConfigs(Game::GameHandler::Instance()->LocationManager()->CurrentLocation());
    poolPlatforms = PlatformPool::Create(configPlatform, &GetTransform());
    poolBoost = BoostPool::Create(configBoost, &GetTransform(), BoostLevels());
    poolSpecial = SpecialsPool::Create(configSpecial, &GetTransform());
}

void PoolManager::ResetManager() {
    if (poolPlatforms) poolPlatforms->DestroyPool();
    if (poolBoost) poolBoost->DestroyPool();
    if (poolSpecial) poolSpecial->DestroyPool();
}

void PoolManager::OnLocationChanged(const Locations::Location& location) {
    ReadConfigs(location);
    if (poolPlatforms) poolPlatforms->DestroyPool();
    poolPlatforms = PlatformPool::Create(configPlatform, &GetTransform());
    if (poolSpecial) poolSpecial->DestroyPool();
    poolSpecial = SpecialsPool::Create(configSpecial, &GetTransform());
}

} // namespace Pellix::Pooling

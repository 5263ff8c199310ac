#include "levels/EndlessGenerator.h"

#include "platform/core/Random.h"
#include "platforms/BoostPool.h"
#include "platforms/Platform.h"
#include "platforms/PlatformContentPool.h"
#include "platforms/PlatformPool.h"
#include "platforms/PoolManager.h"
#include "platforms/SpecialsPool.h"
#include "run/GameHandler.h"
#include "run/GameLocationManager.h"

namespace Pellix::Game {

void EndlessGenerator::Init(Constructor& c, const ConstructPools& p) {
    constructor = &c;
    pools = p;
    Reset();
}

void EndlessGenerator::Reset() {
    platformInfo.Reset();
    boostInfo.Reset();
    specialInfo.Reset();
    coinInfo.Reset();
}

Platforms::Platform* EndlessGenerator::GenerateStartPlatform(bool isStacked, bool withOffset) {
    Platforms::Platform* platform = pools.poolManager->PoolPlatforms()->GetObject();
    if (Constructor* c = constructor.Get()) c->SpawnPlatform(platform, Engine::Random::Range(-1.0f, 1.0f), isStacked, withOffset);
    return platform;
}

Platforms::Platform* EndlessGenerator::GeneratePlatform() {
    Constructor* c = constructor.Get();
    if (!c) return nullptr;
    Pooling::PoolManager& poolManager = *pools.poolManager;
    if (platformInfo.Finished()) {
        if (GameHandler* handler = GameHandler::Instance()) handler->LocationManager()->NextLocation(*c);
        platformInfo.Reset();
    }
    Pooling::BoostPool* boosts = poolManager.PoolBoost();
    const bool canBoost = boosts && boosts->CanProvide();
    Platforms::Platform* platform = nullptr;
    if (canBoost && boostInfo.Finished()) {
        platform = boosts->GetObject();
        boostInfo.Reset();
    } else if (specialInfo.Finished() && poolManager.PoolSpecial() && poolManager.PoolSpecial()->Count() > 0) {
        platform = poolManager.PoolSpecial()->GetObject();
        specialInfo.Reset();
    } else {
        platform = poolManager.PoolPlatforms()->GetObject();
        coinInfo.Count();
        if (canBoost) boostInfo.Count();
        platformInfo.Count();
        specialInfo.Count();
    }
    if (!platform) return nullptr;
    bool carriesCoin = false;
    if (coinInfo.Finished()) {
        if (pools.contentPool) pools.contentPool->CreateContent(Levels::WavePlatformContent::Coin, platform);
        coinInfo.Reset();
        carriesCoin = true;
    }
    c->SpawnPlatform(platform, Engine::Random::Range(-1.0f, 1.0f), false, false);
    OnPlatformSpawned.Invoke(platform, carriesCoin);
    return platform;
}

} // namespace Pellix::Game

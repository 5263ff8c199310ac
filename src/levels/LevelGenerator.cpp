/*
 * Turns the level's wave list into platforms, one wave per call, with waveCounter as the position
 * in the list. The wave's type selects the pool; the platform then gets its content, is spawned,
 * and takes its snag and tutorial step before the two events go out. A stacked start platform is a
 * plain one and uses up no wave, while an unstacked one is the next wave.
 */
#include "levels/LevelGenerator.h"

#include "platform/core/Random.h"
#include "platforms/BoostPool.h"
#include "bridge/Platform.h"
#include "platforms/PlatformContentPool.h"
#include "platforms/PlatformPool.h"
#include "platforms/PoolManager.h"
#include "platforms/SnagsPool.h"
#include "platforms/SpecialsPool.h"

namespace Pellix::Game {

using Levels::WavePlatformType;

void LevelGenerator::Init(IPlatformSpawner& s, const ConstructPools& p) {
    spawner = &s;
    pools = p;
    // Counted once here, so LevelConfig must be filled in before Init; Reset rewinds waveCounter
    // but does not count again.
    wavesCount = static_cast<int>(LevelConfig.levelData.waves.size());
}

Platforms::Platform* LevelGenerator::GenerateStartPlatform(bool isStacked, bool withOffset) {
    if (!isStacked) return GenerateWave(withOffset);
    Platforms::Platform* platform = pools.poolManager->PoolPlatforms()->GetObject();
    if (spawner) spawner->SpawnPlatform(platform, Engine::Random::Range(-1.0f, 1.0f), true, withOffset);
    return platform;
}

Platforms::Platform* LevelGenerator::GeneratePlatform() { return GenerateWave(false); }

Platforms::Platform* LevelGenerator::GenerateWave(bool withOffset) {
    if (waveCounter >= wavesCount) return nullptr;
    const Levels::LevelWaveData& w = LevelConfig.levelData.waves[static_cast<size_t>(waveCounter)];
    Pooling::PoolManager& poolManager = *pools.poolManager;
    Platforms::Platform* platform = nullptr;
    switch (w.platformType) {
    case WavePlatformType::Default: platform = poolManager.PoolPlatforms()->GetObject(); break;
    case WavePlatformType::BOOST_HEALTH: platform = poolManager.PoolBoost()->GetBoost(Boosts::BOOST_TYPE::HEALTH); break;
    case WavePlatformType::BOOST_REPAIR: platform = poolManager.PoolBoost()->GetBoost(Boosts::BOOST_TYPE::REPAIR); break;
    case WavePlatformType::BOOST_TIME: platform = poolManager.PoolBoost()->GetBoost(Boosts::BOOST_TYPE::TIME); break;
    case WavePlatformType::MECHANIC_BRIDGE:
    case WavePlatformType::MECHANIC_JUMPER: platform = poolManager.PoolSpecial()->GetPlatform(w.platformType); break;
    }
    // The counter moves on here too, so the level can still reach its total. The caller gets the
    // same nullptr as at the end of the level and has to compare the counters to tell the two
    // apart.
    if (!platform) {
        // A wave the pools cannot serve is skipped (the configuration should never hold one).
        ++waveCounter;
        OnWaveSpawned.Invoke(waveCounter, wavesCount);
        return nullptr;
    }
    if (pools.contentPool) pools.contentPool->CreateContent(w.platformContent, platform);
    if (spawner) spawner->SpawnPlatform(platform, w.platformPosition, false, withOffset);
    if (pools.snagsPool) pools.snagsPool->CreateSnage(w.entity, platform, w.entityPosition);
    if (!w.tutorFactory.empty()) {
        if (ITutorSteps* tutor = tutorSteps.Get()) tutor->AddTutorStep(w.tutorFactory, *platform);
    }
    // The index goes out before the increment and the count after it: the last of 3 waves reports
    // 2 here, then (3, 3).
    OnWavePlatform.Invoke(platform, waveCounter);
    ++waveCounter;
    OnWaveSpawned.Invoke(waveCounter, wavesCount);
    return platform;
}

} // namespace Pellix::Game

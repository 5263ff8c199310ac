#pragma once

#include "levels/IPlatformGenerator.h"
#include "store/LevelConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pellix::Game {

// Level mode: plays the level's waves in order, one platform per wave, then nothing.
class LevelGenerator final : public Engine::Component, public IPlatformGenerator {
public:
    // (spawned, total) after each wave's platform is spawned.
    Engine::Event<int, int> OnWaveSpawned;
    // (platform, wave from 0) as each wave's platform is spawned, before OnWaveSpawned.
    Engine::Event<Platforms::Platform*, int> OnWavePlatform;

    // The level played; set by the constructor at initialisation.
    Levels::LevelConfig LevelConfig;
    // Where a wave's tutorial step goes (scene-configured; without one the waves teach nothing).
    Engine::WeakAs<ITutorSteps> tutorSteps;

    void Init(IPlatformSpawner& spawner, const ConstructPools& pools) override;
    Platforms::Platform* GenerateStartPlatform(bool isStacked, bool withOffset) override;
    Platforms::Platform* GeneratePlatform() override;
    void Reset() override { waveCounter = 0; }

    int WavesCount() const { return wavesCount; }
    int WaveCounter() const { return waveCounter; }

private:
    Platforms::Platform* GenerateWave(bool withOffset);

    IPlatformSpawner* spawner = nullptr;
    ConstructPools pools;
    int wavesCount = 0;
    int waveCounter = 0;
};

} // namespace Pellix::Game

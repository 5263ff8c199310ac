#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "store/LevelConfig.h"
#include "platforms/MonoPool.h"
#include "character/IGameManager.h"

#include <memory>
#include <string>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Snages {
class Ghost;
class FlyCoin;
class FlyGem;
} // namespace Pellix::Snages

namespace Pellix::Pooling {

// The pools of the flying snags (ghosts, flying coins, flying gems), made at scene start from their
// scene-configured templates. Snags in flight are children of this object.
class SnagsPool final : public Engine::Component, public Game::IGameManager {
public:
    SnagsPool();
    ~SnagsPool() override;

    // Scene-configured template names.
    std::string ghostTemplate = "Ghost";
    std::string flyCoinTemplate = "FlyCoin";
    std::string flyGemTemplate = "FlyGem";

    // Creates the three pools.
    void InitManager() override;
    // Does nothing.
    void StartManager() override {}
    // Every snag in flight under this object returns itself to its pool.
    void ResetManager() override;

    MonoPool<Snages::Ghost>& GhostPool() { return *ghostPool; }
    MonoPool<Snages::FlyCoin>& CoinPool() { return *coinPool; }
    MonoPool<Snages::FlyGem>& GemPool() { return *gemPool; }

    // Starts a snag beside a platform: snage->Init(platform, xFactor), then makes it a child of
    // this object (keeping its world pose).
    template <typename TSnage>
    void CreateSnage(TSnage* snage, Platforms::Platform* platform, float xFactor) {
        if (!snage || !platform) return;
        snage->Init(platform, xFactor);
        snage->GetTransform().SetParent(&GetTransform(), true);
    }

    // A flying coin, flying gem or ghost from its pool started beside the platform; None: nothing.
    void CreateSnage(Levels::WaveAddictiveEntity entity, Platforms::Platform* platform, float xFactor);

private:
    std::unique_ptr<MonoPool<Snages::Ghost>> ghostPool;
    std::unique_ptr<MonoPool<Snages::FlyCoin>> coinPool;
    std::unique_ptr<MonoPool<Snages::FlyGem>> gemPool;
};

} // namespace Pellix::Pooling

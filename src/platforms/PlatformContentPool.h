#pragma once

#include "platform/core/Component.h"
#include "store/LevelConfig.h"
#include "platforms/MonoPool.h"

#include <memory>
#include <string>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::PlatformContent {
class Coin;
class Gem;
class Finish;
} // namespace Pellix::PlatformContent

namespace Pellix::Pooling {

// The pools of what rides on platforms: coins, gems and the finish. Each pool is made on first use
// from its scene-configured template and lives as long as the scene.
class PlatformContentPool final : public Engine::Component {
public:
    PlatformContentPool();
    ~PlatformContentPool() override;

    // Scene-configured template names.
    std::string coinTemplate = "Coin";
    std::string gemTemplate = "Gem";
    std::string finishTemplate = "Finish";

    MonoPool<PlatformContent::Coin>& CoinPool();
    MonoPool<PlatformContent::Gem>& GemPool();
    MonoPool<PlatformContent::Finish>& FinishPool();

    // Attaches content to a platform: content->Init(platform) (the content parents and places
    // itself and follows the platform's events).
    template <typename TContent>
    void CreateContent(TContent* content, Platforms::Platform* platform) {
        if (content && platform) content->Init(platform);
    }

    // A coin, gem or finish from its pool attached to the platform; None: nothing.
    void CreateContent(Levels::WavePlatformContent content, Platforms::Platform* platform);

private:
    std::unique_ptr<MonoPool<PlatformContent::Coin>> coinPool;
    std::unique_ptr<MonoPool<PlatformContent::Gem>> gemPool;
    std::unique_ptr<MonoPool<PlatformContent::Finish>> finishPool;
};

} // namespace Pellix::Pooling

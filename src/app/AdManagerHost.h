#pragma once

#include "ads/AdManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdService.h"

#include <memory>
#include <string>

namespace Pellix::Global {

class Main;

// The service root's advertising component: owns the local ad service and the game's AdManager.
// The manager is built on first use (after the root's Init: it needs the store and analytics) and
// started when the engine first runs the root's components, as the manager's start-up asks.
// Each frame it advances the service's clock and, before the end-of-frame queue runs, waits for
// the service's worker, so that a run's advert reports land on the same frame every time.
// With the service comes its advert on screen (Engine::AdOverlay, the root object "Advert" of
// the scene that survives loads), its texts from the locale table.
class AdManagerHost final : public Engine::Component {
public:
    // configName: the advert configuration asset; seed: the service's fill decisions.
    explicit AdManagerHost(std::string configName = Ads::AdConfig::ASSET_NAME, uint32_t seed = 1);
    ~AdManagerHost() override;

    // The manager, built on first call. Throws ConfigError for a bad advert configuration, and
    // std::logic_error before the root's Init.
    Ads::AdManager& Manager();
    Engine::AdService* Service() const { return service.get(); }
    // The advert on screen, made with the service; nullptr before.
    Engine::AdOverlay* Overlay() const { return overlay.Get(); }
    // Disposes the adverts and stops the service (the root's teardown); safe to call twice.
    void Shutdown();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::string configName;
    uint32_t seed;
    std::unique_ptr<Engine::AdService> service;
    std::unique_ptr<Ads::AdManager> manager;
    Engine::Weak<Engine::AdOverlay> overlay;
    bool shutDown = false;
};

} // namespace Pellix::Global

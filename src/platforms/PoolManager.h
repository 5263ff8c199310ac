#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platforms/BoostPool.h"
#include "platforms/PlatformPool.h"
#include "platforms/PlatformPoolConfig.h"
#include "platforms/SpecialsPool.h"
#include "character/IGameManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Pellix::Locations {
struct Location;
}
namespace Pellix::Global {
class GameStore;
}

namespace Pellix::Pooling {

// The three platform pools of a run: plain, boost and special platforms. They are rebuilt at every
// run start, and the plain and special ones at every location change, so each location brings its
// own shapes and specials. Platforms on the bridge at a tear-down find their pool destroyed and are
// destroyed when they come back.
class PoolManager final : public Engine::Component, public Game::IGameManager {
public:
    // Scene-configured: the boost platforms' pool configuration asset (HEALTH, REPAIR, TIME).
    std::string configBoostAsset = "Pools/Boosts";

    using CurrentLocation = std::function<const Locations::Location&()>;

    // From the run controller before InitManager: its location flow (the current location and the
    // event of its changes) and the store whose bought boost levels the boost platforms carry. The
    // event and the store must outlive this manager's subscription (until the next SetRun).
    void SetRun(CurrentLocation currentLocation, Engine::Event<const Locations::Location&>& locationChanged,
                const Global::GameStore& store);
    // Subscribes to the location flow and reads the current location's configurations. Throws
    // std::logic_error when no SetRun came first.
    void InitManager() override;
    // Reads the configurations again and creates the three pools under this object.
    void StartManager() override;
    // DestroyPool on the three pools.
    void ResetManager() override;

    PlatformPool* PoolPlatforms() const { return poolPlatforms.get(); }
    BoostPool* PoolBoost() const { return poolBoost.get(); }
    SpecialsPool* PoolSpecial() const { return poolSpecial.get(); }

private:
    void OnLocationChanged(const Locations::Location& location);
    void ReadConfigs(const Locations::Location& location);

    PlatformPoolConfig configPlatform;
    PlatformPoolConfig configBoost;
    PlatformPoolConfig configSpecial;
    std::shared_ptr<PlatformPool> poolPlatforms;
    std::shared_ptr<BoostPool> poolBoost;
    std::shared_ptr<SpecialsPool> poolSpecial;
    Engine::Connection locationChanged;
    CurrentLocation currentLocation;
    Engine::Event<const Locations::Location&>* locationEvents = nullptr;
    const Global::GameStore* store = nullptr;
};

} // namespace Pellix::Pooling

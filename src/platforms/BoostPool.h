#pragma once

#include "store/BoostType.h"
#include "platform/core/Object.h"
#include "bridge/BasePlatformPool.h"
#include "platforms/MonoPool.h"
#include "platforms/PlatformPoolConfig.h"

#include <map>
#include <memory>
#include <vector>

namespace Pellix::Engine {
class Transform;
}

namespace Pellix::Pooling {

// The boost platforms: template i is boost type i + 1 (HEALTH, REPAIR, TIME). A type is available
// for random picks when the store's boost level of that type is at least 0; a level's wave can ask
// for any type.
class BoostPool final : public BasePlatformPool, public std::enable_shared_from_this<BoostPool> {
public:
    struct BoostPoolInfo {
        std::unique_ptr<MonoPool<Platforms::Platform>> Pool;
        bool IsAvailable = false;
    };

    // levels: the boost level of each type (the game store's Boosts); a type it lacks counts as -1.
    static std::shared_ptr<BoostPool> Create(const PlatformPoolConfig& config, Engine::Transform* parent,
                                             const std::map<Boosts::BOOST_TYPE, int>& levels);

    bool CanProvide() const { return !availablesBoosts.empty(); }
    // A platform of a random available type; nullptr when none is available.
    Platforms::Platform* GetObject() override;
    // A platform of that type, available or not; nullptr for a type the configuration lacks.
    Platforms::Platform* GetBoost(Boosts::BOOST_TYPE type);
    void ReturnObject(Platforms::Platform* platform) override;
    void DestroyPool() override;

private:
    BoostPool() = default;
    Engine::Weak<Engine::GameObject> parent;
    std::map<Boosts::BOOST_TYPE, BoostPoolInfo> boostPools;
    std::vector<Boosts::BOOST_TYPE> availablesBoosts;
};

} // namespace Pellix::Pooling

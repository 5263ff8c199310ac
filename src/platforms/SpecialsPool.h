#pragma once

#include "store/LevelConfig.h"
#include "platform/core/Object.h"
#include "bridge/BasePlatformPool.h"
#include "platforms/MonoPool.h"
#include "platforms/PlatformPoolConfig.h"

#include <memory>
#include <vector>

namespace Pellix::Engine {
class Transform;
}

namespace Pellix::Pooling {

// The location's special platforms, one per-template pool each, in configuration order: the bridge
// platform first and the jumper platform second when the location's levels use them.
class SpecialsPool final : public BasePlatformPool, public std::enable_shared_from_this<SpecialsPool> {
public:
    static std::shared_ptr<SpecialsPool> Create(const PlatformPoolConfig& config, Engine::Transform* parent);

    // A platform of a random special template.
    Platforms::Platform* GetObject() override;
    // A platform of template k; nullptr when k is outside the list.
    Platforms::Platform* GetPlatformOfIndex(int k);
    // MECHANIC_BRIDGE -> index 0, MECHANIC_JUMPER -> index 1, any other type -> nullptr.
    Platforms::Platform* GetPlatform(Levels::WavePlatformType type);
    void ReturnObject(Platforms::Platform* platform) override;
    void DestroyPool() override;

    size_t Count() const { return specialPools.size(); }

private:
    SpecialsPool() = default;
    Engine::Weak<Engine::GameObject> parent;
    std::vector<std::unique_ptr<MonoPool<Platforms::Platform>>> specialPools;
};

} // namespace Pellix::Pooling

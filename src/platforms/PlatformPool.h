#pragma once

#include "platform/core/Object.h"
#include "bridge/BasePlatformPool.h"
#include "platforms/PlatformPoolConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellix::Engine {
class GameObject;
class Transform;
}

namespace Pellix::Pooling {

// The location's plain platforms. New platforms cycle through a shuffled copy of the templates;
// a returned platform is handed out before any new one, the last returned first.
class PlatformPool final : public BasePlatformPool, public std::enable_shared_from_this<PlatformPool> {
public:
    // Copies and shuffles the templates (one cycle). New platforms go under parent.
    static std::shared_ptr<PlatformPool> Create(const PlatformPoolConfig& config, Engine::Transform* parent);

    Platforms::Platform* GetObject() override;
    void ReturnObject(Platforms::Platform* platform) override;
    // Destroyed := true; every idle platform destroys itself; the stack is emptied.
    void DestroyPool() override;

    const std::vector<std::string>& Templates() const { return templates; } // the shuffled copy
    size_t IdleCount() const { return platforms.size(); }

private:
    PlatformPool() = default;
    Engine::Weak<Engine::GameObject> parent;
    std::vector<std::string> templates;
    std::vector<Engine::Weak<Platforms::Platform>> platforms; // idle, last in first out
    size_t counter = 0;
};

} // namespace Pellix::Pooling

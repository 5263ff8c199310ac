/*
 * Reuses returned platforms and builds new ones when none is idle. GetObject empties the idle
 * stack first, then steps through the shuffled templates. A new platform is given this pool
 * through shared_from_this, so the pool must be owned by a shared_ptr, as Create arranges.
 */
#include "platforms/PlatformPool.h"

#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "bridge/Platform.h"
#include "platform/core/ArrayExtensions.h"

#include <stdexcept>

namespace Pellix::Pooling {

namespace {
Platforms::Platform* InstantiatePlatform(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::Templates::Instantiate(name, parent ? &parent->GetTransform() : nullptr);
    auto* platform = root->GetComponent<Platforms::Platform>();
    if (!platform) {
        // Removes the instance before throwing, so a wrong template leaves no stray object behind.
        Engine::GameObject::Destroy(root);
        throw std::logic_error("[Pool] template '" + name + "' is not a platform");
    }
    return platform;
}
} // namespace

std::shared_ptr<PlatformPool> PlatformPool::Create(const PlatformPoolConfig& config, Engine::Transform* parent) {
    std::shared_ptr<PlatformPool> pool(new PlatformPool());
    pool->parent = parent ? &parent->GetGameObject() : nullptr;
    pool->templates = config.templates;
    Utils::Extensions::ArrayExtensions::Shuffle(pool->templates);
    pool->platforms.reserve(16);
    return pool;
}

Platforms::Platform* PlatformPool::GetObject() {
    while (!platforms.empty()) {
        Platforms::Platform* idle = platforms.back().Get();
        platforms.pop_back();
        // A null handle means the platform was destroyed while idle; it is dropped and the next
        // one tried.
        if (idle) return idle;
    }
    if (templates.empty()) return nullptr;
    Platforms::Platform* platform = InstantiatePlatform(templates[counter], parent.Get());
    // Wraps around: three templates give 0, 1, 2, 0. The empty check above also keeps this modulo
    // from dividing by zero.
    counter = (counter + 1) % templates.size();
    platform->SetPool(shared_from_this());
    return platform;
}

void PlatformPool::ReturnObject(Platforms::Platform* platform) {
    if (platform) platforms.emplace_back(platform);
}

void PlatformPool::DestroyPool() {
    BasePlatformPool::DestroyPool();
    std::vector<Engine::Weak<Platforms::Platform>> idle;
    // The loop walks a private list, so a ReturnObject call made meanwhile cannot disturb the
    // iteration.
    idle.swap(platforms);
    for (auto& weak : idle) {
        if (Platforms::Platform* platform = weak.Get()) platform->ReturnToPool();
    }
}

} // namespace Pellix::Pooling

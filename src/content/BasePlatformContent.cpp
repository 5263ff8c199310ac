#include "content/BasePlatformContent.h"

#include "platform/core/GameObject.h"
#include "bridge/Platform.h"

#include <vector>

namespace Pellix::PlatformContent {

// Lives on a platform object from the first content that rides on it until the platform is
// destroyed; subscribes to the platform's events once and passes them to the content riding on it
// now. Raising follows the events' own rules: content that leaves during a raise is not called
// afterwards, content that joins is first called by the next raise.
class PlatformRiders final : public Engine::Component {
public:
    void Listen(Platforms::Platform& platform) {
        returning = platform.OnReturning.Subscribe([this] { Returning(); });
        stacking = platform.OnStacking.Subscribe([this](Game::STACK_STATE state) { Stacking(state); });
    }
    void Add(BasePlatformContent* content) { riders.emplace_back(content); }
    void Remove(const BasePlatformContent* content) {
        for (auto& r : riders) {
            if (r.Get() == content) r.Reset();
        }
        if (depth == 0) Compact();
    }

private:
    void Returning() {
        Raise([](BasePlatformContent& c) { c.ReturnToPool(); });
    }
    void Stacking(Game::STACK_STATE state) {
        Raise([state](BasePlatformContent& c) { c.PlatformStack(state); });
    }
    template <typename F>
    void Raise(F&& call) {
        ++depth;
        const size_t count = riders.size();
        for (size_t i = 0; i < count && i < riders.size(); ++i) {
            // A copy: the call may reset the entry.
            const Engine::Weak<BasePlatformContent> rider = riders[i];
            if (BasePlatformContent* c = rider.Get()) call(*c);
        }
        if (--depth == 0) Compact();
    }
    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < riders.size(); ++r) {
            if (riders[r].Gone()) continue;
            if (w != r) riders[w] = std::move(riders[r]);
            ++w;
        }
        riders.resize(w);
    }

    std::vector<Engine::Weak<BasePlatformContent>> riders; // capacity kept: no allocation once grown
    Engine::Connection returning;
    Engine::Connection stacking;
    int depth = 0;
};

void BasePlatformContent::Init(Platforms::Platform* platform) {
    if (!platform) return;
    LeaveRiders();
    PlatformRiders* relay = platform->GetGameObject().GetComponent<PlatformRiders>();
    if (!relay) {
        relay = platform->GetGameObject().AddComponent<PlatformRiders>();
        relay->Listen(*platform);
    }
    relay->Add(this);
    riders = relay;
    currentPlatform = platform;
    inPlay = true;
    Engine::Transform& t = GetTransform();
    t.SetParent(&platform->GetTransform(), false);
    t.SetLocalPosition(spawnOffset);
}

void BasePlatformContent::PlatformStack(Game::STACK_STATE) {}

void BasePlatformContent::LeaveRiders() {
    if (PlatformRiders* relay = riders.Get()) relay->Remove(this);
    riders.Reset();
}

void BasePlatformContent::ReturnToPool() {
    LeaveRiders();
    currentPlatform.Reset();
    inPlay = false;
    GetTransform().SetParent(nullptr, true);
    GetGameObject().SetActive(false);
}

} // namespace Pellix::PlatformContent

#pragma once

#include "content/CounterInfo.h"
#include "levels/IPlatformGenerator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"

#include <optional>
#include <vector>

namespace Pellix::Game {

// Endless mode: plain platforms, with a boost, a special and a coin each after a random run of
// plain platforms, and a location change likewise. Only plain platforms advance the counters.
// Every draw of the generator comes from a stream of its own, so that nothing else that draws
// during a run (sounds, particles, the interface) changes the bridge: on an ordinary run it is
// started at each reset from one draw of the shared source; on a daily bridge (the run
// controller's store names a daily date) afresh from the date's seed at each run, so every
// attempt of every player lays the same bridge, and it lays no boost platforms, which would
// depend on what each player bought.
class EndlessGenerator final : public Engine::Component, public IPlatformGenerator {
public:
    // Raised for every platform generated after the start layout, once it is spawned, with
    // whether it carries a coin (the first meetings listen).
    Engine::Event<Platforms::Platform*, bool> OnPlatformSpawned;

    // Scene-configured ranges (inclusive).
    CounterInfo platformInfo{25, 40}; // plain platforms between location changes
    CounterInfo boostInfo{12, 20};    // plain platforms before a boost
    CounterInfo specialInfo{5, 9};    // plain platforms before a special
    CounterInfo coinInfo{3, 6};       // a coin on every k-th plain platform

    void Init(IPlatformSpawner& spawner, const ConstructPools& pools) override;
    Platforms::Platform* GenerateStartPlatform(bool isStacked, bool withOffset) override;
    Platforms::Platform* GeneratePlatform() override;
    void Reset() override;

    // What was laid, as the n-th platform since the run began (from 0): its kind, whether it
    // carries a coin, whether the location changed before it, and the drawn position across the
    // bridge (-1..1).
    enum class Kind { Start, Plain, Boost, Special };
    struct Laid {
        int index = 0;
        Kind kind = Kind::Plain;
        bool coin = false;
        bool locationChange = false;
        float x = 0;
    };
    Engine::Event<const Laid&> OnLaid;
    // The run's first platforms as they were laid (cleared at each reset): a listener that joins
    // after the run has begun laying reads what it missed here.
    static constexpr size_t FIRST_KEPT = 32;
    const std::vector<Laid>& FirstLaid() const { return firstLaid; }
    bool Daily() const { return isDaily; }

private:
    // Swaps the generator's stream in for the lifetime of the scope (nothing before the first reset).
    struct DailyScope {
        explicit DailyScope(std::optional<Engine::Random::Snapshot>& own);
        ~DailyScope();
        DailyScope(const DailyScope&) = delete;
        DailyScope& operator=(const DailyScope&) = delete;
        std::optional<Engine::Random::Snapshot>& own;
        Engine::Random::Snapshot saved{};
    };
    std::optional<Engine::Random::Snapshot> daily; // the generator's own stream
    bool isDaily = false;
    int laid = 0;
    std::vector<Laid> firstLaid;
    void Announce(const Laid& record);

    IPlatformSpawner* spawner = nullptr;
    ConstructPools pools;
};

} // namespace Pellix::Game

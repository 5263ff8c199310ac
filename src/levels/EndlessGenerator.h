#pragma once

#include "content/CounterInfo.h"
#include "levels/IPlatformGenerator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "run/Constructor.h"

namespace Pellix::Game {

// Endless mode: plain platforms, with a boost, a special and a coin each after a random run of
// plain platforms, and a location change likewise. Only plain platforms advance the counters.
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

    void Init(Constructor& constructor, const ConstructPools& pools) override;
    Platforms::Platform* GenerateStartPlatform(bool isStacked, bool withOffset) override;
    Platforms::Platform* GeneratePlatform() override;
    void Reset() override;

private:
    Engine::Weak<Constructor> constructor;
    ConstructPools pools;
};

} // namespace Pellix::Game

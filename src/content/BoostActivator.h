#pragma once

#include "store/BoostConfig.h"
#include "store/BoostType.h"
#include "platform/routines/Routine.h"

#include <functional>

namespace Pellix::Global {
class GameStore;
}

namespace Pellix::Game {

class CoinManager;
class LifeManager;

// The effects of the boosts, granted when a boost platform lands ideally: health gives the spare
// life, repair auto-stacks a row of platforms, time pays a few coins and slows the game down for a
// while. Made once per game scene by the run controller; its lifecycle operations are never called.
// Main thread only.
class BoostActivator {
public:
    // The time scale at the bottom of a slow-down.
    static constexpr float slowDownTimeValue = 0.5f;

    // store, life and coins must outlive the activator (the store's boost levels and the run's
    // mode flags are read at each call); startStackedPlatform auto-stacks n platforms (the
    // constructor's StartStackedPlatform).
    BoostActivator(const Global::GameStore& store, LifeManager& life, CoinManager& coins,
                   std::function<void(int)> startStackedPlatform, Boosts::BoostConfig boostConfig);
    ~BoostActivator();
    BoostActivator(const BoostActivator&) = delete;
    BoostActivator& operator=(const BoostActivator&) = delete;

    // HEALTH: the spare life; REPAIR: StartStackedPlatform(GetBoostValue(REPAIR)); TIME: a new
    // slow-down of GetBoostValue(TIME) seconds paying GetBoostLevel(TIME) + 1 coins, whose handle
    // replaces the earlier one (an earlier slow-down runs on); NONE: nothing.
    void ActivateBoost(Boosts::BOOST_TYPE boostType);

    // The configured value of the level in use: 3 for REPAIR in the tutorial location; in level
    // mode a boost never bought works at its first level. A level beyond the configuration is
    // logged and the last configured level is used.
    int GetBoostValue(Boosts::BOOST_TYPE boostType) const;
    // The bought level from the store (-1: not bought).
    int GetBoostLevel(Boosts::BOOST_TYPE boostType) const;

    // Stops the latest slow-down and sets the global time scale to 1 (every run restart).
    void Reset();
    // The latest slow-down's handle (null before the first).
    Engine::RoutineHandle SlowDownHandle() const { return slowDownHandle; }

    const Boosts::BoostConfig& Config() const { return boostConfig; }

    // The slow-down: pays `coins` at once, ramps the time scale from 1 to slowDownTimeValue over one
    // real second, holds it `duration` real seconds, ramps back over one second and ends at exactly
    // 1. While the game is paused (time scale 0) the ramps stand still and never touch the time
    // scale; the hold counts game time, so it waits the pause out too.
    static Engine::Routine SlowDown(float duration, int coins, CoinManager& coinManager);

private:
    const Global::GameStore* store;
    LifeManager* life;
    CoinManager* coins;
    std::function<void(int)> startStackedPlatform;
    Engine::RoutineHandle slowDownHandle;
    Boosts::BoostConfig boostConfig;
};

} // namespace Pellix::Game

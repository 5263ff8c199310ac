/*
 * Turns an earned boost into its effect: a spare life, a row of auto-stacked platforms, or a spell
 * of slow motion that also pays coins. ActivateBoost picks the effect and sizes the last two with
 * GetBoostValue, which looks up the bought level in the configuration. The slow motion is a
 * routine that runs on over many frames and writes the global time scale, where zero means paused.
 */
#include "content/BoostActivator.h"

#include "content/RunCounters.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/routines/TaskManager.h"
#include "store/GameStore.h"

#include <string>

namespace Pellix::Game {

using Boosts::BOOST_TYPE;
using Engine::Mathf;
using Engine::Time;

BoostActivator::BoostActivator(const Global::GameStore& store, LifeManager& life, CoinManager& coins,
                               std::function<void(int)> startStackedPlatform, Boosts::BoostConfig boostConfig)
    : store(&store), life(&life), coins(&coins), startStackedPlatform(std::move(startStackedPlatform)),
      boostConfig(std::move(boostConfig)) {}

BoostActivator::~BoostActivator() = default;

void BoostActivator::ActivateBoost(BOOST_TYPE boostType) {
    switch (boostType) {
    case BOOST_TYPE::HEALTH:
        life->Add();
        break;
    case BOOST_TYPE::REPAIR:
        if (startStackedPlatform) startStackedPlatform(GetBoostValue(BOOST_TYPE::REPAIR));
        break;
    case BOOST_TYPE::TIME:
        // The coins follow the bought level itself: level 2 pays 3, and a boost not bought (-1)
        // pays 0 even where GetBoostValue falls back to the first level.
        slowDownHandle = Tasks::TaskManager::StartTask(
            SlowDown(static_cast<float>(GetBoostValue(BOOST_TYPE::TIME)), GetBoostLevel(BOOST_TYPE::TIME) + 1, *coins));
        break;
    case BOOST_TYPE::NONE:
        break;
    }
}

int BoostActivator::GetBoostValue(BOOST_TYPE boostType) const {
    if (boostType == BOOST_TYPE::REPAIR && store->TutorialLocation()) return 3;
    const int level = GetBoostLevel(boostType);
    int index = level;
    if (store->IsPlayLevel() && level < 1) index = 0;
    // GetBoost throws for a kind the asset lacks: the asset is validated to hold every kind.
    const Boosts::BoostInfo& info = boostConfig.GetBoost(boostType);
    const int count = static_cast<int>(info.levels.size());
    if (index < 0 || index >= count) {
        // With three configured levels, level 5 becomes 2; outside level mode a boost not bought
        // (-1) becomes 0. Both are logged.
        const int used = index < 0 ? 0 : count - 1;
        Engine::Log::Error("Boost Activator", std::string("level ") + std::to_string(level) + " of " +
                                                   std::string(Boosts::ToString(boostType)) + " is not in " +
                                                   Boosts::BoostConfig::FILE_NAME + "; using level " +
                                                   std::to_string(used));
        index = used;
    }
    return info.levels[static_cast<size_t>(index)].boostValue;
}

int BoostActivator::GetBoostLevel(BOOST_TYPE boostType) const {
    const int* level = store->RunBoosts().Find(boostType);
    return level ? *level : -1;
}

void BoostActivator::Reset() {
    Tasks::TaskManager::StopTask(slowDownHandle);
    slowDownHandle = {};
    // A stopped routine never reaches its own closing line, so the scale has to be put back here.
    Time::SetTimeScale(1.0f);
}

Engine::Routine BoostActivator::SlowDown(float duration, int coinsToPay, CoinManager& coinManager) {
    coinManager.Add(coinsToPay);
    // Real seconds of the ramps: the host's frame time, counted only while the game runs.
    float t = 0;
    while (t <= 1.0f) {
        if (Time::TimeScale() > 0) {
            t += Time::UnscaledDeltaTime();
            // Half a second into the ramp t is 0.5 and the scale 0.75.
            Time::SetTimeScale(Mathf::Lerp(1.0f, slowDownTimeValue, t));
        }
        co_await Engine::NextFrame{};
    }
    // The wait counts game time, which runs at half speed here: a duration of 6 waits 3 game
    // seconds, which last 6 real ones.
    co_await Engine::WaitForSeconds{duration * slowDownTimeValue};
    // The first ramp leaves t above 1 by part of a frame; starting again from exactly 1 keeps that
    // excess out of the ramp back.
    t = 1.0f;
    while (t >= 0.0f) {
        if (Time::TimeScale() > 0) {
            t -= Time::UnscaledDeltaTime();
            Time::SetTimeScale(Mathf::Lerp(1.0f, slowDownTimeValue, t));
        }
        co_await Engine::NextFrame{};
    }
    // A pause that began on the last ramp frame is waited out, so the end never unpauses.
    while (Time::TimeScale() <= 0) co_await Engine::NextFrame{};
    Time::SetTimeScale(1.0f);
}

} // namespace Pellix::Game

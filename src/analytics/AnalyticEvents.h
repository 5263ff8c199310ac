// The catalogue of the game's analytics events: every event name with its parameters in order and
// type. Callers build an event here and hand it to AnalyticManager::LogEvent, so names and
// parameter types cannot drift between the places that log the same event.
#pragma once

#include "analytics/IAnalytic.h"
#include "store/BoostType.h"
#include "store/RuneType.h"
#include "store/TutorialPhase.h"

#include <string>
#include <string_view>

namespace Pellix::Global {

struct AnalyticEvent {
    std::string name;
    AnalyticParams params; // nullopt: an event without parameters
};

namespace AnalyticEvents {

// Events without parameters (advert counters).
inline constexpr const char* INTER_SHOW_1 = "inter_show_1";
inline constexpr const char* INTER_SHOW_5 = "inter_show_5";
inline constexpr const char* REWARD_SHOW_1 = "reward_show_1";
inline constexpr const char* REWARD_SHOW_5 = "reward_show_5";
inline constexpr const char* REWARD_EARN_1 = "reward_earn_1";
inline constexpr const char* REWARD_EARN_5 = "reward_earn_5";
AnalyticEvent Bare(std::string name);

// A level run is chosen; level is 1-based.
AnalyticEvent StartPlayLevel(const std::string& location, int level);
// An endless run is chosen in the location menu.
AnalyticEvent StartPlayEndless(const std::string& location);
// A level run ended without the finish; deathType is the DeathType name ("WrongStack"); level 1-based.
AnalyticEvent GameDeathLevel(std::string_view deathType, int score, int coins, int gems, const std::string& location,
                             int level);
// An endless run ended; hasLife is sent as 1 or 0.
AnalyticEvent GameDeathEndless(std::string_view deathType, int score, int coins, bool hasLife);
AnalyticEvent GameWinLevel(const std::string& location, int level, int score, int coins, int gems, int stars);
AnalyticEvent NewHighscore(int highscore, const std::string& location);
// The endless score screen's rewarded advert paid out; crystals 0 or 1.
AnalyticEvent AdWatch(int coins, int crystals);
// level: the boost level index bought, 0 for the first purchase.
AnalyticEvent BuyBoost(Boosts::BOOST_TYPE boost, int level);
AnalyticEvent BuyRune(Runes::RUNE_TYPE rune);
AnalyticEvent BuyLocation(const std::string& location);
AnalyticEvent CrystalExchange(int crystals, int coins);
// cost: the configured price of the pack.
AnalyticEvent Donate(double cost, int crystals);
AnalyticEvent Resurrect(int crystals);
// phase: the phase just completed.
AnalyticEvent TutorialPhaseDone(Tutor::TutorialPhase phase);

} // namespace AnalyticEvents
} // namespace Pellix::Global

/*
 * Builds the game's analytics events as plain values, without sending anything. Each builder pairs
 * a fixed event name with its parameters in a fixed order, and the C++ type of each argument
 * selects the parameter's ParameterType. The builders share no state, so they can be called in any
 * order, and the result is handed to a logger separately.
 */
#include "analytics/AnalyticEvents.h"

namespace Pellix::Global::AnalyticEvents {
namespace {
using P = AnalyticParameter;
// The parameter list made here is always present, even if params is empty, unlike the nullopt that
// Bare produces.
AnalyticEvent Event(std::string name, std::vector<AnalyticParameter> params) {
    return {std::move(name), std::move(params)};
}
} // namespace

// Leaves the parameters as nullopt, which EventsAnalytic forwards as a bare name rather than as an
// empty list.
AnalyticEvent Bare(std::string name) { return {std::move(name), std::nullopt}; }

AnalyticEvent StartPlayLevel(const std::string& location, int level) {
    return Event("start_play_level", {P("location", location), P("level", level)});
}

AnalyticEvent StartPlayEndless(const std::string& location) {
    return Event("start_play_endless", {P("location", location)});
}

AnalyticEvent GameDeathLevel(std::string_view deathType, int score, int coins, int gems, const std::string& location,
                             int level) {
    // The explicit std::string is needed because AnalyticParameter has no string_view constructor;
    // it also gives the event its own copy of the text, so deathType need not outlive the call.
    return Event("game_death_level", {P("type", std::string(deathType)), P("score", score), P("coins", coins),
                                      P("gems", gems), P("location", location), P("level", level)});
}

AnalyticEvent GameDeathEndless(std::string_view deathType, int score, int coins, bool hasLife) {
    // For example, ("WrongStack", 120, 15, true) gives type "WrongStack", score 120, coins 15 and
    // hasLife 1, the flag travelling as an Int.
    return Event("game_death_endless", {P("type", std::string(deathType)), P("score", score), P("coins", coins),
                                        P("hasLife", hasLife ? 1 : 0)});
}

AnalyticEvent GameWinLevel(const std::string& location, int level, int score, int coins, int gems, int stars) {
    return Event("game_win_level", {P("location", location), P("level", level), P("score", score), P("coins", coins),
                                    P("gems", gems), P("stars", stars)});
}

AnalyticEvent NewHighscore(int highscore, const std::string& location) {
    return Event("new_highscore", {P("highscore", highscore), P("location", location)});
}

AnalyticEvent AdWatch(int coins, int crystals) {
    return Event("ad_watch", {P("coins", coins), P("crystals", crystals)});
}

AnalyticEvent BuyBoost(Boosts::BOOST_TYPE boost, int level) {
    return Event("buy_boost", {P("boost", std::string(Boosts::ToString(boost))), P("level", level)});
}

AnalyticEvent BuyRune(Runes::RUNE_TYPE rune) { return Event("buy_rune", {P("rune", std::string(Runes::ToString(rune)))}); }

AnalyticEvent BuyLocation(const std::string& location) { return Event("buy_location", {P("location", location)}); }

AnalyticEvent CrystalExchange(int crystals, int coins) {
    return Event("crystal_exchange", {P("crystals", crystals), P("coins", coins)});
}

// cost stays a Double while crystals is an Int, so the two arrive at the services as different
// types.
AnalyticEvent Donate(double cost, int crystals) { return Event("donate", {P("cost", cost), P("crystals", crystals)}); }

AnalyticEvent Resurrect(int crystals) { return Event("resurrect", {P("crystals", crystals)}); }

AnalyticEvent TutorialPhaseDone(Tutor::TutorialPhase phase) {
    return Event("tutorial_phase", {P("phase", std::string(Tutor::ToString(phase)))});
}

} // namespace Pellix::Global::AnalyticEvents

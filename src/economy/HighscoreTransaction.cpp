#include "economy/HighscoreTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"
#include "store/Saturating.h"

#include <cmath>

namespace Pellix::Transactions {

void HighscoreTransaction::Execute() {
    // The product is taken in 32-bit float on purpose: 0.01f * 1234 = 12.34 gives 12 coins.
    coins = static_cast<int>(std::floor(static_cast<float>(score) * SCORE2COINS));
    const std::optional<std::string>& location = gameStore.PlayingLocation();
    const int best = gameStore.Score().Value();
    highScore = best < score ? score : best;
    if (best < score) LogEvent(Global::AnalyticEvents::NewHighscore(highScore, location.value_or("")));

    if (location) {
        Store::LocationHighscoreDictionary& perLocation = gameStore.LocationHighscores().Value();
        if (perLocation.TryGetValue(*location).value_or(0) < score) perLocation.Set(*location, score);
    } else {
        Engine::Log::Warning("Transaction", "Endless score without a playing location: no location best recorded");
    }

    totalCoins = Store::SaturatedAdd(coins, extraCoins);
    AddCoins(totalCoins);
    gameStore.Score().SetValue(highScore);
    SaveData();
}

} // namespace Pellix::Transactions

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

    // The run's recording, when the game scene made one of this score, is kept for a best.
    std::optional<Store::RunRecording>& recording = gameStore.PendingRecording();
    std::optional<std::string> kept;
    if (recording && recording->score == score) {
        std::string text = recording->ToText();
        if (text.size() <= Store::RunRecording::MAX_BYTES) kept = std::move(text);
    }
    recording.reset();
    const std::optional<int>& daily = gameStore.DailyDate();
    if (daily) {
        // The day's best and attempts; the day's location may be one the player has not opened,
        // so its score opens nothing (no location best).
        Store::ReplayRecords& replays = gameStore.Replays().Value();
        const bool dayBest = replays.dailyDate != *daily || gameStore.DailyBests().Value().Of(*daily).best < score;
        gameStore.DailyBests().Value().Record(*daily, score);
        if (kept && dayBest) replays.SetDaily(*daily, std::move(*kept));
    } else if (location) {
        Store::LocationHighscoreDictionary& perLocation = gameStore.LocationHighscores().Value();
        if (perLocation.TryGetValue(*location).value_or(0) < score) {
            perLocation.Set(*location, score);
            if (kept) gameStore.Replays().Value().SetEndless(*location, std::move(*kept));
        }
    } else {
        Engine::Log::Warning("Transaction", "Endless score without a playing location: no location best recorded");
    }

    totalCoins = Store::SaturatedAdd(coins, extraCoins);
    AddCoins(totalCoins);
    gameStore.Score().SetValue(highScore);
    SaveData();
}

} // namespace Pellix::Transactions

#pragma once

#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// Settles an endless run: coins for the score (1 per 100 points) plus the coins collected, the best
// score overall and per playing location. A daily bridge pays the same and keeps the best overall,
// but, its location being the day's and perhaps not one the player has opened, not the location's
// best (which opens the next location); it keeps the date's best score and one more attempt.
class HighscoreTransaction final : public BaseTransaction {
public:
    static constexpr float SCORE2COINS = 0.01f;

    HighscoreTransaction(Global::GameStore& store, Global::IAnalytic& analytics, int score, int extraCoins)
        : BaseTransaction(store, analytics), score(score), extraCoins(extraCoins) {}

    void Execute() override;

    int Coins() const { return coins; }         // coins for the score
    int HighScore() const { return highScore; } // the best score after this run
    int Score() const { return score; }
    int ExtraCoins() const { return extraCoins; }
    int TotalCoins() const { return totalCoins; } // Coins + ExtraCoins, credited

private:
    int score;
    int extraCoins;
    int coins = 0;
    int highScore = 0;
    int totalCoins = 0;
};

} // namespace Pellix::Transactions

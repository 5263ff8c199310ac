#pragma once

#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// The endless score screen's rewarded advert: pays the run's coins (at least MIN_COINS: half a
// minute of a player's time is never offered for less) and, by chance,
// one crystal. Set Coins (the run's total coins) and Score (the run's score) before Execute.
class AdWatchTransaction final : public BaseTransaction {
public:
    static constexpr int MAX_CRYSTAL_CHANGE = 50;
    static constexpr int MIN_CRYSTAL_CHANGE = 1;
    static constexpr int ADD_CRYSTAL_CHANGE = 30;
    static constexpr int MIN_COINS = 10;

    AdWatchTransaction(Global::GameStore& store, Global::IAnalytic& analytics) : BaseTransaction(store, analytics) {}

    int Score() const { return score; }
    // Stores the score; CrystalsChange := score / 100.
    void SetScore(int v);
    int Coins() const { return coins; }
    // Stores the coins; CoinsGet := the larger of coins and MIN_COINS.
    void SetCoins(int v);
    // The chance in percent of winning one crystal, kept in [1, 50].
    int CrystalsChange() const { return crystalsChange; }
    void SetCrystalsChange(int v);
    // The chance in percent that Execute draws with now: CrystalsChange, raised by
    // ADD_CRYSTAL_CHANGE while the store holds no crystals, kept in [1, 50]. The offer shows this one.
    int DrawChance() const;

    int CoinsGet() const { return coinsGet; }
    int CoinsTaken() const { return coinsTaken; }
    int CrystalsTaken() const { return crystalsTaken; }

    // With no crystals in store the chance rises by ADD_CRYSTAL_CHANGE (kept until Score is set again); draws the
    // crystal, pays CoinsGet, saves, logs "ad_watch".
    void Execute() override;

private:
    int score = 0;
    int coins = 0;
    int crystalsChange = MIN_CRYSTAL_CHANGE;
    int coinsGet = 0;
    int coinsTaken = 0;
    int crystalsTaken = 0;
};

} // namespace Pellix::Transactions

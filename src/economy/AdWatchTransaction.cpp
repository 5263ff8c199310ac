/*
 * Pays out a watched advert: coins with a lower bound, and a percentage roll for one crystal. The
 * setters derive the offer from the run's result; Execute then rolls, pays, saves and logs what
 * was paid.
 */
#include "economy/AdWatchTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "platform/core/Random.h"
#include "store/GameStore.h"

#include <algorithm>

namespace Pellix::Transactions {

void AdWatchTransaction::SetScore(int v) {
    score = v;
    // Integer division first, then the clamp: 1234 gives 12, 80 gives 0 and is raised to 1, 9000
    // gives 90 and is cut to 50.
    SetCrystalsChange(v / 100);
}

void AdWatchTransaction::SetCoins(int v) {
    coins = v;
    coinsGet = std::max(v, MIN_COINS);
}

void AdWatchTransaction::SetCrystalsChange(int v) {
    crystalsChange = std::clamp(v, MIN_CRYSTAL_CHANGE, MAX_CRYSTAL_CHANGE);
}

int AdWatchTransaction::DrawChance() const {
    const int chance = gameStore.Crystals().Value() <= 0 ? crystalsChange + ADD_CRYSTAL_CHANGE : crystalsChange;
    return std::clamp(chance, MIN_CRYSTAL_CHANGE, MAX_CRYSTAL_CHANGE);
}

void AdWatchTransaction::Execute() {
    // Stored before the roll, so CrystalsChange reports the chance used: 12 becomes 42 when the
    // store has no crystals.
    SetCrystalsChange(DrawChance());
    // Cleared because a reused transaction that loses the roll would otherwise report the earlier
    // crystal.
    crystalsTaken = 0;
    if (Engine::Random::Range(0, 100) < crystalsChange) {
        crystalsTaken = 1;
        AddCrystals(1);
    }
    coinsTaken = coinsGet;
    AddCoins(coinsGet);
    SaveData();
    LogEvent(Global::AnalyticEvents::AdWatch(coinsTaken, crystalsTaken));
}

} // namespace Pellix::Transactions

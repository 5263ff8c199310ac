/*
 * The shared steps from which transactions build their Execute. The currency methods change a
 * balance and write a log line but do not call Save, so a transaction calls SaveData after its
 * last change.
 */
#include "economy/BaseTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"
#include "store/Saturating.h"

namespace Pellix::Transactions {

using Store::SaturatedAdd;

void BaseTransaction::AddCoins(int count) {
    // Near the limit the sum stops: 2147483640 plus 50 gives 2147483647.
    gameStore.Coins().SetValue(SaturatedAdd(gameStore.Coins().Value(), count));
    Engine::Log::Info("Transaction", "Add " + std::to_string(count) + " coins");
}

void BaseTransaction::WithdrawCoins(int count) {
    // Widened before the minus sign, since negating the smallest int would overflow in 32 bits.
    gameStore.Coins().SetValue(SaturatedAdd(gameStore.Coins().Value(), -static_cast<long long>(count)));
    Engine::Log::Info("Transaction", "Withdraw " + std::to_string(count) + " coins");
}

void BaseTransaction::AddCrystals(int count) {
    gameStore.Crystals().SetValue(SaturatedAdd(gameStore.Crystals().Value(), count));
    Engine::Log::Info("Transaction", "Add " + std::to_string(count) + " crystals");
}

void BaseTransaction::WithdrawCrystals(int count) {
    // Widened for the same reason as in WithdrawCoins.
    gameStore.Crystals().SetValue(SaturatedAdd(gameStore.Crystals().Value(), -static_cast<long long>(count)));
    Engine::Log::Info("Transaction", "Withdraw " + std::to_string(count) + " crystals");
}

void BaseTransaction::SaveData() { gameStore.Save(); }

// Unpacks the event here, so derived transactions need no access to the private analytics
// reference.
void BaseTransaction::LogEvent(const Global::AnalyticEvent& event) { analytic.LogEvent(event.name, event.params); }

} // namespace Pellix::Transactions

/*
 * Shared steps from which transactions are built: changing a balance, saving the store and sending
 * an event. The balance changes do not call Save themselves, so a transaction calls SaveData after
 * its last change.
 */
#include "economy/BaseTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"

#include <cstdint>
#include <limits>

namespace Pellix::Transactions {
namespace {

// Adds in 64 bits, where the sum of a balance and a count cannot overflow, and clamps before
// narrowing: 2147483647 + 5 returns 2147483647.
int SaturatedSum(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace

void BaseTransaction::AddCoins(int count) {
    gameStore.Coins().SetValue(SaturatedSum(gameStore.Coins().Value(), count));
    Engine::Log::Info("Transaction", "Add " + std::to_string(count) + " coins");
}

void BaseTransaction::WithdrawCoins(int count) {
    // The count is widened before it is negated, because the negative of the smallest int does not
    // fit in an int.
    gameStore.Coins().SetValue(SaturatedSum(gameStore.Coins().Value(), -static_cast<long long>(count)));
    Engine::Log::Info("Transaction", "Withdraw " + std::to_string(count) + " coins");
}

void BaseTransaction::AddCrystals(int count) {
    gameStore.Crystals().SetValue(SaturatedSum(gameStore.Crystals().Value(), count));
    Engine::Log::Info("Transaction", "Add " + std::to_string(count) + " crystals");
}

void BaseTransaction::WithdrawCrystals(int count) {
    gameStore.Crystals().SetValue(SaturatedSum(gameStore.Crystals().Value(), -static_cast<long long>(count)));
    Engine::Log::Info("Transaction", "Withdraw " + std::to_string(count) + " crystals");
}

void BaseTransaction::SaveData() { gameStore.Save(); }

void BaseTransaction::LogEvent(const Global::AnalyticEvent& event) { analytic.LogEvent(event.name, event.params); }

} // namespace Pellix::Transactions

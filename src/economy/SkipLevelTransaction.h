#pragma once

#include "economy/BaseTransaction.h"
#include "store/CombineLevelData.h"

namespace Pellix::Transactions {

// After the skip advert on a lost level: the level counts as won with one star (unless it was won
// before) and the next level opens. No coins, no event.
class SkipLevelTransaction final : public BaseTransaction {
public:
    // level must carry its configuration (std::invalid_argument otherwise, at Execute).
    SkipLevelTransaction(Global::GameStore& store, Global::IAnalytic& analytics, Global::CombineLevelData level)
        : BaseTransaction(store, analytics), level(std::move(level)) {}

    void Execute() override;

    const Global::CombineLevelData& Level() const { return level; }
    bool IsGemsGoal() const { return isGemsGoal; }
    bool IsNextLevel() const { return isNextLevel; }
    int Stars() const { return stars; }

private:
    Global::CombineLevelData level;
    bool isGemsGoal = false;
    bool isNextLevel = false;
    int stars = 0;
};

} // namespace Pellix::Transactions

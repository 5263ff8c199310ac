#pragma once

#include "economy/BaseTransaction.h"
#include "store/CombineLevelData.h"

namespace Pellix::Transactions {

// Settles a level run, won or lost: stars by the level's goal (gems or score), the stored stars
// raised (and the next level opened) only when beaten, coins credited only for a completed level.
class HighscoreLevelTransaction final : public BaseTransaction {
public:
    // level must carry its configuration (std::invalid_argument otherwise, at Execute).
    HighscoreLevelTransaction(Global::GameStore& store, Global::IAnalytic& analytics, Global::CombineLevelData level,
                              int score, int gems, int coins, bool completeLevel);

    void Execute() override;

    const Global::CombineLevelData& Level() const { return level; }
    int Score() const { return score; }
    int MaxScore() const { return maxScore; } // the three-star value of a score goal
    int Gems() const { return gems; }
    int MaxGems() const { return maxGems; } // the three-star value of a gems goal
    int Coins() const { return coins; }
    bool IsGemsGoal() const { return isGemsGoal; }
    bool IsLevelCompleted() const { return isLevelCompleted; }
    bool IsNextLevel() const { return isNextLevel; } // a completed level has a following one
    int Stars() const { return stars; }

private:
    Global::CombineLevelData level;
    int score;
    int maxScore = 0;
    int gems;
    int maxGems = 0;
    int coins;
    bool isGemsGoal = false;
    bool isLevelCompleted;
    bool isNextLevel = false;
    int stars = 0;
};

} // namespace Pellix::Transactions

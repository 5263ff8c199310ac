/*
 * Records a skipped level as a one-star win and keeps the outcome for the accessors to read after
 * Execute.
 */
#include "economy/SkipLevelTransaction.h"

#include "store/GameStore.h"

#include <stdexcept>

namespace Pellix::Transactions {

void SkipLevelTransaction::Execute() {
    if (!level.levelConfig) {
        throw std::invalid_argument("[Transaction] No configuration for level " + level.coords.LevelName());
    }
    stars = 1;
    isGemsGoal = level.levelConfig->generalData.isGems;
    Global::LevelManager& levels = gameStore.Levels();
    // A level already won with 3 stars keeps them, although Stars() still returns 1.
    if (levels.GetLevelStars(level.coords) <= 0) {
        levels.SetLevelStars(1, level.coords);
        levels.TryOpenNextLevel(level.coords);
    }
    isNextLevel = levels.NextLevelExist(level.coords);
    SaveData();
}

} // namespace Pellix::Transactions

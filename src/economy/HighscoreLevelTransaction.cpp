/*
 * Works out the result of a level run and stores what it earned. Stars are computed for a lost run
 * too, but only a completed one reaches the stored stars, the coins and analytics. The result
 * getters hold their defaults until Execute has run.
 */
#include "economy/HighscoreLevelTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

#include <stdexcept>

namespace Pellix::Transactions {

HighscoreLevelTransaction::HighscoreLevelTransaction(Global::GameStore& store, Global::IAnalytic& analytics,
                                                     Global::CombineLevelData level_, int score_, int gems_,
                                                     int coins_, bool completeLevel)
    : BaseTransaction(store, analytics),
      level(std::move(level_)),
      score(score_),
      gems(gems_),
      coins(coins_),
      isLevelCompleted(completeLevel) {}

void HighscoreLevelTransaction::Execute() {
    // Checked before any change, so the throw leaves the store as it was.
    if (!level.levelConfig) {
        throw std::invalid_argument("[Transaction] No configuration for level " + level.coords.LevelName());
    }
    const Levels::LevelGeneralData& general = level.levelConfig->generalData;
    isGemsGoal = general.isGems;
    const int goal = isGemsGoal ? gems : score;
    (isGemsGoal ? maxGems : maxScore) = general.threeStarsValue;

    stars = general.Stars(goal, isLevelCompleted);
    isNextLevel = false;
    Global::LevelManager& levels = gameStore.Levels();
    if (isLevelCompleted) {
        // Strictly less: with 2 stars stored, a run with 3 is recorded and one with 2 is not.
        if (levels.GetLevelStars(level.coords) < stars) {
            levels.SetLevelStars(stars, level.coords);
            levels.TryOpenNextLevel(level.coords);
        }
        // Outside the star test, so a replay that beats nothing still reports the following level
        // and still earns its coins.
        isNextLevel = levels.NextLevelExist(level.coords);
        AddCoins(coins);
        LogEvent(Global::AnalyticEvents::GameWinLevel(level.coords.locationName, level.coords.LevelNormalize(), score,
                                                      coins, gems, stars));
    }
    SaveData();
}

} // namespace Pellix::Transactions

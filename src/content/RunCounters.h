// Run content: the counters of one run (score, coins, gems, the spare life). Each is a small plain
// object owned by the run controller for the life of the game scene; every change raises OnChanged
// synchronously on the main thread. The values are kept masked in memory (Store::QSInt).
#pragma once

#include "platform/core/Event.h"
#include "store/QSInt.h"

namespace Pellix::Levels {
struct LevelConfig;
}

namespace Pellix::Game {

// The run's score. The combo is its only source during a run.
class ScoreManager {
public:
    Engine::Event<int, int> OnChanged; // (value: new total, delta: amount just added)

    int Score() const { return score; } // = 0
    // A plain write: no event (the result screens and tests set it).
    void SetScore(int value) { score = value; }

    // total += delta (no bound; a negative delta lowers it); raises OnChanged(total, delta).
    void Add(int delta);
    // total := 0; raises OnChanged(0, 0).
    void Restart();

private:
    Store::QSInt score;
};

// Coins collected in the run: coins on platforms, flying coins, the time boost's reward.
class CoinManager {
public:
    Engine::Event<int, int> OnChanged; // (value, delta)

    int Coin() const { return coin; } // = 0

    void Add(int delta);
    void Restart();

private:
    Store::QSInt coin;
};

// Gems collected in the run, with the number the current level offers.
class GemManager {
public:
    Engine::Event<int, int, int> OnChanged; // (value, delta, maxValue)

    // MaxGems := CalculateMaxGems(level).
    explicit GemManager(const Levels::LevelConfig& level);

    int Gems() const { return gems; } // = 0
    int MaxGems() const { return maxGems; }

    // total += delta; raises OnChanged(total, delta, MaxGems).
    void Add(int delta);
    // total := 0; raises OnChanged(0, 0, MaxGems).
    void Restart();

    // Per wave entry: 1 for gem content on the platform, plus 1 for a flying gem beside it.
    static int CalculateMaxGems(const Levels::LevelConfig& level);

private:
    Store::QSInt gems;
    int maxGems = 0;
};

// The spare life granted by the health boost; spent by the restart it pays for (the run start
// clears it).
class LifeManager {
public:
    Engine::Event<bool> OnChanged; // (hasLife)

    bool HasLife() const { return hasLife; } // = false

    // HasLife := true; raises OnChanged(true).
    void Add();
    // HasLife := false; raises OnChanged(false).
    void Restart();

private:
    bool hasLife = false;
};

} // namespace Pellix::Game

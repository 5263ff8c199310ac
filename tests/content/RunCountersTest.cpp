/*
 * Checks the counters that live for one run: score, coins, gems, the extra life and a counter with
 * a randomly drawn target. The first four are watched through a subscription that records its
 * events in order, so a test compares the whole history and not just the last value. A restart has
 * to raise an event as well.
 */
#include "content/CounterInfo.h"
#include "content/RunCounters.h"
#include "store/LevelConfig.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

using namespace Pellix::Game;
using Pellix::Levels::LevelConfig;
using Pellix::Levels::LevelWaveData;
using Pellix::Levels::WaveAddictiveEntity;
using Pellix::Levels::WavePlatformContent;

TEST(RunCountersTest, ScoreAndCoinsReportNewTotalAndDeltaOnEveryChange) {
    ScoreManager score;
    CoinManager coins;
    std::vector<std::pair<int, int>> scoreEvents, coinEvents;
    auto s = score.OnChanged.Subscribe([&](int v, int d) { scoreEvents.emplace_back(v, d); });
    auto c = coins.OnChanged.Subscribe([&](int v, int d) { coinEvents.emplace_back(v, d); });

    score.Add(3);
    // The total goes from 3 to -2. The restart after it reports {0, 0}: its delta is zero, not the
    // distance back to zero.
    score.Add(-5); // no bound
    score.Restart();
    coins.Add(2);
    coins.Add(1);
    coins.Restart();

    EXPECT_EQ(scoreEvents, (std::vector<std::pair<int, int>>{{3, 3}, {-2, -5}, {0, 0}}));
    EXPECT_EQ(coinEvents, (std::vector<std::pair<int, int>>{{2, 2}, {3, 1}, {0, 0}}));
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(coins.Coin(), 0);
}

TEST(RunCountersTest, GemsCountPlatformAndFlyingGemsOfTheLevel) {
    LevelConfig level;
    auto wave = [](WavePlatformContent c, WaveAddictiveEntity e) {
        LevelWaveData w;
        w.platformContent = c;
        w.entity = e;
        return w;
    };
    EXPECT_EQ(GemManager::CalculateMaxGems(level), 0);
    // A wave can hold two gems, one on the platform and one flying, so the rows give 2 + 1 + 1 + 0
    // = 4.
    level.levelData.waves = {wave(WavePlatformContent::Gem, WaveAddictiveEntity::Gem),
                             wave(WavePlatformContent::Coin, WaveAddictiveEntity::Gem),
                             wave(WavePlatformContent::Gem, WaveAddictiveEntity::Ghost),
                             wave(WavePlatformContent::Finish, WaveAddictiveEntity::Coin)};
    GemManager gems(level);
    EXPECT_EQ(gems.MaxGems(), 4);

    std::vector<std::tuple<int, int, int>> events;
    // The third value is the level's maximum, which stays 4 through the restart.
    auto sub = gems.OnChanged.Subscribe([&](int v, int d, int m) { events.emplace_back(v, d, m); });
    gems.Add(1);
    gems.Add(1);
    gems.Restart();
    EXPECT_EQ(events, (std::vector<std::tuple<int, int, int>>{{1, 1, 4}, {2, 1, 4}, {0, 0, 4}}));
}

TEST(RunCountersTest, LifeIsGrantedAndClearedWithEvents) {
    LifeManager life;
    std::vector<bool> events;
    auto sub = life.OnChanged.Subscribe([&](bool has) { events.push_back(has); });
    EXPECT_FALSE(life.HasLife());
    life.Add();
    EXPECT_TRUE(life.HasLife());
    life.Restart();
    EXPECT_FALSE(life.HasLife());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST(RunCountersTest, CounterInfoDrawsEveryTargetInItsInclusiveRange) {
    Pellix::Engine::Random::Seed(5);
    CounterInfo counter(3, 5);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        counter.Reset();
        // The set drops repeats, so the comparison below shows both that 3 and 5 are reached and
        // that nothing outside them is drawn.
        drawn.insert(counter.CurrentMax());
        EXPECT_EQ(counter.CountValue(), 0);
    }
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));

    // Equal ends leave 2 as the only target, so the second Count is the one that finishes.
    CounterInfo fixed(2, 2);
    fixed.Reset();
    EXPECT_FALSE(fixed.Finished());
    fixed.Count();
    EXPECT_FALSE(fixed.Finished());
    fixed.Count();
    EXPECT_TRUE(fixed.Finished());
    fixed.Reset();
    EXPECT_FALSE(fixed.Finished());
}

} // namespace

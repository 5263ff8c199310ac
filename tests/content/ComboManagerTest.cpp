/*
 * Feeds stack results to a ComboManager through the constructor's event and watches the score,
 * coins and change notifications that follow. No platform is ever stacked: Raise invokes the event
 * directly. The second test covers where the cap on points per stack comes from when the combo is
 * built on a store.
 */
#include "EngineFixture.h"

#include "content/ComboManager.h"
#include "content/RunCounters.h"
#include "store/LocationConfig.h"
#include "platform/store/MemoryPrefStore.h"
#include "run/Constructor.h"
#include "store/GameStore.h"

#include <tuple>
#include <vector>

namespace {

using namespace Pellix;
using Game::ComboManager;
using Game::STACK_STATE;

class ComboManagerTest : public EngineTest {
protected:
    // The platform argument is null, since these tests need only the result.
    void Raise(STACK_STATE state) { constructor->OnStackEvent.Invoke(state, nullptr); }

    Game::Constructor* constructor = Make("Constructor")->AddComponent<Game::Constructor>();
    Game::ScoreManager score;
    Game::CoinManager coins;
};

TEST_F(ComboManagerTest, IdealStreakAddsUpToTheCapAndAnyOtherResultResetsIt) {
    ComboManager combo(constructor->OnStackEvent, score, coins, 3);
    std::vector<std::tuple<int, int, int>> events;
    auto sub = combo.OnChanged.Subscribe([&](int c, int coin, int s) { events.emplace_back(c, coin, s); });
    std::vector<int> scoreDeltas;
    auto scoreSub = score.OnChanged.Subscribe([&](int, int d) { scoreDeltas.push_back(d); });

    for (STACK_STATE s : {STACK_STATE::IDEAL, STACK_STATE::IDEAL, STACK_STATE::IDEAL, STACK_STATE::IDEAL,
                          STACK_STATE::NORMAL, STACK_STATE::IDEAL, STACK_STATE::IDEAL, STACK_STATE::NONE}) {
        Raise(s);
    }
    // With a cap of 3, the fourth ideal stack still adds 3. A normal stack adds 1 and ends the
    // streak, so the next ideal one starts again at 1.
    EXPECT_EQ(scoreDeltas, (std::vector<int>{1, 2, 3, 3, 1, 1, 2}));
    EXPECT_EQ(score.Score(), 13); // the failed stack adds nothing
    // The streak itself is not capped: the fourth event reports 4 in a row but still 3 points.
    // NORMAL and NONE both report a streak of 0.
    EXPECT_EQ(events, (std::vector<std::tuple<int, int, int>>{
                          {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 3}, {0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {0, 0, 1}}));
    EXPECT_EQ(coins.Coin(), 0);

    events.clear();
    // Restart notifies listeners but leaves the score at 13, so one more ideal stack makes 14.
    combo.Restart();
    EXPECT_EQ(events, (std::vector<std::tuple<int, int, int>>{{0, 0, 1}}));
    Raise(STACK_STATE::IDEAL); // a new streak, the score kept (a resurrection)
    EXPECT_EQ(score.Score(), 14);
}

TEST_F(ComboManagerTest, CapComesFromThePlayingLocationElseTheLastOne) {
    Engine::MemoryPrefStore prefs;
    Global::GameStore store(prefs, 0);
    const Locations::LocationConfig config = Locations::LocationConfig::LoadConfig();
    // Two locations are needed to tell the playing one from the last one.
    ASSERT_GE(config.locations.size(), 2u);
    const Locations::Location& last = config.locations.back();
    const Locations::Location& first = config.locations.front();

    store.LastLocation().SetValue(first.id);
    // No playing location is set yet, so the last location decides.
    EXPECT_EQ(ComboManager::ReadMaxCombo(store), first.maxCombo);
    store.SetPlayingLocation(last.id);
    EXPECT_EQ(ComboManager::ReadMaxCombo(store), last.maxCombo);
    store.SetPlayingLocation(std::string("Nowhere"));
    // An unknown playing location gives a cap of 1; it does not fall back to the last location,
    // which is still set.
    EXPECT_EQ(ComboManager::ReadMaxCombo(store), 1);

    // The combo built on a store takes its playing location's cap.
    store.SetPlayingLocation(last.id);
    ComboManager combo(constructor->OnStackEvent, score, coins, store);
    EXPECT_EQ(combo.MaxCombo(), last.maxCombo);
}

} // namespace

/*
 * Runs the economy transactions against a store held in memory and checks what they leave behind:
 * balances, stars and records, their own outputs, the number of commits and the analytics events.
 * Tests put balances straight into the store, call Execute and then read the results. Where one
 * test covers several steps, the event list is cleared by hand and the commit count is compared
 * with one taken just before. Prices and star limits come mostly from the loaded configs, so the
 * tests follow changes to them. The last test checks the purchase config itself.
 */
#include "LogCapture.h"
#include "analytics/IAnalytic.h"
#include "store/BoostConfig.h"
#include "store/RunesConfig.h"
#include "economy/AdWatchTransaction.h"
#include "economy/BoostUnlockTransaction.h"
#include "economy/CrystalExchangeTransaction.h"
#include "economy/HighscoreLevelTransaction.h"
#include "economy/HighscoreTransaction.h"
#include "economy/LocationBuyTransaction.h"
#include "economy/PurchaseTransaction.h"
#include "economy/ResurrectTransaction.h"
#include "economy/RuneUnlockTransaction.h"
#include "economy/SkipLevelTransaction.h"
#include "economy/TutorPrizeTransaction.h"
#include "economy/TutorialPhaseTransaction.h"
#include "store/LocationConfig.h"
#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/GameStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Pellix::Transactions;
using Pellix::Boosts::BOOST_TYPE;
using Pellix::Engine::Log;
using Pellix::Engine::MemoryPrefStore;
using Pellix::Global::AnalyticParameter;
using Pellix::Global::AnalyticParams;
using Pellix::Global::CombineLevelData;
using Pellix::Global::GameStore;
using Pellix::Runes::RUNE_TYPE;
using Pellix::Tutor::TutorialPhase;

// One LogEvent call, copied so that it can still be compared after the transaction is gone.
struct Logged {
    std::string name;
    AnalyticParams params;
};

// Keeps events in call order and drops none by itself. A test that expects an exact count must
// clear the list first.
class RecordingAnalytic final : public Pellix::Global::IAnalytic {
public:
    void LogEvent(const std::string& name, const AnalyticParams& params) override { events.push_back({name, params}); }
    std::vector<Logged> events;
};

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the advert draws the same on every execution of the test.
        Pellix::Engine::Random::Seed(99);
        store = std::make_unique<GameStore>(prefs, 0);
    }
    TestSupport::LogCapture log;
    int Commits() const { return prefs.CommitCount(); }
    // Searches all the text captured so far for a substring, so a line logged earlier in the same
    // test matches too.
    bool Logs(const std::string& line) const { return Log::Captured().find(line) != std::string::npos; }

    // Must stay above the store, which is built on it: members are destroyed in reverse order, so
    // the prefs outlive the GameStore.
    MemoryPrefStore prefs;
    std::unique_ptr<GameStore> store;
    RecordingAnalytic analytics;
};

TEST_F(TransactionTest, EndlessScoreEdgeCases) {
    struct Case {
        int previousBest;
        int locationBest; // -1: none stored
        int score;
        int extra;
        int coins, total, highScore, storedLocationBest;
        bool newHighscore;
    };
    // A run pays one coin for each full 100 points, then the extra: 1234 gives 12, and 12 + 37 =
    // 49, while 99 gives 0. The second row beats the location's 500 but not the overall 2000, so
    // only the location's best moves and no event is sent. The third beats neither.
    const Case cases[] = {
        {1000, -1, 1234, 37, 12, 49, 1234, 1234, true},
        {2000, 500, 1234, 37, 12, 49, 2000, 1234, false},
        {2000, 1500, 1234, 0, 12, 12, 2000, 1500, false},
        {0, -1, 99, 0, 0, 0, 99, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        analytics.events.clear();
        // The cases share one store, so balance and bests are set again on each pass; otherwise a
        // best from one row would decide the next.
        store->Coins().SetValue(10);
        store->Score().SetValue(c.previousBest);
        store->LocationHighscores().SetValue({});
        // With -1 the location has no entry at all, which is different from storing a low score.
        if (c.locationBest >= 0) store->LocationHighscores().Value().Set("Stones", c.locationBest);
        store->SetPlayingLocation("Stones");
        const int commits = Commits();

        HighscoreTransaction t(*store, analytics, c.score, c.extra);
        t.Execute();
        EXPECT_EQ(t.Coins(), c.coins);
        EXPECT_EQ(t.TotalCoins(), c.total);
        EXPECT_EQ(t.HighScore(), c.highScore);
        EXPECT_EQ(store->Coins().Value(), 10 + c.total);
        EXPECT_EQ(store->Score().Value(), c.highScore);
        EXPECT_EQ(store->LocationHighscores().Value().TryGetValue("Stones"), c.storedLocationBest);
        // Coins and both bests go out in a single commit, also when no record is broken.
        EXPECT_EQ(Commits(), commits + 1);
        if (c.newHighscore) {
            ASSERT_EQ(analytics.events.size(), 1u);
            EXPECT_EQ(analytics.events[0].name, "new_highscore");
            EXPECT_EQ(analytics.events[0].params,
                      (std::vector<AnalyticParameter>{{"highscore", c.highScore}, {"location", "Stones"}}));
        } else {
            EXPECT_TRUE(analytics.events.empty());
        }
    }
}

TEST_F(TransactionTest, EndlessScoreWithoutAPlayingLocationKeepsNoLocationBest) {
    // No playing location was set. The score still pays 300 / 100 + 1 = 4 coins and sets the
    // overall best.
    HighscoreTransaction t(*store, analytics, 300, 1);
    t.Execute();
    EXPECT_EQ(store->Score().Value(), 300);
    EXPECT_EQ(store->Coins().Value(), 4);
    EXPECT_EQ(store->LocationHighscores().Value().Count(), 0u);
}

// A daily bridge pays as an endless run (the same coins, the overall best) and adds the date's
// best score and one attempt, but leaves the location's best, which opens the next location, to
// ordinary runs; an ordinary endless run touches no daily record.
TEST_F(TransactionTest, ADailyRunPaysAsAnEndlessRunAndKeepsTheDaysBest) {
    struct Run {
        bool daily;
        int score;
        int coinsAfter, bestOfDay, attempts;
    };
    // The balance carries over from row to row, ending at 37 + 12 + 3 = 52. The daily 300 adds an
    // attempt but leaves the best at 640, and the ordinary 900 changes neither, although it is
    // higher than 640.
    const Run runs[] = {
        {true, 640, 10 + 6 + 3, 640, 1},
        {true, 300, 19 + 3 + 3, 640, 2},
        {false, 900, 25 + 9 + 3, 640, 2},
        {true, 1200, 37 + 12 + 3, 1200, 3},
    };
    store->Coins().SetValue(10);
    for (const Run& r : runs) {
        SCOPED_TRACE(r.score);
        if (r.daily) {
            store->ChooseDailyRun("Stones", 20270105);
        } else {
            store->ChooseRun("Stones", false);
        }
        // Choosing an ordinary run must clear the date of the daily run before it, or its score
        // would land in the daily record.
        EXPECT_EQ(store->DailyDate().has_value(), r.daily);
        HighscoreTransaction t(*store, analytics, r.score, 3);
        t.Execute();
        EXPECT_EQ(store->Coins().Value(), r.coinsAfter);
        // Read after ordinary runs too, to show that they leave the day alone.
        const Pellix::Store::DailyRecords::Day day = store->DailyBests().Value().Of(20270105);
        EXPECT_EQ(day.best, r.bestOfDay);
        EXPECT_EQ(day.attempts, r.attempts);
    }
    EXPECT_EQ(store->Score().Value(), 1200);
    // The daily 1200 was played at the same location, yet the best there stays the ordinary 900.
    EXPECT_EQ(store->LocationHighscores().Value().TryGetValue("Stones"), 900);
    EXPECT_EQ(store->DailyBests().Value().days.size(), 1u);
}

TEST_F(TransactionTest, AdvertOfferChanceAndCoins) {
    struct Case {
        int score;
        int crystalsInStore;
        int changeBefore;
        int changeAfter;
    };
    constexpr int raise = AdWatchTransaction::ADD_CRYSTAL_CHANGE;
    // The chance in percent is score / 100 held between 1 and 50: 250 gives 2, 7000 is cut to 50,
    // and 50 is lifted to 1. A crystal balance of zero or less adds the raise, but the upper limit
    // still holds, as the fourth row shows.
    const Case cases[] = {{250, 0, 2, 2 + raise}, {7000, 3, 50, 50}, {50, 3, 1, 1}, {7000, 0, 50, 50}, {0, -2, 1, 1 + raise}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        store->Crystals().SetValue(c.crystalsInStore);
        AdWatchTransaction t(*store, analytics);
        t.SetCoins(0);
        t.SetScore(c.score);
        // Before Execute this is the chance without the raise. DrawChance already includes it, and
        // after Execute CrystalsChange does too.
        EXPECT_EQ(t.CrystalsChange(), c.changeBefore);
        EXPECT_EQ(t.DrawChance(), c.changeAfter) << "the chance offered is the one drawn with";
        t.Execute();
        EXPECT_EQ(t.CrystalsChange(), c.changeAfter);
        EXPECT_EQ(t.CoinsGet(), AdWatchTransaction::MIN_COINS) << "a run without coins still pays the minimum";
    }

    // Over many adverts the crystal arrives about CrystalsChange percent of the time, and the
    // store and the event always agree with the outputs.
    store->Crystals().SetValue(5);
    // Crystals start at 5 and the raise needs an empty balance, so the chance stays at 25 % for
    // the whole loop.
    store->Coins().SetValue(0);
    AdWatchTransaction t(*store, analytics);
    t.SetScore(2500); // 25 %
    t.SetCoins(17);
    int crystals = 0;
    for (int i = 0; i < 400; ++i) {
        analytics.events.clear();
        const int before = store->Crystals().Value();
        // The same transaction runs 400 times, so each Execute has to draw again and replace
        // CrystalsTaken instead of adding to it.
        t.Execute();
        crystals += t.CrystalsTaken();
        EXPECT_EQ(store->Crystals().Value(), before + t.CrystalsTaken());
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, "ad_watch");
        EXPECT_EQ(analytics.events[0].params,
                  (std::vector<AnalyticParameter>{{"coins", 17}, {"crystals", t.CrystalsTaken()}}));
    }
    EXPECT_EQ(store->Coins().Value(), 400 * 17);
    // A quarter of 400 is 100, with a standard deviation of about 8.7. The limits are wide enough
    // for another seed, but a chance stuck at 1 % or 50 % would fall outside them.
    EXPECT_GT(crystals, 60);
    EXPECT_LT(crystals, 140);
}

// Level numbers start at 0 here, while the win event reports the same level as 1. A number past
// the end of the location is not refused by this lookup; HighscoreLevelTransaction throws on it in
// Execute.
CombineLevelData Level(GameStore& s, int number) { return s.Levels().GetLevelData({"Forest", number}); }

TEST_F(TransactionTest, LevelStarsByGoal) {
    const CombineLevelData first = Level(*store, 0);
    const auto& g = first.levelConfig->generalData;
    // The cases below earn stars by score, which would not count on a gems level.
    ASSERT_FALSE(g.isGems);
    struct Case {
        int score;
        bool completed;
        int stars;
    };
    // The limits are inclusive, and one point below the two-star value still earns the single star
    // of any win. The last row has more than enough score but was lost, so it gets none.
    const Case cases[] = {{g.threeStarsValue, true, 3}, {g.twoStarsValue, true, 2}, {g.twoStarsValue - 1, true, 1},
                          {g.threeStarsValue + 50, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Each case needs its own store, because a win leaves stars behind and opens level 1 for
        // the cases after it.
        MemoryPrefStore fresh;
        GameStore s(fresh, 0);
        RecordingAnalytic events;
        // Setting a value does not commit by itself, which is why the count at the end of the loop
        // is 2 and not 3.
        s.Coins().SetValue(5);
        HighscoreLevelTransaction t(s, events, Level(s, 0), c.score, 0, 9, c.completed);
        t.Execute();
        EXPECT_EQ(t.Stars(), c.stars);
        EXPECT_EQ(t.MaxScore(), g.threeStarsValue);
        EXPECT_FALSE(t.IsGemsGoal());
        EXPECT_EQ(s.Levels().GetLevelStars({"Forest", 0}), c.completed ? c.stars : 0);
        // 0 means open without stars and -1 means locked. Only the win opens the next level.
        EXPECT_EQ(s.Levels().GetLevelStars({"Forest", 1}), c.completed ? 0 : -1);
        EXPECT_EQ(t.IsNextLevel(), c.completed);
        EXPECT_EQ(s.Coins().Value(), c.completed ? 14 : 5) << "a lost level credits no coins";
        if (c.completed) {
            ASSERT_EQ(events.events.size(), 1u);
            EXPECT_EQ(events.events[0].name, "game_win_level");
            EXPECT_EQ(events.events[0].params,
                      (std::vector<AnalyticParameter>{{"location", "Forest"}, {"level", 1}, {"score", c.score},
                                                      {"coins", 9}, {"gems", 0}, {"stars", c.stars}}));
        } else {
            EXPECT_TRUE(events.events.empty());
        }
        EXPECT_EQ(fresh.CommitCount(), 2) << "start-up save and the transaction's";
    }
}

TEST_F(TransactionTest, WinningAgainWithFewerStarsKeepsTheStoredStars) {
    // Written directly, so unlike a win this does not open level 1.
    store->Levels().SetLevelStars(3, {"Forest", 0});
    // Level 1 stays locked: a lower win must not try to open it.
    HighscoreLevelTransaction t(*store, analytics, Level(*store, 0), 0, 0, 0, true);
    t.Execute();
    EXPECT_EQ(t.Stars(), 1);
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", 0}), 3);
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", 1}), -1);
    // Tells that a level follows the one just won, not that it is unlocked: level 1 still reads
    // -1.
    EXPECT_TRUE(t.IsNextLevel());
}

TEST_F(TransactionTest, GemsGoalCountsGemsAndTheLastLevelHasNoNext) {
    // The first gems level is searched for instead of fixed by number, so the test survives a
    // reordering of the levels. The assertion after the loop stops the test if there is none.
    const auto all = store->Levels().GetAllLevelsData("Forest");
    size_t gemsLevel = 0;
    while (gemsLevel < all.size() && !all[gemsLevel].levelConfig->generalData.isGems) ++gemsLevel;
    ASSERT_LT(gemsLevel, all.size());
    store->Levels().OpenAllLevels("Forest");
    const auto& g = all[gemsLevel].levelConfig->generalData;
    // The score is far above what is needed and the gems are exactly at the two-star value, so a
    // result of 2 can only come from the gems.
    HighscoreLevelTransaction t(*store, analytics, Level(*store, static_cast<int>(gemsLevel)), 100000,
                                g.twoStarsValue, 0, true);
    t.Execute();
    EXPECT_TRUE(t.IsGemsGoal());
    EXPECT_EQ(t.Stars(), 2) << "the score does not count on a gems level";
    EXPECT_EQ(t.MaxGems(), g.threeStarsValue);

    const int last = static_cast<int>(all.size()) - 1;
    HighscoreLevelTransaction end(*store, analytics, Level(*store, last), 100000, 100000, 0, true);
    end.Execute();
    EXPECT_FALSE(end.IsNextLevel());
    // Winning the last level must not create an entry for a level that does not exist.
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", last + 1}), -1);

    CombineLevelData past = Level(*store, last + 5);
    // Construction accepts the level past the end, and the exception comes from Execute.
    HighscoreLevelTransaction broken(*store, analytics, past, 1, 1, 1, true);
    EXPECT_THROW(broken.Execute(), std::invalid_argument);
}

TEST_F(TransactionTest, SkipGivesOneStarUnlessWonBefore) {
    // An open level without stars gets one star, and the next level opens as after a win.
    SkipLevelTransaction skip(*store, analytics, Level(*store, 0));
    skip.Execute();
    EXPECT_EQ(skip.Stars(), 1);
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", 0}), 1);
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", 1}), 0);
    EXPECT_TRUE(skip.IsNextLevel());

    // Level 1 now counts as won with three stars. Skipping it must neither lower them to one nor
    // open level 2.
    store->Levels().SetLevelStars(3, {"Forest", 1});
    SkipLevelTransaction again(*store, analytics, Level(*store, 1));
    again.Execute();
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", 1}), 3);
    EXPECT_EQ(store->Levels().GetLevelStars({"Forest", 2}), -1);
    // Covers both skips: neither sends an event.
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(TransactionTest, ResurrectAndExchange) {
    ResurrectTransaction r(*store, analytics);
    // The price doubles with each resurrection, 2 to the power of the count.
    const int prices[] = {1, 2, 4, 8};
    for (int count = 0; count < 4; ++count) {
        r.SetResurrectCount(count);
        EXPECT_EQ(r.Crystals(), prices[count]);
    }
    // Doubling 40 times is far past 32 bits, so the price has to stop and not wrap to zero or
    // below.
    r.SetResurrectCount(40);
    EXPECT_EQ(r.Crystals(), 2147483647) << "a price past the 32-bit range stops at its end";
    // With 3 crystals the price of 4 at count 2 is refused, and the price of 2 at count 1 leaves
    // 1.
    store->Crystals().SetValue(3);
    r.SetResurrectCount(2);
    EXPECT_FALSE(r.CanExecute());
    r.SetResurrectCount(1);
    ASSERT_TRUE(r.CanExecute());
    r.Execute();
    EXPECT_EQ(store->Crystals().Value(), 1);
    EXPECT_EQ(analytics.events.back().name, "resurrect");
    EXPECT_EQ(analytics.events.back().params, (std::vector<AnalyticParameter>{{"crystals", 2}}));

    store->Crystals().SetValue(5);
    store->Coins().SetValue(10);
    // One crystal is worth 50 coins: 3 * 50 = 150, and 10 + 150 = 160. The amount can be read
    // before Execute, so it can be shown as an offer.
    CrystalExchangeTransaction x(*store, analytics, 3);
    EXPECT_EQ(x.Coins(), 150);
    x.Execute();
    EXPECT_EQ(store->Crystals().Value(), 2);
    EXPECT_EQ(store->Coins().Value(), 160);
    EXPECT_EQ(analytics.events.back().name, "crystal_exchange");
    EXPECT_EQ(analytics.events.back().params, (std::vector<AnalyticParameter>{{"crystals", 3}, {"coins", 150}}));
    EXPECT_TRUE(Logs("[Transaction] Withdraw 3 crystals"));
    EXPECT_TRUE(Logs("[Transaction] Add 150 coins"));
}

// Regression: sums and products of saved amounts were taken in 32 bits and wrapped round (an
// exchange of a fortune in crystals credited a debt). They stop at the end of the range, and an
// exchange takes only the crystals whose coins the balance can still hold.
TEST_F(TransactionTest, CurrencySumsAndProductsStopAtTheEndOfTheRange) {
    constexpr int END = 2147483647;
    store->Coins().SetValue(END - 5);
    // The run earns 1000 / 100 = 10 coins on top of END, so the total passes the range before it
    // reaches the balance, which has room for only 5. Both stop at END.
    HighscoreTransaction endless(*store, analytics, 1000, END);
    endless.Execute();
    EXPECT_EQ(endless.TotalCoins(), END);
    EXPECT_EQ(store->Coins().Value(), END);

    // The quote depends on the crystals alone: the balance is already full here, yet the quote is
    // not zero.
    CrystalExchangeTransaction quote(*store, analytics, END);
    EXPECT_EQ(quote.Coins(), END) << "the coins shown for a fortune in crystals";

    store->Coins().SetValue(-100); // a debt leaves more room, still within the range
    store->Crystals().SetValue(END);
    CrystalExchangeTransaction x(*store, analytics, END);
    // Execute lowers Crystals to the number really exchanged. END / 50 is 42949672, worth
    // 2147483600 coins, so the balance ends at 2147483500. Counting the debt as room would allow
    // two crystals more, but their coins would no longer fit in 32 bits.
    x.Execute();
    const int taken = END / 50; // a debt counts as an empty balance: the coins always fit
    EXPECT_EQ(x.Crystals(), taken);
    EXPECT_EQ(store->Crystals().Value(), END - taken);
    EXPECT_EQ(store->Coins().Value(), -100 + 50 * taken);
    EXPECT_EQ(analytics.events.back().params, (std::vector<AnalyticParameter>{{"crystals", taken}, {"coins", 50 * taken}}));

    store->Coins().SetValue(END);
    const int commits = Commits();
    analytics.events.clear();
    // A full balance has no room for the coins of even one crystal, so all 7 stay with the player.
    CrystalExchangeTransaction none(*store, analytics, 7);
    none.Execute();
    EXPECT_EQ(none.Crystals(), 0);
    EXPECT_EQ(store->Crystals().Value(), END - taken);
    EXPECT_EQ(Commits(), commits) << "nothing exchanged, nothing saved";
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(TransactionTest, PurchasesOfBoostsRunesAndLocations) {
    const auto boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    // Refers into the loaded config, so boosts has to stay in scope while it is used.
    const auto& repair = boosts.GetBoost(BOOST_TYPE::REPAIR);
    const int cost = repair.levels[1].coinCost;

    // One coin short, then the exact price below: together they fix the limit, and the exact price
    // must be enough.
    store->Coins().SetValue(cost - 1);
    int commits = Commits();
    BoostUnlockTransaction poor(*store, analytics, repair, 1);
    poor.Execute();
    // A boost that was never bought reads as -1, because 0 is a real level.
    EXPECT_EQ(store->Boosts().Value().TryGetValue(BOOST_TYPE::REPAIR), -1);
    EXPECT_EQ(store->Coins().Value(), cost - 1);
    EXPECT_EQ(Commits(), commits) << "an unaffordable boost saves nothing";
    EXPECT_TRUE(analytics.events.empty());

    store->Coins().SetValue(cost);
    BoostUnlockTransaction rich(*store, analytics, repair, 1);
    rich.Execute();
    EXPECT_EQ(store->Boosts().Value().TryGetValue(BOOST_TYPE::REPAIR), 1);
    EXPECT_EQ(store->Coins().Value(), 0);
    // The count was taken before the refused attempt, so one commit covers both attempts.
    EXPECT_EQ(Commits(), commits + 1);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "buy_boost");
    EXPECT_EQ(analytics.events[0].params, (std::vector<AnalyticParameter>{{"boost", "REPAIR"}, {"level", 1}}));
    // A level the config does not have is refused by the constructor, before Execute can touch the
    // balance.
    EXPECT_THROW(BoostUnlockTransaction(*store, analytics, repair, 99), std::invalid_argument);

    const auto runes = Pellix::Runes::RunesConfig::LoadConfig();
    const auto& gate = runes.GetRune(RUNE_TYPE::Gate);
    analytics.events.clear();
    store->Crystals().SetValue(gate.cost - 1);
    // Runes and locations commit even when the purchase is refused, unlike boosts. The count is
    // therefore taken again before each refused attempt.
    commits = Commits();
    RuneUnlockTransaction(*store, analytics, gate).Execute();
    EXPECT_EQ(store->Runes().Value().TryGetValue(RUNE_TYPE::Gate), false);
    EXPECT_EQ(Commits(), commits + 1) << "an unaffordable rune still saves";
    EXPECT_TRUE(analytics.events.empty());
    store->Crystals().SetValue(gate.cost);
    RuneUnlockTransaction(*store, analytics, gate).Execute();
    EXPECT_EQ(store->Runes().Value().TryGetValue(RUNE_TYPE::Gate), true);
    EXPECT_EQ(store->Crystals().Value(), 0);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].params, (std::vector<AnalyticParameter>{{"rune", "Gate"}}));

    const auto locations = Pellix::Locations::LocationConfig::LoadConfig();
    const auto& stones = locations.GetLocation("Stones");
    analytics.events.clear();
    store->Coins().SetValue(stones.coinValue - 1);
    commits = Commits();
    LocationBuyTransaction(*store, analytics, stones).Execute();
    // Forest is what a new store starts with, and the refused purchase leaves it in place.
    EXPECT_EQ(store->LastLocation().Value(), "Forest");
    EXPECT_EQ(Commits(), commits + 1);
    // Five coins above the price must remain after the purchase, which also makes Stones the last
    // location.
    store->Coins().SetValue(stones.coinValue + 5);
    LocationBuyTransaction(*store, analytics, stones).Execute();
    EXPECT_EQ(store->LastLocation().Value(), "Stones");
    EXPECT_EQ(store->Coins().Value(), 5);
    // The list was cleared before the refused attempt, so a single event shows that the refusal
    // sent none.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "buy_location");
}

TEST_F(TransactionTest, InAppPurchaseCreditsKnownPacksOnly) {
    PurchaseTransaction t(*store, analytics);
    const int commits = Commits();
    // An unknown id is not an exception: Execute logs it and leaves balance, commits and events as
    // they were.
    t.SetPurchaseId("no.such.pack");
    t.Execute();
    EXPECT_EQ(store->Crystals().Value(), 0);
    EXPECT_EQ(Commits(), commits);
    EXPECT_TRUE(Logs("Purchase error! Can't find purchase with id : no.such.pack"));
    EXPECT_TRUE(analytics.events.empty());

    const auto config = Pellix::Purchase::PurchaseConfig::LoadConfig();
    ASSERT_GE(config.purchases.size(), 3u);
    const auto& pack = config.purchases[1];
    t.SetPurchaseId(pack.id);
    // One transaction object serves repeated purchases. Each Execute credits the pack again and
    // sends its own event, while Crystals stays the amount of one pack.
    t.Execute();
    t.Execute();
    EXPECT_EQ(t.Crystals(), pack.crystals);
    EXPECT_EQ(store->Crystals().Value(), 2 * pack.crystals);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "donate");
    EXPECT_EQ(analytics.events[0].params, (std::vector<AnalyticParameter>{{"cost", static_cast<double>(pack.cost)},
                                                                         {"crystals", pack.crystals}}));
}

TEST_F(TransactionTest, TutorialPrizeAndPhases) {
    TutorPrizeTransaction prize(*store, analytics);
    prize.Execute();
    // The prize is the price of the second location plus that of the first repair level, taken
    // from the configs so that it still covers both when prices change. One crystal comes with it.
    const int expected = Pellix::Locations::LocationConfig::LoadConfig().locations[1].coinValue +
                         Pellix::Boosts::BoostConfig::LoadConfig().GetLevel(BOOST_TYPE::REPAIR, 0).coinCost;
    EXPECT_EQ(prize.Coins(), expected);
    EXPECT_EQ(store->Coins().Value(), expected);
    EXPECT_EQ(store->Crystals().Value(), 1);
    EXPECT_TRUE(analytics.events.empty());

    TutorialPhaseTransaction phase(*store, analytics);
    const struct {
        TutorialPhase from;
        const char* logged; // nullptr: nothing logged
    } steps[] = {{TutorialPhase::Greeting, "Greeting"}, {TutorialPhase::GameTutor, "GameTutor"},
                 {TutorialPhase::BuyLocation, nullptr}, {TutorialPhase::BuyBoost, nullptr},
                 {TutorialPhase::EndText, "EndText"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.from));
        analytics.events.clear();
        phase.SetPhase(s.from);
        const int commits = Commits();
        phase.Execute();
        // Relies on the phases having consecutive enum values in the order of the tutorial.
        EXPECT_EQ(static_cast<int>(phase.Phase()), static_cast<int>(s.from) + 1);
        // Each step is saved, including the two buying phases that log nothing.
        EXPECT_EQ(Commits(), commits + 1);
        if (s.logged) {
            ASSERT_EQ(analytics.events.size(), 1u);
            EXPECT_EQ(analytics.events[0].name, "tutorial_phase");
            // The event names the phase just finished, although Phase already returns the next
            // one.
            EXPECT_EQ(analytics.events[0].params, (std::vector<AnalyticParameter>{{"phase", s.logged}}));
        } else {
            EXPECT_TRUE(analytics.events.empty());
        }
    }
    // Runs once more without SetPhase, so it goes on from where the loop stopped and must not step
    // beyond End.
    phase.Execute();
    EXPECT_EQ(phase.Phase(), TutorialPhase::End) << "End is the last phase";
}

} // namespace

namespace {

TEST(PurchaseConfigTest, ShippedPacksAndBadMembers) {
    using Pellix::Engine::ConfigError;
    using Pellix::Engine::ConfigNode;
    const auto config = Pellix::Purchase::PurchaseConfig::LoadConfig();
    ASSERT_GE(config.purchases.size(), 3u);
    ASSERT_LE(config.purchases.size(), 4u);
    // Packs have to be listed from small to large, and both crystals and cost must rise strictly:
    // two packs with the same cost would fail.
    for (size_t i = 1; i < config.purchases.size(); ++i) {
        EXPECT_GT(config.purchases[i].crystals, config.purchases[i - 1].crystals);
        EXPECT_GT(config.purchases[i].cost, config.purchases[i - 1].cost);
    }
    // Compares addresses: the result points into the config's own list and is valid only as long
    // as that list, and an unknown id gives null.
    EXPECT_EQ(config.GetPurchase(config.purchases[2].id), &config.purchases[2]);
    EXPECT_EQ(config.GetPurchase("PELLIX.CRYSTALS.POUCH"), nullptr) << "ids compare exactly";

    nlohmann::json bad = Pellix::Engine::Assets::LoadJson(Pellix::Purchase::PurchaseConfig::FILE_PATH);
    // Spoils one member of the shipped config and leaves the rest valid, so the reported path must
    // name exactly that member.
    bad["purchases"][2]["crystals"] = 0;
    try {
        Pellix::Purchase::PurchaseConfig::FromConfig(ConfigNode(bad, "PurchaseConfig.json", "$"));
        // Reached only when nothing was thrown. An exception of another type would pass the catch
        // and fail the test as well.
        ADD_FAILURE() << "a pack without crystals loaded";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.JsonPath(), "$.purchases[2].crystals");
    }
}

} // namespace

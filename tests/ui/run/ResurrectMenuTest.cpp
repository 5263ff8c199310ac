/*
 * Follows the resurrect offer from its opening to each way out: skipped at once, lapsed, accepted
 * or declined. Each test starts an endless run with a given number of crystals, sets the counters
 * while the run is held still, and opens the menu. The outcome is then read from which screen is
 * shown, the crystals left and the run's resurrection count.
 */
#include "ResultScreensFixture.h"

#include "platform/audio/AudioDevice.h"

namespace {

using namespace Pellix;

// Whether the offer is made for a run decides between the menu and the score screen at once.
TEST_F(ResultScreensTest, ResurrectOfferIsMadeOnlyWhenTheScoreReachesFiftyAndThePriceIsAffordable) {
    struct Case {
        int score;
        int resurrections; // in this run so far: the price is 2^n crystals
        int crystals;
        bool offered;
        const char* price;
    };
    const Case cases[] = {
        {49, 0, 5, false, nullptr}, // below the least score: the score screen follows at once
        {50, 2, 3, false, "4"},     // price 4, three crystals: skipped
        {50, 2, 4, true, "4"},
        {500, 0, 1, true, "1"},
        {500, 0, 0, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + ", resurrections " + std::to_string(c.resurrections) +
                     ", crystals " + std::to_string(c.crystals));
        // Each case gets a fresh runtime, so resurrections made for one case do not raise the
        // price in the next.
        Restart();
        Start("endless:Forest", c.crystals);
        for (int i = 0; i < c.resurrections; ++i) handler->RestartResurrect();
        Step();
        // Start held the run before these resurrections restarted it, so it is held again before
        // the counters are set.
        Hold();
        ASSERT_EQ(handler->ResurrectCount(), c.resurrections);
        SetCounters(c.score);
        screens.resurrectMenu->Show();
        EXPECT_EQ(Shown("ResurrectMenu"), c.offered);
        EXPECT_EQ(Shown("ScoreMenu"), !c.offered);
        // The price is checked even when the offer is skipped for want of crystals: two
        // resurrections give 4 although only three crystals are there. A null price marks the case
        // where the score alone rules the offer out.
        if (c.price) {
            EXPECT_EQ(TextOf("ResurrectMenu/Panel/Price/CrystalText"), c.price);
        }
        if (c.offered) {
            EXPECT_TRUE(Interactable("ResurrectMenu/YesButton"));
        }
        EXPECT_EQ(Store().Crystals().Value(), c.crystals) << "nothing is paid for an offer";
    }
}

TEST_F(ResultScreensTest, ResurrectCountdownTicksDownEachSecondThenOpensTheScoreScreen) {
    Start("endless:Forest", 1);
    SetCounters(500, 3);
    Engine::AudioPlayCounts::Reset();
    // Adds up both tick clips, so it does not matter which one plays on a given second. A clip
    // that has not played has no entry and counts as 0.
    const auto ticks = [] {
        const auto& all = Engine::AudioPlayCounts::All();
        int n = 0;
        for (const char* clip : {"tick_1", "tick_2"}) {
            if (auto it = all.find(clip); it != all.end()) n += it->second;
        }
        return n;
    };
    screens.resurrectMenu->Show();
    ASSERT_TRUE(Shown("ResurrectMenu"));
    std::vector<std::string> shown{TextOf("ResurrectMenu/Panel/TimeText")};
    // The text was read once before the loop, so five seconds give six readings, 5 down to 0, with
    // the menu still open at 0.
    for (int second = 0; second < 5; ++second) {
        Seconds(1.0f);
        shown.push_back(TextOf("ResurrectMenu/Panel/TimeText"));
        EXPECT_TRUE(Shown("ResurrectMenu")) << "still open after " << second + 1 << " s";
        EXPECT_EQ(ticks(), second + 1) << "one tick per step down";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00 : 05", "00 : 04", "00 : 03", "00 : 02", "00 : 01", "00 : 00"}));
    EXPECT_FALSE(Shown("ScoreMenu"));
    Seconds(1.0f);
    EXPECT_FALSE(Shown("ResurrectMenu"));
    EXPECT_TRUE(Shown("ScoreMenu")) << "the offer lapses one second after 0 appeared";
    EXPECT_EQ(ticks(), 5) << "no tick after 0";
    EXPECT_EQ(RowValue("ScoreMenu/Panel/ScoreRow"), "500");
    EXPECT_EQ(Store().Crystals().Value(), 1);
}

TEST_F(ResultScreensTest, AcceptingTheOfferPaysGoesOnWithTheCountersAndDoublesTheNextPrice) {
    Start("endless:Forest", 5);
    SetCounters(120, 4);
    screens.resurrectMenu->Show();
    ASSERT_TRUE(Shown("ResurrectMenu"));
    // The first price is 1, so 5 crystals become 4; the second offer costs 2 and leaves 2.
    Click("ResurrectMenu/YesButton");
    EXPECT_EQ(Store().Crystals().Value(), 4);
    EXPECT_FALSE(Shown("ResurrectMenu"));
    EXPECT_FALSE(Shown("ScoreMenu"));
    EXPECT_EQ(handler->ResurrectCount(), 1);
    Step();
    EXPECT_EQ(handler->Score()->Score(), 120) << "the run goes on with its counters";
    EXPECT_EQ(handler->Coins()->Coin(), 4);
    EXPECT_EQ(Events("resurrect"), 1);

    // The resurrected run is live again after the step, so it is held before the second offer
    // opens.
    Hold();
    screens.resurrectMenu->Show();
    ASSERT_TRUE(Shown("ResurrectMenu"));
    EXPECT_EQ(TextOf("ResurrectMenu/Panel/Price/CrystalText"), "2");
    Click("ResurrectMenu/YesButton");
    EXPECT_EQ(Store().Crystals().Value(), 2);
    EXPECT_EQ(handler->ResurrectCount(), 2);
}

TEST_F(ResultScreensTest, DecliningTheOfferOpensTheScoreScreenAndPaysNothing) {
    Start("endless:Forest", 3);
    SetCounters(80);
    // Opened through the manager, not by the menu's own Show, because the header is checked here
    // as well.
    manager->ShowRessurectMenu();
    EXPECT_TRUE(Shown("Header")) << "the offer shows the crystals it costs";
    Click("ResurrectMenu/NoButton");
    EXPECT_FALSE(Shown("ResurrectMenu"));
    EXPECT_TRUE(Shown("ScoreMenu"));
    EXPECT_FALSE(Shown("Header")) << "the header would lie under the score card's top";
    EXPECT_EQ(Store().Crystals().Value(), 3);
    EXPECT_EQ(handler->ResurrectCount(), 0);
    EXPECT_EQ(Events("resurrect"), 0);
}

} // namespace

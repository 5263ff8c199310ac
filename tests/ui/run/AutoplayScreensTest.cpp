#include "ResultScreensFixture.h"
#include "platform/core/Random.h"

#include "bot/AutoplayScreens.h"

namespace {

using namespace Pellix;

class AutoplayScreensTest : public ResultScreensTest {
protected:
    // The bot's choices here come from the one random source: seeded, so that what ran before
    // (any test order) does not decide them.
    AutoplayScreensTest() {
        Engine::Random::Seed(17);
        Scenes::ResetRunScreenAnswers();
    }
    // Every rune owned and no coins: the shop holds nothing the crystals a screen may pay or the
    // few coins of these runs can buy, so the score screen leads back into a run, not the menus.
    void NothingToBuy() {
        Store::RunesStoreDictionary owned;
        for (Runes::RUNE_TYPE type : {Runes::RUNE_TYPE::Golem, Runes::RUNE_TYPE::Gate, Runes::RUNE_TYPE::Skeleton, Runes::RUNE_TYPE::Repair}) {
            owned.Set(type, true);
        }
        Store().Runes().SetValue(owned);
        Store().Coins().SetValue(0);
    }
    // Lets the bot answer for up to seconds; stops once done() holds. The number of presses.
    template <typename Done>
    int Bot(float seconds, Done done) {
        int presses = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            presses += Scenes::AnswerRunScreens(owned->ActiveScene()) ? 1 : 0;
            Step();
        }
        return presses;
    }
};

// Whatever the bot draws, the endless score screen ends in a fresh run and every prize window it
// opened is closed; over several runs it watches the advert at least once. (Each screen here is
// the first in a row: the fourth in a row goes to the menus, below.)
TEST_F(AutoplayScreensTest, BotLeavesTheScoreScreenForAFreshRunWatchingTheAdvertSometimes) {
    Start("endless:Forest", 0, true);
    NothingToBuy();
    int watched = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Hold();
        SetCounters(300, 2);
        const int adsBefore = Events("ad_watch");
        Scenes::ResetRunScreenAnswers();
        screens.scoreMenu->Show();
        const int presses = Bot(30, [&] { return !Shown("ScoreMenu") && !Shown("PrizeWindow"); });
        EXPECT_FALSE(Shown("ScoreMenu"));
        EXPECT_FALSE(Shown("PrizeWindow"));
        EXPECT_GE(presses, 1);
        EXPECT_EQ(handler->Score()->Score(), 0) << "restarted";
        watched += Events("ad_watch") - adsBefore;
    }
    EXPECT_GT(watched, 0);
}

// After three endless runs in a row the bot plays again; after the fourth it goes to the menus
// (for the shop and the levels not yet won).
TEST_F(AutoplayScreensTest, BotGoesToTheMenusAfterFourEndlessRunsInARow) {
    Start("endless:Forest", 0, true);
    NothingToBuy();
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Hold();
        SetCounters(30, 0);
        screens.scoreMenu->Show();
        Bot(30, [&] { return !Shown("ScoreMenu") && !Shown("PrizeWindow"); });
        ASSERT_FALSE(Shown("ScoreMenu"));
        if (run < 3) {
            EXPECT_EQ(handler->Score()->Score(), 0) << "restarted";
            EXPECT_NE(Global::Main::Instance().Scene().TransferTo(), "Menu");
        }
    }
    EXPECT_EQ(Global::Main::Instance().Scene().TransferTo(), "Menu");
}

TEST_F(AutoplayScreensTest, BotAnswersTheResurrectOfferEitherWay) {
    Start("endless:Forest", 50);
    NothingToBuy();
    int accepted = 0, declined = 0;
    for (int offer = 0; offer < 10; ++offer) {
        Hold();
        SetCounters(200, 1);
        const int crystals = Store().Crystals().Value();
        screens.resurrectMenu->Show();
        ASSERT_TRUE(Shown("ResurrectMenu"));
        Bot(3, [&] { return !Shown("ResurrectMenu"); });
        ASSERT_FALSE(Shown("ResurrectMenu")) << "answered before the countdown ends";
        if (Store().Crystals().Value() < crystals) {
            ++accepted;
            handler->RestartAfterScoreMenu(); // a new run: the price starts again at one crystal
            Step();
        } else {
            ++declined;
            EXPECT_TRUE(Shown("ScoreMenu"));
            Scenes::ResetRunScreenAnswers(); // the score screen plays again, not the menus
            Bot(30, [&] { return !Shown("ScoreMenu") && !Shown("PrizeWindow"); });
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(declined, 0);
}

// After a win the bot goes on to the next level; after a loss on a won level it restarts.
TEST_F(AutoplayScreensTest, BotPressesNextAfterAWinAndRestartAfterALoss) {
    Start("level:Forest:2");
    SetCounters(80, 2);
    screens.scoreLevelMenu->Show(true);
    Bot(5, [&] { return Global::Main::Instance().Scene().TransferTo() == "Game"; });
    EXPECT_EQ(Global::Main::Instance().Scene().TransferTo(), "Game");
    EXPECT_EQ(Store().LevelData().coords.levelNumber, 3);

    Restart();
    Global::Main::Instance().Store().Levels().SetLevelStars(2, {"Forest", 0});
    Start("level:Forest:0");
    SetCounters(10, 0);
    screens.scoreLevelMenu->Show(false);
    ASSERT_FALSE(Shown("ScoreLevelMenu/SkipLevelAdWatcher"));
    Bot(5, [&] { return !Shown("ScoreLevelMenu"); });
    EXPECT_FALSE(Shown("ScoreLevelMenu"));
    EXPECT_EQ(handler->LevelData().coords.levelNumber, 0);
}

// A lost level never won: the bot either restarts or skips it by the advert and goes on.
TEST_F(AutoplayScreensTest, BotEitherRestartsOrSkipsALostLevel) {
    int skipped = 0, restarted = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        Restart();
        Global::Main::Instance().Store().Levels().SetLevelStars(0, {"Forest", 1}); // never won
        Start("level:Forest:1", 0, true);
        for (int f = 0; f < 60 * 4; ++f) Step(); // the rewarded advert loads meanwhile
        Hold();
        SetCounters(10, 0);
        screens.scoreLevelMenu->Show(false);
        ASSERT_TRUE(Shown("ScoreLevelMenu/SkipLevelAdWatcher"));
        Bot(40, [&] { return !Shown("ScoreLevelMenu") || Global::Main::Instance().Scene().TransferTo() == "Game"; });
        if (Global::Main::Instance().Scene().TransferTo() == "Game") {
            ++skipped;
            EXPECT_EQ(Store().Levels().GetLevelStars({"Forest", 1}), 1);
            EXPECT_EQ(Store().LevelData().coords.levelNumber, 2);
        } else {
            ++restarted;
            EXPECT_FALSE(Shown("ScoreLevelMenu"));
        }
    }
    EXPECT_GT(skipped, 0);
    EXPECT_GT(restarted, 0);
}

} // namespace

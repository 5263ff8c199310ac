#include "ResultScreensFixture.h"

#include "ads/AdManager.h"
#include "app/AdManagerHost.h"
#include "economy/AdWatchTransaction.h"
#include "platform/services/AdService.h"

#include <algorithm>
#include <string>

namespace {

using namespace Pellix;

// The endless score screen settles the run once and shows the settlement; the advert offer under
// it is priced from the same run.
TEST_F(ResultScreensTest, EndlessScoreScreenShowsTheSettledRunAndPricesTheAdvertOffer) {
    struct Case {
        int score, collected, bestBefore, crystals;
        const char* rows[5]; // score, best, coins for the score, collected, total
        const char* offered; // coins the advert pays
        const char* chance;  // the one the draw uses: 30 points more without crystals
        bool newRecord;
    };
    const Case cases[] = {
        // An offer is never worth fewer than 10 coins.
        {250, 7, 0, 4, {"250", "250", "2", "7", "9"}, "10", "2%", true},
        {250, 7, 0, 0, {"250", "250", "2", "7", "9"}, "10", "32%", true},
        {120, 0, 300, 1, {"120", "300", "1", "0", "1"}, "10", "1%", false},
        {0, 0, 0, 0, {"0", "0", "0", "0", "0"}, "10", "31%", false},
        {1500, 9, 0, 1, {"1500", "1500", "15", "9", "24"}, "24", "15%", true},
        {5000, 3, 4999, 0, {"5000", "5000", "50", "3", "53"}, "53", "50%", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + ", collected " + std::to_string(c.collected) + ", crystals " +
                     std::to_string(c.crystals));
        Restart();
        Start("endless:Forest");
        Store().Score().SetValue(c.bestBefore);
        Store().Crystals().SetValue(c.crystals);
        const int coinsBefore = Store().Coins().Value();
        SetCounters(c.score, c.collected);
        screens.scoreMenu->Show();
        ASSERT_TRUE(Shown("ScoreMenu"));
        const char* paths[] = {"ScoreRow", "BestRow", "CoinsRow", "ExtraCoinsRow", "TotalRow"};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(RowValue(std::string("ScoreMenu/Panel/") + paths[i]), c.rows[i]) << paths[i];
        EXPECT_EQ(TextOf("ScoreMenu/AdWatcher/CoinText"), c.offered);
        EXPECT_EQ(TextOf("ScoreMenu/AdWatcher/CrystalChangeText"), c.chance);
        EXPECT_EQ(Shown("ScoreMenu/Panel/NewHighscore"), c.newRecord);
        EXPECT_EQ(Store().Coins().Value(), coinsBefore + std::stoi(c.rows[4])) << "the total is credited";
        EXPECT_EQ(Store().Score().Value(), std::max(c.score, c.bestBefore));
    }
}

// A reward reaches the watcher through the advertising manager's event, as a watched advert's does.
void Reward() { Global::Main::Instance().Ad().OnRewarded.Invoke(std::nullopt); }

TEST_F(ResultScreensTest, AdvertPrizeShowsTheCoinsThenTheCrystalAfterOk) {
    Start("endless:Forest");
    SetCounters(5000, 3); // the crystal chance is at its 50 % top: a crystal comes within a few tries
    screens.scoreMenu->Show();
    auto* watcher = Find("ScoreMenu/AdWatcher")->GetComponent<UI::AdWatcher>();
    ASSERT_NE(watcher, nullptr);
    bool sawCrystal = false, sawNone = false;
    for (int attempt = 0; attempt < 40 && !(sawCrystal && sawNone); ++attempt) {
        const int coins = Store().Coins().Value();
        const int crystals = Store().Crystals().Value();
        watcher->SetUp(5000, 53);
        EXPECT_FALSE(watcher->WasWatched());
        Reward();
        EXPECT_TRUE(watcher->WasWatched());
        EXPECT_FALSE(Interactable("ScoreMenu/AdWatcher/AdButton")) << "paid out: no second advert for this offer";
        ASSERT_TRUE(Shown("PrizeWindow"));
        EXPECT_EQ(TextOf("PrizeWindow/Panel/PrizeText"), "+53");
        EXPECT_EQ(Find("PrizeWindow/Panel/PrizeIcon")->GetComponent<Engine::UI::Image>()->GetSprite()->name, "Icons/Coin");
        EXPECT_EQ(Store().Coins().Value(), coins + 53);
        const int won = Store().Crystals().Value() - crystals;
        ASSERT_GE(won, 0);
        ASSERT_LE(won, 1);
        Click("PrizeWindow/OkButton");
        if (won == 1) {
            sawCrystal = true;
            ASSERT_TRUE(Shown("PrizeWindow")) << "the crystal gets its own window";
            EXPECT_EQ(TextOf("PrizeWindow/Panel/PrizeText"), "+1");
            EXPECT_EQ(Find("PrizeWindow/Panel/PrizeIcon")->GetComponent<Engine::UI::Image>()->GetSprite()->name, "Icons/Crystal");
            Click("PrizeWindow/OkButton");
        } else {
            sawNone = true;
        }
        EXPECT_FALSE(Shown("PrizeWindow")) << "closing the last window does nothing further";
    }
    EXPECT_TRUE(sawCrystal);
    EXPECT_TRUE(sawNone);
    EXPECT_GT(Events("ad_watch"), 0);
}

// The local ad service on line: the loader while the advert loads, the button once it is ready, a
// watched advert paying through the prize window, and restart starting a fresh run.
TEST_F(ResultScreensTest, RewardedAdvertWatchedToTheEndPaysAndRestartStartsAFreshRun) {
    Start("endless:Forest", 0, true);
    Ads::AdManager& ads = Global::Main::Instance().Ad();
    // The service's first loads race its start-up; by the time a run ends they have settled.
    for (int frame = 0; frame < 60 * 5 && ads.RewardedStatus()->Value() == Ads::AdStatus::Upload; ++frame) Step();
    SetCounters(120, 0);
    screens.scoreMenu->Show(); // reloads the advert when the first load failed
    const int coins = Store().Coins().Value(); // the run's settlement is in
    bool sawLoading = false;
    for (int frame = 0; frame < 60 * 20 && ads.RewardedStatus()->Value() != Ads::AdStatus::Ready; ++frame) {
        if (ads.RewardedStatus()->Value() == Ads::AdStatus::Upload) {
            sawLoading = true;
            EXPECT_TRUE(Shown("ScoreMenu/AdWatcher/Loader"));
            EXPECT_FALSE(Interactable("ScoreMenu/AdWatcher/AdButton"));
        }
        Step();
    }
    ASSERT_EQ(ads.RewardedStatus()->Value(), Ads::AdStatus::Ready);
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(Shown("ScoreMenu/AdWatcher/Loader"));
    ASSERT_TRUE(Interactable("ScoreMenu/AdWatcher/AdButton"));
    Click("ScoreMenu/AdWatcher/AdButton");
    auto* host = Global::Main::Instance().GetGameObject().GetComponent<Global::AdManagerHost>();
    ASSERT_NE(host, nullptr);
    Engine::AdService* service = host->Service();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(service->IsShowing());
    for (int frame = 0; frame < 60 * 30 && !service->Showing()->rewardEarned; ++frame) {
        EXPECT_FALSE(Shown("PrizeWindow")) << "nothing is paid before the advert has run to its end";
        Step();
    }
    ASSERT_TRUE(service->Showing()->rewardEarned);
    ASSERT_TRUE(service->CloseShowing());
    Step(3);
    ASSERT_TRUE(Shown("PrizeWindow"));
    // A run without coins: the advert pays the least an offer is worth.
    constexpr int paid = Transactions::AdWatchTransaction::MIN_COINS;
    EXPECT_EQ(TextOf("PrizeWindow/Panel/PrizeText"), "+" + std::to_string(paid));
    EXPECT_EQ(Store().Coins().Value(), coins + paid);
    Click("PrizeWindow/OkButton");
    if (Shown("PrizeWindow")) Click("PrizeWindow/OkButton");

    Click("ScoreMenu/RestartButton");
    Step();
    EXPECT_FALSE(Shown("ScoreMenu"));
    EXPECT_EQ(handler->Score()->Score(), 0);
    EXPECT_EQ(handler->Coins()->Coin(), 0);
}

TEST_F(ResultScreensTest, ExitLeavesForTheMenu) {
    Start("endless:Forest");
    SetCounters(60);
    screens.scoreMenu->Show();
    Click("ScoreMenu/ExitButton");
    EXPECT_EQ(Global::Main::Instance().Scene().TransferTo(), "Menu");
}

} // namespace

#include "ResultScreensFixture.h"

#include "ads/AdManager.h"
#include "app/AdManagerHost.h"
#include "platform/services/AdService.h"
#include "platform/audio/AudioDevice.h"
#include "store/LevelManager.h"

#include <algorithm>
#include <string>

namespace {

using namespace Pellix;

std::string SpriteName(Engine::GameObject* object) {
    auto* image = object ? object->GetComponent<Engine::UI::Image>() : nullptr;
    return image && image->GetSprite() ? image->GetSprite()->name : "<none>";
}

// A clip that has not played since the last reset has no entry in the map and counts as 0.
int Plays(const char* clip) {
    const auto& all = Engine::AudioPlayCounts::All();
    const auto it = all.find(clip);
    return it == all.end() ? 0 : it->second;
}

// The level result screen shows what the level result transaction settled: stars, banner, header,
// the goal row by the level's goal, the coins row, next only with a next level, and the skip offer
// only after a defeat on a level that had no stars when it was chosen.
TEST_F(ResultScreensTest, LevelResultScreenShowsTheSettledLevel) {
    struct Case {
        const char* name;
        int level;        // stored number (0-based)
        int starsBefore;  // stars of the level when chosen; -1 locked
        bool complete;
        int score, gems, coins;
        int stars;
        const char* goalLabel;
        const char* goal;
        bool next, skip;
    };
    const Case cases[] = {
        {"two stars at the two-star value", 0, 0, true, 39, 0, 5, 2, "Score", "39 · goal 62", true, false},
        {"one star below it", 0, 0, true, 38, 0, 5, 1, "Score", "38 · goal 62", true, false},
        {"three stars", 0, 0, true, 62, 0, 0, 3, "Score", "62 · goal 62", true, false},
        {"a defeat on an open level", 0, 0, false, 50, 0, 5, 0, "Score", "50 · goal 62", false, true},
        {"a defeat on a won level", 2, 2, false, 20, 1, 3, 0, "Score", "20 · goal 71", false, false},
        {"a gems goal", 8, 0, true, 300, 4, 2, 2, "Gems", "4 · goal 6", true, false},
        // The last level won: its location is done, Next leads on (LastLevelLeadsOn).
        {"the last level", 29, 0, true, 999, 20, 1, 3, "Gems", "20 · goal 18", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        {
            Global::GameStore& store = Global::Main::Instance().Store();
            for (int i = 0; i < c.level; ++i) store.Levels().SetLevelStars(3, {"Forest", i});
            store.Levels().SetLevelStars(c.starsBefore, {"Forest", c.level});
        }
        Start("level:Forest:" + std::to_string(c.level));
        const int coinsBefore = Store().Coins().Value();
        SetCounters(c.score, c.coins, c.gems);
        Engine::AudioPlayCounts::Reset();
        const size_t linesBefore = AnalyticsLines().size(); // the profile outlives each case
        screens.scoreLevelMenu->Show(c.complete);
        ASSERT_TRUE(Shown("ScoreLevelMenu"));
        int earned = 0;
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            earned += SpriteName(Find(std::string("ScoreLevelMenu/Panel/") + star)) == "Icons/Star";
        }
        EXPECT_EQ(earned, c.stars);
        EXPECT_EQ(SpriteName(Find("ScoreLevelMenu/Panel/Star1")), c.stars >= 1 ? "Icons/Star" : "Result/StarEmpty");
        EXPECT_EQ(SpriteName(Find("ScoreLevelMenu/Panel/StarsFlag")), c.complete ? "Result/BannerBlue" : "Result/BannerGrey");
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/Header"),
                  !c.complete ? "Not this time" : c.level == 29 ? "All levels done!" : "Level complete!");
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/GoalRow/Name"), c.goalLabel);
        EXPECT_EQ(SpriteName(Find("ScoreLevelMenu/Panel/GoalRow/Icon")), std::string(c.goalLabel) == "Gems" ? "Icons/Gem" : "Icons/Star");
        EXPECT_EQ(RowValue("ScoreLevelMenu/Panel/GoalRow"), c.goal);
        // The earned stars pop in one by one with a chime each while the coins count up.
        Engine::Transform& first = Find("ScoreLevelMenu/Panel/Star1")->GetTransform();
        EXPECT_EQ(first.LocalScale().x, c.stars >= 1 ? 0.0f : 1.0f) << "an earned star waits for its turn";
        Step(120);
        EXPECT_EQ(first.LocalScale().x, 1.0f);
        EXPECT_EQ(Plays("result_star_1") + Plays("result_star_2") + Plays("result_star_3"), c.stars);
        EXPECT_EQ(Plays("result_star_3"), c.stars >= 3 ? 1 : 0);
        EXPECT_EQ(RowValue("ScoreLevelMenu/Panel/CoinsRow"), std::to_string(c.coins)) << "shown on a defeat too";
        EXPECT_EQ(Shown("ScoreLevelMenu/NextButton"), c.next);
        EXPECT_EQ(Shown("ScoreLevelMenu/SkipLevelAdWatcher"), c.skip);
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/LevelName"), "Forest · Level " + std::to_string(c.level + 1));
        EXPECT_FALSE(Shown("ScoreLevelMenu/Panel/SkippedNote"));
        EXPECT_EQ(Plays(c.complete ? "level_win" : "level_defeat"), 1);
        EXPECT_EQ(Plays(c.complete ? "level_defeat" : "level_win"), 0);
        // Settled: coins only for a victory, the stars kept when beaten, the next level opened.
        EXPECT_EQ(Store().Coins().Value(), coinsBefore + (c.complete ? c.coins : 0));
        const Global::LevelManager& levels = Store().Levels();
        EXPECT_EQ(levels.GetLevelStars({"Forest", c.level}), std::max(c.starsBefore, c.stars));
        if (c.complete && c.level < 29) {
            EXPECT_GE(levels.GetLevelStars({"Forest", c.level + 1}), 0);
        }
        // The level's progression ends with the settled figures.
        const std::vector<nlohmann::json> lines = AnalyticsLines();
        int ends = 0, wins = 0;
        for (size_t i = linesBefore; i < lines.size(); ++i) {
            const nlohmann::json& line = lines[i];
            if (line.value("service", "") == "events" && line.value("name", "") == "game_win_level") ++wins;
            if (line.value("service", "") != "progression" || line.value("name", "") != "end") continue;
            ++ends;
            EXPECT_EQ(line["progression"], "Forest " + std::to_string(c.level + 1));
            EXPECT_EQ(line["complete"], c.complete);
            EXPECT_EQ(line["earned"]["stars"], c.stars);
            EXPECT_EQ(line["spent"]["score"], c.score);
            EXPECT_EQ(line["spent"]["gems"], c.gems);
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(wins, c.complete ? 1 : 0);
    }
}

// Restart hides the screen and plays the same level afresh; exit goes to the menu.
TEST_F(ResultScreensTest, LevelRestartReplaysAndExitLeaves) {
    Start("level:Forest:0");
    SetCounters(20, 2);
    screens.scoreLevelMenu->Show(false);
    ASSERT_TRUE(Shown("ScoreLevelMenu/RestartButton"));
    Click("ScoreLevelMenu/RestartButton");
    // Gives the restart a frame to take effect before the counters are read; the 20 points set
    // above must be gone.
    Step();
    EXPECT_FALSE(Shown("ScoreLevelMenu"));
    EXPECT_EQ(handler->Score()->Score(), 0);
    EXPECT_EQ(handler->LevelData().coords.levelNumber, 0);

    Hold();
    // Exit is tried on the result of the replayed run, without another Start.
    screens.scoreLevelMenu->Show(false);
    Click("ScoreLevelMenu/ExitButton");
    EXPECT_EQ(Global::Main::Instance().Scene().TransferTo(), "Menu");
}

// Next stores the following level, logs its start and asks for the game scene again.
TEST_F(ResultScreensTest, NextStartsTheFollowingLevel) {
    Start("level:Forest:3");
    SetCounters(60, 1);
    screens.scoreLevelMenu->Show(true);
    ASSERT_TRUE(Shown("ScoreLevelMenu/NextButton"));
    // Taken after Show and just before the click, so a start logged earlier for level 3 is not
    // counted.
    const int startsBefore = Events("start_play_level");
    Click("ScoreLevelMenu/NextButton");
    EXPECT_EQ(Store().LevelData().coords.levelNumber, 4);
    ASSERT_TRUE(Store().LevelData().levelConfig.has_value());
    EXPECT_EQ(Store().LevelData().stars, 0) << "opened by the win";
    EXPECT_EQ(Global::Main::Instance().Scene().TransferTo(), "Game");
    int logged = 0;
    for (const nlohmann::json& line : AnalyticsLines()) {
        if (line.value("name", "") != "start_play_level") continue;
        // The whole object is compared, so a missing or additional parameter would not match.
        // Stored level 4 is logged as 5.
        if (line["params"] == nlohmann::json::parse(R"({"location": "Forest", "level": 5})")) ++logged;
    }
    EXPECT_EQ(Events("start_play_level"), startsBefore + 1);
    EXPECT_EQ(logged, 1);
}

// Regression: the skip offer was decided from the level's record read when the level was chosen,
// so a level won and then lost in the same scene still offered "Skip level", whose advert then paid
// nothing. It is decided from the record as it is now.
TEST_F(ResultScreensTest, ALevelWonAndLostAgainInTheSameSceneOffersNoSkip) {
    Restart();
    Start("level:Forest:0");
    ASSERT_EQ(Store().Levels().GetLevelStars({"Forest", 0}), 0);
    SetCounters(10, 0, 0);
    screens.scoreLevelMenu->Show(false);
    EXPECT_TRUE(Shown("ScoreLevelMenu/SkipLevelAdWatcher")) << "a defeat on a level without stars";
    SetCounters(62, 0, 0);
    screens.scoreLevelMenu->Show(true);
    ASSERT_GE(Store().Levels().GetLevelStars({"Forest", 0}), 1);
    SetCounters(10, 0, 0);
    screens.scoreLevelMenu->Show(false);
    EXPECT_FALSE(Shown("ScoreLevelMenu/SkipLevelAdWatcher")) << "the level has its stars now";
}

// Regression: --play on a locked level, won, left gaps in the level record (_keys [0, 8, 9]).
TEST_F(ResultScreensTest, AWonLevelNotYetReachedLeavesNoGapInTheRecord) {
    Restart();
    ASSERT_EQ(Store().Levels().GetLevelStars({"Forest", 8}), -1);
    Start("level:Forest:8");
    SetCounters(300, 0, 6);
    screens.scoreLevelMenu->Show(true);
    ASSERT_GE(Store().Levels().GetLevelStars({"Forest", 8}), 1);
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(Store().Levels().HasEntry({"Forest", i})) << i;
    for (int i = 1; i < 8; ++i) EXPECT_EQ(Store().Levels().GetLevelStars({"Forest", i}), -1) << "locked, as before: " << i;
}

// The skip advert: one star, the next level open, the offer gone; the screen says the level was
// skipped (no "Level complete!", no rows of figures that were never scored).
TEST_F(ResultScreensTest, SkipAdvertCountsTheLevelAsWonWithOneStar) {
    struct Case {
        int level;
        const char* goalLabel;
        const char* header;
    };
    // The last level skipped: its location is done, and Next leads on (see LastLevelLeadsOn).
    for (const Case& c : {Case{0, "Score", "Level skipped"}, Case{8, "Gems", "Level skipped"},
                          Case{29, "Gems", "All levels done!"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Restart();
        Start("level:Forest:" + std::to_string(c.level));
        SetCounters(10, 4, 1);
        const int coins = Store().Coins().Value();
        screens.scoreLevelMenu->Show(false);
        ASSERT_TRUE(Shown("ScoreLevelMenu/SkipLevelAdWatcher"));
        Engine::AudioPlayCounts::Reset();
        const size_t linesBefore = AnalyticsLines().size();
        Global::Main::Instance().Ad().OnRewarded.Invoke(std::nullopt);
        EXPECT_FALSE(Shown("ScoreLevelMenu/SkipLevelAdWatcher"));
        EXPECT_FALSE(Shown("ScoreLevelMenu/Panel/GoalRow"));
        EXPECT_FALSE(Shown("ScoreLevelMenu/Panel/CoinsRow"));
        EXPECT_TRUE(Shown("ScoreLevelMenu/Panel/SkippedNote"));
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/SkippedNote"), "Come back any time for all three stars");
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/Header"), c.header);
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/GoalRow/Name"), c.goalLabel);
        EXPECT_EQ(SpriteName(Find("ScoreLevelMenu/Panel/StarsFlag")), "Result/BannerBlue");
        EXPECT_EQ(SpriteName(Find("ScoreLevelMenu/Panel/Star1")), "Icons/Star");
        EXPECT_EQ(SpriteName(Find("ScoreLevelMenu/Panel/Star2")), "Result/StarEmpty");
        EXPECT_TRUE(Shown("ScoreLevelMenu/NextButton"));
        EXPECT_EQ(Store().Levels().GetLevelStars({"Forest", c.level}), 1);
        if (c.level < 29) {
            EXPECT_EQ(Store().Levels().GetLevelStars({"Forest", c.level + 1}), 0);
        }
        EXPECT_EQ(Store().Coins().Value(), coins) << "the skip pays no coins";
        EXPECT_TRUE(Engine::AudioPlayCounts::All().empty()) << "no sound on the skip path";
        EXPECT_EQ(AnalyticsLines().size(), linesBefore) << "no analytics on the skip path";
        // The next result on the same screen shows its figures again.
        screens.scoreLevelMenu->Show(false);
        EXPECT_TRUE(Shown("ScoreLevelMenu/Panel/GoalRow"));
        EXPECT_TRUE(Shown("ScoreLevelMenu/Panel/CoinsRow"));
        EXPECT_FALSE(Shown("ScoreLevelMenu/Panel/SkippedNote"));
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/Header"), "Not this time");
    }
}

// The location's last level won: the header says the levels are done, Next shows (never the
// skip offer) and leads on: to the location's endless run once its stars open it, else to the
// locations. A loss there still says "Not this time" with no Next.
TEST_F(ResultScreensTest, LastLevelLeadsOn) {
    struct Case {
        int otherStars; // stars of each of levels 1-29
        const char* to;
    };
    for (const Case& c : {Case{1, "Menu"}, Case{3, "Game"}}) {
        SCOPED_TRACE(std::string("to ") + c.to);
        Restart();
        Start("level:Forest:29");
        for (int level = 0; level < 29; ++level) Store().Levels().SetLevelStars(c.otherStars, {"Forest", level});
        SetCounters(0);
        screens.scoreLevelMenu->Show(false);
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/Header"), "Not this time");
        EXPECT_FALSE(Shown("ScoreLevelMenu/NextButton"));
        SetCounters(100000, 0, 1000);
        screens.scoreLevelMenu->Show(true);
        EXPECT_EQ(TextOf("ScoreLevelMenu/Panel/Header"), "All levels done!");
        EXPECT_FALSE(Shown("ScoreLevelMenu/SkipLevelAdWatcher"));
        ASSERT_TRUE(Shown("ScoreLevelMenu/NextButton"));
        const int endlessStarts = Events("start_play_endless");
        Click("ScoreLevelMenu/NextButton");
        EXPECT_EQ(Global::Main::Instance().Scene().TransferTo(), c.to);
        if (std::string(c.to) == "Game") {
            EXPECT_FALSE(Store().IsPlayLevel());
            EXPECT_EQ(Store().PlayingLocation().value_or(""), "Forest");
            EXPECT_EQ(Events("start_play_endless"), endlessStarts + 1);
        }
    }
}

} // namespace

namespace {

using namespace Pellix;

// A won level from the fifth on ends with an interstitial; the first four never do, nor a defeat.
TEST_F(ResultScreensTest, InterstitialFollowsAWinFromTheFifthLevelOn) {
    struct Case {
        int level; // stored number
        bool complete;
        bool advert;
    };
    // Stored levels 3 and 4 lie on either side of the limit; the lost level 4 shows that reaching
    // the fifth level is not enough without a win.
    for (const Case& c : {Case{4, true, true}, Case{3, true, false}, Case{4, false, false}, Case{9, true, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level + 1) + (c.complete ? " won" : " lost"));
        Restart();
        Start("level:Forest:" + std::to_string(c.level), 0, true);
        Ads::AdManager& ads = Global::Main::Instance().Ad();
        // Let the interstitial load (its first load races the service's start-up: ask again).
        for (int attempt = 0; attempt < 3 && ads.IntersitialStatus()->Value() != Ads::AdStatus::Ready; ++attempt) {
            // Waits at most five seconds at 60 frames each for the load to leave Upload, so a
            // stuck load ends in the assertion below instead of hanging the test.
            for (int f = 0; f < 60 * 5 && ads.IntersitialStatus()->Value() == Ads::AdStatus::Upload; ++f) Step();
            // Blank means that no advert is loaded, and asking to show one in this state starts
            // another load, which the next loop waits for.
            if (ads.IntersitialStatus()->Value() == Ads::AdStatus::Blank) ads.ShowIntersitialAd();
            for (int f = 0; f < 60 * 5 && ads.IntersitialStatus()->Value() == Ads::AdStatus::Upload; ++f) Step();
        }
        // Required in the cases without an advert too: if none were ready, nothing showing would
        // prove nothing about the rule.
        ASSERT_EQ(ads.IntersitialStatus()->Value(), Ads::AdStatus::Ready);
        auto* host = Global::Main::Instance().GetGameObject().GetComponent<Global::AdManagerHost>();
        ASSERT_NE(host, nullptr);
        // Nothing may be showing yet, so that an advert found after Show was started by it.
        ASSERT_FALSE(host->Service()->IsShowing());
        SetCounters(200, 1, 20);
        screens.scoreLevelMenu->Show(c.complete);
        EXPECT_EQ(host->Service()->IsShowing(), c.advert);
        if (c.advert) {
            // Showing is read only when an advert is up; its kind tells the interstitial from a
            // rewarded advert.
            EXPECT_EQ(host->Service()->Showing()->kind, Engine::AdKind::Interstitial);
        }
    }
}

} // namespace

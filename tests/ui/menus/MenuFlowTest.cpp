/*
 * Runs the way from app start to a chosen run: the Transfer scene leading to the game or the menu,
 * the cheats flag through the option parser, and the bot pressing its way through the menu. The
 * tests share a profile folder that outlives Restart(), while the Menu scene is registered anew
 * after each restart and before it is loaded. In the bot tests one call per frame may press
 * something, and the scene service naming a target scene ends the loop. The analytics events and
 * the store then tell which run was chosen.
 */
#include "MenuSceneFixture.h"

#include "GameModule.h"

#include <algorithm>
#include "app/SceneTransfer.h"
#include "platform/host/Options.h"
#include "bot/AutoplayMenus.h"
#include "scenes/TransferScene.h"

using Pellix::UI::Menus::MenuName;

// A fresh profile's first start goes through the privacy notice to level 1; the next start lands
// on the main menu of the real menu scene.
TEST_F(MenuSceneTest, SecondStartLandsOnTheMainMenu) {
    Rt().LoadSceneNow("Transfer");
    Rt().Step(3);
    ASSERT_TRUE(Click("Transfer/PrivacyWindow/ConfirmButton")) << lastError;
    Rt().Step(10);
    EXPECT_EQ(Rt().ActiveScene().Name(), "Game");

    // The profile stays, so the notice confirmed above is already answered in this second run.
    Restart();
    Rt().RegisterScene("Menu", Pellix::Scenes::BuildMenuScene);
    Rt().LoadSceneNow("Transfer");
    // The number of frames spent in Transfer is left open but capped at 30, so a start that never
    // reaches the menu fails at the assert below instead of hanging.
    for (int i = 0; i < 30 && Rt().ActiveScene().Name() != "Menu"; ++i) Rt().Step();
    ASSERT_EQ(Rt().ActiveScene().Name(), "Menu");
    Rt().Step();
    EXPECT_EQ(Transfer().CurrentMenu(), MenuName::Main);
    EXPECT_TRUE(Shown("Menu/MainMenu/PlayButton"));
    EXPECT_TRUE(Shown("Menu/Header"));
    for (const char* hidden : {"Menu/LocationMenu", "Menu/SettingsMenu", "Menu/CreditsMenu", "Menu/CheatMenu"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
}

// --cheats is a flag of the game's command line, documented in --help, and reaches the menu.
TEST_F(MenuSceneTest, CheatsFlagOfTheCommandLine) {
    const Pellix::Engine::GameModule module = Pellix::MakeGameModule();
    const auto it = std::find_if(module.options.begin(), module.options.end(), [](const auto& o) { return o.name == "cheats"; });
    ASSERT_NE(it, module.options.end());
    EXPECT_TRUE(it->value.empty()) << "a flag without a value";
    EXPECT_NE(Pellix::Engine::HelpText(module.options).find("--cheats"), std::string::npos);
    const char* argv[] = {"pellix", "--headless", "--cheats"};
    // The module's own options are passed in so that the parser knows the flag. Only cheats is
    // expected in extra, although --headless is given too.
    const Pellix::Engine::HostOptions options = Pellix::Engine::ParseOptions(3, argv, module.options);
    ASSERT_EQ(options.extra.size(), 1u);
    EXPECT_EQ(options.extra[0].first, "cheats");
}

class MenuBotTest : public MenuSceneTest {
protected:
    MenuBotTest() { Pellix::Scenes::ResetMenuAnswers(); }
    // Lets the bot answer the menu until it asked for the game scene; the calls between presses.
    std::vector<int> PlayUntilGame(int maxFrames = 1200) {
        std::vector<int> gaps;
        int since = 0;
        // The target scene is checked before each call, so the bot isn't asked again once a run
        // was requested. Presses on calls 30 and 65 give the gaps 30 and 35: the pressing call is
        // counted, and the first gap runs from the start.
        for (int i = 0; i < maxFrames && Pellix::Global::Main::Instance().Scene().TransferTo().empty(); ++i) {
            ++since;
            if (Pellix::Scenes::AnswerMenus(Pellix::Engine::SceneManager::ActiveScene())) {
                gaps.push_back(since);
                since = 0;
            }
            Rt().Step();
        }
        return gaps;
    }
};

TEST_F(MenuBotTest, BotAnswersTheMenusAsAPlayerWould) {
    struct Case {
        const char* name;
        int coins;
        int wonLevels; // levels won with three stars, from the first
        const char* event;
        const char* location;
        int level; // for a level run
        bool bought;
    };
    const std::vector<Case> cases = {
        {"a new player plays level 1", 0, 0, "start_play_level", "Forest", 1, false},
        {"the next level not yet won", 100, 3, "start_play_level", "Forest", 4, false},
        {"buys the second location and tries its endless run", 450, 1, "start_play_endless", "Stones", 0, true},
        {"tries the first location's endless run once it opens", 0, 20, "start_play_endless", "Forest", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Rt().RegisterScene("Menu", Pellix::Scenes::BuildMenuScene);
        Pellix::Scenes::ResetMenuAnswers();
        // Both files go after the restart and before the first Store() call, so the case starts
        // from an empty profile. Otherwise coins, stars and the last location would carry over,
        // and the event counts below would include earlier cases.
        std::filesystem::remove(profile / "prefs.sqlite3");
        std::filesystem::remove(profile / "analytics.jsonl");
        Store().Coins().SetValue(c.coins);
        // Levels count from 0 here and from 1 in the event: three wins fill indexes 0 to 2 and
        // open index 3, reported as level 4. Twenty wins with three stars make the 60 stars that
        // open the Forest endless run.
        for (int level = 0; level < c.wonLevels; ++level) {
            Store().Levels().SetLevelStars(3, {"Forest", level});
            Store().Levels().TryOpenNextLevel({"Forest", level});
        }
        Store().Save();
        OpenMenu();
        const std::vector<int> gaps = PlayUntilGame();
        // Also catches a bot that ran out of frames, since the target is then still empty.
        ASSERT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
        ASSERT_FALSE(gaps.empty());
        for (int gap : gaps) EXPECT_GE(gap, 30) << "at most one press every half second";
        const auto started = EventsNamed(c.event);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]["params"]["location"], c.location);
        // Level 0 in the table marks an endless run, for which no level parameter is checked.
        if (c.level > 0) {
            EXPECT_EQ(started[0]["params"]["level"], c.level);
        }
        EXPECT_EQ(EventsNamed("buy_location").size(), c.bought ? 1u : 0u);
        EXPECT_EQ(Store().LastLocation().Value(), c.bought ? "Stones" : "Forest");
    }
}

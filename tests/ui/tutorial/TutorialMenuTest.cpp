// The menu tutorial on the real menu scene: each phase's scenario, the highlight's cut-out, the
// message's OK, the skip button, and the bot following it as a new player.
#include "../menus/MenuSceneFixture.h"
#include "UiFit.h"

#include "app/Localizator.h"
#include "app/SceneTransfer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "bot/AutoplayMenus.h"
#include "bot/AutoplayShop.h"
#include "platform/store/PrefStore.h"
#include "store/Cipher.h"
#include "store/HashBuilder.h"
#include "store/TutorialPhase.h"
#include "store/TutorialPhaseStore.h"
#include "ui/tutorial/TutorialHighlight.h"
#include "ui/tutorial/TutorialMenu.h"
#include "ui/tutorial/TutorialMesssage.h"
#include "ui/tutorial/TutorialZones.h"

#include <set>

namespace {

using Pellix::Tutor::TutorialPhase;
using Pellix::UI::Menus::MenuName;
namespace UIK = Pellix::Engine::UI;

const std::string OK = "Menu/Tutorial/Message/OkButton";
const std::string SKIP = "Menu/Tutorial/SkipButton";

class TutorialMenuTest : public MenuSceneTest {
protected:
    TutorialMenuTest() { tutorialOver = false; }

    // The menu scene opened on a stored phase, with coins.
    void OpenOn(TutorialPhase phase, int coins = 0) {
        Store().TutorPhase().SetValue(phase);
        Store().Coins().SetValue(coins);
        Store().Save();
        OpenMenu();
    }
    Pellix::Tutor::TutorialMenu& Tutorial() { return *Find("Menu/Tutorial")->GetComponent<Pellix::Tutor::TutorialMenu>(); }
    TutorialPhase Phase() { return Store().TutorPhase().Value(); }
    // Lets the fades end.
    void Fade() { Rt().Step(30); }
    // The path of the widget the highlight points at ("" when none is shown).
    std::string Highlighted() {
        if (!Tutorial().Highlight().Shown()) return "";
        Pellix::Engine::GameObject* target = Tutorial().Highlight().Zone().ShownTarget();
        return target ? TestSupport::PathOf(*target) : "(hidden target)";
    }
    // What a real touch at the centre of the widget at path hits: "mask", "block", or the path of
    // the graphic hit.
    std::string TouchAt(const std::string& path) {
        UIK::Canvas::ForceUpdateCanvases();
        const UIK::Rect bounds = UIK::RectOf(*Find(path)).ScreenBounds();
        return HitAt(bounds.Center());
    }
    std::string HitAt(Pellix::Engine::Vec2 point) {
        UIK::Graphic* hit = UIK::RaycastTop(point);
        if (!hit) return "";
        const std::string path = TestSupport::PathOf(hit->GetGameObject());
        for (const char* mask : {"Top", "Bottom", "Left", "Right"}) {
            if (path == std::string("Menu/Tutorial/Highlight/") + mask) return "mask";
        }
        return path;
    }
};

// Greeting: OK ends the phase once, however often it is pressed while the card fades; the next
// phase's highlight comes up on the main menu's Play.
TEST_F(TutorialMenuTest, GreetingOkAdvancesOnceEvenWhenPressedDuringTheFades) {
    OpenOn(TutorialPhase::Greeting);
    ASSERT_TRUE(Tutorial().Running());
    ASSERT_TRUE(Shown("Menu/Tutorial/Message"));
    EXPECT_EQ(TextAt("Menu/Tutorial/Message/Text"), "Hi! Let's build a bridge and run as far as it takes you.");
    Rt().Step(2);
    ASSERT_TRUE(Tutorial().Message().Freeze()) << "the card is still fading in";
    ASSERT_TRUE(Click(OK)) << lastError;
    Fade();
    EXPECT_EQ(Phase(), TutorialPhase::Greeting) << "an OK during the fade-in is ignored";
    ASSERT_TRUE(Shown("Menu/Tutorial/Message"));

    ASSERT_TRUE(Click(OK)) << lastError;
    Rt().Step();
    Click(OK); // during the fade-out
    Fade();
    EXPECT_EQ(Phase(), TutorialPhase::GameTutor);
    EXPECT_FALSE(Shown("Menu/Tutorial/Message"));
    const auto events = EventsNamed("tutorial_phase");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["phase"], "Greeting");
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/PlayButton");
    EXPECT_EQ(TextAt("Menu/Tutorial/Highlight/Caption/Text"), "Tap here to play");
}

// GameTutor: the masks let only the highlighted Play take a touch; after the switch to the
// location menu the highlight moves to its Play, which shows even on the card view and starts the
// scripted tutorial run. Back on the main menu the highlight returns to its Play.
TEST_F(TutorialMenuTest, GameTutorLeadsThroughBothPlayButtonsToTheTutorialRun) {
    OpenOn(TutorialPhase::GameTutor);
    Fade();
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/PlayButton");
    EXPECT_EQ(TouchAt("Menu/MainMenu/PlayButton"), "Menu/MainMenu/PlayButton");
    for (const char* covered : {"Menu/MainMenu/ShopButton", "Menu/MainMenu/InfoButton", "Menu/Header/SettingsButton",
                                "Menu/Header/CoinsButton"}) {
        EXPECT_EQ(TouchAt(covered), "mask") << covered;
    }
    EXPECT_EQ(TouchAt(SKIP), SKIP) << "Skip lies over the masks";

    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Rt().Step();
    ASSERT_EQ(Transfer().CurrentMenu(), MenuName::Location);
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/PlayButton");
    EXPECT_TRUE(Shown("Menu/LocationMenu/PlayButton"));
    EXPECT_FALSE(Locations().IsLevelsOpen());
    EXPECT_EQ(TextAt("Menu/LocationMenu/PlayButton/Label"), "Play");
    EXPECT_EQ(TouchAt("Menu/LocationMenu/Window/CellRegion/Card/LevelsButton"), "mask");
    EXPECT_EQ(TouchAt("Menu/LocationMenu/BackButton"), "mask");

    Escape();
    EXPECT_EQ(Transfer().CurrentMenu(), MenuName::Main);
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/PlayButton");
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Rt().Step();
    ASSERT_TRUE(Click("Menu/LocationMenu/PlayButton")) << lastError;
    EXPECT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
    EXPECT_EQ(Store().PlayingLocation().value_or(""), "Tutorial");
    EXPECT_TRUE(Store().TutorialLocation());
    EXPECT_FALSE(Store().IsPlayLevel());
    EXPECT_EQ(Phase(), TutorialPhase::GameTutor) << "the run's end moves the phase on, not the menu";
}

// BuyLocation: main Play, the arrow towards the location on sale, its buy button; the purchase
// ends the phase and BuyBoost points at the location menu's back button.
TEST_F(TutorialMenuTest, BuyLocationScrollsToTheLocationOnSaleAndBuysIt) {
    OpenOn(TutorialPhase::BuyLocation, 480);
    Fade();
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/PlayButton");
    EXPECT_EQ(TextAt("Menu/Tutorial/Highlight/Caption/Text"), "New places are waiting. Let's take a look!");
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Rt().Step();
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/Window/RightArrow");
    EXPECT_FALSE(Shown("Menu/LocationMenu/PlayButton")) << "the first location has nothing to buy or play here";
    ASSERT_TRUE(Click("Menu/LocationMenu/Window/RightArrow")) << lastError;
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/PlayButton");
    Settle();
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/TitleRegion/Title"), "Stones");
    EXPECT_EQ(Phase(), TutorialPhase::BuyLocation);
    ASSERT_TRUE(Click("Menu/LocationMenu/PlayButton")) << lastError;
    EXPECT_EQ(Store().LastLocation().Value(), "Stones");
    EXPECT_EQ(Store().Coins().Value(), 80);
    EXPECT_EQ(Phase(), TutorialPhase::BuyBoost);
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/BackButton");
    EXPECT_TRUE(EventsNamed("tutorial_phase").empty()) << "only Greeting, GameTutor and EndText are reported";
}

// BuyBoost started on the location menu: its back button, then Shop on the main menu, then the
// shop's action button; the purchase there brings the closing message, whose OK ends the tutorial.
TEST_F(TutorialMenuTest, BuyBoostFromTheLocationMenuThroughTheShopToTheEnd) {
    OpenOn(TutorialPhase::BuyBoost, 80);
    Fade();
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/ShopButton");
    Transfer().ShowLocations();
    Tutorial().InitTutor(); // the phase starts again from its beginning, now on the location menu
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/BackButton");
    EXPECT_EQ(TextAt("Menu/Tutorial/Highlight/Caption/Text"), "Boosts make runs easier. Let's get one in the shop.");

    ASSERT_TRUE(Click("Menu/LocationMenu/BackButton")) << lastError;
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/ShopButton");
    ASSERT_TRUE(Click("Menu/MainMenu/ShopButton")) << lastError;
    Rt().Step();
    EXPECT_EQ(Highlighted(), "Menu/ShopMenu/BuyButton");
    EXPECT_EQ(TouchAt("Menu/ShopMenu/BuyButton"), "Menu/ShopMenu/BuyButton");
    EXPECT_EQ(TouchAt("Menu/ShopMenu/BackButton"), "mask");
    ASSERT_TRUE(Click("Menu/ShopMenu/BuyButton")) << lastError;
    EXPECT_EQ(Store().Boosts().Value().TryGetValue(Pellix::Boosts::BOOST_TYPE::REPAIR).value_or(-1), 0);
    EXPECT_EQ(Phase(), TutorialPhase::EndText);
    EXPECT_FALSE(Tutorial().Highlight().Shown());
    ASSERT_TRUE(Shown("Menu/Tutorial/Message"));
    EXPECT_EQ(TextAt("Menu/Tutorial/Message/Text"), "That's all you need. Have fun and beat your records!");

    Fade();
    ASSERT_TRUE(Click(OK)) << lastError;
    Fade();
    EXPECT_EQ(Phase(), TutorialPhase::End);
    EXPECT_FALSE(Tutorial().Running());
    EXPECT_FALSE(Shown("Menu/Tutorial"));
    EXPECT_FALSE(Tutorial().BlockRaycast());
    const auto events = EventsNamed("tutorial_phase");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["phase"], "EndText");
    EXPECT_EQ(TouchAt("Menu/ShopMenu/BackButton"), "Menu/ShopMenu/BackButton") << "the menus take touches again";
}

// Escape keeps its usual meaning under the overlay: back from the shop to the main menu under the
// closing message, which still answers its OK; back from the location menu during BuyLocation,
// where the highlight returns to the main menu's Play.
TEST_F(TutorialMenuTest, EscapeUnderTheOverlayLeavesTheScenarioWhole) {
    OpenOn(TutorialPhase::EndText);
    Transfer().ShowShop();
    Fade();
    Escape();
    EXPECT_EQ(Transfer().CurrentMenu(), MenuName::Main);
    ASSERT_TRUE(Shown("Menu/Tutorial/Message"));
    ASSERT_TRUE(Click(OK)) << lastError;
    Fade();
    EXPECT_EQ(Phase(), TutorialPhase::End);

    RestartOnMenu();
    OpenOn(TutorialPhase::BuyLocation, 480);
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Rt().Step();
    ASSERT_TRUE(Click("Menu/LocationMenu/Window/RightArrow")) << lastError;
    Settle();
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/PlayButton");
    Escape();
    EXPECT_EQ(Highlighted(), "Menu/MainMenu/PlayButton");
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Rt().Step();
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/TitleRegion/Title"), "Stones");
    EXPECT_EQ(Highlighted(), "Menu/LocationMenu/PlayButton") << "the menu kept the card on sale: straight to its button";
    EXPECT_EQ(Phase(), TutorialPhase::BuyLocation);
}

// Skip in any phase stores End at once; the next start of the menu scene shows no overlay and
// leaves the menus alone.
TEST_F(TutorialMenuTest, SkipEndsTheTutorialInAnyPhase) {
    for (TutorialPhase phase : {TutorialPhase::Greeting, TutorialPhase::GameTutor, TutorialPhase::BuyLocation,
                                TutorialPhase::BuyBoost, TutorialPhase::EndText}) {
        SCOPED_TRACE(std::string(Pellix::Tutor::ToString(phase)));
        RestartOnMenu();
        OpenOn(phase, 480);
        Fade();
        ASSERT_TRUE(Tutorial().Running());
        ASSERT_TRUE(Click(SKIP)) << lastError;
        EXPECT_FALSE(Shown("Menu/Tutorial"));
        EXPECT_EQ(TouchAt("Menu/MainMenu/ShopButton"), "Menu/MainMenu/ShopButton");
        // The skipped scenario no longer reacts to the menus.
        ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
        Rt().Step();
        EXPECT_FALSE(Shown("Menu/Tutorial"));
        EXPECT_FALSE(Tutorial().Highlight().Shown()) << "no scenario moved its highlight";
        EXPECT_FALSE(Shown("Menu/LocationMenu/PlayButton")) << "no tutorial Play once skipped";

        RestartOnMenu();
        EXPECT_EQ(Phase(), TutorialPhase::End) << "saved";
        EXPECT_FALSE(Tutorial().Running());
        EXPECT_FALSE(Shown("Menu/Tutorial"));
        EXPECT_EQ(TouchAt("Menu/MainMenu/InfoButton"), "Menu/MainMenu/InfoButton");
    }
}

// A zone from (0.2, 0.4) to (0.8, 0.6) leaves exactly that rectangle uncovered: a touch inside it
// reaches what lies below, one just outside hits a mask.
TEST_F(TutorialMenuTest, HighlightLeavesExactlyItsZoneUncovered) {
    OpenOn(TutorialPhase::GameTutor);
    Fade();
    Pellix::Engine::GameObject* highlight = Find("Menu/Tutorial/Highlight");
    Pellix::Engine::GameObject* area = Pellix::Engine::SceneManager::ActiveScene().CreateObject("TestZone", &highlight->GetTransform());
    UIK::RectTransform& rect = UIK::RectOf(*area);
    rect.SetAnchors({0.2f, 0.4f}, {0.8f, 0.6f});
    rect.SetSizeDelta({0, 0});
    Pellix::Tutor::TutorZone zone;
    zone.zone = &rect;
    Tutorial().Highlight().Show(std::nullopt, zone);
    Rt().Step();
    EXPECT_EQ(Tutorial().Highlight().Uncovered(), (Pellix::Tutor::HighlightRect{{0.2f, 0.4f}, {0.8f, 0.6f}}));
    EXPECT_FALSE(Shown("Menu/Tutorial/Highlight/Caption"));

    UIK::Canvas::ForceUpdateCanvases();
    const UIK::Rect screen = UIK::RectOf(*highlight).ScreenBounds();
    auto at = [&](float u, float v) { return HitAt({screen.x + u * screen.width, screen.y + v * screen.height}); };
    const float e = 0.01f;
    for (float u : {0.2f + e, 0.5f, 0.8f - e}) {
        for (float v : {0.4f + e, 0.5f, 0.6f - e}) EXPECT_NE(at(u, v), "mask") << u << "," << v;
    }
    const std::pair<float, float> outside[] = {{0.2f - e, 0.5f}, {0.8f + e, 0.5f}, {0.5f, 0.4f - e}, {0.5f, 0.6f + e},
                                               {0.2f - e, 0.4f - e}, {0.8f + e, 0.6f + e}, {0.05f, 0.95f}, {0.95f, 0.05f}};
    for (const auto& [u, v] : outside) EXPECT_EQ(at(u, v), "mask") << u << "," << v;

    // While blocked nothing under the overlay takes a touch, the zone included.
    Tutorial().SetBlockRaycast(true);
    EXPECT_EQ(at(0.5f, 0.5f), "Menu/Tutorial/Block");
    Tutorial().SetBlockRaycast(false);
    EXPECT_NE(at(0.5f, 0.5f), "Menu/Tutorial/Block");
}

// With End stored, nothing of the tutorial shows and the location menu is the ordinary one.
TEST_F(TutorialMenuTest, NothingShowsOnceTheTutorialIsOver) {
    OpenOn(TutorialPhase::End);
    Fade();
    EXPECT_FALSE(Tutorial().Running());
    EXPECT_FALSE(Shown("Menu/Tutorial"));
    Tutorial().InitTutor();
    EXPECT_FALSE(Shown("Menu/Tutorial"));
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Rt().Step();
    EXPECT_FALSE(Shown("Menu/Tutorial"));
    EXPECT_FALSE(Shown("Menu/LocationMenu/PlayButton"));
    EXPECT_TRUE(EventsNamed("tutorial_phase").empty());
}

// Regression: a stored phase that did not decode as an integer ("3.7") loaded as Greeting, so a
// player who had played met the tutorial again (and, after its run, its prize). Over an existing
// profile it counts as End: the menus open as after the tutorial, with the purse untouched.
TEST_F(TutorialMenuTest, AnUnreadablePhaseOfAPlayerWhoHasPlayedDoesNotReplayTheTutorial) {
    OpenOn(TutorialPhase::BuyBoost, 299);
    const std::string key = Pellix::Store::HashBuilder::ComputeSha256Hash(Pellix::Store::TutorialPhaseStore::NAME);
    Pellix::Engine::IPrefStore& prefs = Pellix::Global::Main::Instance().Prefs();
    prefs.Set(key, Pellix::Store::Cipher::Encrypt("3.7", key)); // as an outside tool might leave it
    ASSERT_TRUE(prefs.Commit());
    RestartOnMenu();
    Fade();
    EXPECT_EQ(Phase(), TutorialPhase::End);
    EXPECT_FALSE(Tutorial().Running());
    EXPECT_FALSE(Shown("Menu/Tutorial"));
    EXPECT_EQ(Store().Coins().Value(), 299);
    EXPECT_TRUE(EventsNamed("tutorial_phase").empty());
}

// Every caption and message of the overlay fits its card in each language on a 540x960 screen.
TEST_F(TutorialMenuTest, OverlayTextsFitInEveryLanguage) {
    Pellix::Engine::Screen::SetSize(540, 960);
    for (Pellix::Localization::Languages language : Pellix::Localization::ALL_LANGUAGES) {
        SCOPED_TRACE(std::string(Pellix::Localization::LanguageName(language)));
        Restart();
        Rt().RegisterScene("Menu", Pellix::Scenes::BuildMenuScene);
        Store();
        Pellix::Localization::Localizator::Instance().SetLanguage(language);
        OpenOn(TutorialPhase::Greeting);
        Fade();
        Pellix::Engine::GameObject& overlay = *Find("Menu/Tutorial");
        for (const char* key : {"tutor_greeting", "tutor_end"}) {
            SCOPED_TRACE(key);
            Tutorial().Message().Show(Pellix::Localization::LocaleString(key));
            Rt().Step();
            ASSERT_FALSE(TextAt("Menu/Tutorial/Message/Text").empty());
            for (const std::string& line : TestSupport::OverflowingTexts(overlay)) ADD_FAILURE() << line;
        }
        Tutorial().Message().Hide();
        for (const char* key : {"tutor_play", "tutor_buy_location", "tutor_buy_boost"}) {
            SCOPED_TRACE(key);
            Tutorial().Highlight().Show(Pellix::Localization::LocaleString(key), Tutorial().Zones().playMainButton);
            Rt().Step();
            ASSERT_FALSE(TextAt("Menu/Tutorial/Highlight/Caption/Text").empty());
            for (const std::string& line : TestSupport::OverflowingTexts(overlay)) ADD_FAILURE() << line;
        }
    }
}

class TutorialBotTest : public TutorialMenuTest {
protected:
    TutorialBotTest() { Pellix::Scenes::ResetMenuAnswers(); }
    // The bot's menu answers, the shop's first as the bot's loop asks them, until it asks for the
    // game scene.
    void PlayUntilGame(int maxFrames = 3000) {
        Pellix::Engine::Scene& scene = Pellix::Engine::SceneManager::ActiveScene();
        for (int i = 0; i < maxFrames && Pellix::Global::Main::Instance().Scene().TransferTo().empty(); ++i) {
            if (!Pellix::Scenes::AnswerShop(scene)) Pellix::Scenes::AnswerMenus(scene);
            Rt().Step();
        }
    }
};

// A new player's bot reads the greeting, follows the highlights into the tutorial run; after the
// run (its end writes BuyLocation and pays the prize) it buys Stones and the repair boost as it is
// shown, closes the last message and then goes on as usual with Stones' endless run. It never
// skips.
TEST_F(TutorialBotTest, BotFollowsTheTutorialAsANewPlayer) {
    OpenOn(TutorialPhase::Greeting);
    PlayUntilGame();
    ASSERT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
    EXPECT_EQ(Store().PlayingLocation().value_or(""), "Tutorial");
    EXPECT_EQ(Phase(), TutorialPhase::GameTutor);

    // What the end of the tutorial run leaves behind.
    RestartOnMenu();
    Pellix::Scenes::ResetMenuAnswers();
    OpenOn(TutorialPhase::BuyLocation, 480);
    PlayUntilGame();
    ASSERT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
    EXPECT_EQ(Phase(), TutorialPhase::End);
    EXPECT_EQ(Store().LastLocation().Value(), "Stones");
    EXPECT_EQ(Store().Boosts().Value().TryGetValue(Pellix::Boosts::BOOST_TYPE::REPAIR).value_or(-1), 0);
    const auto endless = EventsNamed("start_play_endless");
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_EQ(endless[0]["params"]["location"], "Stones");
    const auto phases = EventsNamed("tutorial_phase");
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back()["params"]["phase"], "EndText") << "the closing message was answered, not skipped";
}

} // namespace

#include "MenuSceneFixture.h"

#include "app/SceneTransfer.h"

#include <functional>

using Pellix::UI::Menus::MenuName;

// Escape closes the popup on top, else goes one step back, to where the player came from; only on
// the main menu with no popup does it quit (or, with --cheats, open the debug menu). Regression: a
// popup over the main menu (settings, coins, crystal packs) quit the app, and credits opened from
// the settings went back to the main menu.
TEST_F(MenuSceneTest, EscapeOnEachMenu) {
    struct Case {
        const char* name;
        bool cheats;
        std::vector<std::string> clicks; // from the main menu
        MenuName current, popup;          // before Escape
        MenuName afterCurrent, afterPopup;
        bool quits;
    };
    const std::vector<Case> cases = {
        {"main menu quits", false, {}, MenuName::Main, MenuName::None, MenuName::Main, MenuName::None, true},
        {"main menu with cheats", true, {}, MenuName::Main, MenuName::None, MenuName::Cheat, MenuName::None, false},
        {"location card", false, {"Menu/MainMenu/PlayButton"}, MenuName::Location, MenuName::None, MenuName::Main, MenuName::None, false},
        {"level list", false, {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/CellRegion/Card/LevelsButton"},
         MenuName::Location, MenuName::None, MenuName::Main, MenuName::None, false},
        {"credits", false, {"Menu/MainMenu/InfoButton"}, MenuName::Credits, MenuName::None, MenuName::Main, MenuName::None, false},
        {"settings over the locations", false, {"Menu/MainMenu/PlayButton", "Menu/Header/SettingsButton"},
         MenuName::Location, MenuName::Settings, MenuName::Location, MenuName::None, false},
        {"settings over the main menu", false, {"Menu/Header/SettingsButton"}, MenuName::Main, MenuName::Settings,
         MenuName::Main, MenuName::None, false},
        {"settings over the main menu, cheats on", true, {"Menu/Header/SettingsButton"}, MenuName::Main,
         MenuName::Settings, MenuName::Main, MenuName::None, false},
        {"exchanger over the main menu", false, {"Menu/Header/CoinsButton"}, MenuName::Main, MenuName::Exchanger,
         MenuName::Main, MenuName::None, false},
        {"crystal packs over the main menu", false, {"Menu/Header/CrystalsButton"}, MenuName::Main, MenuName::Donate,
         MenuName::Main, MenuName::None, false},
        {"crystal packs from the exchanger", false, {"Menu/Header/CoinsButton", "Menu/ExchangerMenu/BuyCrystalsButton"},
         MenuName::Main, MenuName::Donate, MenuName::Main, MenuName::Exchanger, false},
        {"credits from the settings", false, {"Menu/Header/SettingsButton", "Menu/SettingsMenu/CreditsButton"},
         MenuName::Credits, MenuName::None, MenuName::Main, MenuName::Settings, false},
        {"credits from the settings over the shop", false,
         {"Menu/MainMenu/ShopButton", "Menu/Header/SettingsButton", "Menu/SettingsMenu/CreditsButton"}, MenuName::Credits,
         MenuName::None, MenuName::Shop, MenuName::Settings, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pellix::Scenes::SetMenuCheats(c.cheats);
        Pellix::Engine::Device::Instance().ClearQuitRequest();
        OpenMenu();
        for (const std::string& path : c.clicks) ASSERT_TRUE(Click(path)) << lastError;
        ASSERT_EQ(Transfer().CurrentMenu(), c.current);
        ASSERT_EQ(Transfer().Popup(), c.popup);
        Escape();
        EXPECT_EQ(Transfer().CurrentMenu(), c.afterCurrent);
        EXPECT_EQ(Transfer().Popup(), c.afterPopup);
        EXPECT_EQ(Pellix::Engine::Device::Instance().QuitRequested(), c.quits);
        // What is shown follows the navigation.
        const bool mainShown = c.afterCurrent == MenuName::Main && c.afterPopup == MenuName::None;
        EXPECT_EQ(Shown("Menu/MainMenu"), mainShown);
        EXPECT_EQ(Shown("Menu/LocationMenu"), c.afterCurrent == MenuName::Location && c.afterPopup == MenuName::None);
        EXPECT_EQ(Shown("Menu/SettingsMenu"), c.afterPopup == MenuName::Settings);
        EXPECT_EQ(Shown("Menu/ExchangerMenu"), c.afterPopup == MenuName::Exchanger);
        EXPECT_EQ(Shown("Menu/DonateMenu"), c.afterPopup == MenuName::Donate);
        EXPECT_EQ(Shown("Menu/ShopMenu"), c.afterCurrent == MenuName::Shop && c.afterPopup == MenuName::None);
        EXPECT_EQ(Shown("Menu/CreditsMenu"), c.afterCurrent == MenuName::Credits && c.afterPopup == MenuName::None);
        EXPECT_EQ(Shown("Menu/CheatMenu"), c.afterCurrent == MenuName::Cheat);
    }
}

TEST_F(MenuSceneTest, EscapeFromTheCheatMenuReturnsToTheMainMenu) {
    Pellix::Scenes::SetMenuCheats(true);
    OpenMenu();
    Escape();
    ASSERT_EQ(Transfer().CurrentMenu(), MenuName::Cheat);
    Escape();
    EXPECT_EQ(Transfer().CurrentMenu(), MenuName::Main);
    EXPECT_TRUE(Shown("Menu/MainMenu"));
    EXPECT_FALSE(Pellix::Engine::Device::Instance().QuitRequested());
}

// Full switches raise the event, popups do not; a popup over another replaces it.
TEST_F(MenuSceneTest, NavigationEventsAndPopups) {
    OpenMenu();
    int events = 0;
    Pellix::Engine::Connection sub = Transfer().OnMenuTransfered.Subscribe([&] { ++events; });

    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    ASSERT_TRUE(Click("Menu/LocationMenu/BackButton")) << lastError;
    EXPECT_EQ(events, 2) << "one per step";
    EXPECT_EQ(Transfer().CurrentMenu(), MenuName::Main);
    EXPECT_TRUE(Shown("Menu/MainMenu"));
    EXPECT_FALSE(Shown("Menu/LocationMenu"));

    events = 0;
    ASSERT_TRUE(Click("Menu/Header/SettingsButton")) << lastError;
    EXPECT_EQ(events, 0) << "no event for a popup";
    EXPECT_FALSE(Shown("Menu/MainMenu")) << "the popup is shown in place of the menu";
    EXPECT_FALSE(Click("Menu/MainMenu/PlayButton")) << "a hidden menu takes no taps";
    ASSERT_TRUE(Click("Menu/SettingsMenu/CloseButton")) << lastError;
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(Shown("Menu/MainMenu"));
    EXPECT_FALSE(Shown("Menu/SettingsMenu"));
}

// The shop is a full menu; the coins and crystals of the header open the exchanger and the
// crystal packs over the main menu; back returns to the main menu each time.
TEST_F(MenuSceneTest, ShopButtonsOpenTheShopAndTheCurrencyPopups) {
    OpenMenu();
    struct Case {
        const char* path;
        MenuName current;
        MenuName popup;
        const char* shown;
    };
    for (const Case& c : {Case{"Menu/MainMenu/ShopButton", MenuName::Shop, MenuName::None, "Menu/ShopMenu"},
                          Case{"Menu/Header/CoinsButton", MenuName::Main, MenuName::Exchanger, "Menu/ExchangerMenu"},
                          Case{"Menu/Header/CrystalsButton", MenuName::Main, MenuName::Donate, "Menu/DonateMenu"}}) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(Click(c.path)) << lastError;
        EXPECT_EQ(Transfer().CurrentMenu(), c.current);
        EXPECT_EQ(Transfer().Popup(), c.popup);
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_FALSE(Shown("Menu/MainMenu"));
        Transfer().Back();
        Step();
        EXPECT_TRUE(Shown("Menu/MainMenu"));
    }
}

// The header follows the stored values, whoever changes them: written at once when the menu
// opens, rolled to each change (counting through the values between) within a second.
TEST_F(MenuSceneTest, HeaderFollowsTheStoredValues) {
    Store().Coins().SetValue(40);
    Store().Score().SetValue(12);
    OpenMenu();
    EXPECT_EQ(TextAt("Menu/Header/CoinsButton/Value"), "40");
    EXPECT_EQ(TextAt("Menu/Header/Highscore/Value"), "12");
    EXPECT_EQ(TextAt("Menu/Header/CrystalsButton/Value"), "0");
    Store().Coins().SetValue(1234);
    Store().Crystals().SetValue(7);
    Store().Score().SetValue(250);
    Step(12);
    const int rolling = std::stoi(TextAt("Menu/Header/CoinsButton/Value"));
    EXPECT_GT(rolling, 40);
    EXPECT_LT(rolling, 1234);
    Step(48);
    EXPECT_EQ(TextAt("Menu/Header/CoinsButton/Value"), "1234");
    EXPECT_EQ(TextAt("Menu/Header/CrystalsButton/Value"), "7");
    EXPECT_EQ(TextAt("Menu/Header/Highscore/Value"), "250");
}

// The debug menu changes the profile directly and saves it; no analytics.
TEST_F(MenuSceneTest, CheatMenuChangesTheSavedProfile) {
    Pellix::Scenes::SetMenuCheats(true);
    OpenMenu();
    Escape();
    ASSERT_EQ(Transfer().CurrentMenu(), MenuName::Cheat);
    const size_t eventsBefore = Events().size();
    ASSERT_TRUE(Click("Menu/CheatMenu/AddCoinsButton")) << lastError;
    ASSERT_TRUE(Click("Menu/CheatMenu/AddCrystalsButton")) << lastError;
    ASSERT_TRUE(Click("Menu/CheatMenu/OpenLevelsButton")) << lastError;
    Step(60); // the header rolls to it
    EXPECT_EQ(TextAt("Menu/Header/CoinsButton/Value"), "1000");
    ASSERT_TRUE(Click("Menu/CheatMenu/RemoveCoinsButton")) << lastError;
    ASSERT_TRUE(Click("Menu/CheatMenu/RemoveCoinsButton")) << lastError; // never below 0
    EXPECT_EQ(Events().size(), eventsBefore);

    RestartOnMenu();
    EXPECT_EQ(Store().Coins().Value(), 0);
    EXPECT_EQ(Store().Crystals().Value(), 10);
    const auto levels = Store().Levels().GetAllLevelsData("Forest");
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) EXPECT_GE(level.stars, 0) << level.coords.LevelName();
}

TEST_F(MenuSceneTest, CheatsAreOffWithoutTheFlag) {
    OpenMenu();
    EXPECT_FALSE(Transfer().cheatsEnabled);
    EXPECT_FALSE(Click("Menu/CheatMenu/AddCoinsButton")) << "the debug menu is hidden";
    EXPECT_EQ(Store().Coins().Value(), 0);
}

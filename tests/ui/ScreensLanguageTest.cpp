// Every screen the game shows, in Russian and in Ukrainian, built by the game's own scene
// builders: no English word on any of them (names and figures aside).
#include "EngineFixture.h"
#include "LogCapture.h"
#include "UiLanguage.h"
#include "ui/menus/MenuSceneFixture.h"

#include "GameModule.h"
#include "app/LocaleString.h"
#include "app/Localizator.h"
#include "platform/core/Scene.h"
#include "platform/services/AdOverlay.h"
#include "run/GameHandler.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialPanels.h"
#include "ui/run/DangerTextUI.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"
#include "ui/run/UIManager.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Pellix;
using Localization::Languages;

constexpr Languages PLAYERS_LANGUAGES[] = {Languages::Rus, Languages::Ukr};

TEST(EnglishWordsTest, FindsWordsAndLeavesNamesAndFiguresAlone) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"Тестовая реклама", {}},
        {"Test advert", {"Test", "advert"}},
        {"x2 +10 100%", {}},
        {"Pellix: ID устройства", {}},
        {"Очки: Score", {"Score"}},
        {"OK", {"OK"}},
        {"a", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TestSupport::EnglishWords(c.text), c.words) << c.text;
}

// The locale table itself: what any screen takes from it is in the player's language.
TEST(ScreensLanguageTest, EveryEntryOfTheLocaleTableIsInThePlayersLanguage) {
    const Localization::LocaleConfig table = Localization::LocaleConfig::Load();
    ASSERT_GT(table.Dictionary().size(), 100u);
    for (const auto& [id, texts] : table.Dictionary()) {
        for (const Languages language : PLAYERS_LANGUAGES) {
            const auto found = texts.find(language);
            ASSERT_NE(found, texts.end()) << id << " has no " << Localization::LanguageName(language);
            EXPECT_EQ(TestSupport::EnglishWords(found->second), std::vector<std::string>{}) << id << ": " << found->second;
        }
    }
}

class MenuLanguageTest : public MenuSceneTest {};

// The menus, their popups, the test store's card and the menu tutorial's overlay.
TEST_F(MenuLanguageTest, EveryMenuScreenIsInThePlayersLanguage) {
    struct Screen {
        const char* name;
        std::vector<std::string> clicks; // from the main menu
    };
    const std::vector<Screen> screens = {
        {"main", {}},
        {"locations", {"Menu/MainMenu/PlayButton"}},
        {"levels", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/CellRegion/Card/LevelsButton"}},
        {"next location", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/RightArrow"}},
        {"locked endless pressed", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/CellRegion/Card/EndlessButton"}},
        {"settings", {"Menu/Header/SettingsButton"}},
        {"credits", {"Menu/Header/SettingsButton", "Menu/SettingsMenu/CreditsButton"}},
        {"shop", {"Menu/MainMenu/ShopButton"}},
        {"owned boost", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/BuyButton"}},
        {"second boost", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/RightArrow"}},
        {"runes", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/RightArrow", "Menu/ShopMenu/RightArrow", "Menu/ShopMenu/RightArrow"}},
        {"exchanger", {"Menu/Header/CoinsButton"}},
        {"exchange with nothing chosen", {"Menu/Header/CoinsButton", "Menu/ExchangerMenu/ExchangeButton"}},
        {"crystal packs", {"Menu/Header/CrystalsButton"}},
        {"test store", {"Menu/Header/CrystalsButton", "Menu/DonateMenu/Pack0Button"}},
    };
    for (const Languages language : PLAYERS_LANGUAGES) {
        Localization::Localizator::Instance().SetLanguage(language);
        Store().Boosts().SetValue({});
        for (const Screen& screen : screens) {
            Store().Coins().SetValue(5000);
            Store().Save();
            SCOPED_TRACE(std::string(Localization::LanguageName(language)) + ": " + screen.name);
            OpenMenu();
            Settle();
            for (const std::string& path : screen.clicks) {
                ASSERT_TRUE(Click(path)) << lastError;
                Settle();
            }
            for (const std::string& line : TestSupport::TextsWithEnglish(*Find("Menu"))) ADD_FAILURE() << line;
            if (Engine::GameObject* store = Rt().PersistentScene().Find("TestStore"); store && store->ActiveSelf()) {
                for (const std::string& line : TestSupport::TextsWithEnglish(*store)) ADD_FAILURE() << line;
                ASSERT_TRUE(Click("TestStore/CancelButton")) << lastError;
                Settle();
            }
        }
        // A newcomer's first menu: the tutorial's greeting over it.
        SCOPED_TRACE(std::string(Localization::LanguageName(language)) + ": tutorial greeting");
        Store().TutorPhase().SetValue(Tutor::TutorialPhase::Greeting);
        Store().Save();
        tutorialOver = false;
        OpenMenu();
        Settle();
        ASSERT_TRUE(Shown("Menu/Tutorial"));
        for (const std::string& line : TestSupport::TextsWithEnglish(*Find("Menu"))) ADD_FAILURE() << line;
        tutorialOver = true;
    }
    Localization::Localizator::Instance().SetLanguage(Languages::En);
}

struct RunCase {
    const char* name;
    const char* play;
    Languages language;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunLanguageTest : public EngineTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override {
        Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", GetParam().play});
        MakeGameModule().start(rt, options);
        // Set before the game scene is built, so its texts are made in that language.
        Localization::Localizator::Instance().SetLanguage(GetParam().language);
        for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
        ASSERT_NE(Game::GameHandler::Instance(), nullptr);
        Step(2);
        ui = Engine::SceneManager::ActiveScene().Find("Game/UI");
        ASSERT_NE(ui, nullptr);
        manager = ui->GetComponent<Game::UIManager>();
    }
    void TearDown() override { Localization::Localizator::Instance().SetLanguage(Languages::En); }
    template <typename T>
    T* Screen() {
        T* found = ui->GetComponentInChildren<T>(true);
        EXPECT_NE(found, nullptr);
        return found;
    }
    // Shows one screen, checks its texts (the persistent advert card's too), hides it again.
    void Check(const std::string& screen, const std::function<void()>& show, const std::function<void()>& hide) {
        SCOPED_TRACE(screen);
        show();
        Step(30);
        for (const std::string& line : TestSupport::TextsWithEnglish(*ui)) ADD_FAILURE() << line;
        if (Engine::GameObject* advert = rt.PersistentScene().Find("Advert"); advert && Engine::AdOverlay::AnyShowing()) {
            for (const std::string& line : TestSupport::TextsWithEnglish(*advert)) ADD_FAILURE() << line;
        }
        hide();
        Step();
    }
    Engine::GameObject* ui = nullptr;
    Game::UIManager* manager = nullptr;
};

// The HUD, the pause menu, every tutorial panel and hint, the warning, the prize window and
// every result screen of a level and of an endless run.
TEST_P(RunLanguageTest, EveryRunScreenIsInThePlayersLanguage) {
    TestSupport::LogCapture log;
    Check("HUD", [] {}, [] {});
    Check("pause menu", [&] { manager->OnPause(); }, [&] { manager->OnUnpause(); });
    auto* info = Screen<Tutor::TutorialInfoUI>();
    auto* hint = Screen<Tutor::TutorialHintUI>();
    ASSERT_TRUE(info && hint);
    const Localization::LocaleConfig table = Localization::LocaleConfig::Load();
    for (const auto& entry : table.Dictionary()) {
        const std::string& id = entry.first;
        if (id.rfind("tutor_", 0) != 0) continue;
        Check("panel " + id, [&] { info->Show(Localization::LocaleString(id), nullptr); }, [&] { info->Hide(); });
        Check("hint " + id,
              [&] {
                  hint->Show();
                  hint->SetText(Localization::LocaleString(id).Text());
              },
              [&] { hint->GetGameObject().SetActive(false); });
    }
    if (auto* control = ui->GetComponentInChildren<Tutor::TutorialControllUI>(true)) {
        Check("slide hint", [&] { control->Show(true); }, [&] { control->Hide(); });
    }
    Check("stone warning", [&] { manager->PrintDangerText(nullptr); }, [] {});
    auto* prize = Screen<UI::PrizeWindow>();
    ASSERT_NE(prize, nullptr);
    Check("prize coins", [&] { prize->Show(25, true); }, [&] { prize->GetGameObject().SetActive(false); });
    Check("prize crystals", [&] { prize->Show(1, false); }, [&] { prize->GetGameObject().SetActive(false); });
    if (auto* resurrect = Screen<UI::ResurrectMenu>()) Check("resurrect offer", [&] { resurrect->Show(); }, [&] { resurrect->GetGameObject().SetActive(false); });
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (auto* score = Screen<UI::ScoreMenuUI>(); score && !handler->IsPlayLevel()) {
        Check("endless score", [&] { score->Show(); }, [] {});
        // Its advert: the card over the run.
        Check("advert card",
              [&] {
                  std::string why;
                  for (int i = 0; i < 60 * 20 && !Engine::UI::ClickWidgetAtPath("Game/UI/ScoreMenu/AdWatcher/AdButton", why); ++i) Step();
                  for (int i = 0; i < 60 * 5 && !Engine::AdOverlay::AnyShowing(); ++i) Step();
                  EXPECT_TRUE(Engine::AdOverlay::AnyShowing()) << why;
              },
              [&] {
                  std::string why;
                  for (int i = 0; i < 60 * 40 && Engine::AdOverlay::AnyShowing(); ++i) {
                      Engine::UI::ClickWidgetAtPath("Advert/CloseButton", why);
                      Step();
                  }
                  score->GetGameObject().SetActive(false);
              });
    }
    if (auto* level = Screen<UI::ScoreLevelMenuUI>(); level && handler->IsPlayLevel() && !handler->TutorialLocation()) {
        Check("level won", [&] { level->Show(true); }, [&] { level->GetGameObject().SetActive(false); });
        Check("level lost", [&] { level->Show(false); }, [&] { level->GetGameObject().SetActive(false); });
        Check("level skipped", [&] { level->ShowAfterSkip(); }, [&] { level->GetGameObject().SetActive(false); });
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunLanguageTest,
                         ::testing::Values(RunCase{"RuLevel", "level:Forest:0", Languages::Rus},
                                           RunCase{"UkLevel", "level:Forest:0", Languages::Ukr},
                                           RunCase{"RuEndless", "endless:Forest", Languages::Rus},
                                           RunCase{"UkEndless", "endless:Forest", Languages::Ukr},
                                           RunCase{"RuTutorialRun", "tutorial", Languages::Rus},
                                           RunCase{"UkTutorialRun", "tutorial", Languages::Ukr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#pragma once

// One walk over the screens the game shows, for the tests that look at every one of them (their
// words' language, their texts' fit, the HUD's layout). The menus are the menu scene's own, opened
// by pressing their buttons from the main menu; the run's screens are those of the game scene the
// game module builds for a --play mode, each shown the way the run shows it.

#include "EngineFixture.h"
#include "ui/menus/MenuSceneFixture.h"

#include "GameModule.h"
#include "app/LocaleString.h"
#include "app/Localizator.h"
#include "app/Main.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialPanels.h"
#include "ui/common/Icons.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"
#include "ui/run/UIManager.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// The menus, their popups, the test store's card and the menu tutorial's greeting.
class MenuWalkTest : public MenuSceneTest {
protected:
    // What one menu screen shows: the menu, and the test store's card when it is up.
    using MenuLook = std::function<void(const std::vector<Pellix::Engine::GameObject*>& shown)>;

    // A fresh main menu with coins to spend, then `clicks` pressed in turn, each settled.
    void OpenMenuScreen(const std::vector<std::string>& clicks) {
        Store().Coins().SetValue(5000);
        Store().Save();
        OpenMenu();
        Settle();
        for (const std::string& path : clicks) {
            ASSERT_TRUE(Click(path)) << lastError;
            Settle();
        }
    }

    // Opens every menu screen in `language`, each from a fresh main menu with coins to spend, and
    // hands `look` what it shows (under a trace naming the language and the screen); last comes a
    // newcomer's first menu with the tutorial's greeting over it.
    void WalkMenuScreens(Pellix::Localization::Languages language, const MenuLook& look) {
        struct Screen {
            const char* name;
            std::vector<std::string> clicks; // from the main menu
        };
        static const std::vector<Screen> screens = {
            {"main", {}},
            {"locations", {"Menu/MainMenu/PlayButton"}},
            {"levels", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/CellRegion/Card/LevelsButton"}},
            {"next location", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/RightArrow"}},
            {"locked endless pressed", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/CellRegion/Card/EndlessButton"}},
            {"settings", {"Menu/Header/SettingsButton"}},
            {"credits", {"Menu/Header/SettingsButton", "Menu/SettingsMenu/CreditsButton"}},
            {"shop", {"Menu/MainMenu/ShopButton"}},
            // Bought with the coins given below, then its level view on level 2 (the boosts stay
            // bought from one screen to the next), then the next boost and a rune.
            {"owned boost", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/BuyButton"}},
            {"boost level 2", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/BuyButton"}},
            {"second boost", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/RightArrow"}},
            {"runes", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/RightArrow", "Menu/ShopMenu/RightArrow", "Menu/ShopMenu/RightArrow"}},
            {"exchanger", {"Menu/Header/CoinsButton"}},
            {"exchange with nothing chosen", {"Menu/Header/CoinsButton", "Menu/ExchangerMenu/ExchangeButton"}},
            {"crystal packs", {"Menu/Header/CrystalsButton"}},
            {"test store", {"Menu/Header/CrystalsButton", "Menu/DonateMenu/Pack0Button"}},
        };
        const std::string languageName(Pellix::Localization::LanguageName(language));
        Pellix::Localization::Localizator::Instance().SetLanguage(language);
        Store().Boosts().SetValue({});
        for (const Screen& screen : screens) {
            SCOPED_TRACE(languageName + ": " + screen.name);
            OpenMenuScreen(screen.clicks);
            if (HasFatalFailure()) return;
            Pellix::Engine::GameObject* store = Rt().PersistentScene().Find("TestStore");
            const bool storeUp = store && store->ActiveSelf();
            std::vector<Pellix::Engine::GameObject*> shown = {Find("Menu")};
            if (storeUp) shown.push_back(store);
            look(shown);
            if (storeUp) {
                ASSERT_TRUE(Click("TestStore/CancelButton")) << lastError;
                Settle();
            }
        }
        SCOPED_TRACE(languageName + ": tutorial greeting");
        Store().TutorPhase().SetValue(Pellix::Tutor::TutorialPhase::Greeting);
        Store().Save();
        tutorialOver = false;
        OpenMenu();
        Settle();
        tutorialOver = true;
        ASSERT_TRUE(Shown("Menu/Tutorial"));
        look({Find("Menu")});
    }
};

// The run one test looks at: the --play mode, the language and the hand set before the game
// scene is built, and the screen's shape.
struct RunGame {
    const char* play;
    Pellix::Localization::Languages language;
    bool leftHanded = false;
    int width = 540;
    int height = 960;
};

// The game scene the game module opens for a --play mode, on a fresh engine.
class RunWalkTest : public EngineTest {
protected:
    ~RunWalkTest() override {
        Pellix::Localization::Localizator::Instance().SetLanguage(Pellix::Localization::Languages::En);
        Pellix::Engine::Screen::SetSize(540, 960);
    }

    void StartRun(const RunGame& game) {
        Pellix::Engine::Screen::SetSize(game.width, game.height);
        Pellix::Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", game.play});
        Pellix::MakeGameModule().start(rt, options);
        // The game scene is built a few frames on, from the profile and the language as they are
        // then: its texts are made in that language.
        Pellix::Global::Main::Instance().Store().LeftHanded().SetValue(game.leftHanded);
        Pellix::Localization::Localizator::Instance().SetLanguage(game.language);
        for (int i = 0; i < 300 && !Pellix::Game::GameHandler::Instance(); ++i) Step();
        ASSERT_NE(Pellix::Game::GameHandler::Instance(), nullptr);
        Step(2);
        ui = Pellix::Engine::SceneManager::ActiveScene().Find("Game/UI");
        ASSERT_NE(ui, nullptr);
        manager = ui->GetComponent<Pellix::Game::UIManager>();
        ASSERT_NE(manager, nullptr);
    }

    Pellix::Engine::UI::Text* TextAt(const char* path) {
        Pellix::Engine::Transform* t = ui->GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<Pellix::Engine::UI::Text>() : nullptr;
    }

    enum class Walk { HudOnly, Everything };

    // One screen as the walk shows it. played: the game shows it so (a tutorial text in the
    // widget it is written for); the walk also puts every tutorial text in the message panel and
    // in the hint line, for the looks that read words rather than measure them.
    struct Shown {
        const std::string& name;
        bool played;
    };

    // Shows the run's screens one after another and hands `look` each one (under a trace naming
    // it) while it is up: first the HUD at its widest, then (for Everything) the pause menu, every
    // tutorial text as the run's message panel and as its hint line, the slide hint, the stone's
    // warning, the prize window, the resurrect offer, and the result screens of this kind of run
    // (an endless run's score and its advert card; a level's won, lost and skipped).
    void WalkRunScreens(const std::function<void(const Shown& screen)>& look, Walk walk = Walk::Everything) {
        for (const RunScreen& screen : RunScreens(walk)) {
            SCOPED_TRACE(screen.name);
            screen.show();
            Step(screen.settle);
            look({screen.name, screen.played});
            screen.hide();
            Step();
        }
    }

    Pellix::Engine::GameObject* ui = nullptr;
    Pellix::Game::UIManager* manager = nullptr;

private:
    struct RunScreen {
        std::string name;
        std::function<void()> show;
        std::function<void()> hide;
        int settle = 30; // frames between showing it and looking at it
        bool played = true;
    };

    // The tutorial texts the run's message panel shows, with the icon it shows beside each (the
    // tutorial run's steps and its last words have none, the level lessons' messages one), and
    // those its hint line shows.
    struct PanelMessage {
        const char* id;
        const char* icon;
    };
    static const PanelMessage* PanelText(const std::string& id) {
        static const PanelMessage panels[] = {{"tutor_run_stack", nullptr},   {"tutor_run_coin", nullptr},
                                              {"tutor_run_boost", nullptr},   {"tutor_run_special", nullptr},
                                              {"tutor_run_end", nullptr},     {"tutor_ideal_stack", "Icons/Star"},
                                              {"tutor_gems_hint", "Icons/Gem"}};
        for (const PanelMessage& panel : panels) {
            if (id == panel.id) return &panel;
        }
        return nullptr;
    }
    static const std::vector<const char*>& HintTexts() {
        static const std::vector<const char*> ids = {"tutor_tap_hint",   "tutor_jump_hint",  "tutor_attack_hint", "tutor_defend_hint",
                                                     "tutor_guard_hint", "tutor_coins_hint", "tutor_boost_hint"};
        return ids;
    }
    static bool HintText(const std::string& id) {
        for (const char* hint : HintTexts()) {
            if (id == hint) return true;
        }
        return false;
    }

    template <typename T>
    T* Screen() {
        T* found = ui->GetComponentInChildren<T>(true);
        EXPECT_NE(found, nullptr);
        return found;
    }

    // The longest text of ids in the current language.
    static std::string Longest(const std::vector<const char*>& ids) {
        std::string longest;
        for (const char* id : ids) {
            const std::string text = Pellix::Localization::Localizator::Instance().GetText(id);
            if (text.size() > longest.size()) longest = text;
        }
        return longest;
    }

    // The widest numbers a run shows, the combo at its height, the action's word up, the longest
    // hint line and the longest word after a failed tutorial attempt. Looked at in the next frame,
    // before the counters roll back to the run's own numbers.
    void ShowHudAtItsWidest() {
        auto& words = Pellix::Localization::Localizator::Instance();
        if (auto* t = TextAt("ScorePanel/Score")) t->SetText("9999");
        if (auto* t = TextAt("ScorePanel/Factor")) t->SetText("+10");
        if (auto* t = TextAt("Combo/Label")) {
            std::string combo = words.GetText("hud_combo");
            if (const size_t at = combo.find("{0}"); at != std::string::npos) combo.replace(at, 3, "99");
            t->SetText(combo);
        }
        if (auto* t = TextAt("CoinsPanel/Coins")) t->SetText("999");
        if (auto* t = TextAt("GemsPanel/Gems")) t->SetText("10/10");
        if (auto* t = TextAt("ActionButton/Word")) t->SetText(words.GetText("action_defend"));
        if (auto* hint = Hint()) {
            hint->Show();
            hint->SetAlpha(1);
            hint->SetText(Longest(HintTexts()));
        }
        if (auto* t = TextAt("TutorialFail/Label")) {
            t->SetText(Longest({"tutor_run_fail_stack", "tutor_run_fail_fall", "tutor_run_fail_jump", "tutor_run_fail_attack",
                                "tutor_run_fail_defend"}));
        }
        if (Pellix::Engine::Transform* combo = ui->GetTransform().Find("Combo")) combo->GetGameObject().SetActive(true);
    }

    Pellix::Tutor::TutorialHintUI* Hint() {
        Pellix::Engine::Transform* t = ui->GetTransform().Find("TutorialHint");
        return t ? t->GetGameObject().GetComponent<Pellix::Tutor::TutorialHintUI>() : nullptr;
    }

    std::vector<RunScreen> RunScreens(Walk walk) {
        using Pellix::Localization::LocaleString;
        std::vector<RunScreen> screens;
        const auto hideHud = [this] {
            if (auto* hint = Hint()) hint->GetGameObject().SetActive(false);
            if (Pellix::Engine::Transform* combo = ui->GetTransform().Find("Combo")) combo->GetGameObject().SetActive(false);
        };
        screens.push_back({"HUD", [this] { ShowHudAtItsWidest(); }, hideHud, 1});
        if (walk == Walk::HudOnly) return screens;
        screens.push_back({"pause menu", [this] { manager->OnPause(); }, [this] { manager->OnUnpause(); }});
        auto* info = Screen<Pellix::Tutor::TutorialInfoUI>();
        auto* hint = Hint();
        EXPECT_NE(hint, nullptr);
        if (info && hint) {
            const Pellix::Localization::LocaleConfig table = Pellix::Localization::LocaleConfig::Load();
            for (const auto& entry : table.Dictionary()) {
                const std::string id = entry.first;
                if (id.rfind("tutor_", 0) != 0) continue;
                const PanelMessage* panel = PanelText(id);
                const auto icon = panel && panel->icon ? Pellix::UI::Icons::Sprite(panel->icon) : nullptr;
                screens.push_back({"panel " + id, [info, id, icon] { info->Show(LocaleString(id), icon); }, [info] { info->Hide(); }, 30,
                                   panel != nullptr});
                screens.push_back({"hint " + id,
                                   [hint, id] {
                                       hint->Show();
                                       hint->SetText(LocaleString(id).Text());
                                   },
                                   [hint] { hint->GetGameObject().SetActive(false); }, 30, HintText(id)});
            }
        }
        if (auto* control = ui->GetComponentInChildren<Pellix::Tutor::TutorialControllUI>(true)) {
            screens.push_back({"slide hint", [control] { control->Show(true); }, [control] { control->Hide(); }});
        }
        screens.push_back({"stone warning", [this] { manager->PrintDangerText(nullptr); }, [] {}});
        if (auto* prize = Screen<Pellix::UI::PrizeWindow>()) {
            const auto hide = [prize] { prize->GetGameObject().SetActive(false); };
            screens.push_back({"prize coins", [prize] { prize->Show(25, true); }, hide});
            screens.push_back({"prize crystals", [prize] { prize->Show(1, false); }, hide});
        }
        if (auto* resurrect = Screen<Pellix::UI::ResurrectMenu>()) {
            screens.push_back({"resurrect offer", [resurrect] { resurrect->Show(); }, [resurrect] { resurrect->GetGameObject().SetActive(false); }});
        }
        Pellix::Game::GameHandler* handler = Pellix::Game::GameHandler::Instance();
        if (auto* score = Screen<Pellix::UI::ScoreMenuUI>(); score && !handler->IsPlayLevel()) {
            screens.push_back({"endless score", [score] { score->Show(); }, [] {}});
            // Its advert: the card over the run.
            screens.push_back({"advert card",
                               [this] {
                                   std::string why;
                                   for (int i = 0; i < 60 * 20 && !Pellix::Engine::UI::ClickWidgetAtPath("Game/UI/ScoreMenu/AdWatcher/AdButton", why);
                                        ++i) {
                                       Step();
                                   }
                                   for (int i = 0; i < 60 * 5 && !Pellix::Engine::AdOverlay::AnyShowing(); ++i) Step();
                                   EXPECT_TRUE(Pellix::Engine::AdOverlay::AnyShowing()) << why;
                               },
                               [this, score] {
                                   std::string why;
                                   for (int i = 0; i < 60 * 40 && Pellix::Engine::AdOverlay::AnyShowing(); ++i) {
                                       Pellix::Engine::UI::ClickWidgetAtPath("Advert/CloseButton", why);
                                       Step();
                                   }
                                   score->GetGameObject().SetActive(false);
                               }});
        }
        if (auto* level = Screen<Pellix::UI::ScoreLevelMenuUI>(); level && handler->IsPlayLevel() && !handler->TutorialLocation()) {
            const auto hide = [level] { level->GetGameObject().SetActive(false); };
            screens.push_back({"level won", [level] { level->Show(true); }, hide});
            screens.push_back({"level lost", [level] { level->Show(false); }, hide});
            screens.push_back({"level skipped", [level] { level->ShowAfterSkip(); }, hide});
        }
        return screens;
    }
};

} // namespace TestSupport

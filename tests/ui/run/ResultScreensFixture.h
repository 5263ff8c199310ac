#pragma once

#include "app/AppTestSupport.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "character/Character.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "scenes/DevEntry.h"
#include "scenes/GameScene.h"
#include "scenes/ResultScreens.h"
#include "store/GameStore.h"
#include "ui/common/NameValueUI.h"
#include "ui/run/AdWatcher.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"
#include "ui/run/UIManager.h"

#include <string>

// The game scene with the result screens on its run canvas "Game/UI" and a game UI manager, on a
// real profile folder. The run is held still (the character taken out) so that no run ends by
// itself while a screen is looked at; the tests set the run's counters and open the screens.
class ResultScreensTest : public AppTest {
protected:
    using GameObject = Pellix::Engine::GameObject;

    // play: a --play value ("endless:Forest", "level:Forest:4"); online: the ad service loads.
    void Start(const std::string& play, int crystals = 0, bool online = false) {
        Pellix::Engine::Device::Instance().Configure(profile.string(), "en", !online);
        Pellix::Global::GameStore& store = Pellix::Global::Main::Instance().Store();
        store.IsPlayed().SetValue(true);
        Pellix::Scenes::ApplyPlayOption(play, store);
        store.Crystals().SetValue(crystals);
        Rt().RegisterScene("Game", [this](Pellix::Engine::Scene& scene) {
            Pellix::Scenes::BuildGameScene(scene);
            Attach(scene);
        });
        Rt().LoadSceneNow("Game");
        Step(2);
        handler = Pellix::Game::GameHandler::Instance();
        ASSERT_NE(handler, nullptr);
        Hold();
    }

    // Takes the character out, so the run neither falls nor dies.
    void Hold() {
        if (Pellix::CharacterSystem::Character* c = handler->Character()) c->GetGameObject().SetActive(false);
    }

    void Attach(Pellix::Engine::Scene& scene) {
        GameObject* ui = scene.Find("Game/UI");
        ASSERT_NE(ui, nullptr);
        if (!ui->GetComponent<Pellix::Engine::UI::Canvas>()) ui->AddComponent<Pellix::Engine::UI::Canvas>(10);
        GameObject* game = scene.Find("Game");
        auto* controller = game->GetComponent<Pellix::Game::GameHandler>();
        // The run screen's builder may already have made the screens and the manager.
        std::vector<Pellix::Game::UIManager*> managers;
        game->GetComponentsInChildren(managers, true);
        manager = managers.empty() ? nullptr : managers.front();
        if (GameObject* made = scene.Find("Game/UI/ResurrectMenu")) {
            screens.resurrectMenu = made->GetComponent<Pellix::UI::ResurrectMenu>();
            screens.scoreMenu = scene.Find("Game/UI/ScoreMenu")->GetComponent<Pellix::UI::ScoreMenuUI>();
            screens.scoreLevelMenu = scene.Find("Game/UI/ScoreLevelMenu")->GetComponent<Pellix::UI::ScoreLevelMenuUI>();
            screens.prizeWindow = scene.Find("Game/UI/PrizeWindow")->GetComponent<Pellix::UI::PrizeWindow>();
            return;
        }
        if (!manager) manager = ui->AddComponent<Pellix::Game::UIManager>();
        screens = Pellix::Scenes::BuildResultScreens(scene, *ui, controller, manager);
        Pellix::Game::UIManager::SceneRefs refs;
        refs.scoreMenu = screens.scoreMenu;
        refs.scoreLevelMenu = screens.scoreLevelMenu;
        refs.resurrectMenu = screens.resurrectMenu;
        manager->SetSceneRefs(refs);
        manager->SetRunController(controller);
    }

    void SetCounters(int score, int coins = 0, int gems = 0) {
        handler->Score()->SetScore(score);
        Pellix::Game::CoinManager* c = handler->Coins();
        c->Add(coins - c->Coin());
        Pellix::Game::GemManager* g = handler->Gems();
        g->Add(gems - g->Gems());
    }

    GameObject* Find(const std::string& path) const { return owned->ActiveScene().Find("Game/UI/" + path); }
    bool Shown(const std::string& path) const {
        GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        GameObject* object = Find(path);
        auto* text = object ? object->GetComponent<Pellix::Engine::UI::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    std::string RowValue(const std::string& path) const {
        GameObject* object = Find(path);
        auto* row = object ? object->GetComponent<Pellix::UI::NameValueUI>() : nullptr;
        return row ? row->Value() : "<no row at " + path + ">";
    }
    bool Interactable(const std::string& path) const {
        GameObject* object = Find(path);
        auto* button = object ? object->GetComponent<Pellix::Engine::UI::Button>() : nullptr;
        return button && button->IsInteractable();
    }
    // Clicks by path as a script does; fails the test with the reason when it cannot.
    void Click(const std::string& path) {
        std::string why;
        EXPECT_TRUE(Pellix::Engine::UI::ClickWidgetAtPath("Game/UI/" + path, why)) << path << ": " << why;
    }
    // Frames of 1/60 s on the current runtime (Restart makes a new one).
    void Step(int frames = 1) { Rt().Step(frames); }
    // Seconds of game time in frames of 1/60 s.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    int Events(const std::string& name) const {
        int n = 0;
        for (const nlohmann::json& line : AnalyticsLines()) n += line.value("name", "") == name && line.value("service", "") == "events";
        return n;
    }

    Pellix::Global::GameStore& Store() const { return Pellix::Global::Main::Instance().Store(); }

    Pellix::Game::GameHandler* handler = nullptr;
    Pellix::Game::UIManager* manager = nullptr;
    Pellix::Scenes::ResultScreens screens;
};

#include "scenes/MenuScene.h"

#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "app/Localizator.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "run/BackgroundArt.h"
#include "store/GameStore.h"
#include "store/LevelManager.h"
#include "ui/common/BaseButton.h"

namespace Pellix::Scenes {

namespace UIK = Engine::UI;
using Engine::Color;
using Engine::GameObject;

void ChooseNextRun(Global::GameStore& store) {
    Global::LevelManager& levels = store.Levels();
    const std::string location = levels.FirstLocationName();
    Global::Main& main = Global::Main::Instance();
    const int count = levels.LevelsCount(location);
    for (int i = 0; i < count; ++i) {
        const int stars = levels.GetLevelStars({location, i});
        if (stars != 0) continue; // won (1..3) or locked (-1)
        Global::CombineLevelData data = levels.GetLevelData({location, i});
        if (!data.levelConfig) break;
        store.SetLevelData(data);
        store.SetPlayingLocation(location);
        store.SetIsPlayLevel(true);
        store.SetTutorialLocation(false);
        main.Analytic().LogEvent(Global::AnalyticEvents::StartPlayLevel(location, data.coords.LevelNormalize()));
        return;
    }
    store.SetPlayingLocation(location);
    store.SetIsPlayLevel(false);
    store.SetTutorialLocation(false);
    main.Analytic().LogEvent(Global::AnalyticEvents::StartPlayEndless(location));
}

namespace {

// Play: the next run, through the scene flow.
class MenuPlay final : public Engine::Component {
public:
    explicit MenuPlay(UI::BaseButton* button) {
        if (button) click = button->OnClick.Subscribe([] {
            Global::Main& main = Global::Main::Instance();
            ChooseNextRun(main.Store());
            main.Scene().Transfer(Global::SceneName::Game);
        });
    }

private:
    Engine::Connection click;
};

} // namespace

void BuildMenuScene(Engine::Scene& scene) {
    GameObject* root = scene.CreateObject("Menu");
    root->AddComponent<UIK::Canvas>(10);
    const auto backdrop = UIK::Sprite::Create(Game::BackgroundArt::Texture("Backgrounds/Forest"), {}, "Backgrounds/Forest");
    root->AddComponent<UIK::Image>(backdrop);

    GameObject* logo = scene.CreateObject("Logo", &root->GetTransform());
    UIK::RectOf(*logo).Place({0.5f, 0.5f}, {1000, 240}, {0, 520});
    auto* logoText = logo->AddComponent<UIK::Text>("Pellix", 170, UIK::TextAnchor::MiddleCenter);
    logoText->SetStyle(UIK::FontStyle::Bold);
    logoText->color = Color::White();
    logoText->outline = true;
    logoText->outlineColor = Color{0.05f, 0.12f, 0.06f, 0.6f};
    logoText->outlineWidth = 9;
    logoText->shadow = true;

    GameObject* play = scene.CreateObject("PlayButton", &root->GetTransform());
    UIK::RectOf(*play).Place({0.5f, 0.5f}, {700, 190}, {0, -420});
    auto* face = play->AddComponent<UIK::Image>(Color{0.20f, 0.62f, 0.30f, 1});
    face->cornerRadius = 95;
    play->AddComponent<UIK::Button>();
    auto* button = play->AddComponent<UI::BaseButton>();
    GameObject* label = scene.CreateObject("Label", &play->GetTransform());
    UIK::RectOf(*label).Stretch();
    std::string text = Localization::Localizator::Instance().GetText("menu_play");
    auto* labelText = label->AddComponent<UIK::Text>(text.empty() ? std::string("Play") : text, 76, UIK::TextAnchor::MiddleCenter);
    labelText->SetStyle(UIK::FontStyle::Bold);
    labelText->color = Color::White();
    root->AddComponent<MenuPlay>(button);
}

} // namespace Pellix::Scenes

#include "ui/run/RunPresentation.h"

#include "app/Localizator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "run/Background.h"
#include "run/BackgroundPainter.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/RunCamera.h"
#include "ui/run/ActionButtonUI.h"
#include "ui/run/ActionButtonView.h"
#include "ui/run/Icons.h"
#include "ui/run/RunScreen.h"

namespace Pellix::UI {

namespace UIK = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

namespace {

// Scroll of the background in canvas units per world unit the bridge travels: a tile passes in
// about half a minute at the start speed, slow enough to read as far away.
constexpr float BACKGROUND_SPEED_FACTOR = 28.0f;
constexpr float ACTION_BUTTON_SIZE = 280.0f; // canvas units; a thumb reaches it in the corner

UIK::Text* HudText(Engine::Scene& scene, const char* name, GameObject* parent, float size, Vec2 anchor, Vec2 box, Vec2 offset) {
    GameObject* object = scene.CreateObject(name, &parent->GetTransform());
    UIK::RectOf(*object).Place(anchor, box, offset);
    auto* text = object->AddComponent<UIK::Text>("", size, UIK::TextAnchor::MiddleCenter);
    text->SetStyle(UIK::FontStyle::Bold);
    text->color = Color::White();
    text->outline = true;
    text->outlineColor = Color{0.05f, 0.05f, 0.12f, 0.55f};
    text->outlineWidth = size * 0.06f;
    text->shadow = true;
    text->shadowColor = Color{0, 0, 0, 0.35f};
    text->shadowOffset = {0, -size * 0.05f};
    return text;
}

std::string ComboFormat() {
    std::string text = Localization::Localizator::Instance().GetText("hud_combo");
    return text.empty() ? std::string("x{0}") : text;
}

} // namespace

void AttachRunPresentation(Engine::Scene& game) {
    if (GameObject* camera = game.Find("Main Camera")) {
        Game::FrameRunCamera(*camera);
    } else {
        Engine::Log::Warning("RunPresentation", "no 'Main Camera' in the game scene");
    }

    GameObject* gameObject = game.Find("Game");
    Game::GameHandler* handler = gameObject ? gameObject->GetComponent<Game::GameHandler>() : nullptr;
    if (GameObject* bgObject = game.Find("Game/Background")) {
        if (auto* background = bgObject->GetComponent<Game::Background>()) {
            background->speedFactor = BACKGROUND_SPEED_FACTOR;
            const float tile = background->backgroundStack.size() >= 2
                                   ? std::abs(background->backgroundStack[1].y - background->backgroundStack[0].y)
                                   : 1920.0f;
            bgObject->AddComponent<Game::BackgroundPainter>(background, tile);
        }
    }

    GameObject* ui = game.CreateObject("UI");
    ui->AddComponent<UIK::Canvas>(10);

    // Score at the top, the combo under it.
    UIK::Text* score = HudText(game, "Score", ui, 140, {0.5f, 1}, {700, 170}, {0, -190});
    score->SetText("0");
    GameObject* comboObject = game.CreateObject("Combo", &ui->GetTransform());
    UIK::RectOf(*comboObject).Place({0.5f, 1}, {700, 90}, {0, -310});
    auto* comboGroup = comboObject->AddComponent<UIK::CanvasGroup>();
    comboGroup->alpha = 0;
    comboGroup->blocksRaycasts = false;
    UIK::Text* combo = HudText(game, "Label", comboObject, 64, {0.5f, 0.5f}, {700, 90}, {0, 0});
    combo->color = Color{1.0f, 0.95f, 0.62f, 1};
    combo->outlineColor = Color{0.25f, 0.12f, 0.0f, 0.45f};

    // The action button in the lower right corner: a faint ring always, the action's face on it.
    GameObject* buttonObject = game.CreateObject("ActionButton", &ui->GetTransform());
    UIK::RectOf(*buttonObject).Place({1, 0}, {ACTION_BUTTON_SIZE, ACTION_BUTTON_SIZE}, {-190, 260});
    buttonObject->AddComponent<UIK::Image>(Icons::Sprite("Icons/ButtonRing"));
    GameObject* iconObject = game.CreateObject("Icon", &buttonObject->GetTransform());
    UIK::RectOf(*iconObject).Stretch();
    auto* icon = iconObject->AddComponent<UIK::Image>();
    icon->raycastTarget = false;
    iconObject->SetActive(false);
    auto* button = buttonObject->AddComponent<ActionButtonUI>();
    button->actionIcon = iconObject;
    buttonObject->AddComponent<ActionButtonView>(button, icon);
    if (GameObject* inputObject = game.Find("Game/Input")) {
        if (auto* input = inputObject->GetComponent<Game::InputControl>()) input->actionButton = button;
    } else {
        Engine::Log::Warning("RunPresentation", "no 'Game/Input' in the game scene: the action button does nothing");
    }

    // The curtain over everything; it never takes touches, so taps still stack through it.
    GameObject* curtainObject = game.CreateObject("Curtain", &ui->GetTransform());
    UIK::RectOf(*curtainObject).Stretch();
    auto* curtain = curtainObject->AddComponent<UIK::Image>(Color{0.04f, 0.04f, 0.08f, 1});
    curtain->raycastTarget = false;

    if (!handler) Engine::Log::Warning("RunPresentation", "no run controller on 'Game': the curtain and score stay still");
    RunScreen::Widgets widgets{curtain, score, comboGroup, combo};
    ui->AddComponent<RunScreen>(handler, widgets, ComboFormat());
}

} // namespace Pellix::UI

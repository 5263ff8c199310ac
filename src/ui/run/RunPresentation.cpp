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
#include "ui/common/Icons.h"
#include "ui/common/BaseButton.h"
#include "ui/run/DangerTextUI.h"
#include "ui/run/GameHeader.h"
#include "ui/run/GameMenu.h"
#include "ui/run/HudCounters.h"
#include "ui/run/LevelProgressUI.h"
#include "ui/run/TutorialFailUI.h"
#include "ui/run/UIManager.h"
#include "tutorial/LevelTutorialManager.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialPanels.h"
#include "app/LocaleString.h"
#include "app/Main.h"
#include "store/GameStore.h"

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

// Outline and shadow scale with the font size, so large and small texts keep the same look: size
// 140 gives an outline of 8.4 and a shadow 7 units down, size 48 gives 2.88 and 2.4. The text
// starts empty; the caller or a counter component fills it.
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

// The dark rounded backing of a HUD counter, drawn under the panel's later children.
UIK::Image* HudBacking(Engine::Scene& scene, GameObject* parent, Vec2 box, Vec2 offset, float alpha = 0.35f) {
    GameObject* object = scene.CreateObject("Backing", &parent->GetTransform());
    UIK::RectOf(*object).Place({0.5f, 0.5f}, box, offset);
    auto* backing = object->AddComponent<UIK::Image>(Color{0.04f, 0.06f, 0.10f, alpha});
    backing->cornerRadius = box.y * 0.5f;
    backing->raycastTarget = false;
    return backing;
}

// A line of two rows of text on a dark rounded backing that keeps it readable over any ground,
// silent (alpha 0) until shown.
struct HintLine {
    GameObject* object = nullptr;
    UIK::CanvasGroup* group = nullptr;
    UIK::Text* text = nullptr;
};
HintLine MakeHintLine(Engine::Scene& scene, const char* name, GameObject* parent, Vec2 offset) {
    HintLine line;
    line.object = scene.CreateObject(name, &parent->GetTransform());
    UIK::RectOf(*line.object).Place({0.5f, 0.5f}, {1000, 220}, offset);
    line.group = line.object->AddComponent<UIK::CanvasGroup>();
    line.group->alpha = 0;
    line.group->blocksRaycasts = false;
    auto* backing = line.object->AddComponent<UIK::Image>(Color{0.04f, 0.06f, 0.10f, 0.55f});
    backing->cornerRadius = 60;
    backing->raycastTarget = false;
    line.text = HudText(scene, "Label", line.object, 52, {0.5f, 0.5f}, {960, 200}, {0, 0});
    return line;
}

// Reads the string once, in the language current while the scene is built. An empty result is
// replaced by the fallback, so the label still has something to show.
std::string Locale(const char* key, const char* fallback) {
    std::string text = Localization::Localizator::Instance().GetText(key);
    return text.empty() ? std::string(fallback) : text;
}

// Box and offset are canvas units, and the anchor is a point on the parent: {0.5, 1} is the middle
// of its top edge, {1, 0} its lower right corner. A negative y from a top anchor therefore goes
// down into the screen.
GameObject* Node(Engine::Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 box, Vec2 offset) {
    GameObject* object = scene.CreateObject(name, &parent->GetTransform());
    UIK::RectOf(*object).Place(anchor, box, offset);
    return object;
}

// Icons are decoration and take no touches, so a press on one reaches what lies behind it, such as
// the round face of the pause button.
UIK::Image* Icon(GameObject* object, const char* sprite) {
    auto* image = object->AddComponent<UIK::Image>(Icons::Sprite(sprite));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// A card button of the pause menu: green and filled for the primary action, outlined otherwise.
UI::BaseButton* MenuButton(Engine::Scene& scene, const char* name, GameObject* parent, Vec2 offset, const std::string& label, bool primary) {
    GameObject* object = Node(scene, name, parent, {0.5f, 0.5f}, {640, 150}, offset);
    auto* face = object->AddComponent<UIK::Image>(primary ? Color{0.20f, 0.62f, 0.30f, 1} : Color{0.20f, 0.62f, 0.30f, 1});
    // Half the height of 150, which rounds both ends into semicircles.
    face->cornerRadius = 75;
    // The outline is the face showing around a smaller fill: (640 - 628) / 2 = 6 units on each
    // side. The fill's corner radius is smaller by the same 6, 75 - 6 = 69, so the border keeps an
    // even width around the ends.
    if (!primary) {
        GameObject* inner = scene.CreateObject("Fill", &object->GetTransform());
        UIK::RectOf(*inner).Place({0.5f, 0.5f}, {628, 138}, {0, 0});
        auto* fill = inner->AddComponent<UIK::Image>(Color{0.98f, 0.97f, 0.93f, 1});
        fill->cornerRadius = 69;
        // Touches pass through the fill to the face, whose object carries the button.
        fill->raycastTarget = false;
    }
    object->AddComponent<UIK::Button>();
    auto* button = object->AddComponent<UI::BaseButton>();
    GameObject* labelObject = scene.CreateObject("Label", &object->GetTransform());
    UIK::RectOf(*labelObject).Stretch();
    auto* text = labelObject->AddComponent<UIK::Text>(label, 56, UIK::TextAnchor::MiddleCenter);
    text->SetStyle(UIK::FontStyle::Bold);
    text->color = primary ? Color::White() : Color{0.16f, 0.36f, 0.20f, 1};
    return button;
}

// The same box on the other side of the screen: anchors, pivot and offset mirrored left to right.
void MirrorAcross(GameObject& object) {
    UIK::RectTransform& rect = UIK::RectOf(object);
    const Vec2 min = rect.AnchorMin(), max = rect.AnchorMax(), pivot = rect.Pivot(), at = rect.AnchoredPosition();
    rect.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    rect.SetPivot({1 - pivot.x, pivot.y});
    rect.SetAnchoredPosition({-at.x, at.y});
}

} // namespace

RunPresentationRefs AttachRunPresentation(Engine::Scene& game) {
    RunPresentationRefs built;
    const bool hasStore = Global::Main::Exists();
    const bool leftHanded = hasStore && Global::Main::Instance().Store().LeftHanded().Value();
    const bool reducedMotion = hasStore && Global::Main::Instance().Store().ReducedMotion().Value();
    if (GameObject* camera = game.Find("Main Camera")) {
        Game::FrameRunCamera(*camera);
    } else {
        Engine::Log::MissingReference("RunPresentation", "'Main Camera' in the game scene");
    }

    GameObject* gameObject = game.Find("Game");
    Game::GameHandler* handler = gameObject ? gameObject->GetComponent<Game::GameHandler>() : nullptr;
    if (!handler) Engine::Log::MissingReference("RunPresentation", "the run controller on 'Game': the interface stays still");
    if (GameObject* bgObject = game.Find("Game/Background")) {
        if (auto* background = bgObject->GetComponent<Game::Background>()) {
            // Reduced motion: the scenery drifts by at half the pace.
            background->speedFactor = BACKGROUND_SPEED_FACTOR * (reducedMotion ? 0.5f : 1.0f);
            const float tile = background->backgroundStack.size() >= 2
                                   ? std::abs(background->backgroundStack[1].y - background->backgroundStack[0].y)
                                   : 1920.0f;
            bgObject->AddComponent<Game::BackgroundPainter>(background, tile);
        }
    }

    GameObject* ui = game.CreateObject("UI", gameObject ? &gameObject->GetTransform() : nullptr);
    ui->AddComponent<UIK::Canvas>(10);
    built.canvas = ui;
    Game::UIManager::SceneRefs refs;

    // Score panel at the top (below the notch band), the score added by the last stack beside it.
    GameObject* scorePanel = Node(game, "ScorePanel", ui, {0.5f, 1}, {700, 170}, {0, -230});
    // A dark backing as the coins have: white digits stay readable over pale sand and stone.
    HudBacking(game, scorePanel, {310, 110}, {0, 0});
    UIK::Text* score = HudText(game, "Score", scorePanel, 110, {0.5f, 0.5f}, {700, 170}, {0, 0});
    score->SetText("0");
    score->GetGameObject().AddComponent<ScoreUI>()->SetRunController(handler);
    // Right of the widest score (four digits), short of the pause button.
    UIK::Text* factor = HudText(game, "Factor", scorePanel, 40, {0.5f, 0.5f}, {100, 60}, {200, 40});
    factor->color = Color{1.0f, 0.95f, 0.62f, 1};
    auto* factorUi = factor->GetGameObject().AddComponent<ScoreFactorUI>();
    factorUi->factorText = factor;
    factorUi->SetRunController(handler);
    refs.scorePanel = scorePanel;

    // The combo under the score, fading after each ideal stack.
    GameObject* comboObject = Node(game, "Combo", ui, {0.5f, 1}, {700, 90}, {0, -365});
    auto* comboGroup = comboObject->AddComponent<UIK::CanvasGroup>();
    comboGroup->alpha = 0;
    comboGroup->blocksRaycasts = false;
    HudBacking(game, comboObject, {400, 84}, {0, 0}, 0.45f);
    UIK::Text* combo = HudText(game, "Label", comboObject, 58, {0.5f, 0.5f}, {700, 90}, {0, 0});
    combo->color = Color{1.0f, 0.90f, 0.40f, 1};
    combo->outlineColor = Color{0.20f, 0.08f, 0.0f, 0.6f};
    auto* comboUi = comboObject->AddComponent<ComboUI>();
    comboUi->comboText = combo;
    comboUi->format = Locale("hud_combo", "Combo x{0}");
    comboUi->SetRunController(handler);
    refs.comboPanel = comboObject;

    // Gems of a gems level in place of the score: "n/max" beside a gem.
    GameObject* gemsPanel = Node(game, "GemsPanel", ui, {0.5f, 1}, {700, 170}, {0, -230});
    HudBacking(game, gemsPanel, {400, 110}, {45, 0});
    // The gem sits right of the coins' backing, the count between it and the pause button.
    Icon(Node(game, "Icon", gemsPanel, {0.5f, 0.5f}, {96, 96}, {-90, 0}), "Icons/Gem");
    UIK::Text* gems = HudText(game, "Gems", gemsPanel, 88, {0.5f, 0.5f}, {290, 170}, {105, 0});
    gems->SetText("0/0");
    gems->GetGameObject().AddComponent<GemUI>()->SetRunController(handler);
    refs.gemsPanel = gemsPanel;

    // Coins at the top left, the spare life beside them.
    GameObject* coinsPanel = Node(game, "CoinsPanel", ui, {0, 1}, {300, 110}, {60, -230});
    auto* coinsBacking = coinsPanel->AddComponent<UIK::Image>(Color{0.04f, 0.06f, 0.10f, 0.35f});
    coinsBacking->cornerRadius = 55;
    coinsBacking->raycastTarget = false;
    UIK::Image* coinIcon = Icon(Node(game, "Icon", coinsPanel, {0, 0.5f}, {96, 96}, {18, 0}), "Icons/Coin");
    UIK::Text* coins = HudText(game, "Coins", coinsPanel, 72, {0, 0.5f}, {170, 110}, {120, 0});
    coins->SetAlignment(UIK::TextAnchor::MiddleLeft);
    auto* coinUi = coins->GetGameObject().AddComponent<CoinUI>();
    coinUi->SetRunController(handler);
    // The coins flying from where they are taken to the icon, over the rest of the HUD.
    GameObject* flights = game.CreateObject("CoinFlights", &ui->GetTransform());
    UIK::RectOf(*flights).Stretch();
    coinUi->flightArea = &UIK::RectOf(*flights);
    coinUi->target = &UIK::RectOf(coinIcon->GetGameObject());
    for (int i = 0; i < CoinUI::MAX_FLIGHTS; ++i) {
        UIK::Image* flyer = Icon(Node(game, "Coin", flights, {0.5f, 0.5f}, {92, 92}, {0, 0}), "Icons/Coin");
        flyer->GetGameObject().SetActive(false);
        coinUi->flyers.emplace_back(flyer);
    }
    GameObject* life = Node(game, "Life", ui, {0, 1}, {96, 96}, {96, -350});
    Icon(life, "Icons/Life");
    life->AddComponent<LifeUI>()->SetRunController(handler);

    // The level's progress along the top edge, gems marked where they lie.
    GameObject* progressPanel = Node(game, "ProgressBar", ui, {0.5f, 1}, {820, 60}, {0, -455});
    auto* track = progressPanel->AddComponent<UIK::Image>(Color{0, 0, 0, 0.28f});
    track->cornerRadius = 18;
    track->raycastTarget = false;
    GameObject* fill = game.CreateObject("Fill", &progressPanel->GetTransform());
    UIK::RectOf(*fill).Stretch();
    auto* fillImage = fill->AddComponent<UIK::Image>(Color{1.0f, 0.86f, 0.35f, 0.95f});
    fillImage->cornerRadius = 18;
    fillImage->raycastTarget = false;
    auto* slider = progressPanel->AddComponent<UIK::Slider>();
    slider->fillRect = &UIK::RectOf(*fill);
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0);
    GameObject* markers = game.CreateObject("Gems", &progressPanel->GetTransform());
    UIK::RectOf(*markers).Stretch();
    auto* gemsBar = markers->AddComponent<GemsProgressBar>();
    gemsBar->container = &UIK::RectOf(*markers);
    auto* progress = progressPanel->AddComponent<LevelProgressUI>();
    progress->gemsBar = gemsBar;
    progress->SetRunController(handler);
    refs.progressBarPanel = progressPanel;

    // The pause button at the top right, clear of the corner.
    GameObject* pauseObject = Node(game, "PauseButton", ui, {1, 1}, {150, 150}, {-140, -230});
    auto* pauseFace = pauseObject->AddComponent<UIK::Image>(Color{0, 0, 0, 0.25f});
    pauseFace->cornerRadius = 75;
    Icon(Node(game, "Icon", pauseObject, {0.5f, 0.5f}, {96, 96}, {0, 0}), "Icons/Pause");
    refs.pauseButton = pauseObject->AddComponent<UIK::Button>();

    // The action button in the lower right corner: the ring and the action's word show with an
    // offered action, its icon on the ring.
    GameObject* buttonObject = Node(game, "ActionButton", ui, {1, 0}, {ACTION_BUTTON_SIZE, ACTION_BUTTON_SIZE}, {-190, 260});
    auto* ring = buttonObject->AddComponent<UIK::Image>(Icons::Sprite("Icons/ButtonRing"));
    ring->color.a = 0;
    UIK::Text* word = HudText(game, "Word", buttonObject, 56, {0.5f, 0.5f}, {420, 80}, {0, ACTION_BUTTON_SIZE * 0.5f + 46});
    word->color.a = 0;
    GameObject* iconObject = game.CreateObject("Icon", &buttonObject->GetTransform());
    UIK::RectOf(*iconObject).Stretch();
    auto* icon = iconObject->AddComponent<UIK::Image>();
    icon->raycastTarget = false;
    iconObject->SetActive(false);
    auto* button = buttonObject->AddComponent<ActionButtonUI>();
    button->actionIcon = iconObject;
    auto* view = buttonObject->AddComponent<ActionButtonView>(button, icon);
    view->SetLook(ring, word,
                  {{button->icons[CharacterSystem::CharacterAction::Jump], Locale("action_jump", "Jump")},
                   {button->icons[CharacterSystem::CharacterAction::Attack], Locale("action_attack", "Attack")},
                   {button->icons[CharacterSystem::CharacterAction::Defend], Locale("action_defend", "Defend")}});
    view->SetHidden(Global::Main::Exists() && Global::Main::Instance().Store().TutorialLocation());
    if (GameObject* inputObject = game.Find("Game/Input")) {
        if (auto* input = inputObject->GetComponent<Game::InputControl>()) input->actionButton = button;
    } else {
        Engine::Log::MissingReference("RunPresentation", "'Game/Input' in the game scene: the action button does nothing");
    }

    // Left-handed: the action button and pause change sides, and the top of the HUD mirrors with
    // them (the coins and the spare life to the right, the score added and the gems' count to
    // the left), so that it stays as clear as it is for the right hand.
    if (leftHanded) {
        for (GameObject* side : {pauseObject, buttonObject, coinsPanel, life, &factor->GetGameObject()}) MirrorAcross(*side);
        for (Engine::Transform* part : gemsPanel->GetTransform().Children()) MirrorAcross(part->GetGameObject());
    }

    // The stone's warning in the middle of the screen, silent until a stone comes.
    // Below the hint line, which may say at the same moment what to press.
    GameObject* dangerObject = Node(game, "Danger", ui, {0.5f, 0.5f}, {960, 200}, {0, 90});
    auto* dangerGroup = dangerObject->AddComponent<UIK::CanvasGroup>();
    dangerGroup->alpha = 0;
    dangerGroup->blocksRaycasts = false;
    UIK::Text* dangerText = HudText(game, "Label", dangerObject, 76, {0.5f, 0.5f}, {960, 200}, {0, 0});
    dangerText->SetText(Locale("hud_danger", "Watch out, stone!"));
    dangerText->color = Color{1.0f, 0.88f, 0.45f, 1};
    auto* danger = dangerObject->AddComponent<DangerTextUI>();
    danger->group = dangerGroup;
    refs.dangerText = danger;

    // The in-level tutorial's hint line and message card.
    // The hint line sits high, over the far end of the bridge, clear of the runner and of the
    // platform swinging in, on a dark backing that keeps it readable over any ground.
    const HintLine hintLine = MakeHintLine(game, "TutorialHint", ui, {0, 330});
    GameObject* hintObject = hintLine.object;
    auto* hint = hintObject->AddComponent<Tutor::TutorialHintUI>();
    hint->message = hintLine.text;
    hint->group = hintLine.group;
    hintObject->SetActive(false);

    GameObject* infoObject = game.CreateObject("TutorialInfo", &ui->GetTransform());
    UIK::RectOf(*infoObject).Stretch();
    infoObject->AddComponent<UIK::Image>(Color{0.02f, 0.04f, 0.06f, 0.45f}); // the paused run takes no touches
    GameObject* infoCard = Node(game, "Card", infoObject, {0.5f, 0.5f}, {900, 960}, {0, -60});
    auto* infoFace = infoCard->AddComponent<UIK::Image>(Color{0.98f, 0.97f, 0.93f, 1});
    infoFace->cornerRadius = 56;
    infoFace->raycastTarget = false;
    GameObject* infoIcon = Node(game, "Icon", infoCard, {0.5f, 0.5f}, {150, 150}, {0, 350});
    auto* infoIconImage = Icon(infoIcon, "Icons/Star");
    GameObject* infoTextObject = Node(game, "Text", infoCard, {0.5f, 0.5f}, {780, 460}, {0, 40});
    auto* infoLabel = infoTextObject->AddComponent<UIK::Text>("", 48, UIK::TextAnchor::MiddleCenter);
    infoLabel->color = Color{0.16f, 0.20f, 0.17f, 1};
    infoLabel->SetLineSpacing(1.15f);
    auto* infoLocale = infoTextObject->AddComponent<Localization::LocaleText>();
    UI::BaseButton* okButton = MenuButton(game, "OkButton", infoObject, {0, -400}, Locale("button_ok", "OK"), true);
    auto* info = infoObject->AddComponent<Tutor::TutorialInfoUI>();
    info->hintIcon = infoIconImage;
    info->infoText = infoLocale;
    info->okButton = okButton;
    info->card = infoCard;
    info->textObject = infoTextObject;
    info->withIcon = {{900, 960}, {0, -60}, {0, 40}};
    info->withoutIcon = {{900, 620}, {0, -230}, {0, 105}}; // the text centred between the card's top and OK
    info->Bind();
    infoObject->SetActive(false);
    if (GameObject* tutorObject = game.Find("Game/Tutorial")) {
        if (auto* tutor = tutorObject->GetComponent<Tutor::LevelTutorialManager>()) {
            tutor->SetTutorialHint(hint);
            tutor->SetTutorialInfo(info);
            tutor->SetActionButton(button);
        }
    } else {
        Engine::Log::MissingReference("RunPresentation", "'Game/Tutorial': level tutorial steps show nothing");
    }
    built.tutorialInfo = info;

    // The scripted tutorial's slide hint: a column of arrows beside the bridge (clear of the
    // platform and the coin the message speaks of) with its caption, one set pointing up and one down.
    GameObject* controlObject = Node(game, "TutorialControl", ui, {0.5f, 0.5f}, {420, 760}, {310, 120});
    auto* control = controlObject->AddComponent<Tutor::TutorialControllUI>();
    auto arrowSet = [&](const char* name, bool up) {
        GameObject* set = Node(game, name, controlObject, {0.5f, 0.5f}, {420, 760}, {0, 0});
        std::vector<Engine::Weak<UIK::Image>> arrows;
        for (int i = 0; i < 3; ++i) {
            // Nearest the bridge (the bottom) first.
            const float y = -180.0f + 170.0f * static_cast<float>(i);
            GameObject* arrow = Node(game, ("Arrow" + std::to_string(i + 1)).c_str(), set, {0.5f, 0.5f}, {190, 190}, {0, y});
            arrows.push_back(Icon(arrow, up ? "Icons/ArrowUp" : "Icons/ArrowDown"));
        }
        UIK::Text* caption = HudText(game, "Label", set, 54, {0.5f, 0.5f}, {420, 140}, {0, -340});
        auto* captionLocale = caption->GetGameObject().AddComponent<Localization::LocaleText>();
        captionLocale->SetTextLocale(Localization::LocaleString(up ? "tutor_run_swipe_up" : "tutor_run_swipe_down"));
        captionLocale->UpdateText();
        if (up) {
            control->upParent = set;
            control->upArrows = std::move(arrows);
        } else {
            control->downParent = set;
            control->downArrows = std::move(arrows);
        }
    };
    arrowSet("Up", true);
    arrowSet("Down", false);
    controlObject->SetActive(false);
    built.tutorialControl = control;

    // The curtain over the run; it never takes touches, so taps still stack through it.
    GameObject* curtainObject = game.CreateObject("Curtain", &ui->GetTransform());
    UIK::RectOf(*curtainObject).Stretch();
    auto* curtain = curtainObject->AddComponent<UIK::Image>(Color{0.04f, 0.04f, 0.08f, 1});
    curtain->raycastTarget = false;
    refs.fadeScreen = curtain;

    // The tutorial run's word after a failed attempt, over the curtain that closes before it
    // starts again.
    const HintLine failLine = MakeHintLine(game, "TutorialFail", ui, {0, 120});
    auto* fail = failLine.object->AddComponent<TutorialFailUI>();
    fail->group = failLine.group;
    fail->message = failLine.text;
    fail->SetRunController(handler);

    // The currency header (best score, coins, crystals), shown over the resurrect offer: drawn
    // over the curtain, as the pause menu and the result screens are.
    GameObject* header = Node(game, "Header", ui, {0.5f, 1}, {1000, 130}, {0, -220});
    auto* headerFace = header->AddComponent<UIK::Image>(Color{0.98f, 0.97f, 0.93f, 0.92f});
    headerFace->cornerRadius = 65;
    headerFace->raycastTarget = false;
    auto* gameHeader = header->AddComponent<GameHeader>();
    Icon(Node(game, "ScoreIcon", header, {0, 0.5f}, {80, 80}, {70, 0}), "Icons/Star");
    auto headerText = [&](const char* name, float x) {
        GameObject* o = Node(game, name, header, {0, 0.5f}, {220, 110}, {x, 0});
        auto* t = o->AddComponent<UIK::Text>("0", 58, UIK::TextAnchor::MiddleLeft);
        t->SetStyle(UIK::FontStyle::Bold);
        t->color = Color{0.16f, 0.20f, 0.17f, 1};
        return t;
    };
    gameHeader->highscoreText = headerText("Highscore", 230);
    Icon(Node(game, "CoinIcon", header, {0, 0.5f}, {80, 80}, {420, 0}), "Icons/Coin");
    gameHeader->coinText = headerText("Coins", 580);
    Icon(Node(game, "CrystalIcon", header, {0, 0.5f}, {80, 80}, {730, 0}), "Icons/Crystal");
    gameHeader->crystalText = headerText("Crystals", 890);
    gameHeader->valueTransform = &UIK::RectOf(*header);
    if (Global::Main::Exists()) gameHeader->SetStore(&Global::Main::Instance().Store());
    header->SetActive(false);
    refs.headerGame = header;

    // The pause menu over a dimmed run: continue first, then restart and back to the menu.
    GameObject* menuObject = game.CreateObject("PauseMenu", &ui->GetTransform());
    UIK::RectOf(*menuObject).Stretch();
    menuObject->AddComponent<UIK::Image>(Color{0.02f, 0.04f, 0.06f, 0.55f}); // takes every touch
    GameObject* card = Node(game, "Card", menuObject, {0.5f, 0.5f}, {820, 900}, {0, -160});
    auto* cardFace = card->AddComponent<UIK::Image>(Color{0.98f, 0.97f, 0.93f, 1});
    cardFace->cornerRadius = 56;
    cardFace->raycastTarget = false;
    GameObject* title = Node(game, "Title", card, {0.5f, 0.5f}, {700, 150}, {0, 320});
    auto* titleText = title->AddComponent<UIK::Text>(Locale("pause_title", "Pause"), 88, UIK::TextAnchor::MiddleCenter);
    titleText->SetStyle(UIK::FontStyle::Bold);
    titleText->color = Color{0.16f, 0.20f, 0.17f, 1};
    GameMenu::SceneRefs menuRefs;
    menuRefs.continueButton = MenuButton(game, "ContinueButton", menuObject, {0, -20}, Locale("pause_continue", "Continue"), true);
    refs.restartButton = MenuButton(game, "RestartButton", menuObject, {0, -210}, Locale("button_restart", "Restart"), false);
    menuRefs.backButton = MenuButton(game, "BackButton", menuObject, {0, -400}, Locale("pause_menu", "To menu"), false);
    auto* gameMenu = menuObject->AddComponent<GameMenu>();
    refs.gameMenu = gameMenu;
    menuObject->SetActive(false);

    auto* manager = ui->AddComponent<Game::UIManager>();
    manager->SetRunController(handler);
    menuRefs.uiManager = manager;
    menuRefs.handler = handler;
    if (Global::Main::Exists()) menuRefs.analytic = &Global::Main::Instance().Analytic();
    gameMenu->SetSceneRefs(menuRefs);
    manager->SetSceneRefs(refs);
    built.uiManager = manager;
    return built;
}

} // namespace Pellix::UI

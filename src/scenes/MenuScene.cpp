/*
 * Builds the whole main-menu scene in code: one canvas whose children are the menus, the shared
 * header, the popups, a notice line and the tutorial overlay. BuildMenuScene drives a short-lived
 * Builder whose Build... methods create objects, collect pointers to their parts in a Widgets
 * struct and hand that to the component running the screen. Creation order matters, because later
 * siblings draw over earlier ones and are first to take touches. MenuTransfer is created first so
 * that each screen can hold it, and receives the finished menus afterwards. Object names matter
 * too, as parts are looked up by name or path here, and the cheats flag is read once during the
 * build.
 */
#include "scenes/MenuScene.h"

#include "scenes/CardKit.h"
#include "scenes/MenuHero.h"
#include "scenes/ShopScreens.h"

#include "app/AppConfig.h"
#include "app/AudioManager.h"
#include "app/LocaleString.h"
#include "app/Main.h"
#include "store/GameStore.h"
#include "store/LocationConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Picture.h"
#include "platform/services/Device.h"
#include "platform/services/Haptics.h"
#include "platform/ui/UI.h"
#include "run/BackgroundArt.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LockNotice.h"
#include "ui/common/ScrollRegion.h"
#include "ui/common/ShopArrow.h"
#include "ui/menus/DailyCard.h"
#include "ui/menus/WatchBest.h"
#include "ui/menus/LocationLevels.h"
#include "ui/menus/ExchangerMenu.h"
#include "ui/menus/LocationMenu.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuTransfer.h"
#include "ui/menus/ProfileBackup.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/common/Icons.h"
#include "ui/tutorial/TutorHand.h"
#include "ui/tutorial/TutorialHighlight.h"
#include "ui/tutorial/TutorialMenu.h"
#include "ui/tutorial/TutorialMesssage.h"
#include "ui/tutorial/TutorialZones.h"

#include <cmath>
#include <string>

namespace Pellix::Scenes {

namespace {

namespace UIK = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using namespace UI::Menus;

// One flag for the whole process, false at first, kept inside a function so that it exists before
// its first use. It is returned by reference, so SetMenuCheats and MenuCheats work on the same
// variable.
bool& CheatsFlag() {
    static bool enabled = false;
    return enabled;
}

// The family look of the privacy notice: cream cards, dark text, green primary buttons,
// outlined secondary ones.
const Color CREAM = CardKit::CREAM;
// Slightly see-through (alpha 0.94), for controls that lie straight on the scenery, such as the
// header's pills, the daily card and the arrows; full cards use the opaque CREAM.
const Color CREAM_SOFT{0.98f, 0.97f, 0.93f, 0.94f};
const Color INK = CardKit::INK;
const Color INK_SOFT{0.34f, 0.38f, 0.35f, 1};
const Color GREEN = CardKit::GREEN;
const Color GREEN_DARK{0.13f, 0.44f, 0.21f, 1};
const Color SELECTED{0.80f, 0.92f, 0.76f, 1};
// A control that cannot be used yet: greys, no red.
const Color LOCKED_RIM{0.64f, 0.65f, 0.61f, 1};
// LOCKED_RIM, LOCKED_FACE and LOCKED_INK replace GREEN_DARK, CREAM and GREEN_DARK on a locked
// secondary button, so the three belong together; BuildCard pairs them up.
const Color LOCKED_FACE{0.93f, 0.92f, 0.88f, 1};
const Color LOCKED_INK{0.50f, 0.52f, 0.49f, 1};
const Color DIM{0.02f, 0.06f, 0.04f, 0.5f};
// Darker than DIM (0.66 against 0.5). The tutorial's four side panels and four corner pieces must
// share exactly this colour and alpha, or the seams between them would show.
const Color MASK{0.02f, 0.06f, 0.04f, 0.66f};

// A quarter of a dim square with a round hole, for the corners of the tutorial's cut-out: opaque
// outside the circle round the picture's bottom-right corner (the cut-out's inside), clear in it.
std::shared_ptr<const UIK::Sprite> CornerSprite() {
    // The static is filled by the lambda on the first call only, so the picture is drawn and
    // uploaded once and later calls share the same sprite.
    static std::shared_ptr<const UIK::Sprite> sprite = [] {
        constexpr int SIZE = 96;
        const float s = SIZE;
        Engine::Picture picture(SIZE, SIZE);
        std::vector<Vec2> outside{{0, 0}};
        // Traces the arc in 24 steps round the centre (96, 96) with radius 96, y pointing down. At
        // i = 0 the angle is pi and the point is (0, 96); at i = 24 it is one and a half pi and
        // the point is (96, 0). Together with the first point (0, 0) this closes the area between
        // the square's corner and the circle.
        for (int i = 0; i <= 24; ++i) {
            const float a = 3.14159265f * (1.0f + 0.5f * static_cast<float>(i) / 24.0f); // from the left round to the top
            outside.push_back({s + s * std::cos(a), s + s * std::sin(a)});
        }
        // White, so that the image using the sprite decides the colour: BuildTutorial tints it
        // with MASK to match the straight panels.
        picture.FillPolygon(outside, Color::White());
        return UIK::Sprite::Create(picture.ToTexture(), {}, "Tutorial/Corner");
    }();
    return sprite;
}

// Clear at the top to the card's cream at the bottom: the end of a list that scrolls on.
std::shared_ptr<const UIK::Sprite> ScrollFadeSprite() {
    static std::shared_ptr<const UIK::Sprite> sprite = [] {
        Engine::Picture picture(8, 64);
        // The clear end keeps the cream's red, green and blue and drops only the alpha, so the
        // fade does not pass through a darker or greyer tone halfway.
        picture.VerticalGradient(Color{CREAM.r, CREAM.g, CREAM.b, 0}, CREAM);
        return UIK::Sprite::Create(picture.ToTexture(), {}, "Menu/ScrollFade");
    }();
    return sprite;
}

// Holds what the building methods share: the scene that objects are created in and the service
// root. It lives only as long as the call that builds, so a callback that stays behind in the
// scene must not capture it; such callbacks capture component pointers, weak references, or the
// scene and root instead.
struct Builder {
    Engine::Scene& scene;
    Global::Main& main;

    std::shared_ptr<const Engine::AudioClip> Clip(const char* name) const { return main.Audio().Library().Clip(name); }

    GameObject* Box(const char* name, GameObject* parent, Vec2 size, Vec2 offset, Vec2 anchor = {0.5f, 0.5f}) {
        return CardKit::Box(scene, name, parent, size, offset, anchor);
    }

    GameObject* Full(const char* name, GameObject* parent) { return CardKit::Fill(scene, name, parent); }

    // Adds a plain coloured image. It lets touches through unless asked otherwise, so decoration
    // laid over a button does not swallow the press; objects that are pressed, or that must shield
    // what lies behind them, pass true for takesTouches.
    UIK::Image* Panel(GameObject* object, Color color, float radius, bool takesTouches = false) {
        auto* image = object->AddComponent<UIK::Image>(color);
        image->cornerRadius = radius;
        image->raycastTarget = takesTouches;
        return image;
    }

    UIK::Image* Icon(const char* name, GameObject* parent, const std::string& icon, float size, Vec2 offset) {
        return CardKit::Icon(scene, name, parent, icon, {size, size}, offset);
    }

    // A text; with a key it is a translated text that follows the language.
    UIK::Text* Label(GameObject* object, float size, Color color, bool bold, const char* key = nullptr) {
        UIK::Text* text = CardKit::Label(object, size, color, bold);
        // Without a key no translation component is added and the caller, or the component that
        // receives the text, must fill it. With a key the text is filled at once by UpdateText, so
        // it is not blank before the component's first frame.
        if (key) {
            auto* locale = object->AddComponent<Localization::LocaleText>(Localization::LocaleString(key), "");
            locale->UpdateText();
        }
        return text;
    }

    UIK::Text* LabelChild(const char* name, GameObject* parent, float size, Color color, bool bold, const char* key = nullptr) {
        return Label(Full(name, parent), size, color, bold, key);
    }

    // A filled green button with a white label.
    template <typename ButtonType = UI::BaseButton>
    ButtonType* Primary(const char* name, GameObject* parent, Vec2 size, Vec2 offset, const char* key,
                        Vec2 anchor = {0.5f, 0.5f}, const char* clip = "ui_click") {
        // The whole look follows from the height: at 180 the corner radius is 90, which makes a
        // full pill, and the label is 64.8 high. The outer object carries the touch target, the UI
        // button and the ButtonType component; the label is a child named "Label", which other
        // builders look up by that name.
        GameObject* object = Box(name, parent, size, offset, anchor);
        Panel(object, GREEN, size.y * 0.5f, true);
        object->AddComponent<UIK::Button>();
        // A null clip builds the button without a click sound of its own, for buttons whose sound
        // depends on what the press does.
        auto* button = object->AddComponent<ButtonType>(clip ? Clip(clip) : nullptr);
        UIK::Text* label = LabelChild("Label", object, size.y * 0.36f, Color::White(), true, key);
        label->shadow = true;
        label->shadowColor = Color{0, 0.2f, 0, 0.35f};
        return button;
    }

    // A cream button with a green rim and a green label.
    template <typename ButtonType = UI::BaseButton>
    ButtonType* Secondary(const char* name, GameObject* parent, Vec2 size, Vec2 offset, const char* key,
                          Vec2 anchor = {0.5f, 0.5f}, const char* clip = "ui_click") {
        GameObject* object = Box(name, parent, size, offset, anchor);
        Panel(object, GREEN_DARK, size.y * 0.5f, true);
        // The rim is the green panel showing round a cream face that is 12 smaller each way, so 6
        // units wide on every side. The face's radius shrinks with it (a height of 140 gives 70
        // outside and 64 inside), which keeps the rim even round the ends. The face comes before
        // the label so that the word is drawn on top, and its name "Face" is used by BuildCard.
        GameObject* face = Box("Face", object, {size.x - 12, size.y - 12}, {});
        Panel(face, CREAM, (size.y - 12) * 0.5f);
        object->AddComponent<UIK::Button>();
        auto* button = object->AddComponent<ButtonType>(clip ? Clip(clip) : nullptr);
        LabelChild("Label", object, size.y * 0.34f, GREEN_DARK, true, key);
        return button;
    }

    // ------------------------------------------------------------------ header
    HeaderMenu* BuildHeader(GameObject* canvas, MenuTransfer* transfer) {
        // The items are placed by hand within 1080 units: settings spans -508 to -384, the
        // highscore -376 to -186, coins -174 to 156 and crystals 176 to 496. The gaps are only 8,
        // 12 and 20 units, so widening one item means moving its neighbours.
        GameObject* header = Box("Header", canvas, {1080, 140}, {0, -190}, {0.5f, 1.0f}); // below the top 8 % of a tall screen
        HeaderMenu::Widgets w;
        w.transfer = transfer;

        // Across the width inside the side margins: settings, the highscore, coins, crystals.
        GameObject* settings = Box("SettingsButton", header, {124, 124}, {-446, 0});
        Panel(settings, CREAM_SOFT, 62, true);
        w.settingsButton = settings->AddComponent<UIK::Button>();
        Icon("Icon", settings, "Icons/Settings", 82, {});

        GameObject* best = Box("Highscore", header, {190, 130}, {-281, 0});
        Panel(best, CREAM_SOFT, 40);
        Label(Box("Label", best, {180, 44}, {0, 32}), 32, INK_SOFT, false, "header_highscore");
        w.highscoreText = Label(Box("Value", best, {180, 64}, {0, -18}), 50, INK, true);
        w.highscoreText->SetWrap(false);

        // The currency buttons sit right under the header, so their paths are short; the header is
        // the layout root of their values.
        w.valueTransform = &UIK::RectOf(*header);
        // Builds one currency button and gives back two things: the button as the result and the
        // value's text through the reference parameter, which writes straight into w. Icon and
        // plus sign are placed from the pill's ends, so both follow its width; for 330 the icon's
        // centre is at -111 and the plus at 120.
        auto pill = [&](const char* name, float width, float x, const char* icon, UIK::Text*& text) {
            GameObject* object = Box(name, header, {width, 130}, {x, 0});
            Panel(object, CREAM_SOFT, 65, true);
            auto* button = object->AddComponent<UIK::Button>();
            Icon("Icon", object, icon, 72, {-width * 0.5f + 54, 0});
            // The value gets what the icon and the plus leave over: 170 units of a 330-wide pill.
            // Wrapping is off, so a long amount stays on one line.
            text = Label(Box("Value", object, {width - 160, 70}, {-4, 0}), 46, INK, true);
            text->SetWrap(false);
            GameObject* plus = Box("Plus", object, {60, 60}, {width * 0.5f - 45, 0});
            Panel(plus, GREEN, 30);
            LabelChild("Label", plus, 50, Color::White(), true)->SetText("+");
            return button;
        };
        w.coinsbutton = pill("CoinsButton", 330, -9, "Icons/Coin", w.coinText);
        w.crystalButtons = pill("CrystalsButton", 320, 336, "Icons/Crystal", w.crystalText);

        auto* menu = header->AddComponent<HeaderMenu>();
        // Comes after both pills, because they fill coinText and crystalText in w, and w is passed
        // on as it stands at this moment.
        menu->SetWidgets(w);
        return menu;
    }

    // ------------------------------------------------------------------ main menu
    MainMenu* BuildMainMenu(GameObject* canvas, MenuTransfer* transfer) {
        GameObject* root = Full("MainMenu", canvas);
        // The column leaves little spare room. From the centre, the logo covers 500 down to 260,
        // the hero 260 to -160, Play -160 to -340, Shop -370 to -510, Info -530 to -670 and the
        // daily card -680 to -930. Making one taller pushes it into the next.
        GameObject* logo = Box("Logo", root, {1000, 240}, {0, 380});
        UIK::Text* logoText = Label(logo, 170, Color::White(), true);
        logoText->SetText("Pellix");
        logoText->outline = true;
        logoText->outlineColor = Color{0.05f, 0.12f, 0.06f, 0.6f};
        logoText->outlineWidth = 8;
        logoText->shadow = true;

        // Between the name and the buttons, the runner on its bridge.
        GameObject* hero = Box("Hero", root, {static_cast<float>(MENU_HERO_WIDTH), static_cast<float>(MENU_HERO_HEIGHT)}, {0, 50});
        auto* heroImage = hero->AddComponent<UIK::Image>(MenuHeroSprite());
        // The picture touches the Play button's upper edge, so it must not take touches itself.
        heroImage->raycastTarget = false;
        heroImage->preserveAspect = true;

        MainMenu::Widgets w;
        w.transfer = transfer;
        // The centre anchor is spelled out only to reach the last argument, the play sound in
        // place of the default click.
        w.playButton = Primary("PlayButton", root, {760, 180}, {0, -250}, "menu_play", {0.5f, 0.5f}, "ui_play");
        w.shopButton = Secondary("ShopButton", root, {640, 140}, {0, -440}, "menu_shop");
        w.infoButton = Secondary("InfoButton", root, {640, 140}, {0, -600}, "menu_info");
        auto* menu = root->AddComponent<MainMenu>();
        menu->SetWidgets(w);
        DailyCard* daily = BuildDailyCard(root);
        root->AddComponent<DailyCardGate>()->card = &daily->GetGameObject();
        return menu;
    }

    // The day's bridge, under the buttons (clear of the runner): a cream card that is one button,
    // with room under its two lines for "Watch best" once the day has a kept run.
    DailyCard* BuildDailyCard(GameObject* mainMenu) {
        // The card's own image is the touch target. "Watch best" is created later as its child, so
        // it lies on top and takes the presses on its own area before the card does.
        GameObject* card = Box("DailyCard", mainMenu, {760, 250}, {0, -805});
        Panel(card, CREAM_SOFT, 40, true);
        card->AddComponent<UIK::Button>();
        DailyCard::Widgets w;
        w.button = card->AddComponent<UI::BaseButton>(Clip("ui_play"));
        w.title = Label(Box("Title", card, {700, 64}, {0, 78}), 50, GREEN_DARK, true, "daily_title");
        w.detail = Label(Box("Detail", card, {700, 56}, {0, 22}), 38, INK_SOFT, false);
        auto* daily = card->AddComponent<DailyCard>();
        daily->SetWidgets(w);
        UI::BaseButton* watch = Secondary("WatchBest", card, {320, 76}, {0, 14}, "replay_watch", {0.5f, 0.0f});
        // WatchBest takes a function that names the run to watch. Here the answer is constant; the
        // location cards pass one that depends on the location shown.
        card->AddComponent<WatchBest>()->SetWidgets(watch, [] { return std::string("daily"); });
        return daily;
    }

    // ------------------------------------------------------------------ location menu
    LocationMenuCell* BuildCard(const char* name, GameObject* region, Vec2 size) {
        GameObject* card = Box(name, region, size, {});
        Panel(card, CREAM, 56, true);
        LocationMenuCell::Widgets w;
        // From the card's centre, for the 1000-high card in use: picture 460 to 60, description 45
        // to -25, levels button -35 to -185, endless button -205 to -355, and the endless rule
        // line -365 to -455. The widths follow size, but these heights are fixed, so a lower card
        // needs new offsets.
        GameObject* picture = Box("Picture", card, {size.x - 80, 400}, {0, 260});
        w.icon = picture->AddComponent<UIK::Image>();
        w.icon->raycastTarget = false;
        w.description = Label(Box("Description", card, {size.x - 80, 70}, {0, 10}), 46, INK_SOFT, false);

        w.campainButton = Primary<UI::BaseButton>("LevelsButton", card, {620, 150}, {0, -110}, "location_campaign")->Button();
        UI::BaseButton* endless = Secondary<UI::BaseButton>("EndlessButton", card, {620, 150}, {0, -280}, "location_endless", {0.5f, 0.5f}, "ui_play");
        w.endlessButton = endless->Button();
        {
            // Locked: a grey rim and label and a padlock before the word; it still takes the press.
            GameObject* object = &endless->GetGameObject();
            // Each part below holds a graphic with its open colour and its locked colour. The look
            // therefore only recolours the button Secondary built, and the button stays pressable
            // while it looks locked.
            auto* look = object->AddComponent<UI::LockLook>();
            look->parts.push_back({object->GetComponent<UIK::Image>(), GREEN_DARK, LOCKED_RIM});
            // Face and Label are found by the names Secondary gives its children; renaming them
            // there means changing these lookups too.
            look->parts.push_back({object->GetTransform().Find("Face")->GetGameObject().GetComponent<UIK::Image>(), CREAM, LOCKED_FACE});
            look->parts.push_back({object->GetTransform().Find("Label")->GetGameObject().GetComponent<UIK::Text>(), GREEN_DARK, LOCKED_INK});
            UIK::Image* padlock = Icon("LockIcon", object, "Icons/Lock", 54, {-258, 0}); // left of the longest word
            padlock->color = LOCKED_INK;
            look->lockIcon = &padlock->GetGameObject();
            // Called once all three parts and the padlock are registered, so the button begins in
            // its open colours with a known state.
            look->SetLocked(false);
            w.endlessLook = look;
        }

        GameObject* endlessLock = Box("EndlessLock", card, {size.x - 60, 90}, {0, -410});
        w.lockEndlessObject = endlessLock;
        // The line reads padlock, count, star, rule from left to right. With a card 800 wide the
        // line is 740, so its left end is -370 and the centres fall at -320, -215, -125 and 110.
        // The first three are measured from the left end and follow the card's width; the rule's
        // place is fixed.
        Icon("Icon", endlessLock, "Icons/Lock", 58, {-(size.x - 60) * 0.5f + 50, 0});
        Icon("Star", endlessLock, "Icons/Star", 50, {-(size.x - 60) * 0.5f + 245, 0});
        w.endlessLockText = Label(Box("Count", endlessLock, {150, 60}, {-(size.x - 60) * 0.5f + 155, 0}), 42, INK, true);
        w.endlessRuleText = Label(Box("Rule", endlessLock, {420, 60}, {110, 0}), 40, INK_SOFT, false);

        // Fills the card and is created after the picture and the buttons, so while it is shown it
        // covers them and takes their touches. It goes to the cell as lockObject, apart from the
        // endless button's own lock.
        GameObject* lock = Full("Lock", card);
        // The location shows faintly through; the padlock and its rule sit under the picture.
        Panel(lock, Color{0.98f, 0.97f, 0.93f, 0.86f}, 56, true); // the locked card takes its taps
        w.lockObject = lock;
        Icon("Icon", lock, "Icons/Lock", 170, {0, -100});
        w.lockText = Label(Box("Count", lock, {size.x - 80, 100}, {0, -240}), 84, INK, true);
        w.lockRuleText = Label(Box("Rule", lock, {size.x - 80, 120}, {0, -345}), 44, INK_SOFT, false);
        // The levels button has no lock of its own on this card; the cell is told so with a null.
        w.lockCampaignObject = nullptr;

        auto* cell = card->AddComponent<LocationMenuCell>();
        cell->pictureOf = [](const Locations::Location& location) {
            // The upper half of the tile: sky over one band of silhouettes.
            return UIK::Sprite::Create(Game::BackgroundArt::Texture(location.background), {0, 0, 1, 0.5f}, location.background);
        };
        cell->SetWidgets(w);
        UI::BaseButton* watch = Secondary("WatchBest", card, {300, 80}, {-190, -80}, "replay_watch", {1.0f, 1.0f});
        // Asks the cell for its location each time the function is called, because one card can
        // show different locations in turn. The plain pointer holds good since WatchBest and the
        // cell are components of the same card.
        card->AddComponent<WatchBest>()->SetWidgets(watch, [cell] { return cell->LocationId(); });
        return cell;
    }

    LocationLevelCell* BuildLevelCell(Engine::Transform& container) {
        GameObject* object = scene.CreateObject("Level", &container);
        // This size has to agree with cellWidth and cellHeight in BuildLevelList, which spaces the
        // tiles without looking at them.
        UIK::RectOf(*object).Place({0.5f, 1.0f}, {176, 200});
        LocationLevelCell::Widgets w;
        w.backgroundImage = Panel(object, Color::White(), 36, true);
        w.backgroundNormal = Color::White();
        w.backgroundSelected = SELECTED;
        w.button = object->AddComponent<UIK::Button>();
        w.levelText = Label(Box("Number", object, {160, 90}, {0, 30}), 64, INK, true);
        w.iconContent = Icon("Icon", object, "", 54, {56, 66}); // a gems level's gem
        GameObject* stars = Box("Stars", object, {170, 56}, {0, -56});
        w.starsContainer = stars;
        // The three stars are centred at -50, 0 and 50. The vector's order is left to right, so
        // index 0 is the leftmost star.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Star" + std::to_string(i + 1);
            w.starImages.push_back(Icon(name.c_str(), stars, "Icons/Star", 50, {-50.0f + 50.0f * i, 0}));
        }
        // Earned and missing stars use one sprite and differ only in tint: white leaves the
        // picture as drawn, while the dark colour at alpha 0.3 turns it into a faint shadow.
        w.starActive = w.starDeactive = UI::Icons::Sprite("Icons/Star");
        w.starActiveColor = Color::White();
        w.starDeactiveColor = Color{0.25f, 0.25f, 0.25f, 0.3f};
        // Sits on practically the same spot as the star row (-54 against -56) and is drawn over
        // it, which is why both objects are handed to the cell as separate containers.
        GameObject* locker = Box("Lock", object, {80, 80}, {0, -54});
        w.locker = locker;
        locker->AddComponent<UIK::Image>(UI::Icons::Sprite("Icons/Lock"))->raycastTarget = false;
        auto* cell = object->AddComponent<LocationLevelCell>();
        cell->SetWidgets(w);
        return cell;
    }

    LocationMenuLevels* BuildLevelList(const char* name, GameObject* parent, Vec2 size, Vec2 offset) {
        GameObject* view = Box(name, parent, size, offset);
        Panel(view, CREAM, 56, true);
        // Clips the tiles to the card's rectangle, so rows scrolled past the edge do not appear
        // over the title or the buttons below.
        view->AddComponent<UIK::RectMask2D>();
        auto* scroll = view->AddComponent<UIK::ScrollRect>();
        GameObject* content = scene.CreateObject("Content", &view->GetTransform());
        UIK::RectTransform& contentRect = UIK::RectOf(*content);
        // Anchored along the view's top edge with the pivot at the top: a size delta of 0 across
        // means exactly the view's width, and extra height grows downwards, so the first row stays
        // at the top. The height set here is one view; it is the starting value.
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, size.y});
        scroll->content = &contentRect;
        scroll->horizontal = false;
        scroll->vertical = true;
        // Over the list's lower edge: the tiles fade out under a small arrow, so the grid reads as
        // going on below.
        GameObject* hint = Box("ScrollHint", view, {size.x - 100, 110}, {0, 0}, {0.5f, 0.0f}); // inside the rounded corners
        auto* fade = hint->AddComponent<UIK::Image>(ScrollFadeSprite());
        fade->raycastTarget = false;
        Icon("Arrow", hint, "Icons/ArrowDown", 48, {0, -14})->color = Color{0.34f, 0.38f, 0.35f, 0.8f};
        auto* list = view->AddComponent<LocationMenuLevels>();
        list->levelsContainer = content;
        list->scrollRect = scroll;
        list->contentPanel = &contentRect;
        // The scene and the root outlive the list; the builder itself does not.
        list->cellWidth = 176;
        // Four tiles fit across the 800-wide list: 4 x 176 plus 3 x 14 makes 746, while a fifth
        // would need 936. Changing the width or the spacing can change how many fit.
        list->cellHeight = 200;
        list->spacing = 14;
        // The list calls this whenever it needs a tile, possibly long after the scene was built.
        // It therefore makes a new Builder for each call from the scene and the root; that
        // builder's connection stays empty, as BuildLevelCell subscribes to nothing.
        list->levelCellPrefab = [scenePtr = &scene, mainPtr = &main](Engine::Transform& container) {
            Builder cells{*scenePtr, *mainPtr, {}};
            return cells.BuildLevelCell(container);
        };
        return list;
    }

    LocationMenu* BuildLocationMenu(GameObject* canvas, MenuTransfer* transfer) {
        GameObject* root = Full("LocationMenu", canvas);
        // Holds all that belongs to browsing locations: two titles and two cards in their scroll
        // regions, two level lists with titles, and the arrows. Each comes as a pair so that one
        // can leave while the other arrives. The back and play buttons are children of the root
        // instead and stay in place.
        GameObject* windowObject = Box("Window", root, {1080, 1300}, {0, 30});
        const Vec2 cardSize{800, 1000};
        const float titleY = 520, cardY = -40;

        GameObject* titleRegionObject = Box("TitleRegion", windowObject, {900, 130}, {0, titleY});
        auto* titleRegion = titleRegionObject->AddComponent<UI::ScrollRegion>();
        GameObject* cellRegionObject = Box("CellRegion", windowObject, cardSize, {0, cardY});
        auto* cellRegion = cellRegionObject->AddComponent<UI::ScrollRegion>();
        for (UI::ScrollRegion* region : {titleRegion, cellRegion}) {
            // With the card 800 wide on a 1080-wide canvas, a shift of 540 + 400 = 940 already
            // takes it out of sight, so 1100 leaves a margin of 160. The title region uses the
            // same spacing and speed, which keeps title and card moving together.
            region->elements_space = 1100; // the card leaves the screen whole
            region->scrollSpeed = 2;       // half a second a slide
        }
        // Titles in the scroll region get a translation component, with the first location's name
        // as its starting key. The level lists' titles get none and are plain texts.
        auto title = [&](const char* name, GameObject* parent, bool translated) {
            GameObject* object = Box(name, parent, {900, 130}, {});
            UIK::Text* text = Label(object, 84, Color::White(), true);
            text->outline = true;
            text->outlineColor = Color{0.05f, 0.12f, 0.06f, 0.6f};
            text->outlineWidth = 6;
            text->shadow = true;
            if (translated) object->AddComponent<Localization::LocaleText>(Localization::LocaleString("location_forest"), "");
            return object;
        };
        LocationShopWindow::Widgets w;
        w.titleRegion = titleRegion;
        w.cellRegion = cellRegion;
        w.first = {title("Title", titleRegionObject, true), BuildCard("Card", cellRegionObject, cardSize)};
        w.second = {title("TitleNext", titleRegionObject, true), BuildCard("CardNext", cellRegionObject, cardSize)};
        w.firstLevels = {title("LevelsTitle", windowObject, false), BuildLevelList("Levels", windowObject, cardSize, {0, cardY})};
        w.secondLevels = {title("LevelsTitleNext", windowObject, false), BuildLevelList("LevelsNext", windowObject, cardSize, {0, cardY})};
        // These two titles are direct children of the window and were created at its centre, so
        // they are moved up to the height where the title region already holds the other pair.
        for (GameObject* t : {w.firstLevels.title, w.secondLevels.title}) UIK::RectOf(*t).SetAnchoredPosition({0, titleY});

        // The arrows reach 16 units over the card on each side (444 - 60 = 384 against the card's
        // half-width of 400). They are made after the cards and lists so that they are drawn over
        // them and get the touch there.
        auto arrow = [&](const char* name, float x, const char* icon) {
            GameObject* object = Box(name, windowObject, {120, 170}, {x, cardY});
            Panel(object, CREAM_SOFT, 40, true);
            object->AddComponent<UIK::Button>();
            UIK::Image* picture = Icon("Icon", object, icon, 96, {});
            auto* shopArrow = object->AddComponent<ShopArrow>(nullptr);
            shopArrow->icon = picture;
            return shopArrow;
        };
        w.leftArrow = arrow("LeftArrow", -444, "Icons/ArrowLeft");
        w.rightArrow = arrow("RightArrow", 444, "Icons/ArrowRight");
        w.swipeAudio = main.Audio().Library().Set("swipe");
        auto* window = windowObject->AddComponent<LocationShopWindow>();
        window->SetWidgets(std::move(w));
        // Lets a drag across the window change the location, through the same window component
        // that the arrows belong to.
        windowObject->AddComponent<CardSwipe>()->window = window;

        LocationMenu::Widgets m;
        m.transfer = transfer;
        m.locationShop = window;
        m.backButton = Secondary("BackButton", root, {300, 140}, {-350, 180}, "button_back", {0.5f, 0.0f});
        // Built with neither a key nor a click sound, because this one button can play, buy or
        // refuse: its wording goes through buttonText below, and the three sounds are given to the
        // location menu.
        auto* play = Primary<LocationMenuBuyButton>("PlayButton", root, {640, 160}, {160, 180}, nullptr, {0.5f, 0.0f}, nullptr);
        GameObject* playObject = &play->GetGameObject();
        play->face = playObject->GetComponent<UIK::Image>();
        play->buttonText = playObject->GetTransform().Find("Label")->GetGameObject().GetComponent<UIK::Text>();
        // The coin and the number centred on the pill, with room round a four-digit price.
        GameObject* price = Box("Price", playObject, {236, 100}, {186, 0});
        price->AddComponent<UIK::Image>(Color{0, 0, 0, 0.16f})->cornerRadius = 50;
        price->GetComponent<UIK::Image>()->raycastTarget = false;
        Icon("Icon", price, "Icons/Coin", 66, {-74, 0});
        play->priceText = Label(Box("Value", price, {150, 80}, {26, 0}), 50, Color::White(), true);
        play->priceObject = price;
        // Puts the button into its play state once the face, the texts and the price object are
        // all assigned.
        play->ShowPlay();
        m.buyButton = play;
        m.playButtonAudio = Clip("ui_play");
        m.buyButtonAudio = Clip("ui_buy");
        m.lockButtonAudio = Clip("ui_lock");
        auto* menu = root->AddComponent<LocationMenu>();
        menu->SetWidgets(std::move(m));
        return menu;
    }

    // ------------------------------------------------------------------ settings and side menus
    // A half-width switch of the settings' two-column grid; its word may take three lines.
    AudioButton* Switch(const char* name, GameObject* parent, Vec2 offset, const char* on, const char* off,
                        const char* onClip, const char* offClip) {
        // Two of these, centred at -172 and 172, span 679 units with a gap of 9 between them,
        // which lines the grid up with the 680-wide buttons further down. The rows are 144 apart
        // for a height of 136.
        GameObject* object = Box(name, parent, {335, 136}, offset);
        UIK::Image* face = Panel(object, GREEN, 68, true);
        object->AddComponent<UIK::Button>();
        // No single click sound: the button gets one clip for turning on and another for turning
        // off, along with a wording for each. The label starts with the "on" wording until the
        // control that owns the switch applies the real state.
        auto* button = object->AddComponent<AudioButton>(nullptr);
        GameObject* label = Box("Label", object, {300, 128}, {});
        Label(label, 36, Color::White(), true);
        auto* locale = label->AddComponent<Localization::LocaleText>(Localization::LocaleString(on), "");
        locale->UpdateText();
        button->background = face;
        button->buttonText = locale;
        button->onString = Localization::LocaleString(on);
        button->offString = Localization::LocaleString(off);
        button->onAudio = Clip(onClip);
        button->offAudio = Clip(offClip);
        return button;
    }

    SettingsMenu* BuildSettings(GameObject* canvas, MenuTransfer* transfer) {
        GameObject* root = Full("SettingsMenu", canvas);
        Panel(root, DIM, 0, true); // the screen behind takes no taps
        Panel(Box("Panel", root, {900, 1560}, {0, -158}), CREAM, 56);
        Label(Box("Title", root, {800, 110}, {0, 520}), 72, INK, true, "settings_title");

        // Sound and music above, the comfort settings below, each applied at once.
        auto* sound = Switch("SoundButton", root, {-172, 384}, "settings_sound_on", "settings_sound_off", "ui_sound_on", "ui_sound_off");
        auto* music = Switch("MusicButton", root, {172, 384}, "settings_music_on", "settings_music_off", "ui_music_on", "ui_music_off");
        // Sound and music share one controller on the menu's root, while each switch made by the
        // lambda below carries its own.
        root->AddComponent<AudioButtons>()->SetWidgets(sound, music);
        // Joins a switch to one stored value. The value is named by a pointer to a GameStore
        // member, so a new yes-or-no setting needs only a name, a place, two wordings and that
        // member.
        auto setting = [&](const char* name, Vec2 at, const char* on, const char* off, SettingSwitch::Setting value) {
            AudioButton* button = Switch(name, root, at, on, off, "ui_click", "ui_click");
            auto* control = button->GetGameObject().AddComponent<SettingSwitch>();
            control->SetWidgets(button, value);
            return control;
        };
        setting("LeftHandedButton", {-172, 240}, "settings_left_hand_on", "settings_left_hand_off", &Global::GameStore::LeftHanded);
        setting("ReducedMotionButton", {172, 240}, "settings_reduced_motion_on", "settings_reduced_motion_off", &Global::GameStore::ReducedMotion);
        setting("ClearShapesButton", {-172, 96}, "settings_clear_shapes_on", "settings_clear_shapes_off", &Global::GameStore::ClearShapes);
        SettingSwitch* vibration =
            setting("VibrationButton", {172, 96}, "settings_vibration_on", "settings_vibration_off", &Global::GameStore::Vibration);
        // A host without a way to vibrate says so; the saved value waits for one that has.
        if (!Engine::Haptics::Instance().Available()) vibration->SetUnavailable(Localization::LocaleString("settings_vibration_none"));

        Label(Box("LanguageLabel", root, {680, 60}, {0, -8}), 40, INK_SOFT, false, "settings_language"); // clear of the list's rim
        GameObject* dropObject = Box("LanguageDropdown", root, {680, 130}, {0, -111});
        Panel(dropObject, GREEN_DARK, 65, true);
        // A second, smaller panel makes the rim here as in Secondary: 680 by 130 outside and 668
        // by 118 inside. It takes no touches, so presses reach the dropdown on the outer object.
        Panel(Box("Face", dropObject, {668, 118}, {}), CREAM, 59);
        auto* drop = dropObject->AddComponent<UIK::Dropdown>();
        drop->captionText = LabelChild("Label", dropObject, 48, GREEN_DARK, true);
        // The open list in the card family: a cream list with a green rim over the dimmed popup.
        drop->backdropColor = Color{0.02f, 0.06f, 0.04f, 0.25f};
        drop->listColor = CREAM;
        drop->listRimColor = GREEN_DARK;
        drop->listCornerRadius = 40;
        drop->selectedRowColor = SELECTED;
        drop->rowTextColor = INK;
        Icon("Arrow", dropObject, "Icons/ArrowDown", 56, {270, 0});
        auto* changer = root->AddComponent<LanguageChanger>();
        changer->clickAudio = Clip("ui_language");
        changer->SetWidgets(drop);

        auto* privacy = Secondary("PrivacyButton", root, {680, 130}, {-0.0f, -270}, "settings_privacy");
        // The button opens the address kept in the app's configuration; the component gets the
        // address when it is made and the button it listens to straight after.
        privacy->GetGameObject().AddComponent<PrivacyPoliceButton>(main.Config().privacyPolicyUrl)->SetButton(privacy);
        auto* credits = Secondary("CreditsButton", root, {680, 130}, {0, -410}, "settings_credits");
        BuildProfileBackup(root);
        auto* close = Primary("CloseButton", root, {680, 150}, {0, -728}, "button_close");
        // A tester copies the device id from here into the advertising configuration; a player
        // never sees it (only a build started with the debug menu shows it).
        GameObject* idObject = Box("DeviceId", root, {680, 60}, {0, -840});
        Panel(idObject, Color{0.16f, 0.20f, 0.17f, 0.06f}, 30, true);
        auto* idField = idObject->AddComponent<UIK::InputField>();
        UIK::Text* idText = Label(Box("Text", idObject, {660, 60}, {}), 28, INK_SOFT, false);
        idText->SetWrap(false);
        idField->textComponent = idText;
        idObject->AddComponent<DeviceHashIdUI>()->SetInputField(idField);
        // Decided here once: turning the flag on after the scene was built does not bring the
        // field up.
        idObject->SetActive(MenuCheats());
        UIK::Text* version = Label(Box("Version", root, {680, 50}, {0, -895}), 32, INK_SOFT, false);
        version->SetText("V " + Engine::Device::AppVersion());

        auto* menu = root->AddComponent<SettingsMenu>();
        menu->SetWidgets({transfer, close});
        // The credits from the settings are a full switch; their back button returns to the menu.
        creditsConnection = credits->OnClick.Subscribe([transfer] { transfer->ShowCredits(); });
        return menu;
    }

    // "Back up" and "Restore" side by side under the credits, and the line saying what they did.
    void BuildProfileBackup(GameObject* settings) {
        ProfileBackup::Widgets w;
        // The pair spans -345 to 345 with a gap of 10, close to the width of the single buttons
        // above it.
        w.backUp = Secondary("BackUpButton", settings, {340, 120}, {-175, -545}, "settings_backup");
        w.restore = Secondary("RestoreButton", settings, {340, 120}, {175, -545}, "settings_restore");
        // Half-width pills: a smaller word keeps "Восстановить" off the rim.
        for (UI::BaseButton* half : {w.backUp, w.restore}) {
            // Secondary would make the label 40.8 high for a button of 120. The label is found by
            // its child name, and one that is missing is passed over.
            if (Engine::Transform* label = half->GetGameObject().GetTransform().Find("Label")) label->GetGameObject().GetComponent<UIK::Text>()->SetFontSize(36);
        }
        w.notice = Label(Box("BackupNotice", settings, {820, 44}, {0, -628}), 24, INK_SOFT, false);
        auto* backup = settings->AddComponent<ProfileBackup>();
        backup->SetWidgets(w);
    }

    CreditsMenu* BuildCredits(GameObject* canvas, MenuTransfer* transfer) {
        GameObject* root = Full("CreditsMenu", canvas);
        // One card holds the title, the words and Back, as every popup of the family.
        Panel(Box("Panel", root, {900, 1180}, {0, 20}), CREAM, 56);
        Label(Box("Title", root, {800, 110}, {0, 520}), 72, INK, true, "credits_title");
        UIK::Text* text = Label(Box("Text", root, {780, 620}, {0, 90}), 46, INK_SOFT, false, "credits_text");
        text->SetLineSpacing(1.2f);
        auto* back = Primary("BackButton", root, {600, 150}, {0, -440}, "button_back");
        auto* menu = root->AddComponent<CreditsMenu>();
        menu->SetWidgets({transfer, back});
        return menu;
    }

    CheatMenu* BuildCheats(GameObject* canvas, MenuTransfer* transfer) {
        // Built whether or not cheats are on; the transfer's cheatsEnabled, set in BuildMenuScene,
        // carries the decision.
        GameObject* root = Full("CheatMenu", canvas);
        Panel(Box("Panel", root, {900, 1480}, {0, -60}), CREAM, 56); // holds Back too
        Label(Box("Title", root, {800, 100}, {0, 555}), 64, INK, true, "cheat_title");
        auto* menu = root->AddComponent<CheatMenu>();
        struct Entry {
            const char* name;
            const char* key;
            std::function<void()> action;
        };
        // One row per entry, in this order from the top. The actions capture the menu by plain
        // pointer, which is fine because the menu itself is handed both the button and the action
        // through Bind.
        const Entry entries[] = {
            {"AddCoinsButton", "cheat_add_coins", [menu] { menu->AddMoney(1000); }},
            {"RemoveCoinsButton", "cheat_remove_coins", [menu] { menu->AddMoney(-1000); }},
            {"AddCrystalsButton", "cheat_add_crystals", [menu] { menu->AddCrystal(10); }},
            {"RemoveCrystalsButton", "cheat_remove_crystals", [menu] { menu->AddCrystal(-10); }},
            {"ResetButton", "cheat_reset", [menu] { menu->ResetPlayerData(); }},
            {"ClearPrefsButton", "cheat_clear_prefs", [menu] { menu->ClearPrefs(); }},
            {"OpenLevelsButton", "cheat_open_levels", [menu] { menu->OpenAllLevels(); }},
            {"ShowInterButton", "cheat_show_inter", [menu] { menu->ShowInter(); }},
        };
        // The rows are 132 apart and 122 high. The eighth is centred at 440 - 7 x 132 = -484 and
        // ends at -545, above Back, whose top is at -605. A ninth would reach -677 and run into
        // Back, so adding one means moving Back and enlarging the panel.
        float y = 440;
        for (const Entry& e : entries) {
            menu->Bind(Secondary(e.name, root, {680, 122}, {0, y}, e.key), e.action);
            y -= 132;
        }
        auto* back = Primary("BackButton", root, {600, 150}, {0, -680}, "button_back");
        menu->SetWidgets({transfer, back});
        return menu;
    }


    // ------------------------------------------------------------------ lock notice
    // Over the menus and popups, under the tutorial: the line that says why a locked control did
    // nothing. It takes no touches.
    UI::LockNotice* BuildNotice(GameObject* canvas) {
        GameObject* root = Full("Notice", canvas);
        GameObject* card = Box("Card", root, {840, 120}, {});
        Panel(card, INK, 60);
        auto* group = card->AddComponent<UIK::CanvasGroup>();
        // Switches off touches for the card and everything in it, so the notice can lie over a
        // button without blocking it.
        group->blocksRaycasts = false;
        UIK::Text* text = Label(Box("Text", card, {780, 100}, {}), 44, Color::White(), true);
        text->SetWrap(false);
        auto* notice = root->AddComponent<UI::LockNotice>();
        notice->SetWidgets({&UIK::RectOf(*card), text, group});
        // Hidden only after its widgets are set, so the notice has all it needs when a menu first
        // asks for a line.
        root->SetActive(false);
        return notice;
    }

    // ------------------------------------------------------------------ tutorial overlay
    // Over every menu: the highlight (four dim panels round the zone, the ring, the hand and the
    // caption card), the block image, the message card and the skip button, in drawing order.
    Tutor::TutorialMenu* BuildTutorial(GameObject* canvas, MenuTransfer* transfer, LocationMenu* locations,
                                       ShopMenu* shop) {
        GameObject* root = Full("Tutorial", canvas);
        Tutor::TutorialMenu::Widgets w;
        w.transfer = transfer;
        w.locationMenu = locations;
        w.shopMenu = shop;

        GameObject* highlightObject = Full("Highlight", root);
        Tutor::TutorialHighlight::Widgets h;
        h.group = highlightObject->AddComponent<UIK::CanvasGroup>();
        // Each panel starts over the full screen; the highlight gets their rectangles and lays
        // them out round the zone. Because they take touches, only the hole between them lets a
        // press through to the menu beneath.
        auto mask = [&](const char* name) {
            GameObject* object = Full(name, highlightObject);
            Panel(object, MASK, 0, true); // takes the touches outside the zone
            return &UIK::RectOf(*object);
        };
        h.topImage = mask("Top");
        h.downImage = mask("Bottom");
        h.leftImage = mask("Left");
        h.rightImage = mask("Right");
        const char* cornerNames[4] = {"CornerTopLeft", "CornerTopRight", "CornerBottomLeft", "CornerBottomRight"};
        // All four pieces use the same sprite and start with no size. They take no touches, so a
        // press in a rounded corner of the cut-out still reaches the control. Their order in
        // h.corners is top left, top right, bottom left, bottom right.
        for (int i = 0; i < 4; ++i) {
            GameObject* piece = Box(cornerNames[i], highlightObject, {0, 0}, {});
            auto* image = piece->AddComponent<UIK::Image>(CornerSprite());
            image->color = MASK;
            image->raycastTarget = false;
            h.corners[i] = &UIK::RectOf(*piece);
        }

        auto* zones = root->AddComponent<Tutor::TutorialZones>();
        Engine::Weak<GameObject> menuRoot(canvas);
        // Gives a zone its two rectangles and a function that finds the control to point at. Both
        // rectangles start empty, since the control's place depends on the screen and on the menu
        // shown. The reference parameter is the zone inside the component, so it is filled in
        // place.
        auto zone = [&](Tutor::TutorZone& z, const char* name, std::function<GameObject*()> target) {
            // Both live in the highlight's space, where the masks are laid out.
            GameObject* area = Box(name, highlightObject, {0, 0}, {});
            GameObject* rest = Box((std::string(name) + "Hand").c_str(), highlightObject, {0, 0}, {});
            z.zone = &UIK::RectOf(*area);
            z.handPosition = &UIK::RectOf(*rest);
            z.target = std::move(target);
        };
        // Turns a path below the canvas into a function that looks the object up anew on each
        // call, and gives null when the canvas is gone or nothing has that path. The path is kept
        // as a bare pointer, so it must be a string literal. The parts are the object names used
        // by the builders: renaming one there quietly turns its lookup into null.
        auto at = [menuRoot](const char* path) -> std::function<GameObject*()> {
            return [menuRoot, path]() -> GameObject* {
                GameObject* r = menuRoot.Get();
                Engine::Transform* t = r ? r->GetTransform().Find(path) : nullptr;
                return t ? &t->GetGameObject() : nullptr;
            };
        };
        Engine::Weak<MenuTransfer> weakTransfer(transfer);
        Engine::Weak<LocationMenu> weakLocations(locations);
        // The weak reference makes this plainly false once the transfer is gone, so the functions
        // built on it can be called at any time.
        auto onMenu = [weakTransfer](MenuName name) { return weakTransfer && weakTransfer->CurrentMenu() == name; };
        zone(zones->playMainButton, "PlayMainZone", at("MainMenu/PlayButton"));
        zone(zones->shopZone, "ShopZone", at("MainMenu/ShopButton"));
        // One zone serves two screens: in the shop it means the buy button, on any other menu the
        // location menu's play button.
        zone(zones->playButton, "PlayZone", [onMenu, location = at("LocationMenu/PlayButton"), shopButton = at("ShopMenu/BuyButton")] {
            return onMenu(MenuName::Shop) ? shopButton() : location();
        });
        zone(zones->scrollZone, "ScrollZone",
             [weakLocations, left = at("LocationMenu/Window/LeftArrow"), right = at("LocationMenu/Window/RightArrow")] {
                 if (!weakLocations) return right();
                 // The arrow towards the location on sale (the right one when none is).
                 LocationMenuProvider& provider = weakLocations->LocationProvider();
                 // For example, with location 1 on sale while location 3 is shown the left arrow
                 // is returned, and with 4 on sale while 2 is shown, the right one. A negative
                 // index means none is on sale and gives the right arrow, as does the shown
                 // location being the one on sale.
                 const int buyable = provider.BuyableLocationIndex();
                 return buyable >= 0 && buyable < provider.CurrentLocationIndex() ? left() : right();
             });
        zone(zones->backZone, "BackZone",
             [onMenu, location = at("LocationMenu/BackButton"), shopBack = at("ShopMenu/BackButton"),
              credits = at("CreditsMenu/BackButton"), cheats = at("CheatMenu/BackButton")]() -> GameObject* {
                 // Each menu has its own Back button, so the one of the menu now shown is picked.
                 // On a menu without an entry here the zone has no target; a new full menu needs
                 // its own line.
                 if (onMenu(MenuName::Location)) return location();
                 if (onMenu(MenuName::Shop)) return shopBack();
                 if (onMenu(MenuName::Credits)) return credits();
                 if (onMenu(MenuName::Cheat)) return cheats();
                 return nullptr;
             });
        w.zones = zones;

        // Caption, ring and hand are created after the dim panels, in this order, so they are
        // drawn over the dark area and the hand comes out on top.
        GameObject* caption = Box("Caption", highlightObject, {900, 200}, {});
        Panel(caption, CREAM, 48);
        UIK::Text* captionText = Label(Box("Text", caption, {840, 170}, {}), 50, INK, true);
        captionText->SetLineSpacing(1.1f);
        h.caption = caption;
        // Starts with no key at all, so nothing is shown until the tutorial gives a step's
        // message.
        h.message = caption->GetTransform().Find("Text")->GetGameObject().AddComponent<Localization::LocaleText>(
            std::optional<Localization::LocaleString>{}, "");
        GameObject* ring = Box("Ring", highlightObject, {90, 90}, {});
        auto* ringImage = ring->AddComponent<UIK::Image>(UI::Icons::Sprite("Icons/ButtonRing"));
        ringImage->raycastTarget = false;
        ringImage->color = Color{1, 0.96f, 0.72f, 1};
        h.ring = &UIK::RectOf(*ring);
        GameObject* hand = Box("Hand", highlightObject, {170, 170}, {});
        // With the pivot at the hand's tip, setting the hand's position puts the tip there,
        // whatever the size of the picture.
        UIK::RectOf(*hand).SetPivot(Tutor::HAND_TIP);
        auto* handImage = hand->AddComponent<UIK::Image>(Tutor::HandSprite());
        handImage->raycastTarget = false;
        h.hand = &UIK::RectOf(*hand);

        w.highlight = highlightObject->AddComponent<Tutor::TutorialHighlight>();
        w.highlight->SetWidgets(h);
        // What stays readable round the highlighted control: the header, the skip button and the
        // title of the screen shown (with, on a locked location, its unlock rule); and where there
        // is room the screen's picture (the runner on its bridge, the location's card picture).
        w.highlight->keepClearIfRoom = [onMenu, hero = at("MainMenu/Hero"), picture = at("LocationMenu/Window/CellRegion/Card/Picture")]() {
            std::vector<GameObject*> out;
            // Read at the moment of the call, so the answer follows the menu on screen. Entries
            // can be null when a path finds nothing.
            if (onMenu(MenuName::Main)) out.push_back(hero());
            if (onMenu(MenuName::Location)) out.push_back(picture());
            return out;
        };
        w.highlight->keepClear = [onMenu, header = at("Header"), skipButton = at("Tutorial/SkipButton"), logo = at("MainMenu/Logo"),
                                  title = at("LocationMenu/Window/TitleRegion/Title"), levelsTitle = at("LocationMenu/Window/LevelsTitle"),
                                  lockIcon = at("LocationMenu/Window/CellRegion/Card/Lock/Icon"),
                                  lockCount = at("LocationMenu/Window/CellRegion/Card/Lock/Count"),
                                  lockRule = at("LocationMenu/Window/CellRegion/Card/Lock/Rule"), shopHeading = at("ShopMenu/Heading"),
                                  shopTitles = at("ShopMenu/TitleRegion"), shopCard = at("ShopMenu/CellRegion"), credits = at("CreditsMenu/Title"),
                                  cheats = at("CheatMenu/Title")]() {
            std::vector<GameObject*> out{header(), skipButton()};
            if (onMenu(MenuName::Main)) out.push_back(logo());
            if (onMenu(MenuName::Location)) {
                // The lock's icon, count and rule are listed without asking whether the location
                // is locked; these lookups go by path alone.
                for (GameObject* o : {title(), levelsTitle(), lockIcon(), lockCount(), lockRule()}) out.push_back(o);
            }
            if (onMenu(MenuName::Shop)) {
                out.push_back(shopHeading());
                out.push_back(shopTitles());
                out.push_back(shopCard()); // the item's words and price
            }
            if (onMenu(MenuName::Credits)) out.push_back(credits());
            if (onMenu(MenuName::Cheat)) out.push_back(cheats());
            return out;
        };

        GameObject* block = Full("Block", root);
        // Fully transparent and open to touches at first. It lies over the highlight and under the
        // message, and the tutorial menu holds the image so that it can make it catch touches.
        w.blockImage = Panel(block, Color{0, 0, 0, 0}, 0, false);

        GameObject* messageObject = Full("Message", root);
        Panel(messageObject, MASK, 0, true); // nothing behind the card takes a touch
        Tutor::TutorialMesssage::Widgets m;
        m.group = messageObject->AddComponent<UIK::CanvasGroup>();
        Panel(Box("Card", messageObject, {900, 640}, {0, 40}), CREAM, 56);
        UIK::Text* messageText = Label(Box("Text", messageObject, {800, 360}, {0, 120}), 56, INK, true);
        messageText->SetLineSpacing(1.15f);
        m.text = messageText->GetGameObject().AddComponent<Localization::LocaleText>(std::optional<Localization::LocaleString>{}, "");
        m.okButton = Primary("OkButton", messageObject, {520, 150}, {0, -160}, "button_ok");
        w.message = messageObject->AddComponent<Tutor::TutorialMesssage>();
        w.message->SetWidgets(m);

        // Low on the right, clear of the menus' own buttons, of the notch and of the edges.
        GameObject* skip = Box("SkipButton", root, {420, 70}, {230, 60}, {0.5f, 0.0f}); // pivot at its bottom edge
        Panel(skip, CREAM_SOFT, 35, true);
        skip->AddComponent<UIK::Button>();
        w.skipButton = skip->AddComponent<UI::BaseButton>(Clip("ui_click"));
        LabelChild("Label", skip, 30, INK_SOFT, true, "tutor_skip");

        auto* menu = root->AddComponent<Tutor::TutorialMenu>();
        menu->SetWidgets(w);
        return menu;
    }

    // Filled by BuildSettings and moved out by BuildMenuScene. Left here, the subscription would
    // end with the builder and the Credits button would stop responding.
    Engine::Connection creditsConnection;
};

// Keeps the settings' credits subscription as long as the scene.
class BuilderConnections final : public Engine::Component {
public:
    // Lives on the canvas together with the transfer that the subscribed callback points to, so
    // the two go away together.
    std::vector<Engine::Connection> connections;
};

} // namespace

// Has to be called before BuildMenuScene to have an effect on that scene: the debug switch and the
// device id field are set from the flag while it is built.
void SetMenuCheats(bool enabled) { CheatsFlag() = enabled; }
bool MenuCheats() { return CheatsFlag(); }

void BuildMenuScene(Engine::Scene& scene) {
    Global::Main& main = Global::Main::Instance();
    // The empty third member is the credits connection, which BuildSettings fills later.
    Builder b{scene, main, {}};

    GameObject* canvas = scene.CreateObject("Menu");
    canvas->AddComponent<UIK::Canvas>(0);
    const std::string background = Locations::LocationConfig::LoadConfig().FirsrLocation().background;
    // One whole tile of the first location, in the proportions the run shows it (a portrait screen).
    canvas->AddComponent<UIK::Image>(UIK::Sprite::Create(Game::BackgroundArt::Texture(background), {0, 0, 1, 1}, background));
    // A thin dark veil (alpha 0.18) between the scenery and the menus, so that white titles and
    // cream cards stand out. It takes no touches.
    b.Panel(b.Full("Shade", canvas), Color{0.02f, 0.06f, 0.04f, 0.18f}, 0);

    // Must exist before any menu, as each builder stores this pointer in its widgets. The transfer
    // knows no menus until SetMenus below, so nothing may switch screens in between.
    auto* transfer = canvas->AddComponent<MenuTransfer>();
    transfer->cheatsEnabled = MenuCheats();

    MenuTransfer::Menus menus;
    menus.mainMenu = b.BuildMainMenu(canvas, transfer);
    LocationMenu* locationMenu = b.BuildLocationMenu(canvas, transfer);
    menus.locationMenu = locationMenu;
    menus.creditsMenu = b.BuildCredits(canvas, transfer);
    menus.cheatMenu = b.BuildCheats(canvas, transfer);
    // The shop screens come from their own builder but hang under the same canvas, so their place
    // in this sequence also settles what covers them.
    const ShopScreens shops = BuildShopScreens(scene, *canvas, *transfer);
    menus.shopMenu = shops.shopMenu;
    menus.exchangerMenu = shops.exchangerMenu;
    menus.donateMenu = shops.donateMenu;
    b.BuildHeader(canvas, transfer); // over the full menus, under the popups
    menus.settingsMenu = b.BuildSettings(canvas, transfer);
    // Only after BuildSettings, which makes the subscription; moving it earlier would store an
    // empty connection.
    canvas->AddComponent<BuilderConnections>()->connections.push_back(std::move(b.creditsConnection));
    transfer->SetMenus(menus);
    // Built after the menus that use it, so that it is drawn over them; the location menu and the
    // exchanger therefore get it through a separate call.
    UI::LockNotice* notice = b.BuildNotice(canvas);
    locationMenu->SetNotice(notice);
    shops.exchanger->SetNotice(notice);
    // Last of all, so the overlay covers every other screen. It also needs the finished location
    // menu and shop, which its steps refer to.
    Tutor::TutorialMenu* tutorial = b.BuildTutorial(canvas, transfer, locationMenu, shops.shop);

    // Every screen was built shown (so its widgets woke up); all but the main menu start hidden.
    for (IGameMenu* menu : {menus.locationMenu, menus.shopMenu, menus.settingsMenu, menus.donateMenu, menus.creditsMenu,
                            menus.exchangerMenu, menus.cheatMenu}) {
        // A null menu is passed over. The header is not in this list, so it stays visible over the
        // full menus.
        if (menu) menu->Hide();
    }
    menus.mainMenu->Show();
    // The overlay starts with the scene, on the stored phase (hidden when the tutorial is over).
    tutorial->initOnStart = true;
}

} // namespace Pellix::Scenes

/*
 * Builds the four result screens as trees of game objects and connects them to the menu components
 * that run them. BuildResultScreens makes one Kit, passes it to a builder per screen, then joins
 * the parts that cross screens: the prize window for the advert watcher, and the run controller
 * and UI manager for the three menus. Each builder creates the objects first and hands their
 * pointers to its menu through SetWidgets, so the menu never searches the tree. Creation order is
 * drawing order, which is why the prize window is built last. The star and banner pictures are
 * drawn in code and can be prepared ahead under the same names.
 */
#include "scenes/ResultScreens.h"

#include "scenes/CardKit.h"

#include "ads/AdManager.h"
#include "analytics/AnalyticManager.h"
#include "app/AudioManager.h"
#include "app/LocaleString.h"
#include "app/Main.h"
#include "app/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Picture.h"
#include "platform/render/PicturesAhead.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"
#include "ui/common/NameValueUI.h"
#include "ui/run/AdWatcher.h"
#include "ui/common/Icons.h"
#include "ui/run/LevelNameUI.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"
#include "ui/run/ScreenLinks.h"

#include <string>

namespace Pellix::Scenes {

namespace {

namespace UIK = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Picture;
using Engine::Vec2;

// The family of the privacy notice: cream cards over the dimmed scene, dark text, a green primary
// button and outlined secondary ones.
const Color kDim{0.02f, 0.06f, 0.04f, 0.55f};
const Color kCard = CardKit::CREAM;
const Color kInset{0.91f, 0.94f, 0.86f, 1}; // an offer inside a card
const Color kTitle = CardKit::INK;
const Color kBody{0.26f, 0.29f, 0.27f, 1};
const Color kMuted{0.42f, 0.45f, 0.43f, 1};
const Color kGreen = CardKit::GREEN;
// Dark enough to read on the cream face: used for the words of secondary buttons and for the
// resurrect countdown.
const Color kGreenDark{0.12f, 0.40f, 0.19f, 1};
const Color kRule{0.80f, 0.80f, 0.74f, 1};

constexpr float CARD_RADIUS = 56;
constexpr float PRIMARY_HEIGHT = 160;   // tap targets stay at least 120 canvas units high
constexpr float SECONDARY_HEIGHT = 128;
// Inside a 920 wide card this leaves 80 units of cream on each side, (920 - 760) / 2.
constexpr float BUTTON_WIDTH = 760;

// Carries the scene and the click sound through the builders so that each call names only what
// differs. It holds the scene by reference and lives on the stack of BuildResultScreens, so a
// callback that outlives the build must not capture it; onArrange below captures weak handles
// instead.
struct Kit {
    Engine::Scene& scene;
    std::shared_ptr<const Engine::AudioClip> click;

    GameObject* Box(const char* name, GameObject* parent, Vec2 size, Vec2 offset) const {
        return CardKit::Box(scene, name, parent, size, offset);
    }

    UIK::Text* Label(GameObject* object, float size, Color color, bool bold,
                     UIK::TextAnchor anchor = UIK::TextAnchor::MiddleCenter) const {
        return CardKit::Label(object, size, color, bold, anchor);
    }

    // A translated label: the locale text keeps the words, the toolkit text draws them.
    UIK::Text* Words(GameObject* object, const char* id, float size, Color color, bool bold,
                     UIK::TextAnchor anchor = UIK::TextAnchor::MiddleCenter) const {
        // The drawn text starts without words; the LocaleLabel added below ties it to the
        // LocaleText. To change the words later, go through the LocaleText, as the level screen's
        // header does. A null id leaves the LocaleText without a string.
        UIK::Text* text = Label(object, size, color, bold, anchor);
        auto* locale = object->AddComponent<Localization::LocaleText>(
            id ? std::optional<Localization::LocaleString>(Localization::LocaleString(id)) : std::nullopt, "");
        object->AddComponent<UI::LocaleLabel>(locale, text);
        return text;
    }

    // A full-screen layer that dims the scene and takes every touch outside the screen's buttons.
    GameObject* Screen(const char* name, GameObject* parent) const {
        GameObject* object = scene.CreateObject(name, &parent->GetTransform());
        // Stretched over the parent, so the dimming follows the canvas size and offsets given to
        // the screen's children count from the screen's centre.
        UIK::RectOf(*object).Stretch();
        object->AddComponent<UIK::Image>(kDim);
        return object;
    }

    GameObject* Card(GameObject* parent, Vec2 size, Vec2 offset, Color color = kCard, float radius = CARD_RADIUS) const {
        GameObject* card = Box("Panel", parent, size, offset);
        auto* image = card->AddComponent<UIK::Image>(color);
        image->cornerRadius = radius;
        // The card lets touches through to the dim layer behind it. Buttons are children of the
        // screen, not of the card, so their offsets use the screen's centre while the card's
        // contents use the card's own.
        image->raycastTarget = false;
        return card;
    }

    GameObject* Icon(const char* name, GameObject* parent, const std::string& icon, float size, Vec2 offset) const {
        return &CardKit::Icon(scene, name, parent, icon, {size, size}, offset)->GetGameObject();
    }

    // A button: a rounded face with a toolkit button and the click sound, a translated label.
    // Primary: a green face with white words; secondary: a green outline round a cream face.
    UI::BaseButton* Button(const char* name, GameObject* parent, const char* id, Vec2 size, Vec2 offset, bool primary,
                           float fontSize = 0) const {
        // Both looks share one tree: a green face, an inner cream "Face" and a "Label". A
        // secondary button is the green face with the cream one showing over it; a primary one
        // merely hides the cream. Restyle depends on this to switch a finished button between the
        // two, and it finds the inner part by the name "Face".
        GameObject* object = Box(name, parent, size, offset);
        auto* face = object->AddComponent<UIK::Image>(kGreen);
        face->cornerRadius = size.y * 0.5f;
        object->AddComponent<UIK::Button>();
        auto* button = object->AddComponent<UI::BaseButton>(click);
        GameObject* inner = scene.CreateObject("Face", &object->GetTransform());
        UIK::RectOf(*inner).Stretch();
        // The inner face is 12 units smaller in each direction, which leaves a green outline 6
        // units wide. Its radius is also 6 less, so both curves share a centre: a 128 high button
        // has radii 64 and 58.
        UIK::RectOf(*inner).SetSizeDelta({-12, -12});
        auto* innerImage = inner->AddComponent<UIK::Image>(kCard);
        innerImage->cornerRadius = size.y * 0.5f - 6;
        // Touches must reach the outer object, which holds the button component.
        innerImage->raycastTarget = false;
        inner->SetActive(!primary);
        GameObject* labelObject = scene.CreateObject("Label", &object->GetTransform());
        UIK::RectOf(*labelObject).Stretch();
        UIK::RectOf(*labelObject).SetSizeDelta({-48, 0});
        // Zero or less means the usual size for the look. Restyle sets these same two sizes, so a
        // size passed here would be lost on a button that is restyled.
        if (fontSize <= 0) fontSize = primary ? 56 : 48;
        UIK::Text* label = Words(labelObject, id, fontSize, primary ? Color::White() : kGreenDark, true);
        label->SetWrap(false);
        if (primary) {
            label->shadow = true;
            label->shadowColor = Color{0, 0.2f, 0, 0.35f};
        }
        return button;
    }

    // A labelled value row: icon (optional), translated name on the left, the value on the right.
    UI::NameValueUI* Row(const char* name, GameObject* parent, const char* id, const std::string& icon, Vec2 offset,
                         bool strong = false) const {
        // The row is 780 wide, from -390 to 390 around its centre. The icon covers -390 to -318,
        // the name -300 to 170 and the value 110 to 390. The last two boxes share 60 units, and
        // the name is aligned left and the value right to keep their words apart.
        GameObject* row = Box(name, parent, {780, 90}, offset);
        auto* value = row->AddComponent<UI::NameValueUI>();
        GameObject* iconObject = Box("Icon", row, {72, 72}, {-354, 0});
        // A row without an icon still gets the image object, hidden, so iconImage is set in either
        // case. The name keeps its place, which lines up BestRow with the rows that do have icons.
        auto* iconImage = iconObject->AddComponent<UIK::Image>(icon.empty() ? nullptr : UI::Icons::Sprite(icon));
        iconImage->preserveAspect = true;
        iconImage->raycastTarget = false;
        iconObject->SetActive(!icon.empty());
        GameObject* nameObject = Box("Name", row, {470, 90}, {-65, 0});
        Words(nameObject, id, strong ? 48 : 44, strong ? kTitle : kBody, strong, UIK::TextAnchor::MiddleLeft);
        GameObject* valueObject = Box("Value", row, {280, 90}, {250, 0});
        UIK::Text* valueText = Label(valueObject, strong ? 60 : 52, kTitle, true, UIK::TextAnchor::MiddleRight);
        valueText->SetWrap(false);
        // The name is handed over as its LocaleText, so it can be changed by string id, while the
        // value is the plain drawn text.
        value->nameText = nameObject->GetComponent<Localization::LocaleText>();
        value->valueText = valueText;
        value->iconImage = iconImage;
        return value;
    }

    void Rule(GameObject* parent, float y) const {
        GameObject* line = Box("Rule", parent, {780, 4}, {0, y});
        line->AddComponent<UIK::Image>(kRule)->raycastTarget = false;
    }

    // The loading indicator over a watch button: a ring and "Loading...".
    GameObject* Loader(GameObject* parent, Vec2 offset) const {
        // Given the same offset as the watch button and created after it, so it draws on top of
        // that button. It starts hidden and is passed to the watcher together with the button in
        // SetControls.
        GameObject* loader = Box("Loader", parent, {560, 120}, offset);
        auto* back = loader->AddComponent<UIK::Image>(Color{0.98f, 0.97f, 0.93f, 0.85f});
        back->cornerRadius = 60;
        back->raycastTarget = false;
        Icon("Ring", loader, "Icons/ButtonRing", 84, {-200, 0});
        Words(Box("Label", loader, {420, 100}, {40, 0}), "ad_loading", 40, kMuted, false)->SetWrap(false);
        loader->SetActive(false);
        return loader;
    }
};

// Pictures of the level result screen that the icon set lacks: the unearned star and the banners
// behind the stars (blue on a victory, a calm slate grey on a defeat).
constexpr const char* EMPTY_STAR = "Result/StarEmpty";
// These names link the pictures to the jobs in ResultPicturesAhead, so both places must use the
// same constant.
constexpr const char* BLUE_BANNER = "Result/BannerBlue";
constexpr const char* GREY_BANNER = "Result/BannerGrey";
const Color BLUE_BANNER_COLOR{0.22f, 0.46f, 0.80f, 1};
const Color GREY_BANNER_COLOR{0.50f, 0.55f, 0.60f, 1};

Picture DrawEmptyStar() {
    const float s = 192;
    Picture p(192, 192);
    // Three stars over one another, each smaller and lighter than the last: a dark rim, the body
    // and a pale centre. The rim's centre is slightly offset from the other two, which makes it
    // thicker on one side.
    p.FillPolygon(Picture::Star(0.5f * s, 0.55f * s, 0.47f * s, 0.21f * s, 5), Color{0.45f, 0.47f, 0.46f, 1});
    p.FillPolygon(Picture::Star(0.5f * s, 0.53f * s, 0.44f * s, 0.19f * s, 5), Color{0.74f, 0.76f, 0.74f, 1});
    p.FillPolygon(Picture::Star(0.5f * s, 0.53f * s, 0.24f * s, 0.10f * s, 5), Color{0.82f, 0.84f, 0.82f, 1});
    return p;
}

Picture DrawBanner(Color color) {
    const float w = 820, h = 260;
    Picture p(820, 260);
    // The tails take the banner's colour at 70 percent, so they appear to lie behind the band; a
    // red of 0.22 becomes 0.154.
    const Color dark{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1};
    // Tails at both ends, then the band over them.
    p.FillPolygon({{0, 0.30f * h}, {0.16f * w, 0.30f * h}, {0.16f * w, 0.92f * h}, {0, 0.92f * h}, {0.06f * w, 0.61f * h}}, dark);
    p.FillPolygon({{w, 0.30f * h}, {0.84f * w, 0.30f * h}, {0.84f * w, 0.92f * h}, {w, 0.92f * h}, {0.94f * w, 0.61f * h}}, dark);
    // The band runs from 82 to 738 of the 820 width, while the tails reach in to about 131 and
    // from about 689. The overlap of some 49 units hides their straight inner edges, so the band
    // has to be filled after them.
    p.FillRoundedRect(0.10f * w, 0.08f * h, 0.80f * w, 0.70f * h, 0.12f * h, color);
    // A translucent white strip along one edge of the band gives it a shine. Its radius is half
    // its height, so its ends are fully round.
    p.FillRoundedRect(0.10f * w, 0.08f * h, 0.80f * w, 0.16f * h, 0.08f * h, Color{1, 1, 1, 0.18f});
    return p;
}

// Made and the jobs take a drawing function without arguments, so each colour needs its own
// wrapper.
Picture DrawBlueBanner() { return DrawBanner(BLUE_BANNER_COLOR); }
Picture DrawGreyBanner() { return DrawBanner(GREY_BANNER_COLOR); }

// Takes the picture under its name, turns it into a texture and wraps that in a sprite. The pair
// of name and drawing function must match the one in ResultPicturesAhead.
std::shared_ptr<const UIK::Sprite> Made(const char* name, Picture (*draw)()) {
    return UIK::Sprite::Create(Engine::PicturesAhead::Take(name, draw).ToTexture(), {}, name);
}

std::shared_ptr<const UIK::Sprite> EmptyStar() {
    // Made on the first call and kept for the rest of the program, so later scenes reuse the
    // sprite instead of drawing the picture again. The banners below work the same way.
    static std::shared_ptr<const UIK::Sprite> sprite = Made(EMPTY_STAR, DrawEmptyStar);
    return sprite;
}

std::shared_ptr<const UIK::Sprite> BlueBanner() {
    static std::shared_ptr<const UIK::Sprite> sprite = Made(BLUE_BANNER, DrawBlueBanner);
    return sprite;
}

std::shared_ptr<const UIK::Sprite> GreyBanner() {
    static std::shared_ptr<const UIK::Sprite> sprite = Made(GREY_BANNER, DrawGreyBanner);
    return sprite;
}

UI::ResurrectMenu* BuildResurrectMenu(const Kit& kit, GameObject* canvas) {
    Global::Main& main = Global::Main::Instance();
    GameObject* root = kit.Screen("ResurrectMenu", canvas);
    auto* menu = root->AddComponent<UI::ResurrectMenu>(main.Store(), main.Analytic());
    menu->timeSounds = main.Audio().Library().Set("tick");

    // Covers y from 510 down to -590 on the screen, which takes in the two buttons placed on the
    // root: the lower one ends at -544. Moving or shrinking the card means checking the buttons
    // too.
    GameObject* card = kit.Card(root, {920, 1100}, {0, -40});
    kit.Words(kit.Box("Title", card, {840, 120}, {0, 420}), "resurrect_title", 76, kTitle, true);
    kit.Words(kit.Box("Text", card, {800, 110}, {0, 310}), "resurrect_text", 44, kBody, false);
    // The crystal and the price side by side, centred together whatever the price's width.
    GameObject* priceRow = kit.Box("Price", card, {760, 150}, {0, 140});
    auto* row = priceRow->AddComponent<UIK::HorizontalLayoutGroup>();
    row->spacing = 28;
    row->childAlignment = UIK::TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    row->childControlHeight = true;
    GameObject* crystal = kit.Icon("Crystal", priceRow, "Icons/Crystal", 150, {0, 0});
    // The group controls its children's sizes, so the crystal states its own here and the sizes
    // given to Box do not decide. The price states only a height, which leaves its width to the
    // text. With a price 200 wide the pair takes 150 + 28 + 200 = 378 units, centred in the 760
    // wide row.
    auto* crystalSize = crystal->AddComponent<UIK::LayoutElement>();
    crystalSize->preferredWidth = 150;
    crystalSize->preferredHeight = 150;
    GameObject* priceObject = kit.Box("CrystalText", priceRow, {300, 150}, {0, 0});
    UIK::Text* price = kit.Label(priceObject, 110, kTitle, true);
    price->SetWrap(false);
    priceObject->AddComponent<UIK::LayoutElement>()->preferredHeight = 150;
    UIK::Text* time = kit.Label(kit.Box("TimeText", card, {600, 110}, {0, -20}), 80, kGreenDark, true);
    time->SetWrap(false);

    UI::BaseButton* yes = kit.Button("YesButton", root, "resurrect_yes", {BUTTON_WIDTH, PRIMARY_HEIGHT}, {0, -300}, true);
    UI::BaseButton* no = kit.Button("NoButton", root, "resurrect_no", {BUTTON_WIDTH, SECONDARY_HEIGHT}, {0, -480}, false);
    menu->SetWidgets({price, time, yes, no});
    return menu;
}

UI::PrizeWindow* BuildPrizeWindow(const Kit& kit, GameObject* canvas) {
    GameObject* root = kit.Screen("PrizeWindow", canvas);
    auto* window = root->AddComponent<UI::PrizeWindow>();
    // Both sprites are handed over because the window serves either kind of prize; the coin given
    // to PrizeIcon below is just the starting picture.
    window->coinSprite = UI::Icons::Sprite("Icons/Coin");
    window->crystalSprite = UI::Icons::Sprite("Icons/Crystal");
    GameObject* card = kit.Card(root, {760, 740}, {0, 0});
    kit.Words(kit.Box("Title", card, {680, 110}, {0, 270}), "prize_title", 64, kTitle, true);
    GameObject* icon = kit.Icon("PrizeIcon", card, "Icons/Coin", 220, {0, 80});
    UIK::Text* amount = kit.Label(kit.Box("PrizeText", card, {600, 140}, {0, -100}), 110, kTitle, true);
    amount->SetWrap(false);
    UI::BaseButton* ok = kit.Button("OkButton", root, "button_ok", {520, PRIMARY_HEIGHT}, {0, -270}, true);
    window->SetWidgets({icon->GetComponent<UIK::Image>(), amount, ok});
    return window;
}

// The endless score screen; its advert watcher (endless scenes only) is handed back to be given
// the prize window, which is built later so that it draws over the screen.
UI::ScoreMenuUI* BuildScoreMenu(const Kit& kit, GameObject* canvas, bool endless, UI::AdWatcher*& watcher,
                                UI::AdWatcher::Widgets& watcherWidgets) {
    Global::Main& main = Global::Main::Instance();
    GameObject* root = kit.Screen("ScoreMenu", canvas);
    auto* menu = root->AddComponent<UI::ScoreMenuUI>(main.Store(), main.Analytic());
    // The card spans 690 to -750 on the screen. The total row ends at -55, the advert box fills
    // -60 to -420, and the two buttons follow down to -734, so a taller part pushes into its
    // neighbour unless the rest is moved as well.
    GameObject* card = kit.Card(root, {920, 1440}, {0, -30});
    kit.Words(kit.Box("Title", card, {840, 110}, {0, 610}), "score_title", 72, kTitle, true);
    GameObject* record = kit.Box("NewHighscore", card, {560, 80}, {0, 520});
    auto* pill = record->AddComponent<UIK::Image>(Color{1.0f, 0.83f, 0.30f, 1});
    pill->cornerRadius = 40;
    pill->raycastTarget = false;
    kit.Words(kit.Box("Label", record, {520, 80}, {0, 0}), "score_new_highscore", 44, Color{0.36f, 0.22f, 0.02f, 1}, true);
    // Hidden at first and handed to the menu as newHighscore.
    record->SetActive(false);

    UI::NameValueUI* score = kit.Row("ScoreRow", card, "score_score", "Icons/Star", {0, 420});
    UI::NameValueUI* best = kit.Row("BestRow", card, "header_highscore", "", {0, 330});
    kit.Rule(card, 275);
    UI::NameValueUI* coins = kit.Row("CoinsRow", card, "score_coins", "Icons/Coin", {0, 220});
    UI::NameValueUI* extra = kit.Row("ExtraCoinsRow", card, "score_extra_coins", "Icons/Coin", {0, 130});
    kit.Rule(card, 75);
    UI::NameValueUI* total = kit.Row("TotalRow", card, "score_total", "Icons/Coin", {0, 20}, true);

    // The advert offer sits in the card: the coins offered, the crystal chance, the watch button.
    GameObject* watcherObject = kit.Box("AdWatcher", root, {840, 360}, {0, -240});
    auto* inset = watcherObject->AddComponent<UIK::Image>(kInset);
    inset->cornerRadius = 40;
    inset->raycastTarget = false;
    kit.Words(kit.Box("Title", watcherObject, {780, 80}, {0, 130}), "ad_watch_title", 48, kTitle, true);
    kit.Icon("CoinIcon", watcherObject, "Icons/Coin", 76, {-300, 50});
    UIK::Text* coinText = kit.Label(kit.Box("CoinText", watcherObject, {220, 90}, {-136, 50}), 58, kTitle, true,
                                    UIK::TextAnchor::MiddleLeft);
    kit.Icon("CrystalIcon", watcherObject, "Icons/Crystal", 76, {40, 50});
    UIK::Text* chanceText = kit.Label(kit.Box("CrystalChangeText", watcherObject, {200, 90}, {194, 50}), 58, kTitle,
                                      true, UIK::TextAnchor::MiddleLeft);
    kit.Words(kit.Box("ChanceLabel", watcherObject, {420, 50}, {150, -5}), "ad_crystal_chance", 32, kMuted, false);
    UI::BaseButton* adButton = kit.Button("AdButton", watcherObject, "ad_watch_button", {560, SECONDARY_HEIGHT}, {0, -100}, false);
    GameObject* loader = kit.Loader(watcherObject, {0, -100});
    watcher = nullptr;
    // The third entry is the prize window, which does not exist yet. BuildResultScreens fills it
    // in and only then calls SetWidgets on the watcher.
    watcherWidgets = {coinText, chanceText, nullptr};
    // In a level scene the offer's objects exist but have no watcher, and the out parameter stays
    // null. Both the caller and the menu's adWatcher field therefore have to accept null.
    if (endless) {
        watcher = watcherObject->AddComponent<UI::AdWatcher>(main.Ad(), main.Store(), main.Analytic());
        watcher->SetControls(loader, adButton);
    }

    UI::BaseButton* restart = kit.Button("RestartButton", root, "button_restart", {BUTTON_WIDTH, PRIMARY_HEIGHT}, {0, -510}, true);
    UI::BaseButton* exit = kit.Button("ExitButton", root, "button_exit", {BUTTON_WIDTH, SECONDARY_HEIGHT}, {0, -670}, false);
    UI::ScoreMenuUI::Widgets widgets;
    widgets.scoreText = score;
    widgets.bestText = best;
    widgets.coinsText = coins;
    widgets.extraCoinsText = extra;
    widgets.totalText = total;
    widgets.newHighscore = record;
    widgets.restartButton = restart;
    widgets.exitButton = exit;
    widgets.adWatcher = watcher;
    menu->SetWidgets(std::move(widgets));
    return menu;
}

// Restyles a button as primary (green face) or secondary (outlined) and moves it.
void Restyle(UI::BaseButton* button, bool primary, float y, float height) {
    // The callers pass the result of a weak handle, which is null once the button is gone.
    if (!button) return;
    GameObject& object = button->GetGameObject();
    UIK::RectOf(object).SetSizeDelta({BUTTON_WIDTH, height});
    UIK::RectOf(object).SetAnchoredPosition({0, y});
    // The radii depend on the height, so they are worked out again with the same rule as in
    // Kit::Button: half the height outside, 6 less inside.
    if (auto* face = object.GetComponent<UIK::Image>()) face->cornerRadius = height * 0.5f;
    for (Engine::Transform* child : object.GetTransform().Children()) {
        GameObject& part = child->GetGameObject();
        if (part.Name() == "Face") {
            part.SetActive(!primary);
            if (auto* inner = part.GetComponent<UIK::Image>()) inner->cornerRadius = height * 0.5f - 6;
        } else if (auto* label = part.GetComponent<UIK::Text>()) {
            label->color = primary ? Color::White() : kGreenDark;
            label->shadow = primary;
            label->SetFontSize(primary ? 56 : 48);
        }
    }
}

UI::ScoreLevelMenuUI* BuildScoreLevelMenu(const Kit& kit, GameObject* canvas, bool level) {
    Global::Main& main = Global::Main::Instance();
    GameObject* root = kit.Screen("ScoreLevelMenu", canvas);
    auto* menu = root->AddComponent<UI::ScoreLevelMenuUI>(main.Store(), main.Analytic(), main.Ad());
    // The panel holds the content; the cream card behind it hangs from the panel's top edge and
    // ends under whichever buttons are shown.
    GameObject* card = kit.Box("Panel", root, {920, 1480}, {0, -30});
    GameObject* back = kit.Box("Card", card, {920, 1480}, {0, 0});
    UIK::RectOf(*back).SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the anchor and the pivot both at the top, a change of height moves only the bottom
    // edge. The banner and stars, placed on the panel, stay where they are against the card's top.
    UIK::RectOf(*back).SetPivot({0.5f, 1});
    auto* backImage = back->AddComponent<UIK::Image>(kCard);
    backImage->cornerRadius = CARD_RADIUS;
    backImage->raycastTarget = false;

    GameObject* flagObject = kit.Box("StarsFlag", card, {820, 260}, {0, 560});
    auto* flag = flagObject->AddComponent<UIK::Image>(BlueBanner());
    flag->raycastTarget = false;
    std::vector<Engine::Weak<UIK::Image>> stars;
    // The middle star is larger and 40 units higher than the outer two. Its top, 625 + 110 = 735,
    // stays just under the panel's edge at 740. The stars come after the banner so that they draw
    // over it.
    const Vec2 starPlaces[] = {{-230, 585}, {0, 625}, {230, 585}};
    const float starSizes[] = {180, 220, 180};
    const char* starNames[] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = kit.Box(starNames[i], card, {starSizes[i], starSizes[i]}, starPlaces[i]);
        auto* image = star->AddComponent<UIK::Image>(EmptyStar());
        image->preserveAspect = true;
        image->raycastTarget = false;
        stars.emplace_back(image);
    }
    GameObject* headerObject = kit.Box("Header", card, {860, 110}, {0, 400});
    UIK::Text* header = kit.Words(headerObject, "result_victory", 62, kTitle, true);
    header->SetWrap(false);
    GameObject* nameObject = kit.Box("LevelName", card, {840, 70}, {0, 320});
    auto* levelName = nameObject->AddComponent<UI::LevelNameUI>();
    levelName->levelNameText = kit.Label(nameObject, 44, kMuted, false);
    // Kept in a variable because the boxes of this row are resized below; they are found by the
    // names "Name" and "Value" that Kit::Row gives them.
    UI::NameValueUI* goal = kit.Row("GoalRow", card, "result_goal_score", "Icons/Star", {0, 210});
    UI::NameValueUI* coins = kit.Row("CoinsRow", card, "result_coins", "Icons/Coin", {0, 115});
    // The goal's value reads "39 · goal 62": a narrower name, a wider value.
    UIK::RectOf(goal->GetGameObject().GetTransform().Find("Name")->GetGameObject()).Place({0.5f, 0.5f}, {300, 90}, {-150, 0});
    // The name still starts at -300 and the value still ends at 390, so this row stays in line
    // with the coins row although the split between them has moved.
    UIK::RectOf(goal->GetGameObject().GetTransform().Find("Value")->GetGameObject()).Place({0.5f, 0.5f}, {450, 90}, {165, 0});
    // Lies over the goal and coins rows: it covers 90 to 240 in the panel, and they cover 70 to
    // 255. It is hidden here, and the menu receives it along with both rows.
    GameObject* skippedNote = kit.Box("SkippedNote", card, {780, 150}, {0, 165});
    kit.Words(skippedNote, "result_skipped_text", 44, kBody, false);
    skippedNote->SetActive(false);

    // Covers 10 to -310 on the screen, the space the lead button uses when there is no offer. That
    // is why onArrange has to know whether the offer is shown.
    GameObject* skipObject = kit.Box("SkipLevelAdWatcher", root, {840, 320}, {0, -150});
    auto* inset = skipObject->AddComponent<UIK::Image>(kInset);
    inset->cornerRadius = 40;
    inset->raycastTarget = false;
    kit.Words(kit.Box("Title", skipObject, {780, 70}, {0, 115}), "skip_level_title", 48, kTitle, true);
    kit.Words(kit.Box("Text", skipObject, {780, 100}, {0, 35}), "skip_level_text", 36, kBody, false);
    UI::BaseButton* skipButton =
        kit.Button("AdButton", skipObject, "skip_level_button", {740, SECONDARY_HEIGHT}, {0, -85}, false, 50);
    GameObject* loader = kit.Loader(skipObject, {0, -85});
    // Stays null in an endless scene, and the menu gets that null as skipLevelAdWatcher. The
    // offer's objects are built in either mode and start hidden.
    UI::SkipLevelAdWatcher* skip = nullptr;
    if (level) {
        skip = skipObject->AddComponent<UI::SkipLevelAdWatcher>(main.Ad());
        skip->SetControls(loader, skipButton);
    }
    skipObject->SetActive(false);

    // These places and looks are only a start; onArrange sets them again for the buttons in use.
    UI::BaseButton* next = kit.Button("NextButton", root, "button_next", {BUTTON_WIDTH, PRIMARY_HEIGHT}, {0, -410}, true);
    UI::BaseButton* restart = kit.Button("RestartButton", root, "button_restart", {BUTTON_WIDTH, SECONDARY_HEIGHT}, {0, -570}, false);
    UI::BaseButton* exit = kit.Button("ExitButton", root, "button_exit", {BUTTON_WIDTH, SECONDARY_HEIGHT}, {0, -705}, false);

    UI::ScoreLevelMenuUI::Widgets widgets;
    widgets.rootTransform = &UIK::RectOf(*card);
    widgets.goalValue = goal;
    widgets.coinValue = coins;
    // The header goes over as its LocaleText, so the menu can replace the victory title by another
    // translated string.
    widgets.headerText = headerObject->GetComponent<Localization::LocaleText>();
    widgets.stars = std::move(stars);
    widgets.starsFlag = flag;
    widgets.levelNameUI = levelName;
    widgets.skipLevelAdWatcher = skip;
    widgets.restartButton = restart;
    widgets.exitButton = exit;
    widgets.nextButton = next;
    widgets.skippedNote = skippedNote;
    menu->SetWidgets(std::move(widgets));

    UI::ScoreLevelMenuUI::Assets assets;
    assets.scoreIcon = UI::Icons::Sprite("Icons/Star");
    assets.gemIcon = UI::Icons::Sprite("Icons/Gem");
    assets.starIcon = UI::Icons::Sprite("Icons/Star");
    assets.emptyStarIcon = EmptyStar();
    assets.blueStarFlag = BlueBanner();
    // Despite the field's name, the banner supplied here is the slate grey one.
    assets.redStarFlag = GreyBanner();
    assets.winAudio = main.Audio().Library().Clip("level_win");
    assets.defeatAudio = main.Audio().Library().Clip("level_defeat");
    // Added in numeric order, so index 0 holds the first chime.
    for (const char* chime : {"result_star_1", "result_star_2", "result_star_3"}) assets.starAudio.push_back(main.Audio().Library().Clip(chime));
    menu->SetAssets(std::move(assets));

    // The card keeps its top (banner and stars) and ends under the last button. With a next level,
    // Next leads in green and Restart steps back; without one (a defeat, the last level) Restart
    // takes the lead place. The skip offer, when shown, sits between the rows and the buttons.
    Engine::Weak<UI::BaseButton> weakRestart = restart, weakExit = exit, weakNext = next;
    // The callback is stored in the menu and may run long after this function returns, so it keeps
    // weak handles and checks each one before use.
    Engine::Weak<UIK::RectTransform> cardRect = &UIK::RectOf(*back);
    // Places the buttons from the top down and then fits the card to them; it shows or hides
    // nothing itself. With Next and no offer, Next is at -110, Restart at -270 and Exit at -410.
    // With an offer and no Next, Restart is at -410 and Exit at -570.
    menu->onArrange = [weakRestart, weakExit, weakNext, cardRect](bool nextShown, bool skipShown) {
        const float first = skipShown ? -410.0f : -110.0f; // the lead button's place
        // The distance between the centres of a primary and a secondary button with a gap of 16:
        // (160 + 128) / 2 + 16 = 160.
        const float step = (PRIMARY_HEIGHT + SECONDARY_HEIGHT) * 0.5f + 16;
        float y = first;
        if (UI::BaseButton* n = weakNext.Get(); n && nextShown) {
            UIK::RectOf(n->GetGameObject()).SetAnchoredPosition({0, y});
            y -= step;
            Restyle(weakRestart.Get(), false, y, SECONDARY_HEIGHT);
        } else {
            Restyle(weakRestart.Get(), true, y, PRIMARY_HEIGHT);
        }
        // Exit follows a secondary Restart when Next is shown, so the distance is one secondary
        // height and a gap of 12, 140 in all. Otherwise it follows a primary Restart and uses the
        // mixed step.
        y -= nextShown ? SECONDARY_HEIGHT + 12 : step;
        Restyle(weakExit.Get(), false, y, SECONDARY_HEIGHT);
        // Half of the Exit button and a margin of 56 below its centre. With Exit at -410 the
        // bottom is -530 and the card is 710 + 530 = 1240 high; with Exit at -270 it is 1100.
        const float bottom = y - SECONDARY_HEIGHT * 0.5f - 56;
        // The panel's top edge is 710 canvas units above the screen's centre.
        if (UIK::RectTransform* rect = cardRect.Get()) rect->SetSizeDelta({920, 710 - bottom});
    };
    return menu;
}

} // namespace

ResultScreens BuildResultScreens(Engine::Scene& scene, Engine::GameObject& canvas, Game::GameHandler* handler,
                                 Game::UIManager* ui) {
    Global::Main& main = Global::Main::Instance();
    // Loaded once here and shared by the buttons of the four screens.
    const Kit kit{scene, main.Audio().Library().Clip("ui_click")};
    // The mode of this scene's runs (the scene is loaded again for another mode).
    const bool level = main.Store().IsPlayLevel();

    ResultScreens screens;
    screens.resurrectMenu = BuildResurrectMenu(kit, &canvas);
    // Set by BuildScoreMenu, and null unless the scene is endless. The widgets wait here until the
    // prize window has been built.
    UI::AdWatcher* watcher = nullptr;
    UI::AdWatcher::Widgets watcherWidgets;
    screens.scoreMenu = BuildScoreMenu(kit, &canvas, !level, watcher, watcherWidgets);
    screens.scoreLevelMenu = BuildScoreLevelMenu(kit, &canvas, level);
    screens.prizeWindow = BuildPrizeWindow(kit, &canvas);
    if (watcher) {
        // Joins the two screens: the watcher sits on the score menu but needs the window that is
        // drawn above it.
        watcherWidgets.prizeWindow = screens.prizeWindow;
        watcher->SetWidgets(std::move(watcherWidgets));
    }

    // The three menus get the run controller and the UI manager through their links; the prize
    // window takes neither.
    screens.resurrectMenu->Links().SetRunController(handler);
    screens.resurrectMenu->Links().SetUIManager(ui);
    screens.scoreMenu->Links().SetRunController(handler);
    screens.scoreMenu->Links().SetUIManager(ui);
    screens.scoreLevelMenu->Links().SetRunController(handler);
    screens.scoreLevelMenu->Links().SetUIManager(ui);

    // The screens are hidden last, once their widgets and links are in place. A new screen has to
    // be added to this list, or it would cover the canvas from the start.
    for (Engine::Component* screen : std::initializer_list<Engine::Component*>{
             screens.resurrectMenu, screens.scoreMenu, screens.scoreLevelMenu, screens.prizeWindow}) {
        screen->GetGameObject().SetActive(false);
    }
    return screens;
}

// Pairs each name with the drawing function that Made uses for it. A new picture needs an entry
// here as well as its sprite function.
std::vector<std::function<void()>> ResultPicturesAhead() {
    return {Engine::PicturesAhead::Job(EMPTY_STAR, DrawEmptyStar), Engine::PicturesAhead::Job(BLUE_BANNER, DrawBlueBanner),
            Engine::PicturesAhead::Job(GREY_BANNER, DrawGreyBanner)};
}

} // namespace Pellix::Scenes

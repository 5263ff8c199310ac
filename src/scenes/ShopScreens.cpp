/*
 * Builds the object trees of three menu screens, the boost shop, the crystal to coin exchanger and
 * the crystal pack shop, and wires them to the components that run them. Small helpers lay out
 * cards, buttons and cells and return pointers to them. Each screen builder gathers these
 * pointers, together with a list of texts and their keys, and hands them to its menu component in
 * one SetUp call. What a tap, swipe or purchase does is left to those components. Global::Main
 * must exist first, since sounds, store, analytics and purchases come from it. Each screen is left
 * inactive, and all three share one MenuTransfer.
 */
#include "scenes/ShopScreens.h"

#include "scenes/CardKit.h"

#include "analytics/AnalyticManager.h"
#include "app/AudioManager.h"
#include "app/Main.h"
#include "app/PurchaseCatalogue.h"
#include "store/BoostConfig.h"
#include "economy/PurchaseConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LockNotice.h"
#include "ui/common/ScrollRegion.h"
#include "ui/common/ShopArrow.h"
#include "ui/menus/DonateMenu.h"
#include "ui/menus/ExchangerMenu.h"
#include "ui/menus/MenuShopButton.h"
#include "ui/menus/MenuTransfer.h"
#include "ui/menus/ShopMenu.h"
#include "ui/menus/ShopWindow.h"
#include "ui/common/Icons.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Pellix::Scenes {

namespace {

namespace UIK = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using UI::Menus::MenuLabels;

// The menu family's look: cream rounded cards, dark ink, green primary buttons, secondary
// buttons outlined in green, quiet greys instead of red.
const Color kCream = CardKit::CREAM;
const Color kInk = CardKit::INK;
const Color kMuted{0.40f, 0.43f, 0.41f, 1};
const Color kGreen = CardKit::GREEN;
const Color kGreenInk{0.12f, 0.45f, 0.22f, 1};
const Color kRowFace{1.0f, 1.0f, 0.99f, 1};
const Color kDim{0.02f, 0.06f, 0.04f, 0.40f};
const Color kLockedFace{0.64f, 0.65f, 0.61f, 1}; // a button that cannot be used yet

using CardKit::Box;
using CardKit::Fill;
using CardKit::Label;

// A caption over the location picture: white with a soft dark rim.
UIK::Text* Headline(GameObject* object, float size) {
    UIK::Text* text = Label(object, size, Color::White(), true);
    text->outline = true;
    text->outlineColor = Color{0.05f, 0.12f, 0.06f, 0.6f};
    text->outlineWidth = 6;
    text->shadow = true;
    return text;
}

// A card takes no touches itself, so a drag that begins on a shop card reaches the clear face of
// the region behind it, where the swipe area sits. A panel that should stop touches needs
// raycastTarget turned on by its caller.
UIK::Image* Card(GameObject* object, float radius = 56) {
    auto* card = object->AddComponent<UIK::Image>(kCream);
    card->cornerRadius = radius;
    card->raycastTarget = false;
    return card;
}

// Only pointers to widgets made in the scene, so copying the struct copies no widget. For a
// Secondary button, face is the green outer shape that forms the rim, not the cream one inside it;
// recolouring face there changes just the outline.
struct ButtonParts {
    GameObject* object = nullptr;
    UIK::Image* face = nullptr;
    UIK::Text* label = nullptr;
};

// The clip is looked up again for each button built, through Main::Instance, so no button can be
// made before Main is up.
std::shared_ptr<const Engine::AudioClip> ClickSound() {
    return Global::Main::Instance().Audio().Library().Clip("ui_click");
}

// A green pill with a white caption.
template <typename ButtonType = UI::BaseButton>
ButtonParts Primary(Engine::Scene& scene, const char* name, GameObject* parent, Vec2 size, Vec2 offset) {
    ButtonParts parts;
    parts.object = Box(scene, name, parent, size, offset);
    parts.face = parts.object->AddComponent<UIK::Image>(kGreen);
    // Half the height as radius makes the ends fully round: 85 for a button 640 by 170.
    parts.face->cornerRadius = size.y * 0.5f;
    parts.object->AddComponent<UIK::Button>();
    // ButtonType must be constructible from a clip. A caller that picks its own type, as the shop
    // does with MenuShopButton, asks the object for that type afterwards.
    parts.object->AddComponent<ButtonType>(ClickSound());
    parts.label = Label(Fill(scene, "Label", parts.object), 58, Color::White(), true);
    parts.label->shadow = true;
    parts.label->shadowColor = Color{0, 0.2f, 0, 0.35f};
    return parts;
}

// A cream pill outlined in green with a green caption.
ButtonParts Secondary(Engine::Scene& scene, const char* name, GameObject* parent, Vec2 size, Vec2 offset) {
    ButtonParts parts;
    parts.object = Box(scene, name, parent, size, offset);
    parts.face = parts.object->AddComponent<UIK::Image>(kGreen);
    parts.face->cornerRadius = size.y * 0.5f;
    parts.object->AddComponent<UIK::Button>();
    parts.object->AddComponent<UI::BaseButton>(ClickSound());
    // The outline is two stacked shapes: the cream one is 12 units smaller each way, which leaves
    // a green rim of 6. For a 480 by 130 button it is 468 by 118 with radius 59 against the outer
    // 65, so the rim keeps its width around the ends. It takes no touches, leaving them to the
    // outer image, and the label is made after it so as to lie on top.
    GameObject* inner = Box(scene, "Face", parts.object, {size.x - 12, size.y - 12}, {0, 0});
    auto* innerFace = inner->AddComponent<UIK::Image>(kCream);
    innerFace->cornerRadius = (size.y - 12) * 0.5f;
    innerFace->raycastTarget = false;
    parts.label = Label(Fill(scene, "Label", parts.object), 50, kGreenInk, true);
    return parts;
}

// Meant for buttons carrying a plain BaseButton, which is what Secondary and the default Primary
// add.
UI::BaseButton* BaseOf(const ButtonParts& parts) { return parts.object->GetComponent<UI::BaseButton>(); }

// Call this right after making root, before its other children: later children lie over earlier
// ones, and a dim added last would shade the panel too.
void Dim(Engine::Scene& scene, GameObject* root) {
    GameObject* dim = Fill(scene, "Dim", root);
    // Only a look: the menu below is hidden while a popup is up, and the header stays usable.
    dim->AddComponent<UIK::Image>(kDim)->raycastTarget = false;
}

// ---- the shop ---------------------------------------------------------------------------------

struct CellParts {
    UI::Menus::ShopMenuCell* cell = nullptr;
    // Returned beside the cell because this caption is a fixed text: BuildShop adds it to its
    // labels under a key, while the cell itself holds the texts that differ between boosts.
    UIK::Text* owned = nullptr;
};

// Builds one of the two cards that share the shop's sliding region. No boost is chosen here; the
// widgets are stored in the cell's fields for it to fill. Each card gets maxLevels dots, so either
// can show the boost with the most levels.
CellParts BuildCell(Engine::Scene& scene, const char* name, GameObject* region, int maxLevels) {
    GameObject* object = Box(scene, name, region, {700, 760}, {0, 0});
    Card(object);
    auto* cell = object->AddComponent<UI::Menus::ShopMenuCell>();
    cell->coinIcon = UI::Icons::Sprite("Icons/Coin");
    cell->crystalIcon = UI::Icons::Sprite("Icons/Crystal");
    cell->icon = CardKit::Icon(scene, "Icon", object, "", {240, 240}, {0, 238});

    // The level row: each dot sits in a finger-sized tap box that opens that level.
    GameObject* levels = Box(scene, "Levels", object, {620, 80}, {0, 88});
    const float step = 80;
    std::vector<UI::BaseButton*> levelButtons;
    for (int i = 0; i < maxLevels; ++i) {
        // Offsets are measured from the middle index, which centres the row: 5 levels stand at
        // -160, -80, 0, 80 and 160, and 4 at -120, -40, 40 and 120. The step is fixed, so seven
        // boxes use 560 of the row's 620 units and an eighth would pass its ends.
        const float x = (static_cast<float>(i) - static_cast<float>(maxLevels - 1) * 0.5f) * step;
        GameObject* tap = Box(scene, ("Level" + std::to_string(i)).c_str(), levels, {step, 80}, {x, 0});
        // An almost clear image gives the box a face to be touched without being seen. The dot
        // inside takes no touches, so a tap on it lands here as well.
        tap->AddComponent<UIK::Image>(Color{1, 1, 1, 0.001f});
        tap->AddComponent<UIK::Button>();
        levelButtons.push_back(tap->AddComponent<UI::BaseButton>(ClickSound()));
        GameObject* dot = Box(scene, "Dot", tap, {30, 30}, {0, 0});
        auto* image = dot->AddComponent<UIK::Image>(cell->dotFreeColor);
        image->cornerRadius = 15;
        image->raycastTarget = false;
        // Dots and buttons are appended in the same pass, so index i means the same level in both
        // lists.
        cell->levelDots.push_back(image);
    }
    cell->SetLevelButtons(levelButtons);

    GameObject* value = Box(scene, "Value", object, {630, 90}, {0, 20}); // up to two lines
    cell->valueText = Label(value, 34, kGreenInk, true);
    cell->valueText->SetLineSpacing(1.05f);

    GameObject* description = Box(scene, "Description", object, {630, 190}, {0, -122});
    UIK::Text* descriptionText = Label(description, 36, kMuted, false);
    descriptionText->SetLineSpacing(1.1f);
    cell->description = descriptionText;

    GameObject* lock = Box(scene, "Lock", object, {620, 120}, {0, -290});
    CardKit::Icon(scene, "Padlock", lock, "Icons/Lock", {86, 86}, {-200, 0});
    // The price is an object of its own inside the lock row, and the cell gets both, so the
    // padlock can be shown without a price.
    GameObject* price = Box(scene, "Price", lock, {380, 120}, {40, 0});
    // Starts as a coin, but the cell also holds the crystal sprite and this image, so the currency
    // can be changed.
    cell->moneyIcon = CardKit::Icon(scene, "MoneyIcon", price, "Icons/Coin", {92, 92}, {-120, 0});
    cell->coinValue = Label(Box(scene, "Value", price, {250, 110}, {70, 0}), 70, kInk, true, UIK::TextAnchor::MiddleLeft);
    cell->lockObject = lock;
    cell->priceRow = price;

    // Has the same place and size as the lock row, so the two would overlap if shown together.
    // Neither is hidden here; the cell gets a pointer to each to switch them.
    GameObject* owned = Box(scene, "Owned", object, {620, 120}, {0, -290});
    CellParts parts;
    parts.owned = Label(owned, 54, kGreenInk, true);
    cell->ownedObject = owned;
    parts.cell = cell;
    return parts;
}

// At x 440 the 124 wide box begins at 378, which is 28 units clear of the 700 wide card region, so
// it does not cut into the area for swipes. The picture is handed to the arrow separately because
// the image on the box itself is the clear touch face.
UI::Menus::ShopArrow* Arrow(Engine::Scene& scene, const char* name, GameObject* parent, const char* icon, float x, float y) {
    GameObject* object = Box(scene, name, parent, {124, 180}, {x, y});
    // The whole box takes the tap; the arrow picture sits inside it.
    object->AddComponent<UIK::Image>(Color{1, 1, 1, 0.001f});
    UIK::Image* picture = CardKit::Icon(scene, "Icon", object, icon, {110, 110}, {0, 0});
    object->AddComponent<UIK::Button>();
    auto* arrow = object->AddComponent<UI::Menus::ShopArrow>(ClickSound());
    arrow->icon = picture;
    return arrow;
}

// Works from the inside out: titles and cards, then the ShopWindow that slides them, then the
// ShopMenu that gets the window, the buttons and the store. A new widget has to be made before the
// SetWidgets or SetUp call that passes it on.
UI::Menus::ShopMenu* BuildShop(Engine::Scene& scene, GameObject& canvas, UI::Menus::MenuTransfer& transfer) {
    Global::Main& main = Global::Main::Instance();
    const Global::SoundLibrary& sounds = main.Audio().Library();
    // Collects each text with its key while the screen is built and is moved into the menu at the
    // end. A text added after SetUp would not reach the menu.
    MenuLabels labels;

    GameObject* root = Fill(scene, "ShopMenu", &canvas);
    // Under the currency header, which ends about 325 canvas units from the top.
    UIK::Text* heading = Headline(Box(scene, "Heading", root, {900, 110}, {0, 565}), 84);
    labels.Add(heading, "shop_title");

    GameObject* titleRegion = Box(scene, "TitleRegion", root, {760, 120}, {0, 448});
    titleRegion->AddComponent<UIK::RectMask2D>();
    auto* titleScroll = titleRegion->AddComponent<UI::ScrollRegion>();
    // There are two titles, as there are two cards: in a slide one leaves while the other comes
    // in, and the mask cuts both off at the region's edges.
    UIK::Text* title0 = Headline(Box(scene, "Title0", titleRegion, {760, 120}, {0, 0}), 66);
    UIK::Text* title1 = Headline(Box(scene, "Title1", titleRegion, {760, 120}, {0, 0}), 66);

    GameObject* cellRegion = Box(scene, "CellRegion", root, {700, 760}, {0, 0});
    cellRegion->AddComponent<UIK::RectMask2D>();
    // A clear face so that drags across the card reach the swipe area.
    cellRegion->AddComponent<UIK::Image>(Color{1, 1, 1, 0.001f});
    auto* cellScroll = cellRegion->AddComponent<UI::ScrollRegion>();
    auto* swipe = cellRegion->AddComponent<UI::Menus::ShopSwipeArea>();
    // The cards are shared by all boosts, so their dots are made for the longest list: boosts of
    // 3, 5 and 4 levels give 5. Without boosts it stays 0 and the cards get no dots.
    int maxLevels = 0;
    const Boosts::BoostConfig boosts = Boosts::BoostConfig::LoadConfig();
    for (const Boosts::BoostInfo& boost : boosts.boosts.Values()) {
        maxLevels = std::max(maxLevels, static_cast<int>(boost.levels.size()));
    }
    const CellParts cell0 = BuildCell(scene, "Cell0", cellRegion, maxLevels);
    const CellParts cell1 = BuildCell(scene, "Cell1", cellRegion, maxLevels);
    labels.Add(cell0.owned, "shop_owned");
    labels.Add(cell1.owned, "shop_owned");
    // Slides move the card a whole region's width in about a third of a second.
    for (UI::ScrollRegion* region : {titleScroll, cellScroll}) {
        // Title and card get equal values so that they move in step. The space is wider than both
        // regions, 760 and 700: a title shifted by 800 begins at 420, past its mask's edge at 380,
        // and a card at 450, past 350.
        region->elements_space = 800;
        region->scrollSpeed = 3;
    }

    UI::Menus::ShopArrow* left = Arrow(scene, "LeftArrow", root, "Icons/ArrowLeft", -440, 0);
    UI::Menus::ShopArrow* right = Arrow(scene, "RightArrow", root, "Icons/ArrowRight", 440, 0);

    auto* windowComponent = root->AddComponent<UI::Menus::ShopWindow>();
    UI::Menus::ShopWindow::Widgets windowWidgets;
    windowWidgets.leftArrow = left;
    windowWidgets.rightArrow = right;
    windowWidgets.titleRegion = titleScroll;
    windowWidgets.cellRegion = cellScroll;
    // Title and card go in as a pair since they show the same boost; crossed pairs would put one
    // boost's name over another's card.
    windowWidgets.firstCell = {title0, cell0.cell};
    windowWidgets.secondCell = {title1, cell1.cell};
    windowWidgets.swipeArea = swipe;
    windowComponent->SetWidgets(windowWidgets, sounds.Set("swipe"));

    ButtonParts buy = Primary<UI::Menus::MenuShopButton>(scene, "BuyButton", root, {640, 170}, {0, -560});
    auto* shopButton = buy.object->GetComponent<UI::Menus::MenuShopButton>();
    // This caption gets no key in labels; the button component holds the text object and sets the
    // wording itself.
    shopButton->buttonText = buy.label;
    shopButton->face = buy.face;
    {
        // The next level's price beside "Upgrade": a coin and the number on a darker pill.
        GameObject* price = Box(scene, "Price", buy.object, {236, 110}, {186, 0});
        // Spans 68 to 304 from the button's centre, just inside its edge at 320. It takes no
        // touches, so a tap on the price still presses the button.
        auto* pill = price->AddComponent<UIK::Image>(Color{0, 0, 0, 0.16f});
        pill->cornerRadius = 55;
        pill->raycastTarget = false;
        CardKit::Icon(scene, "Icon", price, "Icons/Coin", {72, 72}, {-72, 0});
        shopButton->priceText = Label(Box(scene, "Value", price, {150, 90}, {30, 0}), 50, Color::White(), true);
        shopButton->priceObject = price;
        // Hidden at the start; the button component holds priceObject and can show it when there
        // is a price to give.
        price->SetActive(false);
    }
    ButtonParts back = Secondary(scene, "BackButton", root, {480, 130}, {0, -760});
    labels.Add(back.label, "button_back");

    auto* menu = root->AddComponent<UI::Menus::ShopMenu>();
    UI::Menus::ShopMenu::Sounds clips{sounds.Clip("ui_buy"), sounds.Clip("ui_lock"), sounds.Clip("ui_upgrade")};
    menu->SetUp({windowComponent, shopButton, BaseOf(back), &transfer}, std::move(clips),
                UI::Menus::ShopContext{&main.Store(), &main.Analytic()}, std::move(labels));
    root->SetActive(false);
    return menu;
}

// ---- the exchanger ----------------------------------------------------------------------------

UIK::Slider* BuildSlider(Engine::Scene& scene, GameObject* parent) {
    GameObject* object = Box(scene, "Slider", parent, {560, 120}, {0, 20});
    object->AddComponent<UIK::Image>(Color{1, 1, 1, 0.001f}); // the whole strip takes touches
    auto* slider = object->AddComponent<UIK::Slider>();
    GameObject* track = scene.CreateObject("Track", &object->GetTransform());
    UIK::RectTransform& trackRect = UIK::RectOf(*track);
    // Anchored to both ends of the strip at mid height, so a width delta of 0 means the strip's
    // full 560 units, while 34 is the plain height.
    trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    trackRect.SetSizeDelta({0, 34});
    auto* trackImage = track->AddComponent<UIK::Image>(Color{0.84f, 0.82f, 0.76f, 1});
    trackImage->cornerRadius = 17;
    trackImage->raycastTarget = false;
    GameObject* fill = scene.CreateObject("Fill", &track->GetTransform());
    UIK::RectTransform& fillRect = UIK::RectOf(*fill);
    // Both anchors lie on the track's left edge, so the fill begins with no width and the track's
    // full height. The slider receives this rectangle as fillRect to widen it with the value.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    auto* fillImage = fill->AddComponent<UIK::Image>(kGreen);
    fillImage->cornerRadius = 17;
    fillImage->raycastTarget = false;
    // The handle hangs in an area stretched over the whole strip, so its anchor at x 0 is the same
    // left end from which the fill grows.
    GameObject* handleArea = scene.CreateObject("HandleArea", &object->GetTransform());
    UIK::RectOf(*handleArea).Stretch();
    GameObject* handle = scene.CreateObject("Handle", &handleArea->GetTransform());
    UIK::RectTransform& handleRect = UIK::RectOf(*handle);
    handleRect.Place({0, 0.5f}, {96, 96});
    auto* rim = handle->AddComponent<UIK::Image>(kGreenInk);
    rim->cornerRadius = 48;
    rim->raycastTarget = false;
    // A white disc of 80 on the 96 wide one leaves a dark green ring of 8.
    GameObject* knob = Box(scene, "Knob", handle, {80, 80}, {0, 0});
    auto* knobImage = knob->AddComponent<UIK::Image>(Color::White());
    knobImage->cornerRadius = 40;
    knobImage->raycastTarget = false;
    slider->fillRect = &fillRect;
    slider->handleRect = &handleRect;
    slider->SetWholeNumbers(true);
    // The range starts empty, 0 to 0, so the handle has nowhere to go until a larger maximum is
    // set.
    slider->SetMinValue(0);
    slider->SetMaxValue(0);
    return slider;
}

// Titles, icons and amounts are children of the panel, but the slider and buttons are children of
// root. The panel sits 20 lower, so y 220 on it is y 200 on root, and moving the panel leaves the
// controls where they are. On root the panel reaches from 580 down to -620; the back button ends
// at -582.
UI::Menus::ExchangerMenu* BuildExchanger(Engine::Scene& scene, GameObject& canvas, UI::Menus::MenuTransfer& transfer) {
    Global::Main& main = Global::Main::Instance();
    MenuLabels labels;
    GameObject* root = Fill(scene, "ExchangerMenu", &canvas);
    Dim(scene, root);
    GameObject* panel = Box(scene, "Panel", root, {940, 1200}, {0, -20});
    Card(panel);
    labels.Add(Label(Box(scene, "Title", panel, {860, 110}, {0, 500}), 76, kInk, true), "exchanger_title");
    labels.Add(Label(Box(scene, "Rate", panel, {860, 70}, {0, 420}), 44, kMuted, false), "exchanger_rate");
    labels.Add(Label(Box(scene, "Give", panel, {380, 60}, {-220, 320}), 40, kMuted, false), "exchanger_give");
    labels.Add(Label(Box(scene, "Get", panel, {380, 60}, {220, 320}), 40, kMuted, false), "exchanger_get");
    CardKit::Icon(scene, "CrystalIcon", panel, "Icons/Crystal", {110, 110}, {-330, 220});
    UIK::Text* crystalText =
        Label(Box(scene, "CrystalValue", panel, {240, 110}, {-150, 220}), 68, kInk, true, UIK::TextAnchor::MiddleLeft);
    CardKit::Icon(scene, "Arrow", panel, "Icons/ArrowRight", {70, 70}, {0, 220});
    CardKit::Icon(scene, "CoinIcon", panel, "Icons/Coin", {110, 110}, {110, 220});
    UIK::Text* coinText =
        Label(Box(scene, "CoinValue", panel, {260, 110}, {300, 220}), 68, kInk, true, UIK::TextAnchor::MiddleLeft);

    UIK::Slider* slider = BuildSlider(scene, root);
    ButtonParts minus = Secondary(scene, "MinusButton", root, {124, 124}, {-370, 20});
    // The signs are the same in every language, so they are set directly instead of through
    // labels. Size 70 replaces the 50 that Secondary gives its captions.
    minus.label->SetText("-");
    minus.label->SetFontSize(70);
    ButtonParts plus = Secondary(scene, "PlusButton", root, {124, 124}, {370, 20});
    plus.label->SetText("+");
    plus.label->SetFontSize(70);

    ButtonParts exchange = Primary(scene, "ExchangeButton", root, {640, 170}, {0, -190});
    labels.Add(exchange.label, "exchanger_button");
    ButtonParts buyCrystals = Secondary(scene, "BuyCrystalsButton", root, {640, 130}, {0, -370});
    labels.Add(buyCrystals.label, "exchanger_buy_crystals");
    ButtonParts back = Secondary(scene, "BackButton", root, {480, 124}, {0, -520});
    labels.Add(back.label, "button_back");

    auto* menu = root->AddComponent<UI::Menus::ExchangerMenu>();
    UI::Menus::ExchangerMenu::Widgets widgets;
    widgets.transfer = &transfer;
    widgets.backButton = BaseOf(back);
    widgets.exchangeButton = BaseOf(exchange);
    widgets.buyCrystalsButton = BaseOf(buyCrystals);
    widgets.slider = slider;
    widgets.crystalText = crystalText;
    widgets.coinText = coinText;
    widgets.minusButton = BaseOf(minus);
    widgets.plusButton = BaseOf(plus);
    auto* look = exchange.object->AddComponent<UI::LockLook>();
    // The first colour is the one for a usable button and repeats what Primary painted, so
    // unlocking restores the built look. If Primary's green changes, this has to change with it.
    look->parts.push_back({exchange.face, kGreen, kLockedFace});
    widgets.exchangeLook = look;
    menu->SetUp(widgets, main.Audio().Library().Clip("ui_exchange"), main.Store(), main.Analytic(), std::move(labels));
    root->SetActive(false);
    return menu;
}

// ---- the crystal shop -------------------------------------------------------------------------

// Each pack's own picture, by the last part of its product id: a pouch, a sack, a chest, a hoard;
// any other pack, one crystal.
std::string PackIcon(const std::string& productId) {
    // Takes what follows the last dot: "a.b.chest" gives "chest", and an id without a dot is
    // compared whole. The match is exact, so "Chest" or an id ending in a dot falls through to the
    // crystal.
    const size_t dot = productId.rfind('.');
    const std::string kind = dot == std::string::npos ? productId : productId.substr(dot + 1);
    // Only the first pair spells out its type, and the loop deduces the list's type from it; an
    // entry moved to the front must carry the type instead.
    for (const auto& [name, icon] : {std::pair<const char*, const char*>{"pouch", "Icons/PackPouch"}, {"sack", "Icons/PackSack"},
                                     {"chest", "Icons/PackChest"}, {"hoard", "Icons/PackHoard"}}) {
        if (kind == name) return icon;
    }
    return "Icons/Crystal";
}

// Makes one row for each entry of the purchase table, in table order, then the blocker and the
// prize card over them. The menu receives each row's product id and button, and these two covers,
// to run the purchase.
UI::Menus::DonateMenu* BuildDonate(Engine::Scene& scene, GameObject& canvas, UI::Menus::MenuTransfer& transfer) {
    Global::Main& main = Global::Main::Instance();
    const Purchase::PurchaseConfig table = Purchase::PurchaseConfig::LoadConfig();
    MenuLabels labels;
    GameObject* root = Fill(scene, "DonateMenu", &canvas);
    Dim(scene, root);
    GameObject* panel = Box(scene, "Panel", root, {940, 1240}, {0, -20});
    Card(panel);
    labels.Add(Label(Box(scene, "Title", panel, {860, 110}, {0, 520}), 76, kInk, true), "donate_title");
    labels.Add(Label(Box(scene, "Hint", panel, {860, 70}, {0, 440}), 40, kMuted, false), "donate_hint");

    UI::Menus::DonateMenu::Widgets widgets;
    const int count = static_cast<int>(table.purchases.size());
    // Rows stand 190 apart while they fit into 780 units and move closer beyond that: 4 packs keep
    // 190, 5 get 156 and 6 get 130. An empty table skips the division and makes no rows.
    const float step = count > 0 ? std::min(190.0f, 780.0f / static_cast<float>(count)) : 190.0f;
    // Leaves 20 between rows, but never goes below 124, so that the 120 high picture and the two
    // text lines fit. 4 packs give 170, 5 give 136, and 6 reach the floor with 6 units between
    // rows.
    const float height = std::max(124.0f, step - 20);
    for (int i = 0; i < count; ++i) {
        const Purchase::PurchaseInfo& info = table.purchases[static_cast<size_t>(i)];
        const std::string name = "Pack" + std::to_string(i) + "Button";
        const float y = 300 - step * static_cast<float>(i);
        GameObject* row = Box(scene, name.c_str(), root, {860, height}, {0, y});
        auto* face = row->AddComponent<UIK::Image>(kRowFace);
        face->cornerRadius = 40;
        row->AddComponent<UIK::Button>();
        auto* button = row->AddComponent<UI::BaseButton>(ClickSound());
        CardKit::Icon(scene, "Icon", row, PackIcon(info.id), {120, 120}, {-355, 0});
        // The row has three columns that do not touch: the picture ends at -295, the texts run
        // from -280 to 190, and the price begins at 195.
        labels.Add(Label(Box(scene, "Name", row, {470, 60}, {-45, 26}), 34, kInk, true, UIK::TextAnchor::MiddleLeft),
                   Global::PackNameKey(info.id));
        UIK::Text* amount = Label(Box(scene, "Amount", row, {470, 56}, {-45, -30}), 40, kGreenInk, true,
                                  UIK::TextAnchor::MiddleLeft);
        amount->SetText("+" + std::to_string(info.crystals));
        // Shrinks with the row: 110 for rows of 130 or more, 104 at the floor of 124. Half of that
        // is 52, so the fixed radius of 50 below still fits.
        GameObject* price = Box(scene, "Price", row, {210, std::min(110.0f, height - 20)}, {300, 0});
        auto* priceFace = price->AddComponent<UIK::Image>(kGreen);
        priceFace->cornerRadius = 50;
        priceFace->raycastTarget = false;
        Label(Fill(scene, "Label", price), 46, Color::White(), true)->SetText(Global::PriceText(info.cost));
        // Id and button travel as a pair, so a tapped row stands for its own product whatever its
        // place in the table.
        widgets.packs.push_back({info.id, button});
    }
    ButtonParts back = Secondary(scene, "BackButton", root, {480, 124}, {0, -540});
    labels.Add(back.label, "button_back");

    // Covers the menu while a purchase runs: takes every touch.
    GameObject* blocker = Fill(scene, "Blocker", root);
    // Made after the rows and the back button to lie over them, and before the prize so that the
    // prize's OK button stays within reach. Unlike the image in Dim, it keeps taking touches.
    blocker->AddComponent<UIK::Image>(Color{0.02f, 0.06f, 0.04f, 0.30f});

    GameObject* prize = Fill(scene, "Prize", root);
    prize->AddComponent<UIK::Image>(kDim); // takes the touches around its card
    GameObject* prizeCard = Box(scene, "Card", prize, {660, 660}, {0, 20}); // OK sits well inside it
    Card(prizeCard);
    labels.Add(Label(Box(scene, "Caption", prizeCard, {600, 80}, {0, 220}), 48, kMuted, false), "donate_prize");
    UIK::Image* prizeIcon = CardKit::Icon(scene, "Icon", prizeCard, "Icons/Crystal", {170, 170}, {0, 70});
    UIK::Text* prizeText = Label(Box(scene, "Value", prizeCard, {600, 120}, {0, -70}), 96, kInk, true);
    // A child of the prize cover, not of its card, so y counts from the screen's centre: the
    // button ends at -250 and the card, centred at 20, at -310.
    ButtonParts ok = Primary(scene, "OkButton", prize, {420, 140}, {0, -180});
    labels.Add(ok.label, "button_ok");

    widgets.transfer = &transfer;
    widgets.backButton = BaseOf(back);
    widgets.blockImage = blocker;
    // Filled by position. The last two sprites have the same type, so swapping coin and crystal
    // would compile and show the wrong picture.
    widgets.prize = {prize, prizeIcon, prizeText, BaseOf(ok), UI::Icons::Sprite("Icons/Coin"), UI::Icons::Sprite("Icons/Crystal")};
    auto* menu = root->AddComponent<UI::Menus::DonateMenu>();
    // The widgets are moved away here, so every pack and cover has to be in them by now.
    menu->SetUp(std::move(widgets), main.Purchases(), main.PurchaseCredits(), std::move(labels));
    root->SetActive(false);
    return menu;
}

} // namespace

// All three screens go on the same canvas and start inactive, so the caller has to show the one it
// wants. The transfer is passed to each menu by address and has to outlive them.
ShopScreens BuildShopScreens(Engine::Scene& scene, Engine::GameObject& canvas, UI::Menus::MenuTransfer& transfer) {
    ShopScreens screens;
    screens.shop = BuildShop(scene, canvas, transfer);
    screens.exchanger = BuildExchanger(scene, canvas, transfer);
    screens.donate = BuildDonate(scene, canvas, transfer);
    // These three fields repeat the pointers above; a screen replaced in one set has to be
    // replaced in the other.
    screens.shopMenu = screens.shop;
    screens.exchangerMenu = screens.exchanger;
    screens.donateMenu = screens.donate;
    return screens;
}

} // namespace Pellix::Scenes

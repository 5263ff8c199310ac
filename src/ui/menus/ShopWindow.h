#pragma once

#include "app/RandomSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "ui/common/BaseButton.h"
#include "ui/common/ScrollRegion.h"
#include "ui/common/ShopArrow.h"
#include "ui/menus/ShopProviders.h"

#include <memory>
#include <vector>

namespace Pellix::UI::Menus {

// The body of a shop card: the item's picture, its description, and while it is not owned a
// padlock with the price (coins or crystals); an owned item shows the owned mark instead. A price
// the player cannot pay is drawn in failColor (a quiet grey, never red) and gives a short shake
// when the card appears. The level row shows a boost's levels as dots, bought ones green, the one
// the card details larger; a tap on a dot asks for that level.
class ShopMenuCell final : public Engine::Component {
public:
    Engine::Event<int> OnLevelPick; // the level tapped, from 0

    Engine::Weak<Engine::UI::Image> icon;        // editor
    Engine::Weak<Engine::UI::Image> moneyIcon;   // editor
    Engine::Weak<Engine::GameObject> lockObject; // editor: the padlock and the price
    Engine::Weak<Engine::GameObject> ownedObject; // editor: shown when owned; none: no mark
    Engine::Weak<Engine::UI::Text> coinValue;    // editor
    Engine::Weak<Engine::UI::Text> description;  // editor
    Engine::Weak<Engine::UI::Text> valueText;    // editor: what the item gives at the level shown; none: not shown
    Engine::Weak<Engine::GameObject> priceRow;   // editor: what shakes; none: no shake
    std::vector<Engine::Weak<Engine::UI::Image>> levelDots; // editor: the level row, left to right
    std::shared_ptr<const Engine::UI::Sprite> coinIcon;    // editor
    std::shared_ptr<const Engine::UI::Sprite> crystalIcon; // editor
    Engine::Color normalColor{0.16f, 0.20f, 0.17f, 1};  // editor: a price the player can pay
    Engine::Color failColor{0.55f, 0.52f, 0.48f, 1};    // editor: a price beyond the purse
    Engine::Color dotOwnedColor{0.20f, 0.62f, 0.30f, 1};
    Engine::Color dotFreeColor{0.82f, 0.80f, 0.74f, 1};
    float bareDescriptionLift = 80; // editor: canvas units the description rises on a card with no level row or value line

    // From the scene builder: the tap targets of the level row, left to right (each holds its dot).
    void SetLevelButtons(const std::vector<BaseButton*>& buttons);
    void SetData(const ShopData& data);
    // Shakes the price row (now when shown, else when it next appears).
    void Shake();
    bool Shaking() const { return shaking; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShakeRoutine();
    Engine::RoutineHandle shakeRoutine;
    std::vector<Engine::Weak<BaseButton>> levelButtons;
    std::vector<Engine::Connection> levelClicks;
    bool shakePending = false;
    bool shaking = false;
    Engine::Vec2 restPosition{};
    bool descriptionPlaced = false;
    Engine::Vec2 descriptionRest{};
};

// One slot of the shop window: a title line and a card body.
struct MenuShopElements {
    Engine::Weak<Engine::UI::Text> title;
    Engine::Weak<ShopMenuCell> cell;
};

// Turns a sideways drag across the card into a step: a finger moving left asks for the next
// item (as the right arrow), moving right for the previous one.
class ShopSwipeArea final : public Engine::Component, public Engine::UI::IDragHandler {
public:
    float threshold = 120; // = 120 canvas units of sideways travel
    Engine::Event<bool> OnSwipe; // isLeft: the step the left arrow would take

    void OnBeginDrag(const Engine::UI::PointerEventData& data) override;
    void OnDrag(const Engine::UI::PointerEventData&) override {}
    void OnEndDrag(const Engine::UI::PointerEventData& data) override;

private:
    Engine::Vec2 start{};
};

// The card area of the shop: two slots that swap with a slide, the arrows (and swipes) that step
// between items, and the level rows of the cards. Main thread only.
class ShopWindow final : public Engine::Component {
public:
    Engine::Event<bool> OnScrolling; // isLeft
    Engine::Event<int> OnLevelPick;  // a level of the shown card's level row was tapped (from 0)

    struct Widgets {
        ShopArrow* leftArrow = nullptr;
        ShopArrow* rightArrow = nullptr;
        ScrollRegion* titleRegion = nullptr;
        ScrollRegion* cellRegion = nullptr;
        MenuShopElements firstCell;
        MenuShopElements secondCell;
        ShopSwipeArea* swipeArea = nullptr; // optional
    };
    // From the scene builder, before the first frame: subscribes to the arrows and the swipes.
    void SetWidgets(Widgets widgets, Utils::RandomSounds swipeAudio);

    void SetData(const ShopData& data);
    void ScrollData(const ShopData& newData, bool isLeft);
    // Either region is sliding.
    bool Freeze() const;

    const MenuShopElements& MainCell() const { return mainIsFirst ? firstCell : secondCell; }
    const MenuShopElements& SecondCell() const { return mainIsFirst ? secondCell : firstCell; }
    ShopArrow* LeftArrow() const { return leftArrow.Get(); }
    ShopArrow* RightArrow() const { return rightArrow.Get(); }

    void ScrollLeftButton();
    void ScrollRightButton();

private:
    void Fill(const MenuShopElements& slot, const ShopData& data);

    MenuShopElements firstCell, secondCell;
    Engine::Weak<ShopArrow> leftArrow, rightArrow;
    Engine::Weak<ScrollRegion> titleRegion, cellRegion;
    Engine::Weak<ShopSwipeArea> swipeArea;
    Utils::RandomSounds swipeAudio;
    bool mainIsFirst = true;
    Engine::Connection leftClick, rightClick, swipe, firstLevel, secondLevel;
};

} // namespace Pellix::UI::Menus

#pragma once

#include "app/LocaleString.h"
#include "app/RandomSounds.h"
#include "store/Location.h"
#include "store/LocationConfig.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "store/LevelManager.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LockNotice.h"
#include "ui/common/ShopArrow.h"
#include "ui/menus/LocationLevels.h"
#include "ui/menus/MenuName.h"
#include "ui/menus/SettingsMenu.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Pellix::Engine::UI {
class Button;
class Image;
class Text;
} // namespace Pellix::Engine::UI
namespace Pellix::Global {
class GameStore;
}
namespace Pellix::UI {
class ScrollRegion;
}

namespace Pellix::UI::Menus {

class MenuTransfer;

// What the location card shows.
struct LocationShopData {
    Locations::Location location;
    int prevLocationHighscore = 0; // the player's highscore in the previous location; 0 for the first
    int needHighscore = 0;         // that highscore which opens this location
    bool isLocationOpen = false;
    int starsCollected = 0;
    int starsNeed = 60;
    bool isEndlessOpen = false;
    bool isCampaignOpen = false;
    ArrowShopType leftArrowType = ArrowShopType::None;
    ArrowShopType rightArrowType = ArrowShopType::None;
    // The purchase step: the first location past the last one bought that its highscore has not
    // opened can be bought for its coin value.
    bool isBuyable = false;
    std::string prevLocationName; // locale key of the previous location's name; empty for the first
};

// Computes the card of the location shown. The browsable locations are the configured ones with
// a required highscore (Forest 0, Stones 200, Castle 3000), in the configuration's order.
class LocationMenuProvider {
public:
    static constexpr int STARS_NEED = Global::LevelManager::ENDLESS_STARS_NEED;

    // Loads "Configs/LocationConfig" (ConfigError on a bad asset); both indices start on the
    // stored last location.
    explicit LocationMenuProvider(Global::GameStore& store);
    LocationMenuProvider(Global::GameStore& store, Locations::LocationConfig config);

    // Recomputes the last open location from the store; the location shown stays.
    void Update();
    const Locations::Location& CurrentLocation() const;
    LocationShopData CurrentShopData() const;
    // One place left or right, at most two places past the last open location.
    void ChangeLocation(bool isLeft);

    int CurrentLocationIndex() const { return currentLocationIndex; }
    int LocationsCount() const { return static_cast<int>(locations.size()); }
    // The index of the location that can be bought now, or -1.
    int BuyableLocationIndex() const;
    // Whether the location at index can be played (the first, any up to the last one bought, and
    // any whose previous location's highscore reaches its requirement).
    bool IsLocationOpen(int index) const;
    const Locations::Location& LocationAt(int index) const { return locations.at(static_cast<size_t>(index)); }

private:
    int PrevHighscore(int index) const;
    int NeedHighscore(int index) const;
    int IndexOfLastLocation() const;

    Global::GameStore& gameStore;
    std::vector<Locations::Location> locations;
    std::map<std::string, int> locationHighscores;
    int currentLocationIndex = 0;
    int lastOpenLocationIndex = 0;
};

// The card body: the location's picture, its combo cap, the lock with its unlock rule, the
// campaign (levels) and endless buttons.
class LocationMenuCell final : public Engine::Component {
public:
    Engine::Event<> OnCampainClicked;
    Engine::Event<> OnEndlessClicked;

    struct Widgets {
        Engine::UI::Image* icon = nullptr;
        Engine::UI::Text* description = nullptr;
        Engine::GameObject* lockObject = nullptr;
        Engine::UI::Text* lockText = nullptr;
        Engine::UI::Text* lockRuleText = nullptr;
        Engine::GameObject* lockEndlessObject = nullptr;
        Engine::UI::Text* endlessLockText = nullptr;
        Engine::UI::Text* endlessRuleText = nullptr;
        Engine::GameObject* lockCampaignObject = nullptr;
        Engine::UI::Button* campainButton = nullptr;
        Engine::UI::Button* endlessButton = nullptr;
        UI::LockLook* endlessLook = nullptr; // the endless button's locked look (it keeps taking presses)
        Localization::LocaleString maxComboString{"location_max_combo"};
    };
    void SetWidgets(Widgets widgets);
    // The picture of a location (its sprite name); the builder decides where pictures come from.
    std::function<std::shared_ptr<const Engine::UI::Sprite>(const Locations::Location&)> pictureOf;

    // The id of the location shown (empty before the first SetData).
    const std::string& LocationId() const { return locationId; }
    void SetData(const LocationShopData& data);
    Engine::GameObject* EndlessButton() const;

private:
    std::string locationId;
    Widgets widgets;
    Engine::Connection campaign, endless;
};

// One slot of the card area: a title and a card body, or a title and a level list.
struct LocationsMenuShopElements {
    Engine::GameObject* title = nullptr; // holds a Text and a LocaleText
    LocationMenuCell* cell = nullptr;
};
struct LocationsMenuLevelsElements {
    Engine::GameObject* title = nullptr; // holds a Text
    LocationMenuLevels* levels = nullptr;
};

// The card area with its two slots (the one on screen and the one sliding in next) and arrows.
// The slot on screen is named "Title", "Card" and "Levels" (the other "...Next"), so a path
// always reaches what is shown.
class LocationShopWindow final : public Engine::Component {
public:
    Engine::Event<bool> OnScrolling; // isLeft
    Engine::Event<> OnCampainPressed;
    Engine::Event<> OnEndlessPressed;

    struct Widgets {
        ShopArrow* leftArrow = nullptr;
        ShopArrow* rightArrow = nullptr;
        ScrollRegion* titleRegion = nullptr;
        ScrollRegion* cellRegion = nullptr;
        LocationsMenuShopElements first, second;
        LocationsMenuLevelsElements firstLevels, secondLevels;
        Utils::RandomSounds swipeAudio;
    };
    void SetWidgets(Widgets widgets);

    void SetData(const LocationShopData& data);
    void ScrollData(const LocationShopData& newData, bool isLeft);
    void SetLevelData(const LocationLevelsData& data);
    // A slide is running in either region.
    bool Freeze() const;

    void ScrollLeftButton();
    void ScrollRightButton();
    // A horizontal swipe over the card: the arrow on the side the card comes from, when it can be
    // pressed.
    void Swipe(bool isLeft);

    const LocationsMenuShopElements& Main() const { return mainSlot; }
    const LocationsMenuLevelsElements& MainLevels() const { return mainLevels; }
    ShopArrow* LeftArrow() const { return widgets.leftArrow; }
    ShopArrow* RightArrow() const { return widgets.rightArrow; }

private:
    void Fill(const LocationsMenuShopElements& slot, const LocationShopData& data);
    void NameSlots();

    Widgets widgets;
    LocationsMenuShopElements mainSlot, secondSlot;
    LocationsMenuLevelsElements mainLevels, secondLevels;
    std::vector<Engine::Connection> connections;
};

// Turns horizontal drags over the card into arrow presses.
class CardSwipe final : public Engine::Component, public Engine::UI::IDragHandler {
public:
    Engine::Weak<LocationShopWindow> window;
    float minDistance = 120; // canvas units along x

    void OnBeginDrag(const Engine::UI::PointerEventData& data) override;
    void OnDrag(const Engine::UI::PointerEventData&) override {}
    void OnEndDrag(const Engine::UI::PointerEventData& data) override;
};

// The Play button of the level list, which is also the card's buy button for the location on
// sale: "Play", or "Unlock" with the price.
class LocationMenuBuyButton final : public BaseButton {
public:
    using BaseButton::BaseButton;

    Engine::Weak<Engine::UI::Text> buttonText;
    Engine::Weak<Engine::UI::Text> priceText;
    Engine::Weak<Engine::GameObject> priceObject; // the coin icon and price
    Engine::Weak<Engine::UI::Image> face;
    Localization::LocaleString playString{"level_list_play"};
    Localization::LocaleString buyString{"location_buy"};
    Engine::Color playColor{0.20f, 0.62f, 0.30f, 1};
    Engine::Color buyColor{0.20f, 0.62f, 0.30f, 1};
    float wordSize = 0; // the label's font size without a price; 0: the label's own

    bool Active() const;
    void SetActive(bool value);
    // The play look, or the buy look with a price.
    void ShowPlay();
    void ShowBuy(int price);

protected:
    void SetUp() override;

private:
    // The word alone on the button, or beside the price pill.
    void FitWord(Engine::UI::Text& word, bool priced);
};

// The location menu: one location at a time on a card, the level list of its campaign, endless
// runs, the purchase of the next location, and during the tutorial the start of its run.
class LocationMenu final : public Engine::Component, public IGameMenu, public IRelabel {
public:
    Engine::Event<bool> OnLocationScrolled;                 // isLeft
    Engine::Event<const Locations::Location&> OnLocationBuy; // after a location was bought

    struct Widgets {
        MenuTransfer* transfer = nullptr;
        LocationShopWindow* locationShop = nullptr;
        LocationMenuBuyButton* buyButton = nullptr;
        BaseButton* backButton = nullptr;
        std::shared_ptr<const Engine::AudioClip> playButtonAudio, buyButtonAudio, lockButtonAudio;
    };
    void SetWidgets(Widgets widgets);
    // Where a press on a locked control says why (none: it stays silent).
    void SetNotice(UI::LockNotice* value) { notice = value; }

    void Show() override;
    void Hide() override;
    MenuName Menu() const override { return MenuName::Location; }

    bool IsLevelsOpen() const { return isLevelsOpen; }
    const LocationShopData& CurrentData() const { return currentData; }
    const LocationLevelsData& CurrentLevelData() const { return currentLevelData; }
    LocationMenuProvider& LocationProvider();
    LocationMenuLevelsProvider& LevelsProvider();
    LocationShopWindow* Window() const { return widgets.locationShop; }
    // The texts made from numbers and formats, again in the current language.
    void Relabel() override;

    void LocationScrolling(bool isLeft);
    void CampainPressedHandle();
    void EndlessPressedHandle();
    void BuyButtonClick();
    void BackButtonClick();
    // While the tutorial waits for its first game (phase GameTutor) the card view's button is
    // Play, and it starts the scripted tutorial run.
    bool PlaysTutorialRun() const;

private:
    void PlayTutorialRun();
    void HideNotice();
    void PlayGame();
    void BuyLocation();
    void RefreshBuyButton();
    Global::GameStore& Store() const;

    Widgets widgets;
    Engine::Weak<UI::LockNotice> notice;
    std::unique_ptr<LocationMenuProvider> locationProvider;
    std::unique_ptr<LocationMenuLevelsProvider> levelsProvider;
    LocationShopData currentData;
    LocationLevelsData currentLevelData;
    bool isLevelsOpen = false;
    std::vector<Engine::Connection> connections;
};

} // namespace Pellix::UI::Menus

#pragma once

#include "app/LocaleString.h"
#include "store/BoostConfig.h"
#include "store/RunesConfig.h"
#include "platform/ui/Graphic.h"
#include "ui/common/ShopArrow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::Global {
class GameStore;
class IAnalytic;
} // namespace Pellix::Global

namespace Pellix::UI::Menus {

// How the shop answers a press on its action button.
enum class ShopButtonAnswer : int32_t {
    Buy = 0,          // the item was bought
    LackCoins = 1,    // not enough coins
    LackCrystals = 2, // not enough crystals
    AlreadyOpen = 3,  // the item is owned (for a boost in the list: the level view opens)
    Restricted = 4,   // this level cannot be bought yet
};

std::string_view ToString(ShopButtonAnswer answer);

// What one shop card shows.
struct ShopData {
    std::string title;
    std::shared_ptr<const Engine::UI::Sprite> icon;
    int cost = 0;
    bool isCoins = true;       // price in coins, else crystals
    std::string description;
    std::string value;         // what the item gives at the level shown ("Platforms laid: 4"); empty: none
    int buttonCost = -1;       // the price the action button shows beside its word (coins); -1: none
    bool isOpen = false;       // already owned
    bool isEnoughCoins = false; // the player can pay the price (coins or crystals, by isCoins)
    bool canBuy = false;       // buying is allowed in this position
    ArrowShopType leftArrow = ArrowShopType::None;
    ArrowShopType rightArrow = ArrowShopType::None;
    std::string buttonText;
    bool showButton = false;
    // The boost's level row (0 levels: no row): how many levels it has, how many are bought, and
    // which one the level view shows (-1 in the boost list).
    int levelCount = 0;
    int levelsOwned = 0;
    int levelShown = -1;
};

// The services the shop's providers buy through; both outlive the shop.
struct ShopContext {
    Global::GameStore* store = nullptr;
    Global::IAnalytic* analytics = nullptr;
};

// One stretch of the shop's item chain (the boosts, one boost's levels, the runes).
class IShopProvider {
public:
    virtual ~IShopProvider() = default;
    // The current item's card.
    virtual ShopData Data() const = 0;
    // The neighbouring providers in the chain, or nullptr.
    IShopProvider* Prev() const { return prev; }
    void SetPrev(IShopProvider* value) { prev = value; }
    IShopProvider* Next() const { return next; }
    void SetNext(IShopProvider* value) { next = value; }
    // One step left or right; returns the provider current afterwards (this or a neighbour).
    virtual IShopProvider* Scroll(bool isLeft) = 0;
    virtual void Init(const ShopContext& context) = 0;
    virtual void ToFirst() = 0;
    virtual void ToLast() = 0;
    virtual ShopButtonAnswer MainButton() = 0;
    // True when the provider took the back step itself (the level view closes).
    virtual bool BackButton() = 0;

protected:
    IShopProvider() = default;
    // One step along a list of count items at current: within the list, or past its end onto the
    // neighbouring provider's nearer end (nothing moves at the chain's ends). Returns the provider
    // current afterwards.
    IShopProvider* ScrollList(int& current, int count, bool isLeft);
    IShopProvider(const IShopProvider&) = delete;
    IShopProvider& operator=(const IShopProvider&) = delete;

private:
    IShopProvider* prev = nullptr;
    IShopProvider* next = nullptr;
};

// The level view of one boost: one level at a time, the next one to buy purchasable. The card
// keeps the boost's name as its title and says the level and what it gives on its value line.
class BoostUpgradeProvider final : public IShopProvider {
public:
    Localization::LocaleString levelString{"shop_level_title"};   // editor: "Level {0}"
    Localization::LocaleString unlockString{"shop_level_unlock"}; // editor: "Buy"
    Localization::LocaleString valueString{"shop_next_level"};    // editor: "{0} · {1}", the level and what it gives

    ShopData Data() const override;
    IShopProvider* Scroll(bool isLeft) override;
    void Init(const ShopContext& value) override { context = value; }
    void ToFirst() override { currentLevel = 0; }
    void ToLast() override;
    ShopButtonAnswer MainButton() override;
    bool BackButton() override { return false; }

    // Opens on the next level to buy, or on the last level when every level is bought.
    void SetUp(const Boosts::BoostInfo& boost);
    // Shows one level (an index the boost has; any other is ignored). True when it is shown.
    bool ShowLevel(int level);
    int CurrentLevel() const { return currentLevel; }

private:
    int StoredLevel() const;

    ShopContext context;
    Boosts::BoostInfo currentBoost;
    int currentLevel = 0;
};

// The boosts for coins, in the order repair, health, time. The arrows always step between the
// boosts (and on into the runes); the level view is a boost's own detail, opened by Upgrade on an
// owned boost or by a tap on a level of its level row, and closed by Back or by an arrow.
class BoostProvider final : public IShopProvider {
public:
    std::vector<Boosts::BOOST_TYPE> boostOrder{Boosts::BOOST_TYPE::REPAIR, Boosts::BOOST_TYPE::HEALTH,
                                               Boosts::BOOST_TYPE::TIME};
    Localization::LocaleString unlockString{"shop_boost_unlock"};   // editor: "Unlock"
    Localization::LocaleString upgradeString{"shop_boost_upgrade"}; // editor: "Upgrade"
    Localization::LocaleString nextLevelString{"shop_next_level"};  // editor: "{0} · {1}", the level and what it gives
    BoostUpgradeProvider upgradeProvider;

    ShopData Data() const override;
    IShopProvider* Scroll(bool isLeft) override;
    // Loads "Configs/BoostsConfig" (ConfigError on a bad asset), the first boost, list view.
    void Init(const ShopContext& value) override;
    void ToFirst() override { currentItem = 0; }
    void ToLast() override { currentItem = static_cast<int>(boostOrder.size()) - 1; }
    ShopButtonAnswer MainButton() override;
    bool BackButton() override;
    // Opens the level view of the boost shown on one of its levels (from 0); a level the boost
    // does not have is ignored. True when the card changed.
    bool ShowLevel(int level);

    int CurrentItem() const { return currentItem; }
    bool IsUpgrade() const { return isUpgrade; }
    const Boosts::BoostConfig& Config() const { return config; }

private:
    const Boosts::BoostInfo& Current() const;
    int StoredLevel(Boosts::BOOST_TYPE type) const;

    ShopContext context;
    Boosts::BoostConfig config;
    int currentItem = 0;
    bool isUpgrade = false;
};

// The runes for crystals, in the order golem, repair, gate, skeleton.
class RunesProvider final : public IShopProvider {
public:
    std::vector<Runes::RUNE_TYPE> runesOrder{Runes::RUNE_TYPE::Golem, Runes::RUNE_TYPE::Repair, Runes::RUNE_TYPE::Gate,
                                             Runes::RUNE_TYPE::Skeleton};
    Localization::LocaleString unlockString{"shop_rune_unlock"}; // editor: "Buy"

    ShopData Data() const override;
    IShopProvider* Scroll(bool isLeft) override;
    // Loads "Configs/RunesConfig" (ConfigError on a bad asset).
    void Init(const ShopContext& value) override;
    void ToFirst() override { currentItem = 0; }
    void ToLast() override { currentItem = static_cast<int>(runesOrder.size()) - 1; }
    ShopButtonAnswer MainButton() override;
    bool BackButton() override { return false; }

    int CurrentItem() const { return currentItem; }
    const Runes::RunesConfig& Config() const { return config; }

private:
    const Runes::RuneInfo& Current() const;
    bool Owned(Runes::RUNE_TYPE type) const;

    ShopContext context;
    Runes::RunesConfig config;
    int currentItem = 0;
};

// The whole chain: the three boosts, then the four runes. Forwards to the provider shown.
class ShopMenuProvider {
public:
    BoostProvider boostProvider;
    RunesProvider runesProvider;

    ShopMenuProvider() = default;
    ShopMenuProvider(const ShopMenuProvider&) = delete;
    ShopMenuProvider& operator=(const ShopMenuProvider&) = delete;

    // Initialises both providers, links them and shows the first boost.
    void Init(const ShopContext& context);
    ShopData Data() const { return current->Data(); }
    void Scroll(bool isLeft) { current = current->Scroll(isLeft); }
    ShopButtonAnswer MainButton() { return current->MainButton(); }
    bool BackButton() { return current->BackButton(); }
    // A tap on the level row: the boost shown opens that level (runes have none). True when the
    // card changed.
    bool ShowLevel(int level) { return current == &boostProvider && boostProvider.ShowLevel(level); }

    const IShopProvider* Current() const { return current; }
    // The item shown as an index of the chain (0-2 the boosts, 3-6 the runes).
    int Position() const;
    // The boost level view is open.
    bool InLevelView() const { return current == &boostProvider && boostProvider.IsUpgrade(); }

private:
    IShopProvider* current = &boostProvider;
};

} // namespace Pellix::UI::Menus

/*
 * Decides what each shop card shows and what a press on it does. ShopMenuProvider links the boosts
 * and the runes into a chain, and scrolling past the end of one hands over to the other; inside
 * BoostProvider, isUpgrade says whether the item card or the level view of BoostUpgradeProvider
 * answers. Data builds its result from the store on every call, so a purchase shows in the next
 * one. MainButton checks ownership, then price, and only then executes a transaction. Boost levels
 * count from 0, with -1 for not bought, and are shown to the player one higher. Init has to come
 * first, since it supplies the store.
 */
#include "ui/menus/ShopProviders.h"

#include "analytics/IAnalytic.h"
#include "economy/BoostUnlockTransaction.h"
#include "economy/RuneUnlockTransaction.h"
#include "store/GameStore.h"
#include "ui/common/Icons.h"

#include <algorithm>

namespace Pellix::UI::Menus {

// Returns the provider that holds the position after the step. With four items and current at 3, a
// step right leaves current alone, sends next to its first item and returns next. The neighbour
// must be placed this way because it still remembers where it was left. At an outer end of the
// chain nothing moves and this provider stays.
IShopProvider* IShopProvider::ScrollList(int& current, int count, bool isLeft) {
    if (isLeft) {
        if (current > 0) {
            --current;
        } else if (prev) {
            prev->ToLast();
            return prev;
        }
    } else {
        if (current < count - 1) {
            ++current;
        } else if (next) {
            next->ToFirst();
            return next;
        }
    }
    return this;
}


using Boosts::BOOST_TYPE;
using Runes::RUNE_TYPE;

std::string_view ToString(ShopButtonAnswer answer) {
    switch (answer) {
    case ShopButtonAnswer::Buy: return "Buy";
    case ShopButtonAnswer::LackCoins: return "LackCoins";
    case ShopButtonAnswer::LackCrystals: return "LackCrystals";
    case ShopButtonAnswer::AlreadyOpen: return "AlreadyOpen";
    case ShopButtonAnswer::Restricted: return "Restricted";
    }
    // Reached only by a value outside the enum.
    return "Restricted";
}

namespace {

// The stored level of a boost as an index its table has, or -1 (not bought): a stored level beyond
// the table (a damaged profile, a table that shrank) counts as the table's last, so that the next
// level is never one past the end of the 32-bit range; the run logs such a level when it uses it.
int StoredBoostLevel(const Global::GameStore& store, const Boosts::BoostInfo& boost) {
    const int stored = store.Boosts().Value().TryGetValue(boost.type).value_or(-1);
    // With five levels, a stored 9 becomes 4. An empty table makes both bounds -1, so the boost
    // counts as not bought.
    return std::clamp(stored, -1, static_cast<int>(boost.levels.size()) - 1);
}

// What a boost gives at a level, in its format text: the configured value and, for slow time, the
// coins it brings (one more than the level's number from 0).
std::string BoostValueText(const Boosts::BoostInfo& boost, int level) {
    // A level outside the table gives an empty text instead of a read past the list.
    if (level < 0 || level >= static_cast<int>(boost.levels.size())) return {};
    const int value = boost.levels[static_cast<size_t>(level)].boostValue;
    std::string key;
    switch (boost.type) {
    case BOOST_TYPE::HEALTH: key = "boost_health_value"; break;
    case BOOST_TYPE::REPAIR: key = "boost_repair_value"; break;
    case BOOST_TYPE::TIME: key = "boost_time_value"; break;
    case BOOST_TYPE::NONE: return {};
    }
    return Localization::FormatText(Localization::LocaleString(key).Text(), {std::to_string(value), std::to_string(level + 1)});
}

// A level index the configuration has: a stored level beyond it (a configuration error) shows
// the last level rather than reading past the list.
int ClampLevel(const Boosts::BoostInfo& boost, int level) {
    const int last = static_cast<int>(boost.levels.size()) - 1;
    // An unbought boost's -1 becomes 0, the first level. The inner max keeps the clamp's bounds in
    // order when the table is empty.
    return std::clamp(level, 0, std::max(last, 0));
}

} // namespace

// ---- BoostUpgradeProvider ------------------------------------------------------------------

int BoostUpgradeProvider::StoredLevel() const { return StoredBoostLevel(*context.store, currentBoost); }

void BoostUpgradeProvider::SetUp(const Boosts::BoostInfo& boost) {
    currentBoost = boost;
    const int n = static_cast<int>(boost.levels.size());
    // Opens on the next level to buy, or on the last once all are owned. With five levels, a
    // stored -1 opens 0, a stored 1 opens 2 and a stored 4 stays at 4. The outer max keeps an
    // empty table from giving -1.
    currentLevel = std::max(0, std::min(n - 1, StoredLevel() + 1));
}

bool BoostUpgradeProvider::ShowLevel(int level) {
    // A refused level leaves the shown one as it was.
    if (level < 0 || level >= static_cast<int>(currentBoost.levels.size())) return false;
    currentLevel = level;
    return true;
}

void BoostUpgradeProvider::ToLast() { currentLevel = std::max(0, static_cast<int>(currentBoost.levels.size()) - 1); }

ShopData BoostUpgradeProvider::Data() const {
    ShopData data;
    // Without levels there is nothing to index, so the card keeps its default values.
    if (currentBoost.levels.empty()) return data;
    const int n = static_cast<int>(currentBoost.levels.size());
    const int s = StoredLevel();
    const int L = ClampLevel(currentBoost, currentLevel);
    const Boosts::BoostLevel& level = currentBoost.levels[static_cast<size_t>(L)];
    data.title = Localization::LocaleString(currentBoost.name).Text();
    data.icon = Icons::Sprite(currentBoost.icon);
    data.cost = level.coinCost;
    data.isCoins = true;
    data.description = Localization::LocaleString(level.description).Text();
    // Formatted in two steps: the level number goes into its own phrase, then that phrase and the
    // boost's value go into the line.
    data.value = Localization::FormatText(valueString.Text(), {Localization::FormatText(levelString.Text(), {std::to_string(L + 1)}),
                                                              BoostValueText(currentBoost, L)});
    // With level 1 stored, levels 0 and 1 are open and have no button, level 2 can be bought, and
    // level 3 shows its button but canBuy is false.
    data.isOpen = s >= L;
    data.isEnoughCoins = context.store->Coins().Value() >= level.coinCost;
    data.canBuy = L == s + 1;
    data.leftArrow = (L > 0 || Prev()) ? ArrowShopType::Visible : ArrowShopType::None;
    data.rightArrow = (L < n - 1 || Next()) ? ArrowShopType::Visible : ArrowShopType::None;
    data.buttonText = unlockString.Text();
    data.showButton = s < L;
    data.levelCount = n;
    // The stored index plus one is the number owned: -1 gives 0, and 4 of five levels gives 5.
    data.levelsOwned = std::clamp(s + 1, 0, n);
    data.levelShown = L;
    return data;
}

IShopProvider* BoostUpgradeProvider::Scroll(bool isLeft) {
    const int n = static_cast<int>(currentBoost.levels.size());
    // Steps within the levels and stops at both ends; unlike ScrollList, it does not hand over to
    // a neighbour.
    if (isLeft && currentLevel > 0) --currentLevel;
    else if (!isLeft && currentLevel < n - 1) ++currentLevel;
    return this;
}

ShopButtonAnswer BoostUpgradeProvider::MainButton() {
    const int s = StoredLevel();
    const int L = currentLevel;
    // Levels are bought strictly in order. With level 1 stored, 0 and 1 answer AlreadyOpen, 3
    // answers Restricted, and only 2 goes on to the price.
    if (s >= L) return ShopButtonAnswer::AlreadyOpen;
    if (L != s + 1) return ShopButtonAnswer::Restricted;
    // The level must be known to exist before its cost is read on the next line.
    if (L < 0 || L >= static_cast<int>(currentBoost.levels.size())) return ShopButtonAnswer::Restricted;
    if (context.store->Coins().Value() < currentBoost.levels[static_cast<size_t>(L)].coinCost) {
        return ShopButtonAnswer::LackCoins;
    }
    Transactions::BoostUnlockTransaction(*context.store, *context.analytics, currentBoost, L).Execute();
    return ShopButtonAnswer::Buy;
}

// ---- BoostProvider -------------------------------------------------------------------------

void BoostProvider::Init(const ShopContext& value) {
    context = value;
    config = Boosts::BoostConfig::LoadConfig();
    // The shop starts on the first boost's card, with the level view closed.
    isUpgrade = false;
    currentItem = 0;
    // The level view gets the same context, so both views read and change one store.
    upgradeProvider.Init(value);
}

const Boosts::BoostInfo& BoostProvider::Current() const {
    // currentItem is a place in boostOrder, not a boost type; ScrollList keeps it inside that
    // list.
    return config.GetBoost(boostOrder[static_cast<size_t>(currentItem)]);
}

int BoostProvider::StoredLevel(BOOST_TYPE type) const { return StoredBoostLevel(*context.store, config.GetBoost(type)); }

ShopData BoostProvider::Data() const {
    const int last = static_cast<int>(boostOrder.size()) - 1;
    // The arrows step between items in both views.
    const ArrowShopType left = (currentItem > 0 || Prev()) ? ArrowShopType::Visible : ArrowShopType::Lock;
    // The last boost still has a visible right arrow, because the runes are linked as its next
    // provider. The first has no previous one, so its left arrow is locked.
    const ArrowShopType right = (currentItem < last || Next()) ? ArrowShopType::Visible : ArrowShopType::Lock;
    if (isUpgrade) {
        ShopData data = upgradeProvider.Data();
        data.leftArrow = left;
        data.rightArrow = right;
        return data;
    }
    const Boosts::BoostInfo& boost = Current();
    ShopData data;
    const int s = StoredLevel(boost.type);
    const int n = static_cast<int>(boost.levels.size());
    // The first level's price, which is what MainButton charges from this card for an unbought
    // boost. The price of an upgrade goes into buttonCost.
    const int cost = boost.levels.front().coinCost;
    data.title = Localization::LocaleString(boost.name).Text();
    data.icon = Icons::Sprite(boost.icon);
    data.cost = cost;
    data.isCoins = true;
    // For an unbought boost the clamp turns -1 into 0, so the card describes the first level.
    data.description = Localization::LocaleString(boost.levels[static_cast<size_t>(ClampLevel(boost, s))].description).Text();
    data.isOpen = s >= 0;
    // Owned, with a level still to buy. With five levels and 1 stored, the price is that of index
    // 2 and the text says level 3; a stored -1 or 4 takes the other branch.
    if (s >= 0 && s < n - 1) {
        // Upgrade shows what the next level costs, and the card what that level gives.
        data.buttonCost = boost.levels[static_cast<size_t>(s + 1)].coinCost;
        data.value = Localization::FormatText(nextLevelString.Text(), {Localization::FormatText(upgradeProvider.levelString.Text(), {std::to_string(s + 2)}),
                                                                       BoostValueText(boost, s + 1)});
    } else {
        // Unlock gives the first level; a boost at its last level shows what it gives now.
        data.value = BoostValueText(boost, ClampLevel(boost, s));
    }
    data.isEnoughCoins = context.store->Coins().Value() >= cost;
    // The button on this card has a use in every state: it unlocks the boost, reports too few
    // coins, or opens the level view.
    data.canBuy = true;
    data.leftArrow = left;
    data.rightArrow = right;
    data.buttonText = s < 0 ? unlockString.Text() : upgradeString.Text();
    data.showButton = true;
    data.levelCount = n;
    data.levelsOwned = std::clamp(s + 1, 0, n);
    return data;
}

IShopProvider* BoostProvider::Scroll(bool isLeft) {
    // An arrow leaves the level view for the neighbouring item, as it does from the list.
    isUpgrade = false;
    return ScrollList(currentItem, static_cast<int>(boostOrder.size()), isLeft);
}

bool BoostProvider::ShowLevel(int level) {
    const Boosts::BoostInfo& boost = Current();
    if (level < 0 || level >= static_cast<int>(boost.levels.size())) return false;
    // The level is already on screen; false spares the menu a redraw.
    if (isUpgrade && upgradeProvider.CurrentLevel() == level) return false;
    // Needed only on entering the level view, to hand it the current boost. SetUp also picks the
    // next level to buy, which the ShowLevel call below replaces with the one asked for.
    if (!isUpgrade) upgradeProvider.SetUp(boost);
    isUpgrade = true;
    return upgradeProvider.ShowLevel(level);
}

ShopButtonAnswer BoostProvider::MainButton() {
    if (isUpgrade) return upgradeProvider.MainButton();
    const Boosts::BoostInfo& boost = Current();
    // On an owned boost the press buys nothing: it opens the level view on the next level, and a
    // second press there makes the purchase.
    if (StoredLevel(boost.type) >= 0) {
        isUpgrade = true;
        upgradeProvider.SetUp(boost);
        return ShopButtonAnswer::AlreadyOpen;
    }
    if (context.store->Coins().Value() < boost.levels.front().coinCost) return ShopButtonAnswer::LackCoins;
    // Level 0 is the unlock itself; higher levels are bought through the upgrade provider.
    Transactions::BoostUnlockTransaction(*context.store, *context.analytics, boost, 0).Execute();
    return ShopButtonAnswer::Buy;
}

bool BoostProvider::BackButton() {
    // False tells the menu that there was no level view to close, so it leaves the shop.
    if (!isUpgrade) return false;
    isUpgrade = false;
    return true;
}

// ---- RunesProvider -------------------------------------------------------------------------

void RunesProvider::Init(const ShopContext& value) {
    context = value;
    config = Runes::RunesConfig::LoadConfig();
    currentItem = 0;
}

const Runes::RuneInfo& RunesProvider::Current() const {
    return config.GetRune(runesOrder[static_cast<size_t>(currentItem)]);
}

// A rune with no entry in the store counts as not owned.
bool RunesProvider::Owned(RUNE_TYPE type) const { return context.store->Runes().Value().TryGetValue(type).value_or(false); }

ShopData RunesProvider::Data() const {
    const Runes::RuneInfo& rune = Current();
    const bool owned = Owned(rune.type);
    ShopData data;
    data.title = Localization::LocaleString(rune.name).Text();
    data.icon = Icons::Sprite(rune.icon);
    data.cost = rune.cost;
    data.isCoins = false;
    data.description = Localization::LocaleString(rune.description).Text();
    data.isOpen = owned;
    // The coin field is used for crystals here; isCoins, set to false above, tells the views which
    // currency is meant.
    data.isEnoughCoins = context.store->Crystals().Value() >= rune.cost;
    data.canBuy = true;
    const int last = static_cast<int>(runesOrder.size()) - 1;
    data.leftArrow = (currentItem > 0 || Prev()) ? ArrowShopType::Visible : ArrowShopType::Lock;
    data.rightArrow = (currentItem < last || Next()) ? ArrowShopType::Visible : ArrowShopType::Lock;
    data.buttonText = unlockString.Text();
    // Runes have no levels, so an owned one has nothing left to press.
    data.showButton = !owned;
    return data;
}

IShopProvider* RunesProvider::Scroll(bool isLeft) {
    return ScrollList(currentItem, static_cast<int>(runesOrder.size()), isLeft);
}

ShopButtonAnswer RunesProvider::MainButton() {
    const Runes::RuneInfo& rune = Current();
    // Ownership is tested before the price, so an owned rune answers AlreadyOpen even with no
    // crystals and is not charged again.
    if (Owned(rune.type)) return ShopButtonAnswer::AlreadyOpen;
    if (context.store->Crystals().Value() < rune.cost) return ShopButtonAnswer::LackCrystals;
    Transactions::RuneUnlockTransaction(*context.store, *context.analytics, rune).Execute();
    return ShopButtonAnswer::Buy;
}

// ---- ShopMenuProvider ----------------------------------------------------------------------

void ShopMenuProvider::Init(const ShopContext& context) {
    boostProvider.Init(context);
    runesProvider.Init(context);
    // The links and current hold addresses of providers inside this object, so a copy of it would
    // still point into the original until its own Init.
    boostProvider.SetNext(&runesProvider);
    runesProvider.SetPrev(&boostProvider);
    current = &boostProvider;
}

int ShopMenuProvider::Position() const {
    // Runes count on after the boosts: with three boosts, the second rune (item 1) is at 3 + 1 =
    // 4.
    if (current == &runesProvider) return static_cast<int>(boostProvider.boostOrder.size()) + runesProvider.CurrentItem();
    return boostProvider.CurrentItem();
}

} // namespace Pellix::UI::Menus

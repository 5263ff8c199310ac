#include "bot/AutoplayShop.h"

#include "bot/AutoplayMenus.h"

#include "app/Main.h"
#include "store/BoostConfig.h"
#include "store/RunesConfig.h"
#include "platform/host/HostInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "ui/menus/DonateMenu.h"
#include "ui/menus/ShopMenu.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Pellix::Scenes {

namespace {

constexpr double PRESS_INTERVAL = 0.5; // host seconds between two presses
double lastPress = -1e9;

bool Visible(const Engine::Scene& scene, const char* path) {
    const Engine::GameObject* object = scene.Find(path);
    return object && object->ActiveInHierarchy();
}

bool Press(const std::string& path) {
    std::string why;
    if (!Engine::HostInput::Click(path, why)) {
        Engine::Log::Info("Autoplay", "could not press " + path + ": " + why);
        return false;
    }
    lastPress = Engine::Time::RealTime();
    Engine::Log::Info("Autoplay", "pressed " + path);
    return true;
}

// Whether the boost's next level (its first while locked) is for sale and within coins. A stored
// level beyond the table counts as its last (nothing more to buy).
bool NextLevelAffordable(const Global::GameStore& store, const Boosts::BoostInfo& boost, long long coins) {
    const int last = static_cast<int>(boost.levels.size()) - 1;
    const int next = std::clamp(store.Boosts().Value().TryGetValue(boost.type).value_or(-1), -1, last) + 1;
    return next >= 0 && next < static_cast<int>(boost.levels.size()) && coins >= boost.levels[static_cast<size_t>(next)].coinCost;
}

// Whether the rune is not owned yet and within the crystals.
bool RuneAffordable(const Global::GameStore& store, const Runes::RuneInfo& rune) {
    return !store.Runes().Value().TryGetValue(rune.type).value_or(false) && store.Crystals().Value() >= rune.cost;
}

// Whether the item at a chain position (0-2 the boosts in shop order, 3 and up the runes) can be
// bought now: a locked boost's first level or an owned boost's next level for coins, a rune not
// owned for crystals.
bool Affordable(const Global::GameStore& store, const UI::Menus::ShopMenuProvider& provider, size_t position,
                int keepCoins) {
    const UI::Menus::BoostProvider& boosts = provider.boostProvider;
    const long long coins = static_cast<long long>(store.Coins().Value()) - keepCoins;
    if (position < boosts.boostOrder.size()) {
        const Boosts::BoostInfo* boost = boosts.Config().boosts.Find(boosts.boostOrder[position]);
        return boost && NextLevelAffordable(store, *boost, coins);
    }
    const UI::Menus::RunesProvider& runes = provider.runesProvider;
    const size_t index = position - boosts.boostOrder.size();
    if (index >= runes.runesOrder.size()) return false;
    const Runes::RuneInfo* rune = runes.Config().runes.Find(runes.runesOrder[index]);
    return rune && RuneAffordable(store, *rune);
}

int FirstAffordable(const Global::GameStore& store, const UI::Menus::ShopMenuProvider& provider, int keepCoins) {
    const size_t count = provider.boostProvider.boostOrder.size() + provider.runesProvider.runesOrder.size();
    for (size_t i = 0; i < count; ++i) {
        if (Affordable(store, provider, i, keepCoins)) return static_cast<int>(i);
    }
    return -1;
}

// The same question without the shop's menu: any boost's next level for coins or a rune not owned
// for crystals.
bool AffordableFromConfigs(const Global::GameStore& store, int keepCoins) {
    const long long coins = static_cast<long long>(store.Coins().Value()) - keepCoins;
    const Boosts::BoostConfig boosts = Boosts::BoostConfig::LoadConfig();
    for (const Boosts::BoostInfo& boost : boosts.boosts.Values()) {
        if (NextLevelAffordable(store, boost, coins)) return true;
    }
    const Runes::RunesConfig runes = Runes::RunesConfig::LoadConfig();
    for (const Runes::RuneInfo& rune : runes.runes.Values()) {
        if (RuneAffordable(store, rune)) return true;
    }
    return false;
}

bool AnswerShopMenu(Engine::Scene& scene, int keepCoins) {
    Engine::GameObject* object = scene.Find("Menu/ShopMenu");
    UI::Menus::ShopMenu* shop = object ? object->GetComponent<UI::Menus::ShopMenu>() : nullptr;
    if (!shop || shop->Frozen()) return false;
    const Global::GameStore& store = Global::Main::Instance().Store();
    const UI::Menus::ShopMenuProvider& provider = shop->Provider();
    const UI::Menus::ShopData data = shop->Data();
    if (provider.InLevelView()) {
        const bool buyable = data.showButton && data.canBuy && data.isEnoughCoins &&
                             static_cast<long long>(store.Coins().Value()) - data.cost >= keepCoins;
        return Press(buyable ? "Menu/ShopMenu/BuyButton" : "Menu/ShopMenu/BackButton");
    }
    const int target = FirstAffordable(store, provider, keepCoins);
    if (target < 0) return Press("Menu/ShopMenu/BackButton");
    const int position = provider.Position();
    if (position < target) return Press("Menu/ShopMenu/RightArrow");
    if (position > target) return Press("Menu/ShopMenu/LeftArrow");
    return Press("Menu/ShopMenu/BuyButton");
}

} // namespace

bool ShopHasAffordable(int keepCoins) {
    if (!Global::Main::Exists()) return false;
    Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    Engine::GameObject* object = scene.Find("Menu/ShopMenu");
    UI::Menus::ShopMenu* shop = object ? object->GetComponent<UI::Menus::ShopMenu>() : nullptr;
    const Global::GameStore& store = Global::Main::Instance().Store();
    // Away from the menus (a run's score screen) the prices come from the configurations.
    if (!shop) return AffordableFromConfigs(store, keepCoins);
    // During the tutorial the shop is visited when the tutorial points at it, not before.
    if (RunningTutorial(scene)) return false;
    return FirstAffordable(store, shop->Provider(), keepCoins) >= 0;
}

bool AnswerShop(Engine::Scene& scene, int keepCoins) {
    const double now = Engine::Time::RealTime();
    if (now < lastPress) lastPress = -1e9; // a new runtime restarted the host clock
    if (now - lastPress < PRESS_INTERVAL) return false;
    if (!Engine::Runtime::Exists()) return false;
    // The tutorial leads through the shop itself (the menus' answers follow it).
    if (RunningTutorial(scene)) return false;

    // The store's card lies above everything and waits for an answer.
    if (Visible(Engine::Runtime::Current().PersistentScene(), "TestStore/ConfirmButton")) {
        return Press("TestStore/ConfirmButton");
    }
    if (Visible(scene, "Menu/DonateMenu")) {
        if (Visible(scene, "Menu/DonateMenu/Prize")) return Press("Menu/DonateMenu/Prize/OkButton");
        if (Visible(scene, "Menu/DonateMenu/Blocker")) return false;
        return Press("Menu/DonateMenu/BackButton");
    }
    if (Visible(scene, "Menu/ExchangerMenu")) return Press("Menu/ExchangerMenu/BackButton");
    if (Visible(scene, "Menu/ShopMenu")) return AnswerShopMenu(scene, keepCoins);
    return false;
}

} // namespace Pellix::Scenes

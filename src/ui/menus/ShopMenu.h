#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/common/BaseButton.h"
#include "ui/menus/MenuLabels.h"
#include "ui/menus/MenuName.h"
#include "ui/menus/MenuShopButton.h"
#include "ui/menus/ShopProviders.h"
#include "ui/menus/ShopWindow.h"

#include <memory>
#include <optional>

namespace Pellix::UI::Menus {

class MenuTransfer;

// The shop: one card at a time (the three boosts for coins, then the four runes for crystals),
// arrows and swipes that always step between cards, one action button, and for a boost a level
// view of one of its levels, opened by Upgrade (on the next level to buy) or a tap on its level
// row. A press with too few coins opens the exchanger, with too few crystals the crystal shop
// (popups); Back closes the level view first, then leaves the shop; an arrow leaves it too.
// The position in the chain survives hiding, for as long as the menu scene lives.
class ShopMenu final : public Engine::Component, public IGameMenu {
public:
    // Raised after every purchase.
    Engine::Event<> OnShopBuy;

    struct Widgets {
        ShopWindow* shopWindow = nullptr;
        MenuShopButton* shopButton = nullptr;
        BaseButton* backButton = nullptr;
        MenuTransfer* transfer = nullptr;
    };
    struct Sounds {
        std::shared_ptr<const Engine::AudioClip> buyAudio;
        std::shared_ptr<const Engine::AudioClip> lockAudio;
        std::shared_ptr<const Engine::AudioClip> upgradeAudio;
    };
    // The creation, from the scene builder before the first frame: subscribes to the window's
    // scrolling and the two buttons, and initialises the provider chain (loads the boost and
    // rune configurations: ConfigError on a bad asset).
    void SetUp(Widgets widgets, Sounds sounds, const ShopContext& context, MenuLabels labels = {});

    void Show() override;
    void Hide() override;
    MenuName Menu() const override { return MenuName::Shop; }

    void ShopWindowScrolling(bool isLeft);
    void ShopWindowLevelPick(int level);
    void ShopButtonClick();
    void BackButtonClick();

    const ShopMenuProvider& Provider() const { return provider; }
    ShopData Data() const { return provider.Data(); }
    bool Frozen() const;
    // The answer of the last action press that was not ignored.
    std::optional<ShopButtonAnswer> LastAnswer() const { return lastAnswer; }

private:
    void UpdateShop();

    Engine::Weak<ShopWindow> shopWindow;
    Engine::Weak<MenuShopButton> shopButton;
    Engine::Weak<BaseButton> backButton;
    Engine::Weak<MenuTransfer> transfer;
    Sounds sounds;
    ShopMenuProvider provider;
    MenuLabels labels;
    std::optional<ShopButtonAnswer> lastAnswer;
    Engine::Connection scrolling, levelPick, shopClick, backClick;
};

} // namespace Pellix::UI::Menus

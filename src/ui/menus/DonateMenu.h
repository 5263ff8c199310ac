#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/Purchase.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/common/BaseButton.h"
#include "ui/menus/MenuLabels.h"
#include "ui/menus/MenuName.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Transactions {
class PurchaseCrediting;
}

namespace Pellix::UI::Menus {

class MenuTransfer;

// The crystal shop popup: one button per pack of the purchase table, bought through the in-app
// purchase service. A full-screen blocker covers the menu from the start of a purchase to its
// completion or failure; a completed purchase, credited by the service root's PurchaseCrediting
// (also when no crystal shop is up), shows "+" and the crystals with the crystal icon. A failed or
// cancelled one only lifts the blocker. Main thread only.
class DonateMenu final : public Engine::Component, public IGameMenu {
public:
    struct Pack {
        std::string productId;
        BaseButton* button = nullptr;
    };
    // The small prize display of the menu ("+100" with an icon and an OK button).
    struct Prize {
        Engine::GameObject* window = nullptr;
        Engine::UI::Image* icon = nullptr;
        Engine::UI::Text* text = nullptr;
        BaseButton* okButton = nullptr;
        std::shared_ptr<const Engine::UI::Sprite> coinSprite;
        std::shared_ptr<const Engine::UI::Sprite> crystalSprite;
    };
    struct Widgets {
        MenuTransfer* transfer = nullptr;
        BaseButton* backButton = nullptr;
        Engine::GameObject* blockImage = nullptr;
        std::vector<Pack> packs;
        Prize prize;
    };

    // = none // shows a won amount instead of the menu's own prize display (e.g. the game's
    // prize window); set by the scene builder.
    std::function<void(int count, bool isCoins)> showPrize;

    // The creation, from the scene builder before the first frame: the buttons, the handlers of
    // the purchase service's start and failure and of the crediting of its completions. The
    // service and the crediting outlive the menu.
    void SetUp(Widgets widgets, Engine::PurchaseService& purchases, Transactions::PurchaseCrediting& credits,
               MenuLabels labels = {});

    void Show() override;
    void Hide() override;
    MenuName Menu() const override { return MenuName::Donate; }

    void BackButton();
    // The handlers of a purchase's start, crediting (after its completion) and failure.
    void BuyButtonPressed();
    void BuyCredited(const std::string& productId, int crystals);
    void BuyFailed(const std::string& productId, const Engine::PurchaseFailure& reason);

    bool Blocked() const;
    bool PrizeShown() const;
    std::string PrizeText() const;
    const std::shared_ptr<const Engine::UI::Sprite>* PrizeIcon() const;
    void ClosePrize();

private:
    void ShowPrize(int count, bool isCoins);
    void SetBlocked(bool blocked);

    Engine::Weak<MenuTransfer> transfer;
    Engine::Weak<Engine::GameObject> blockImage;
    Engine::Weak<Engine::GameObject> prizeWindow;
    Engine::Weak<Engine::UI::Image> prizeIcon;
    Engine::Weak<Engine::UI::Text> prizeText;
    std::shared_ptr<const Engine::UI::Sprite> coinSprite, crystalSprite;
    Engine::PurchaseService* purchases = nullptr;
    MenuLabels labels;
    std::vector<Engine::Connection> connections;
};

} // namespace Pellix::UI::Menus

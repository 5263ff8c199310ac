#pragma once

#include "economy/CrystalExchangeTransaction.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "app/LocaleString.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LockNotice.h"
#include "ui/menus/MenuLabels.h"
#include "ui/menus/MenuName.h"

#include <memory>
#include <optional>

namespace Pellix::Global {
class GameStore;
class IAnalytic;
} // namespace Pellix::Global

namespace Pellix::UI::Menus {

class MenuTransfer;

// A number shown as "x" and its decimal digits ("x150").
class ExchangerField {
public:
    Engine::Weak<Engine::UI::Text> valueText; // editor

    int Value() const { return value; }
    void SetValue(int v);

private:
    int value = 0;
};

// The exchanger popup: crystals for coins at 50 coins a crystal, the amount chosen on a slider
// from 0 to the crystal balance (and the minus and plus buttons beside it, one crystal a step).
// Reset each time it is shown and after each exchange. Main thread only.
class ExchangerMenu final : public Engine::Component, public IGameMenu {
public:
    struct Widgets {
        MenuTransfer* transfer = nullptr;
        BaseButton* backButton = nullptr;
        BaseButton* exchangeButton = nullptr;
        BaseButton* buyCrystalsButton = nullptr;
        Engine::UI::Slider* slider = nullptr;
        Engine::UI::Text* crystalText = nullptr;
        Engine::UI::Text* coinText = nullptr;
        BaseButton* minusButton = nullptr; // optional
        BaseButton* plusButton = nullptr;  // optional
        LockLook* exchangeLook = nullptr;  // optional: the exchange button's look while nothing is chosen
    };
    // The creation, from the scene builder before the first frame: the transaction (0 crystals)
    // and the subscriptions. store and analytics outlive the menu.
    void SetUp(Widgets widgets, std::shared_ptr<const Engine::AudioClip> exchangeAudio, Global::GameStore& store,
               Global::IAnalytic& analytics, MenuLabels labels = {});

    // Where a press of Exchange with nothing chosen says why (none: it stays silent).
    void SetNotice(LockNotice* value) { notice = value; }
    Localization::LocaleString noCrystalsString{"exchanger_no_crystals"}; // editor
    Localization::LocaleString chooseString{"exchanger_choose"};          // editor

    void Show() override;
    void Hide() override;
    MenuName Menu() const override { return MenuName::Exchanger; }

    void BackButton();
    void BuyCrystals();
    void SliderChanged(float value);
    void Exchange();
    void UpdateAll();
    void UpdateFields(int crystals);

    const ExchangerField& CrystalField() const { return crystalField; }
    Engine::UI::Slider* Slider() const { return slider.Get(); }

private:
    void Step(int delta);

    Engine::Weak<MenuTransfer> transfer;
    Engine::Weak<Engine::UI::Slider> slider;
    Engine::Weak<BaseButton> minusButton, plusButton, exchangeButton;
    Engine::Weak<LockLook> exchangeLook;
    Engine::Weak<LockNotice> notice;
    ExchangerField crystalField, coinField;
    std::shared_ptr<const Engine::AudioClip> exchangeAudio;
    Global::GameStore* store = nullptr;
    std::optional<Transactions::CrystalExchangeTransaction> exchangeTransaction;
    MenuLabels labels;
    Engine::Connection back, exchange, buyCrystals, sliderChanged, minus, plus;
};

} // namespace Pellix::UI::Menus

/*
 * Lets the player pick a number of crystals with a slider and turns them into coins. Slider
 * changes, including those made by the step buttons, go through UpdateFields, which sets the
 * amount on one transaction object and reads the coins back from it, so the figures shown are
 * those Execute will use. UpdateAll resets the choice to zero against the current balance, on
 * showing the menu and after an exchange. The exchange button still answers at zero, with a notice
 * giving the reason.
 */
#include "ui/menus/ExchangerMenu.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"
#include "ui/menus/MenuTransfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pellix::UI::Menus {
namespace {

// The slider's whole-number value as a count of crystals: a balance near the end of the 32-bit
// range is a float at or beyond it.
int Crystals(float sliderValue) {
    // Written as a negation so that NaN also gives 0.
    if (!(sliderValue > 0)) return 0;
    // The bound is 2 to the power 31, the first float past the int range, as the largest int has
    // no exact float. Casting a value this large would be undefined behaviour.
    if (sliderValue >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(sliderValue);
}

} // namespace

void ExchangerField::SetValue(int v) {
    value = v;
    if (Engine::UI::Text* t = valueText.Get()) t->SetText("x" + std::to_string(v));
}

void ExchangerMenu::SetUp(Widgets w, std::shared_ptr<const Engine::AudioClip> audio, Global::GameStore& gameStore,
                          Global::IAnalytic& analytics, MenuLabels captions) {
    transfer = w.transfer;
    slider = w.slider;
    minusButton = w.minusButton;
    plusButton = w.plusButton;
    exchangeButton = w.exchangeButton;
    exchangeLook = w.exchangeLook;
    crystalField.valueText = w.crystalText;
    coinField.valueText = w.coinText;
    exchangeAudio = std::move(audio);
    store = &gameStore;
    labels = std::move(captions);
    // Starts at zero crystals; UpdateFields sets the amount before any Execute.
    exchangeTransaction.emplace(gameStore, analytics, 0);
    if (!w.transfer) Engine::Log::MissingReference("ExchangerMenu", "the menu transfer");
    if (!w.slider) Engine::Log::MissingReference("ExchangerMenu", "the slider");
    if (w.backButton) back = w.backButton->OnClick.Subscribe([this] { BackButton(); });
    if (w.exchangeButton) exchange = w.exchangeButton->OnClick.Subscribe([this] { Exchange(); });
    if (w.buyCrystalsButton) buyCrystals = w.buyCrystalsButton->OnClick.Subscribe([this] { BuyCrystals(); });
    if (w.slider) {
        w.slider->SetWholeNumbers(true);
        sliderChanged = w.slider->OnValueChanged.Subscribe([this](float v) { SliderChanged(v); });
    }
    if (w.minusButton) minus = w.minusButton->OnClick.Subscribe([this] { Step(-1); });
    if (w.plusButton) plus = w.plusButton->OnClick.Subscribe([this] { Step(1); });
}

void ExchangerMenu::Show() {
    GetGameObject().SetActive(true);
    labels.Refresh();
    UpdateAll();
}

void ExchangerMenu::Hide() {
    // The notice has its own active state, so it is closed here lest its line outlive the menu it
    // speaks of.
    if (LockNotice* n = notice.Get(); n && n->Shown()) n->Hide();
    GetGameObject().SetActive(false);
}

void ExchangerMenu::BackButton() {
    if (MenuTransfer* t = transfer.Get()) t->Back();
}

void ExchangerMenu::BuyCrystals() {
    if (MenuTransfer* t = transfer.Get()) t->ShowDonate();
}

void ExchangerMenu::UpdateAll() {
    const int n = store ? store->Crystals().Value() : 0;
    if (Engine::UI::Slider* s = slider.Get()) {
        // The silent setter keeps SliderChanged out of the reset; the fields are updated once, at
        // the end, when the slider has its new range.
        s->SetValueWithoutNotify(0);
        // A negative balance gives an empty range instead of a maximum below zero.
        s->SetMaxValue(static_cast<float>(std::max(n, 0)));
        s->SetValueWithoutNotify(0);
        s->SetInteractable(n > 0);
    }
    for (const auto& button : {minusButton, plusButton}) {
        if (BaseButton* b = button.Get(); b && b->Button()) b->Button()->SetInteractable(n > 0);
    }
    UpdateFields(0);
}

void ExchangerMenu::SliderChanged(float value) { UpdateFields(Crystals(value)); }

void ExchangerMenu::UpdateFields(int crystals) {
    if (!exchangeTransaction) return;
    // The amount must be set before Coins is read, or the coin field would show the previous
    // choice.
    exchangeTransaction->SetCrystals(crystals);
    crystalField.SetValue(crystals);
    coinField.SetValue(exchangeTransaction->Coins());
    // Nothing chosen: Exchange looks locked (and a press says why).
    if (LockLook* look = exchangeLook.Get()) look->SetLocked(crystals <= 0);
}

void ExchangerMenu::Step(int delta) {
    // Uses the notifying setter, unlike UpdateAll, so the fields follow a step just as they follow
    // a drag.
    if (Engine::UI::Slider* s = slider.Get()) s->SetValue(s->Value() + static_cast<float>(delta));
}

void ExchangerMenu::Exchange() {
    Engine::UI::Slider* s = slider.Get();
    if (!s || !exchangeTransaction || !store) return;
    // Nothing is chosen: the line shown depends on whether the player has crystals to choose from
    // or none at all.
    if (s->Value() <= 0) {
        if (LockNotice* n = notice.Get()) {
            BaseButton* button = exchangeButton.Get();
            n->Show(store->Crystals().Value() > 0 ? chooseString.Text() : noCrystalsString.Text(),
                    button ? &button->GetGameObject() : nullptr, true); // below: the slider it speaks of stays in view
        }
        return;
    }
    // The slider's maximum is the balance of when it was last reset; a balance that fell since
    // bounds the amount again, so the exchange never goes below zero.
    const int crystals = std::min(Crystals(s->Value()), store->Crystals().Value());
    // The balance is gone although the slider still shows a choice, so the menu is reset and
    // nothing is exchanged.
    if (crystals <= 0) {
        UpdateAll();
        return;
    }
    // Hands the bounded amount to the transaction, which otherwise still holds the slider's larger
    // one.
    UpdateFields(crystals);
    exchangeTransaction->Execute();
    if (exchangeAudio && Global::Main::Exists()) Global::Main::Instance().Audio().PlaySound(exchangeAudio, 1.0f);
    // Takes the slider's range from the balance left after the exchange and clears the choice, so
    // a second press does not repeat it.
    UpdateAll();
}

} // namespace Pellix::UI::Menus

/*
 * Runs the crystal shop popup as a small state machine driven by purchase events. A pack button
 * only asks the service to buy; the service's start event raises the blocker, and the crediting or
 * failure event lowers it. Crediting also opens the prize display with the amount credited. The
 * blocker's active flag is itself the purchase state, with no separate variable to keep in step.
 */
#include "ui/menus/DonateMenu.h"

#include "economy/PurchaseCrediting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/menus/MenuTransfer.h"

namespace Pellix::UI::Menus {

void DonateMenu::SetUp(Widgets w, Engine::PurchaseService& service, Transactions::PurchaseCrediting& credits,
                       MenuLabels captions) {
    transfer = w.transfer;
    blockImage = w.blockImage;
    prizeWindow = w.prize.window;
    prizeIcon = w.prize.icon;
    prizeText = w.prize.text;
    coinSprite = w.prize.coinSprite;
    crystalSprite = w.prize.crystalSprite;
    purchases = &service;
    labels = std::move(captions);
    if (!w.transfer) Engine::Log::MissingReference("DonateMenu", "the menu transfer");
    if (w.backButton) connections.push_back(w.backButton->OnClick.Subscribe([this] { BackButton(); }));
    for (const Pack& pack : w.packs) {
        // A pack without a button is skipped and the rest are still wired.
        if (!pack.button) continue;
        // The product id is captured by value, since the widgets passed in are gone once SetUp
        // returns.
        connections.push_back(pack.button->OnClick.Subscribe([this, id = pack.productId] {
            // No new purchase is requested while the blocker is up.
            if (purchases && !Blocked()) purchases->Buy(id);
        }));
    }
    if (w.prize.okButton) connections.push_back(w.prize.okButton->OnClick.Subscribe([this] { ClosePrize(); }));
    connections.push_back(service.OnPurchaseStarted.Subscribe([this](const std::string&) { BuyButtonPressed(); }));
    connections.push_back(
        credits.OnCredited.Subscribe([this](const std::string& id, int crystals) { BuyCredited(id, crystals); }));
    connections.push_back(service.OnPurchaseFailed.Subscribe(
        [this](const std::string& id, const Engine::PurchaseFailure& reason) { BuyFailed(id, reason); }));
    // The scene may have been built with either object active, so both are put in their idle
    // state.
    SetBlocked(false);
    if (Engine::GameObject* prize = prizeWindow.Get()) prize->SetActive(false);
}

void DonateMenu::Show() {
    GetGameObject().SetActive(true);
    labels.Refresh();
}

void DonateMenu::Hide() {
    // Closed separately because the window has its own active flag, which would bring an old prize
    // back with the next Show.
    ClosePrize();
    GetGameObject().SetActive(false);
}

void DonateMenu::BackButton() {
    if (MenuTransfer* t = transfer.Get()) t->Back();
}

void DonateMenu::SetBlocked(bool blocked) {
    if (Engine::GameObject* b = blockImage.Get()) b->SetActive(blocked);
}

// Without a blocker object this is false even during a purchase.
bool DonateMenu::Blocked() const {
    const Engine::GameObject* b = blockImage.Get();
    return b && b->ActiveSelf();
}

void DonateMenu::BuyButtonPressed() { SetBlocked(true); }

void DonateMenu::BuyCredited(const std::string& productId, int crystals) {
    (void)productId;
    // Lifted before the amount is looked at, so a completion that credits nothing still frees the
    // menu.
    SetBlocked(false);
    // A product missing from the purchase table credits nothing (the transaction logged it):
    // there is no prize to show then.
    if (crystals > 0) ShowPrize(crystals, false);
}

void DonateMenu::BuyFailed(const std::string& productId, const Engine::PurchaseFailure& reason) {
    (void)productId;
    (void)reason;
    SetBlocked(false);
}

void DonateMenu::ShowPrize(int count, bool isCoins) {
    // An installed handler replaces the menu's own window completely: that window is not opened
    // here, so PrizeShown does not report the handler's display.
    if (showPrize) {
        showPrize(count, isCoins);
        return;
    }
    if (auto* icon = prizeIcon.Get()) icon->SetSprite(isCoins ? coinSprite : crystalSprite);
    if (auto* text = prizeText.Get()) text->SetText("+" + std::to_string(count));
    if (Engine::GameObject* prize = prizeWindow.Get()) prize->SetActive(true);
}

void DonateMenu::ClosePrize() {
    if (Engine::GameObject* prize = prizeWindow.Get()) prize->SetActive(false);
}

bool DonateMenu::PrizeShown() const {
    const Engine::GameObject* prize = prizeWindow.Get();
    // Looks at the parents too, so a prize window under a hidden menu does not count as shown.
    return prize && prize->ActiveInHierarchy();
}

std::string DonateMenu::PrizeText() const {
    const Engine::UI::Text* text = prizeText.Get();
    return text ? text->GetText() : std::string();
}

const std::shared_ptr<const Engine::UI::Sprite>* DonateMenu::PrizeIcon() const {
    const Engine::UI::Image* icon = prizeIcon.Get();
    // Null means there is no image; a pointer to an empty sprite means the image has none set. The
    // pointer refers to the image's sprite, so it must not be kept beyond the image.
    return icon ? &icon->GetSprite() : nullptr;
}

} // namespace Pellix::UI::Menus

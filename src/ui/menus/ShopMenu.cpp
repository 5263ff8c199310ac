/*
 * Connects the shop's window, action button and back button to the provider chain, which holds the
 * position and the buying rules. Each input is dropped while the window is frozen; otherwise it
 * changes the provider, and fresh ShopData is passed to the views. SetUp has to run before the
 * first Show, because it initialises the chain that the data is read from.
 */
#include "ui/menus/ShopMenu.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/menus/MenuTransfer.h"

namespace Pellix::UI::Menus {

namespace {
// An unset clip or a missing Main means silence, so the shop can be driven without either.
void Play(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (clip && Global::Main::Exists()) Global::Main::Instance().Audio().PlaySound(clip, 1.0f);
}
} // namespace

void ShopMenu::SetUp(Widgets widgets, Sounds clips, const ShopContext& context, MenuLabels captions) {
    shopWindow = widgets.shopWindow;
    shopButton = widgets.shopButton;
    backButton = widgets.backButton;
    transfer = widgets.transfer;
    sounds = std::move(clips);
    labels = std::move(captions);
    // A missing widget is logged and the rest is wired all the same; later uses check for null.
    if (!widgets.shopWindow) Engine::Log::MissingReference("ShopMenu", "the shop window");
    if (!widgets.shopButton) Engine::Log::MissingReference("ShopMenu", "the action button");
    if (!widgets.backButton) Engine::Log::MissingReference("ShopMenu", "the back button");
    if (!widgets.transfer) Engine::Log::MissingReference("ShopMenu", "the menu transfer");
    if (widgets.shopWindow) scrolling = widgets.shopWindow->OnScrolling.Subscribe([this](bool isLeft) { ShopWindowScrolling(isLeft); });
    if (widgets.shopWindow) levelPick = widgets.shopWindow->OnLevelPick.Subscribe([this](int level) { ShopWindowLevelPick(level); });
    if (widgets.shopButton) shopClick = widgets.shopButton->OnClick.Subscribe([this] { ShopButtonClick(); });
    if (widgets.backButton) backClick = widgets.backButton->OnClick.Subscribe([this] { BackButtonClick(); });
    provider.Init(context);
}

void ShopMenu::Show() {
    GetGameObject().SetActive(true);
    labels.Refresh();
    UpdateShop();
}

void ShopMenu::Hide() { GetGameObject().SetActive(false); }

bool ShopMenu::Frozen() const {
    const ShopWindow* window = shopWindow.Get();
    // Without a window there is no scroll to wait for, so the shop counts as not frozen.
    return window && window->Freeze();
}

void ShopMenu::UpdateShop() {
    // One snapshot feeds both views, so the card and its button cannot disagree.
    const ShopData data = provider.Data();
    if (ShopWindow* window = shopWindow.Get()) window->SetData(data);
    if (MenuShopButton* button = shopButton.Get()) button->UpdateData(data);
}

void ShopMenu::ShopWindowScrolling(bool isLeft) {
    if (Frozen()) return;
    provider.Scroll(isLeft);
    const ShopData data = provider.Data();
    if (ShopWindow* window = shopWindow.Get()) window->ScrollData(data, isLeft);
    if (MenuShopButton* button = shopButton.Get()) button->UpdateData(data);
}

void ShopMenu::ShopWindowLevelPick(int level) {
    if (Frozen()) return;
    // False means the level does not exist, is already shown or cannot be shown on this card, so
    // there is nothing to redraw.
    if (provider.ShowLevel(level)) UpdateShop();
}

void ShopMenu::ShopButtonClick() {
    if (Frozen()) return;
    const ShopButtonAnswer answer = provider.MainButton();
    lastAnswer = answer;
    // Redrawn before the answer is acted on, so the card already shows a purchase when the
    // OnShopBuy listeners run, and is up to date beneath a popup.
    UpdateShop();
    MenuTransfer* menus = transfer.Get();
    switch (answer) {
    case ShopButtonAnswer::Buy:
        Play(sounds.buyAudio);
        OnShopBuy.Invoke();
        break;
    case ShopButtonAnswer::LackCoins:
        Play(sounds.lockAudio);
        if (menus) menus->ShowExchanger();
        break;
    case ShopButtonAnswer::LackCrystals:
        Play(sounds.lockAudio);
        if (menus) menus->ShowDonate();
        break;
    // Also the answer when a press on an owned boost opens its level view, hence the upgrade clip.
    case ShopButtonAnswer::AlreadyOpen:
        Play(sounds.upgradeAudio);
        break;
    case ShopButtonAnswer::Restricted:
        break;
    }
}

void ShopMenu::BackButtonClick() {
    if (Frozen()) return;
    // True means the provider used the press to close the level view, and the shop stays open.
    if (provider.BackButton()) {
        UpdateShop();
    } else if (MenuTransfer* menus = transfer.Get()) {
        menus->Back();
    }
}

} // namespace Pellix::UI::Menus

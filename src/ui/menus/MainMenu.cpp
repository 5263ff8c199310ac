/*
 * Sends presses on the main menu and the header strip to the menu transfer, and mirrors the
 * store's score, coins and crystals in the header. Both classes hold the transfer weakly, so a
 * press after it is gone does nothing. In the header, a store event goes through the matching
 * Changed handler to that number's roller, which moves the text to the new value. The header's
 * SetWidgets reads the store through Main, so the Main instance must exist before it runs.
 */
#include "ui/menus/MainMenu.h"

#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LayoutUtil.h"
#include "ui/common/RollingNumber.h"
#include "ui/menus/MenuTransfer.h"

#include <string>

namespace Pellix::UI::Menus {

void MainMenu::SetWidgets(Widgets widgets) {
    transfer = widgets.transfer;
    // A missing transfer is logged but does not stop the setup: the buttons are still connected,
    // and their handlers then find an empty reference and return.
    if (!widgets.transfer) Engine::Log::MissingReference("MainMenu", "the menu transfer");
    if (widgets.playButton) play = widgets.playButton->OnClick.Subscribe([this] { OnPlayButton(); });
    if (widgets.shopButton) shop = widgets.shopButton->OnClick.Subscribe([this] { OnShopButton(); });
    if (widgets.infoButton) info = widgets.infoButton->OnClick.Subscribe([this] { OnInfoButton(); });
}

void MainMenu::Show() { GetGameObject().SetActive(true); }
void MainMenu::Hide() { GetGameObject().SetActive(false); }

void MainMenu::OnPlayButton() {
    if (MenuTransfer* t = transfer.Get()) t->ShowLocations();
}
void MainMenu::OnShopButton() {
    if (MenuTransfer* t = transfer.Get()) t->ShowShop();
}
void MainMenu::OnInfoButton() {
    if (MenuTransfer* t = transfer.Get()) t->ShowCredits();
}

void HeaderMenu::SetWidgets(Widgets widgets) {
    transfer = widgets.transfer;
    highscoreText = widgets.highscoreText;
    coinText = widgets.coinText;
    crystalText = widgets.crystalText;
    valueTransform = widgets.valueTransform;
    if (!widgets.transfer) Engine::Log::MissingReference("HeaderMenu", "the menu transfer");
    Global::GameStore& store = Global::Main::Instance().Store();
    scoreSub = store.Score().OnChanged.Subscribe([this](int v) { ScoreChanged(v); });
    coinsSub = store.Coins().OnChanged.Subscribe([this](int v) { CoinsChanged(v); });
    crystalsSub = store.Crystals().OnChanged.Subscribe([this](int v) { CrystalChanged(v); });
    if (widgets.settingsButton) settingsClick = widgets.settingsButton->OnClick.Subscribe([this] { OnSettingsButton(); });
    if (widgets.coinsbutton) coinsClick = widgets.coinsbutton->OnClick.Subscribe([this] { OnCoinButton(); });
    if (widgets.crystalButtons) crystalsClick = widgets.crystalButtons->OnClick.Subscribe([this] { OnCrystalButton(); });
    // Each value rolls to its new number; the stored ones are written at once.
    auto roller = [this](Engine::UI::Text* text, bool layout) -> RollingNumber* {
        // A text that was not supplied gets no roller; its weak reference stays empty, and both
        // the first write and later changes skip it.
        if (!text) return nullptr;
        // Each run adds a new RollingNumber to the text's object, so SetWidgets belongs to one
        // call per header.
        auto* roll = text->GetGameObject().AddComponent<RollingNumber>();
        roll->text = text;
        if (layout) {
            // A number with more digits needs more room, so the currency row is laid out again
            // after a write. The highscore passes false and leaves the layout alone. The callback
            // captures this header, which must therefore outlive the rollers' writes.
            roll->onWritten = [this] {
                if (Engine::UI::RectTransform* root = valueTransform.Get()) LayoutUtil::UpdateLayout(*root);
            };
        }
        return roll;
    };
    highscoreRoll = roller(widgets.highscoreText, false);
    coinRoll = roller(widgets.coinText, true);
    crystalRoll = roller(widgets.crystalText, true);
    // The handlers can do nothing until the rollers exist, so the current values are read from the
    // store here. Without these calls the texts would not show them until the next change of each
    // value.
    if (RollingNumber* r = highscoreRoll.Get()) r->Show(store.Score().Value());
    if (RollingNumber* r = coinRoll.Get()) r->Show(store.Coins().Value());
    if (RollingNumber* r = crystalRoll.Get()) r->Show(store.Crystals().Value());
}

void HeaderMenu::ScoreChanged(int score) {
    if (RollingNumber* r = highscoreRoll.Get()) r->RollTo(score);
}

void HeaderMenu::CoinsChanged(int coin) {
    if (RollingNumber* r = coinRoll.Get()) r->RollTo(coin);
}

void HeaderMenu::CrystalChanged(int crystal) {
    if (RollingNumber* r = crystalRoll.Get()) r->RollTo(crystal);
}

void HeaderMenu::OnSettingsButton() {
    if (MenuTransfer* t = transfer.Get()) t->ShowSettings();
}
void HeaderMenu::OnCoinButton() {
    if (MenuTransfer* t = transfer.Get()) t->ShowExchanger();
}
void HeaderMenu::OnCrystalButton() {
    if (MenuTransfer* t = transfer.Get()) t->ShowDonate();
}

} // namespace Pellix::UI::Menus

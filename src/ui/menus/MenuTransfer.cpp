/*
 * Moves between menus by hiding what is shown, changing the current place (a full menu plus an
 * optional popup) and showing the new top. Forward moves go through GoTo, which records the place
 * left; Back pops that record. Only the top of a place is visible, so a full menu is hidden while
 * a popup stands over it.
 */
#include "ui/menus/MenuTransfer.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"

#include <algorithm>

namespace Pellix::UI::Menus {

std::string_view ToString(MenuName name) {
    switch (name) {
    case MenuName::None: return "None";
    case MenuName::Main: return "Main";
    case MenuName::Location: return "Location";
    case MenuName::Shop: return "Shop";
    case MenuName::Settings: return "Settings";
    case MenuName::Donate: return "Donate";
    case MenuName::Credits: return "Credits";
    case MenuName::Exchanger: return "Exchanger";
    case MenuName::Cheat: return "Cheat";
    }
    return "None";
}

// Resets the navigation state without calling Show or Hide on any menu.
void MenuTransfer::SetMenus(Menus value) {
    menus = value;
    currentMenu = menus.mainMenu;
    popupMenu = nullptr;
    history.clear();
    if (!menus.mainMenu) Engine::Log::MissingReference("MenuTransfer", "the main menu");
}

MenuName MenuTransfer::CurrentMenu() const { return currentMenu ? currentMenu->Menu() : MenuName::None; }

MenuName MenuTransfer::Popup() const { return popupMenu ? popupMenu->Menu() : MenuName::None; }

void MenuTransfer::HideShown() {
    // With a popup up, the full menu under it was already hidden when the popup opened.
    if (popupMenu) popupMenu->Hide();
    else if (currentMenu) currentMenu->Hide();
}

void MenuTransfer::GoTo(Place to) {
    const Place here{currentMenu, popupMenu};
    // Must run before currentMenu and popupMenu change, since it reads them to find what to hide.
    HideShown();
    // Coming back to a place already left goes back to it: the places after it are forgotten.
    auto same = std::find(history.begin(), history.end(), to);
    if (same != history.end()) {
        // Drops the matching place and everything after it, and does not record the place being
        // left. With history Main, Location and Shop on screen, going to Location leaves only
        // Main, so Back then leads to Main.
        history.erase(same, history.end());
    } else if (!(here == to)) {
        history.push_back(here);
        // A 17th entry pushes out the oldest one.
        if (history.size() > MAX_HISTORY) history.erase(history.begin());
    }
    currentMenu = to.menu;
    popupMenu = to.popup;
    if (popupMenu) popupMenu->Show();
    else if (currentMenu) currentMenu->Show();
}

void MenuTransfer::TransferTo(IGameMenu* menu) {
    if (!menu) {
        Engine::Log::MissingReference("MenuTransfer", "the menu asked for");
        return;
    }
    GoTo({menu, nullptr});
    OnMenuTransfered.Invoke();
}

void MenuTransfer::PopupMenu(IGameMenu* menu) {
    if (!menu) {
        Engine::Log::MissingReference("MenuTransfer", "the popup asked for");
        return;
    }
    // Keeps the full menu, so a popup opened from another popup replaces it, and the earlier pair
    // goes into the history.
    GoTo({currentMenu, menu});
}

void MenuTransfer::Back() {
    HideShown();
    if (!history.empty()) {
        const Place back = history.back();
        history.pop_back();
        currentMenu = back.menu;
        popupMenu = back.popup;
    } else {
        // Nowhere left to go back to: the popup closes, or the full menu stays.
        popupMenu = nullptr;
    }
    // With an empty history and no popup, the menu just hidden is shown again.
    if (popupMenu) popupMenu->Show();
    else if (currentMenu) currentMenu->Show();
    OnMenuTransfered.Invoke();
}

void MenuTransfer::ShowLocations() { TransferTo(menus.locationMenu); }
void MenuTransfer::ShowShop() { TransferTo(menus.shopMenu); }
void MenuTransfer::ShowCredits() { TransferTo(menus.creditsMenu); }
void MenuTransfer::ShowSettings() { PopupMenu(menus.settingsMenu); }
void MenuTransfer::ShowDonate() { PopupMenu(menus.donateMenu); }
void MenuTransfer::ShowExchanger() { PopupMenu(menus.exchangerMenu); }

void MenuTransfer::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    // A popup is closed first, over any menu: Escape never quits from under a popup.
    if (popupMenu || currentMenu != menus.mainMenu) {
        Back();
    } else if (cheatsEnabled) {
        TransferTo(menus.cheatMenu);
    } else {
        Engine::Device::Instance().Quit();
    }
}

} // namespace Pellix::UI::Menus

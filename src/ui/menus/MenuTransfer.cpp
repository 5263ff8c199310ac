/*
 * Switches between the menus so that the old one is hidden before the new one is shown. Full
 * switches go through TransferTo and move the history; popups go through PopupMenu and leave
 * currentMenu and prevMenu alone, hiding the current menu beneath them. Back undoes either kind.
 * SetMenus must come first, as it sets where the history starts.
 */
#include "ui/menus/MenuTransfer.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"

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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "None";
}

void MenuTransfer::SetMenus(Menus value) {
    menus = value;
    currentMenu = prevMenu = menus.mainMenu;
    popupMenu = nullptr;
    if (!menus.mainMenu) Engine::Log::MissingReference("MenuTransfer", "the main menu");
}

MenuName MenuTransfer::CurrentMenu() const { return currentMenu ? currentMenu->Menu() : MenuName::None; }

MenuName MenuTransfer::Popup() const { return popupMenu ? popupMenu->Menu() : MenuName::None; }

void MenuTransfer::TransferTo(IGameMenu* menu) {
    if (!menu) {
        Engine::Log::MissingReference("MenuTransfer", "the menu asked for");
        return;
    }
    // With a popup open the current menu is already hidden, and prevMenu is kept. Example: from
    // Main to Location, then the Settings popup, then Shop: prevMenu is still Main, so Back from
    // Shop leads to Main and not to Location.
    if (popupMenu) {
        popupMenu->Hide();
        popupMenu = nullptr;
    } else {
        prevMenu = currentMenu;
        if (currentMenu) currentMenu->Hide();
    }
    currentMenu = menu;
    menu->Show();
    OnMenuTransfered.Invoke();
}

void MenuTransfer::PopupMenu(IGameMenu* menu) {
    if (!menu) {
        Engine::Log::MissingReference("MenuTransfer", "the popup asked for");
        return;
    }
    // One popup replaces another directly; the menu beneath was hidden when the first one opened.
    if (popupMenu) {
        popupMenu->Hide();
        popupMenu = nullptr;
    } else if (currentMenu) {
        currentMenu->Hide();
    }
    popupMenu = menu;
    menu->Show();
}

void MenuTransfer::Back() {
    if (popupMenu) {
        popupMenu->Hide();
        popupMenu = nullptr;
        if (currentMenu) currentMenu->Show();
    } else {
        // Hide comes before Show because both pointers can name the same menu, as they do at the
        // start or after an earlier step back; in the other order that menu would end up hidden.
        if (currentMenu) currentMenu->Hide();
        if (prevMenu) prevMenu->Show();
        currentMenu = prevMenu;
    }
    OnMenuTransfered.Invoke();
}

void MenuTransfer::ShowLocations() { TransferTo(menus.locationMenu); }
void MenuTransfer::ShowShop() { TransferTo(menus.shopMenu); }
void MenuTransfer::ShowCredits() { TransferTo(menus.creditsMenu); }
void MenuTransfer::ShowCheats() { TransferTo(menus.cheatMenu); }
void MenuTransfer::ShowSettings() { PopupMenu(menus.settingsMenu); }
void MenuTransfer::ShowDonate() { PopupMenu(menus.donateMenu); }
void MenuTransfer::ShowExchanger() { PopupMenu(menus.exchangerMenu); }

void MenuTransfer::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    if (currentMenu != menus.mainMenu) {
        Back();
    } else if (cheatsEnabled) {
        TransferTo(menus.cheatMenu);
    } else {
        Engine::Device::Instance().Quit();
    }
}

} // namespace Pellix::UI::Menus

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/menus/MenuName.h"

namespace Pellix::UI::Menus {

// Which menu of the menu scene is visible: full switches, one popup over the current menu, one
// step back, and the Escape key (back; on the main menu quit, or the cheat menu when cheats are
// on). History is one level deep: the menu current before the last full switch, the current one,
// and at most one popup. The menus live and die with the menu scene, as this component does.
// Main thread only.
class MenuTransfer final : public Engine::Component {
public:
    // Raised after every full switch and every back step (not for a popup).
    Engine::Event<> OnMenuTransfered;

    // The menus, from the scene builder before the first frame. The main menu is required; a
    // missing other menu makes its Show... do nothing (logged once as a missing reference).
    struct Menus {
        IGameMenu* mainMenu = nullptr;
        IGameMenu* locationMenu = nullptr;
        IGameMenu* shopMenu = nullptr;
        IGameMenu* settingsMenu = nullptr;
        IGameMenu* donateMenu = nullptr;
        IGameMenu* creditsMenu = nullptr;
        IGameMenu* exchangerMenu = nullptr;
        IGameMenu* cheatMenu = nullptr;
    };
    void SetMenus(Menus menus);
    bool cheatsEnabled = false; // = false // Escape on the main menu opens the cheat menu

    // The current full menu's name; a popup does not count.
    MenuName CurrentMenu() const;
    // The popup shown over the current menu, or None.
    MenuName Popup() const;

    void Back();
    void ShowLocations();
    void ShowShop();
    void ShowCredits();
    void ShowSettings();
    void ShowDonate();
    void ShowExchanger();
    void ShowCheats();

protected:
    void Update() override;

private:
    void TransferTo(IGameMenu* menu);
    void PopupMenu(IGameMenu* menu);

    Menus menus;
    IGameMenu* prevMenu = nullptr;
    IGameMenu* currentMenu = nullptr;
    IGameMenu* popupMenu = nullptr;
};

} // namespace Pellix::UI::Menus

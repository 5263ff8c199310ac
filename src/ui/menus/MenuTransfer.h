#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/menus/MenuName.h"

#include <cstddef>
#include <vector>

namespace Pellix::UI::Menus {

// Which menu of the menu scene is visible: full switches, one popup over the current menu, one
// step back, and the Escape key (closes the popup on top; else back; on the main menu with no
// popup quit, or the cheat menu when cheats are on). Back returns to where the player came from:
// every switch and popup remembers the place it left (a full menu, and the popup over it if any),
// so credits opened from the settings popup go back to that popup, and crystal packs opened from
// the exchanger back to the exchanger. Coming again to a place already in the history goes back
// to it (no loops); the history is bounded. The menus live and die with the menu scene, as this
// component does. Main thread only.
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

protected:
    void Update() override;

private:
    // A place the player was at: a full menu and the popup over it (or none).
    struct Place {
        IGameMenu* menu = nullptr;
        IGameMenu* popup = nullptr;
        bool operator==(const Place&) const = default;
    };
    static constexpr size_t MAX_HISTORY = 16;

    void TransferTo(IGameMenu* menu);
    void PopupMenu(IGameMenu* menu);
    // Hides what is shown, remembers the place left and goes to `to`.
    void GoTo(Place to);
    void HideShown();

    Menus menus;
    std::vector<Place> history; // the places left, oldest first
    IGameMenu* currentMenu = nullptr;
    IGameMenu* popupMenu = nullptr;
};

} // namespace Pellix::UI::Menus

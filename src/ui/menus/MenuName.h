// The menus (ui/menus/): navigation and the main menu, locations and levels, the shop, the
// exchanger and crystal packs, settings and the side menus, and the privacy window.
#pragma once

#include <cstdint>
#include <string_view>

namespace Pellix::UI::Menus {

// Names each menu of the menu scene.
enum class MenuName : int32_t {
    None = 0,
    Main = 1,
    Location = 2,
    Shop = 3,
    Settings = 4,
    Donate = 5,
    Credits = 6,
    Exchanger = 7,
    Cheat = 8,
};

std::string_view ToString(MenuName name);

// One screen of the menu scene. Show makes it visible and refreshes it; Hide makes it invisible.
class IGameMenu {
public:
    virtual ~IGameMenu() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual MenuName Menu() const = 0;
};

} // namespace Pellix::UI::Menus

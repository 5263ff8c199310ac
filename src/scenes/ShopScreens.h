#pragma once

namespace Pellix::Engine {
class GameObject;
class Scene;
} // namespace Pellix::Engine
namespace Pellix::UI::Menus {
class DonateMenu;
class ExchangerMenu;
class IGameMenu;
class MenuTransfer;
class ShopMenu;
} // namespace Pellix::UI::Menus

namespace Pellix::Scenes {

struct ShopScreens {
    UI::Menus::IGameMenu* shopMenu = nullptr;
    UI::Menus::IGameMenu* exchangerMenu = nullptr;
    UI::Menus::IGameMenu* donateMenu = nullptr;
    // The same three menus by type: the tutorial listens to shop->OnShopBuy; the scene may set
    // donate->showPrize to show a purchase's crystals in the game's prize window.
    UI::Menus::ShopMenu* shop = nullptr;
    UI::Menus::ExchangerMenu* exchanger = nullptr;
    UI::Menus::DonateMenu* donate = nullptr;
};

// Builds the shop, the exchanger and the crystal shop under `canvas` (the menu scene's canvas
// root "Menu"), all hidden, wired to `transfer`, the service root's store, analytics, sounds and
// purchase service. Widget paths (from the canvas root):
//   Menu/ShopMenu/{LeftArrow, RightArrow, BuyButton, BackButton}, the card slots under
//     Menu/ShopMenu/CellRegion/Cell0 and Cell1, their titles under Menu/ShopMenu/TitleRegion;
//   Menu/ExchangerMenu/{Slider, MinusButton, PlusButton, ExchangeButton, BuyCrystalsButton,
//     BackButton};
//   Menu/DonateMenu/{Pack0Button, Pack1Button, ..., BackButton, Blocker, Prize/OkButton}, one
//     pack button per entry of "Configs/PurchaseConfig", in its order.
// Throws ConfigError for a bad boost, rune or purchase configuration.
ShopScreens BuildShopScreens(Engine::Scene& scene, Engine::GameObject& canvas, UI::Menus::MenuTransfer& transfer);

} // namespace Pellix::Scenes

#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/common/BaseButton.h"
#include "ui/menus/ShopProviders.h"

namespace Pellix::UI::Menus {

// The shop's action button. It stays pressable in every state (a press with too little money
// opens the exchanger or the crystal shop); only its look says whether the purchase can go
// through: the caption in normalColor and the face in faceColor, else nonActiveColor and
// faceNonActiveColor.
class MenuShopButton final : public BaseButton {
public:
    using BaseButton::BaseButton;

    Engine::Weak<Engine::UI::Text> buttonText;  // editor
    Engine::Weak<Engine::UI::Image> face;       // editor; none: only the caption changes
    Engine::Weak<Engine::GameObject> priceObject; // editor: the coin and price beside the word; none: no price
    Engine::Weak<Engine::UI::Text> priceText;     // editor
    float wordSize = 0;                           // editor: the word's font size without a price; 0: the label's own
    Engine::Color normalColor = Engine::Color::White();               // editor
    Engine::Color nonActiveColor{0.93f, 0.95f, 0.92f, 1};             // editor
    Engine::Color faceColor{0.20f, 0.62f, 0.30f, 1};                  // editor
    Engine::Color faceNonActiveColor{0.60f, 0.68f, 0.61f, 1};         // editor

    // Shown exactly when data.showButton; active-looking when the item is owned, or affordable
    // and buyable here.
    void UpdateData(const ShopData& data);
    bool LooksActive() const { return looksActive; }

private:
    bool looksActive = false;
};

} // namespace Pellix::UI::Menus

/*
 * Turns shop data into the action button's visibility, caption and colours.
 */
#include "ui/menus/MenuShopButton.h"

#include "platform/core/GameObject.h"

namespace Pellix::UI::Menus {

void MenuShopButton::UpdateData(const ShopData& data) {
    GetGameObject().SetActive(data.showButton);
    // While hidden, the button keeps its previous caption, colours and looksActive.
    if (!data.showButton) return;
    // Ownership wins: an open item looks active even with too few coins, while enough coins
    // without canBuy do not suffice.
    looksActive = data.isOpen || (data.isEnoughCoins && data.canBuy);
    if (auto* t = buttonText.Get()) {
        t->SetText(data.buttonText);
        t->color = looksActive ? normalColor : nonActiveColor;
    }
    if (auto* f = face.Get()) f->color = looksActive ? faceColor : faceNonActiveColor;
}

} // namespace Pellix::UI::Menus

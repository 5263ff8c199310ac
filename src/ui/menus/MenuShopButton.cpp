#include "ui/menus/MenuShopButton.h"

#include "platform/core/GameObject.h"

namespace Pellix::UI::Menus {

void MenuShopButton::UpdateData(const ShopData& data) {
    GetGameObject().SetActive(data.showButton);
    if (!data.showButton) return;
    looksActive = data.isOpen || (data.isEnoughCoins && data.canBuy);
    if (auto* t = buttonText.Get()) {
        t->SetText(data.buttonText);
        t->color = looksActive ? normalColor : nonActiveColor;
    }
    if (auto* f = face.Get()) f->color = looksActive ? faceColor : faceNonActiveColor;
    const bool priced = data.buttonCost >= 0 && priceObject.Get();
    if (Engine::GameObject* p = priceObject.Get()) p->SetActive(priced);
    if (auto* p = priceText.Get(); p && priced) p->SetText(std::to_string(data.buttonCost));
    if (auto* t = buttonText.Get()) t->GetRectTransform().SetAnchoredPosition({priced ? -labelShift : 0.0f, 0});
}

} // namespace Pellix::UI::Menus

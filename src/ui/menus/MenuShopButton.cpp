/*
 * Applies one ShopData record to the button in a single pass: visibility first, then the colours,
 * the price and the word's layout. When the button is hidden the rest is skipped, so looksActive
 * keeps its earlier value.
 */
#include "ui/menus/MenuShopButton.h"

#include "platform/core/GameObject.h"
#include "ui/common/LayoutUtil.h"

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
    // A negative cost means no price, while a cost of 0 still shows the price object with "0".
    const bool priced = data.buttonCost >= 0 && priceObject.Get();
    if (Engine::GameObject* p = priceObject.Get()) p->SetActive(priced);
    if (auto* p = priceText.Get(); p && priced) p->SetText(std::to_string(data.buttonCost));
    auto* own = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (auto* t = buttonText.Get(); t && own) {
        // The label's own size is read once and kept as the base for later layouts.
        if (wordSize <= 0) wordSize = t->FontSize();
        Engine::GameObject* pill = priced ? priceObject.Get() : nullptr;
        LayoutUtil::FitWordBeside(*t, *own, pill ? pill->GetComponent<Engine::UI::RectTransform>() : nullptr, wordSize);
    }
}

} // namespace Pellix::UI::Menus

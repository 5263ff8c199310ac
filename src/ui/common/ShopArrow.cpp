/*
 * Derives an arrow's clickability, visibility and icon colour from its type together, falling back
 * to its own object for visibility when it has no button.
 */
#include "ui/common/ShopArrow.h"

#include "platform/core/GameObject.h"

namespace Pellix::UI::Menus {

void ShopArrow::SetType(ArrowShopType value) {
    type = value;
    Engine::UI::Button* b = Button();
    if (b) b->SetInteractable(type == ArrowShopType::Visible);
    (b ? b->GetGameObject() : GetGameObject()).SetActive(type != ArrowShopType::None);
    if (Engine::UI::Graphic* g = icon.Get()) g->color = type == ArrowShopType::Lock ? lockedIconColor : iconColor;
}

} // namespace Pellix::UI::Menus

#pragma once

#include "platform/math/Math.h"
#include "platform/ui/Graphic.h"
#include "ui/common/BaseButton.h"

#include <cstdint>

namespace Pellix::UI::Menus {

enum class ArrowShopType : int32_t {
    None = 0,    // hidden
    Visible = 1, // shown and clickable
    Lock = 2,    // shown, not clickable
};

// The browsing arrow of the location and shop cards. A locked arrow draws its arrow picture
// faint and grey, so that it reads as "nothing further this way" beside a live one.
class ShopArrow final : public BaseButton {
public:
    using BaseButton::BaseButton;

    Engine::Weak<Engine::UI::Graphic> icon;                  // editor: the arrow picture; none: no change
    Engine::Color iconColor = Engine::Color::White();        // editor: a live arrow
    Engine::Color lockedIconColor{0.55f, 0.56f, 0.53f, 0.4f}; // editor: a locked arrow

    ArrowShopType Type() const { return type; }
    // Stores the type; the button is clickable exactly when Visible and shown unless None.
    void SetType(ArrowShopType value);

private:
    ArrowShopType type = ArrowShopType::None;
};

} // namespace Pellix::UI::Menus

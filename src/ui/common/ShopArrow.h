#pragma once

#include "ui/common/BaseButton.h"

#include <cstdint>

namespace Pellix::UI::Menus {

enum class ArrowShopType : int32_t {
    None = 0,    // hidden
    Visible = 1, // shown and clickable
    Lock = 2,    // shown, not clickable
};

// The browsing arrow of the location and shop cards.
class ShopArrow final : public BaseButton {
public:
    using BaseButton::BaseButton;

    ArrowShopType Type() const { return type; }
    // Stores the type; the button is clickable exactly when Visible and shown unless None.
    void SetType(ArrowShopType value);

private:
    ArrowShopType type = ArrowShopType::None;
};

} // namespace Pellix::UI::Menus

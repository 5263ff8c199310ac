/*
 * Rewrites a menu's captions in the current language, skipping those whose text widget is gone.
 */
#include "ui/menus/MenuLabels.h"

#include "app/LocaleString.h"

namespace Pellix::UI::Menus {

void MenuLabels::Refresh() const {
    for (const auto& [text, id] : labels) {
        if (Engine::UI::Text* t = text.Get()) t->SetText(Localization::LocaleString(id).Text());
    }
}

} // namespace Pellix::UI::Menus

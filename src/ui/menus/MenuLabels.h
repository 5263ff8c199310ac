#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace Pellix::UI::Menus {

// The fixed captions of a menu: text widgets and the locale ids they show. A menu refreshes
// them each time it is shown, so a language chosen meanwhile is on screen at once.
class MenuLabels {
public:
    void Add(Engine::UI::Text* text, std::string localeId) { labels.emplace_back(text, std::move(localeId)); }
    // Sets every caption to its id's text in the current language.
    void Refresh() const;
    size_t Count() const { return labels.size(); }

private:
    std::vector<std::pair<Engine::Weak<Engine::UI::Text>, std::string>> labels;
};

} // namespace Pellix::UI::Menus

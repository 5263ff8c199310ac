#pragma once

#include "app/LocaleString.h"
#include "store/LocationConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/LevelCoords.h"

#include <optional>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::UI {

// The name of a level in the current language, made from that language's format text: "Forest ·
// Level 3", "Лес · Уровень 3". Main thread only.
class LevelNameUI final : public Engine::Component {
public:
    Engine::Weak<Engine::UI::Text> levelNameText;                 // editor
    Localization::LocaleString levelLocale{"level_name"}; // editor: "{0}" the location, "{1}" the number

    // Writes the name of the level at coords. A location the configuration does not know shows
    // its id (with an error line).
    void UpdateLevelName(const Global::LevelCoords& coords);

private:
    std::optional<Locations::LocationConfig> locations; // loaded on first use
};

} // namespace Pellix::UI

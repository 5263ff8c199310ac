/*
 * Builds a level's display name by looking up the location's localized name and putting it, with
 * the level number, into the current format text.
 */
#include "ui/run/LevelNameUI.h"

#include "app/Localizator.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <stdexcept>
#include <string>

namespace Pellix::UI {

void LevelNameUI::UpdateLevelName(const Global::LevelCoords& coords) {
    std::string location = coords.locationName;
    // A throw from loading or lookup leaves the id in place; after a failed load, locations stays
    // empty, so the next call loads again.
    try {
        if (!locations) locations = Locations::LocationConfig::LoadConfig();
        location = Localization::Localizator::Instance().GetText(locations->GetLocation(coords.locationName).name);
    } catch (const std::exception& e) {
        Engine::Log::Error("LevelNameUI", std::string("no name for location '") + coords.locationName + "': " + e.what());
    }
    const std::string text = Localization::FormatText(levelLocale.Text(), {location, std::to_string(coords.LevelNormalize())});
    if (Engine::UI::Text* t = levelNameText.Get()) t->SetText(text);
}

} // namespace Pellix::UI

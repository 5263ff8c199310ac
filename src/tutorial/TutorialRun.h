#pragma once

#include "store/GameStore.h"

namespace Pellix::Tutor {

// The location whose run is the scripted tutorial run.
inline constexpr const char* TUTORIAL_LOCATION = Global::GameStore::TUTORIAL_LOCATION_ID;

// Chooses the scripted tutorial run for the next game scene: the tutorial location, played
// without levels (its platforms come from the tutorial script). Writes only the store's
// transient fields; the caller asks the scene flow for the game scene.
void SelectTutorialRun(Global::GameStore& store);

} // namespace Pellix::Tutor

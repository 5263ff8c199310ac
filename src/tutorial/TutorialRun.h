#pragma once

namespace Pellix::Global {
class GameStore;
}

namespace Pellix::Tutor {

// The location whose run is the scripted tutorial run.
inline constexpr const char* TUTORIAL_LOCATION = "Tutorial";

// Chooses the scripted tutorial run for the next game scene: the tutorial location, played
// without levels (its platforms come from the tutorial script). Writes only the store's
// transient fields; the caller asks the scene flow for the game scene.
void SelectTutorialRun(Global::GameStore& store);

} // namespace Pellix::Tutor

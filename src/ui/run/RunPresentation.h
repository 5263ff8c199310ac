// The game scene's presentation in one call: the run screen (score, combo, curtain), the action
// button with its icons, the scrolling background pictures with the location's haze, and the
// camera framing the bridge.
#pragma once

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::UI {

// Call from the game scene builder after the run's objects exist ("Main Camera", "Game" with the
// run controller, "Game/Input", "Game/Background") and before the first frame. Missing objects
// are skipped with a log line. Adds the canvas "UI" with "UI/Score", "UI/Combo",
// "UI/ActionButton" (its icon "UI/ActionButton/Icon") and "UI/Curtain".
void AttachRunPresentation(Engine::Scene& game);

} // namespace Pellix::UI

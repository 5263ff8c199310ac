// The "Menu" scene: for now one card with a Play button that starts the player's next run.
#pragma once

namespace Pellix::Engine {
class Scene;
}
namespace Pellix::Global {
class GameStore;
}

namespace Pellix::Scenes {

// Builds the menu scene: the Forest picture, the title and "Menu/PlayButton".
void BuildMenuScene(Engine::Scene& scene);

// What Play starts: the first level of the first location that is open and not yet won, or, once
// every level has stars, an endless run in the first location. Writes the store's transient
// fields and logs "start_play_level" or "start_play_endless"; the caller loads the game scene.
void ChooseNextRun(Global::GameStore& store);

} // namespace Pellix::Scenes

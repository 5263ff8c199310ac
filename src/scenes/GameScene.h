// Scene wiring: the objects of the "Game" scene with their editor values.
#pragma once

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// Registers every template the game scene uses (platforms, character and obstacles, content);
// safe to call more than once.
void RegisterGameTemplates();

// Builds the "Game" scene: camera, light, pools, constructor with its generators, dust, stack
// sounds, speed steering, input, scenery, in-level tutorial, and the run controller, which starts
// the first run in the scene's first frame. Reads the service root's game store and analytics.
void BuildGameScene(Engine::Scene& scene);

} // namespace Pellix::Scenes

// The built-in player's answers to the run's result screens.
#pragma once

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// Answers the screens that close a run as a player would, after reading each for a moment: takes
// the resurrect offer half of the times it is affordable, watches the score screen's rewarded
// advert some of the times and the skip-level advert now and then, presses OK on prize windows,
// Next after a win and Restart after a loss, and closes an advert once a player could (an
// interstitial after its countdown, a rewarded one once it has run to its end). Call it every
// frame while the run has ended; true when it pressed or closed something this frame. Clicks go
// by widget path ("Game/UI/ScoreMenu/RestartButton"), as a script's do. Draws from the engine's
// random source.
bool AnswerRunScreens(Engine::Scene& scene);

} // namespace Pellix::Scenes

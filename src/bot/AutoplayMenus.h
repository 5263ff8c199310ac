// The bot's answers to the menu scene.
#pragma once

namespace Pellix::Engine {
class Scene;
}
namespace Pellix::Tutor {
class TutorialMenu;
}

namespace Pellix::Scenes {

// Answers the menu scene as a player would, pressing the drawn widgets by their paths: closes a
// popup, follows the tutorial while it runs (its OK, or the button its highlight points at; never
// its Skip), goes from the main menu to the locations, buys the location on sale when the coins
// suffice, tries the endless run of every location once it opens, plays the next open level of
// the campaign not yet won, and otherwise runs endless in the furthest open location; now and then
// it plays today's bridge from the daily card or watches a kept best run instead. Acts at most
// once every 30 calls (half a second at 60 frames a second), the first time half a second after
// the menu scene opened; true when it pressed something.
// Call once a frame while the menu scene is active. Main thread.
bool AnswerMenus(Engine::Scene& scene);

// The menu scene's tutorial overlay while one of its phases runs, else nullptr.
Tutor::TutorialMenu* RunningTutorial(Engine::Scene& scene);

// Forgets the locations already tried and the frame count (a new bot session, tests).
void ResetMenuAnswers();

} // namespace Pellix::Scenes

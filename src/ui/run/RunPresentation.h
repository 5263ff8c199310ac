// The game scene's presentation in one call: the run screen (score, combo, curtain), the action
// button with its icons, the scrolling background pictures with the location's haze, and the
// camera framing the bridge.
#pragma once

namespace Pellix::Engine {
class GameObject;
class Scene;
} // namespace Pellix::Engine
namespace Pellix::Game {
class UIManager;
}
namespace Pellix::Tutor {
class TutorialControllUI;
class TutorialInfoUI;
} // namespace Pellix::Tutor

namespace Pellix::UI {

struct RunPresentationRefs {
    Engine::GameObject* canvas = nullptr;   // "Game/UI": the result screens go under it
    Game::UIManager* uiManager = nullptr;   // on the canvas; its result screens are set afterwards
    Tutor::TutorialInfoUI* tutorialInfo = nullptr;       // "Game/UI/TutorialInfo", the message card
    Tutor::TutorialControllUI* tutorialControl = nullptr; // "Game/UI/TutorialControl", the slide hint
};

// Call from the game scene builder after the run's objects exist ("Main Camera", "Game" with the
// run controller, "Game/Input", "Game/Background") and before the first frame. Missing objects
// are skipped with a missing-reference line. Adds the canvas "Game/UI" with the HUD panels
// ("Game/UI/ScorePanel/Score", "Game/UI/Combo", "Game/UI/GemsPanel", "Game/UI/CoinsPanel", "Game/UI/ProgressBar"),
// "Game/UI/PauseButton", "Game/UI/ActionButton" (its icon "Game/UI/ActionButton/Icon"), "Game/UI/Danger",
// "Game/UI/Curtain", "Game/UI/TutorialFail" (the tutorial run's word after a failed attempt), "Game/UI/Header", the tutorial's "Game/UI/TutorialHint", "Game/UI/TutorialInfo"
// (its "OkButton") and slide hint "Game/UI/TutorialControl" ("Up", "Down"), the pause menu "Game/UI/PauseMenu" (ContinueButton, RestartButton,
// BackButton) and the game UI manager on the canvas, wired to the run controller.
RunPresentationRefs AttachRunPresentation(Engine::Scene& game);

} // namespace Pellix::UI

#pragma once

#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "character/CharacterAction.h"
#include "character/IGameManager.h"

#include <functional>

namespace Pellix::Game {

class InputControl;
struct ActionData; // run/InputController.h

// The run's screens as the run sees them (the interface of ui/run/ implements it): the run
// controller drives their lifecycle and orders the curtain, the danger text and the result
// screens; the input control asks whether the run is paused.
class IRunScreens : public IGameManager {
public:
    static constexpr float FADE_IN_TIME = 0.5f;    // seconds of game time at every run start
    static constexpr float FADE_DEATH_TIME = 2.0f; // a death or the final fall
    static constexpr float FADE_END_TIME = 3.0f;   // a failed stack, or the finish

    // Fades out over time seconds unless a fade-out already ran since the last ResetManager;
    // pausing is refused from then on.
    virtual void FadeScreenTime(float time) = 0;
    // Shows the danger text and calls callback once it has finished (never if the run is torn down
    // first).
    virtual void PrintDangerText(std::function<void()> callback) = 0;
    // The run controller's third restart branch.
    virtual void ShowRessurectMenu() = 0;
    virtual void ShowLevelScoreMenu(bool levelComplete) = 0;
    virtual bool GamePaused() const = 0;
};

// The run screen's action button as the input control and the in-level tutorial see it.
class IActionButton {
public:
    virtual ~IActionButton() = default;
    // Raised on every press with the action the button shows (None too).
    virtual Engine::Event<CharacterSystem::CharacterAction>& Clicked() = 0;
    // Called by the input control when it initialises.
    virtual void Init(InputControl& input) = 0;
    // At a run's tear-down.
    virtual void Restart() = 0;
    // True when a touch at the screen point (pixels, bottom-left origin) would press the button.
    virtual bool Covers(Engine::Vec2 screenPoint) const = 0;
    // The action (and its origin) the button offers, and whether its icon shows.
    virtual const ActionData& CurrentActionData() const = 0;
    virtual bool IconShown() const = 0;
    // The pulsing highlight of the action tutorial.
    virtual void HighlightButton() = 0;
    virtual void StopHighlight() = 0;
};

// The window that shows a won amount, as the tutorial run sees it.
class IPrizeWindow {
public:
    virtual ~IPrizeWindow() = default;
    // Raised after OK has hidden the window.
    virtual Engine::Event<>& Closed() = 0;
    // Shows the window with "+count" and the coin (isCoins) or crystal icon.
    virtual void Show(int count, bool isCoins) = 0;
};

} // namespace Pellix::Game

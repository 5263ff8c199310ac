// The run's interface (ui/run/): the game UI manager, the HUD widgets, the action button, the
// resurrect offer with the advert watchers and prize window, and the run's result screens.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "bridge/StackState.h"
#include "run/RunScreens.h"

#include <functional>

namespace Pellix::Engine {
class GameObject;
}
namespace Pellix::Engine::UI {
class Button;
class Image;
} // namespace Pellix::Engine::UI
namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Game {
class GameHandler;
}

namespace Pellix::UI {

class BaseButton;
class GameMenu;
class DangerTextUI;
class ScoreMenuUI;
class ScoreLevelMenuUI;
class ResurrectMenu;

} // namespace Pellix::UI

namespace Pellix::Game {

// The screen side of a run: fades the curtain out when a run ends and in when one starts, pauses
// and resumes (pause button, Escape, the app's suspend notification), chooses the HUD panels of
// the mode, relays the danger text before a stone, and opens the resurrect offer and the result
// screens on the run controller's orders. One per game scene; the run controller drives its
// lifecycle (InitManager once, StartManager at every run start, ResetManager at every tear-down).
// Main thread only.
class UIManager final : public Engine::Component, public IRunScreens {
public:
    // The fade times (FADE_IN_TIME, FADE_DEATH_TIME, FADE_END_TIME) are IRunScreens'.

    // The widgets, from the scene builder before the first frame. Any may be missing (logged once
    // at InitManager as a missing reference); the manager then skips what needs it.
    struct SceneRefs {
        Engine::Weak<Engine::UI::Image> fadeScreen;    // the full-screen curtain; its alpha is animated
        Engine::Weak<Engine::UI::Button> pauseButton;  // opens the pause menu
        Engine::Weak<UI::BaseButton> restartButton;    // restarts the level at once
        Engine::Weak<UI::GameMenu> gameMenu;           // the pause menu
        Engine::Weak<UI::DangerTextUI> dangerText;     // the blinking warning before a stone
        Engine::Weak<UI::ScoreMenuUI> scoreMenu;       // endless score screen
        Engine::Weak<UI::ScoreLevelMenuUI> scoreLevelMenu; // level result screen
        Engine::Weak<UI::ResurrectMenu> resurrectMenu; // resurrect offer
        Engine::Weak<Engine::GameObject> headerGame;   // the currency header over the resurrect offer
        Engine::Weak<Engine::GameObject> scorePanel;
        Engine::Weak<Engine::GameObject> gemsPanel;
        Engine::Weak<Engine::GameObject> comboPanel;
        Engine::Weak<Engine::GameObject> progressBarPanel;
    };

    // The live manager of the game scene, or nullptr (the result screens and the stone reach it).
    static UIManager* Instance();

    void SetSceneRefs(SceneRefs refs);
    const SceneRefs& Refs() const { return refs; }
    void SetRunController(GameHandler* handler);

    // IGameManager
    void InitManager() override;  // once: subscriptions, button wiring, the mode's panels
    void StartManager() override; // every run start: fade in over 0.5 s; pausing allowed
    void ResetManager() override; // every tear-down: forget the fade, reset the danger text

    // Fades out over time seconds unless a fade-out already ran since the last ResetManager;
    // pausing is refused from then on.
    void FadeScreenTime(float time) override;
    void OnPause();
    void OnUnpause();
    // Raised when the run pauses (true) and resumes (false).
    Engine::Event<bool> OnPauseChanged;
    // Shows the danger text and calls callback once it has finished (never if the run is torn down
    // first).
    void PrintDangerText(std::function<void()> callback) override;

    // The run controller's third restart branch.
    void ShowRessurectMenu() override;
    void ShowLevelScoreMenu(bool levelComplete) override;
    // The resurrect offer, declined or lapsed.
    void ShowScoreMenu();
    // The result screens' restart: hides them, turns the curtain black, starts a fresh run.
    void HideScoreMenu();
    // The resurrect offer paid: hides it, counts the resurrection and goes on with the same run.
    void ApplyResurrect();

    bool GamePaused() const override { return gamePaused; }
    // After Continue the run comes back slowed, RESUME_START of its speed, and reaches it over
    // RESUME_TIME seconds of real time, so a swing caught mid-way is no surprise. Another change
    // of the time scale meanwhile (a message that pauses, a new pause) ends the easing.
    static constexpr float RESUME_START = 0.25f;
    static constexpr float RESUME_TIME = 1.0f;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ActivatePanels();
    void CharacterDead();
    void PlatformStack(STACK_STATE state, Platforms::Platform* platform);
    void RestartButtonClick();
    void Suspended(bool paused);
    void SetCurtainColor(float r, float g, float b, float a);
    Engine::Routine FadeOut(float time);
    Engine::Routine FadeIn(float time);
    Engine::Routine EaseIn(float target);
    void EndEasing(); // the run at the speed it was coming back to, at once

    SceneRefs refs;
    Engine::Weak<GameHandler> handler;
    Engine::RoutineHandle fade;    // the fade-out of this run, if one started
    Engine::RoutineHandle fadeIn;
    Engine::RoutineHandle easeIn;  // the slowed first second after Continue
    bool easing = false;
    float timescaleToPause = 1.0f;
    bool gamePaused = false;
    bool canPaused = true;
    Engine::Connection fallConnection;
    Engine::Connection deathConnection;
    Engine::Connection stackConnection;
    Engine::Connection pauseClick;
    Engine::Connection restartClick;
    Engine::Connection suspendConnection;
};

} // namespace Pellix::Game

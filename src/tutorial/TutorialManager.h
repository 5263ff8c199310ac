#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "character/IGameManager.h"
#include "levels/IPlatformGenerator.h"
#include "tutorial/SpawnPlatformInfo.h"

#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Pooling {
class PlatformContentPool;
class PoolManager;
} // namespace Pellix::Pooling
namespace Pellix::Game {
class IPrizeWindow; // run/RunScreens.h
}

namespace Pellix::Tutor {

class TutorialControllUI;
class TutorialInfoUI;

// The scripted tutorial run. The tutorial generator asks it for every next platform, in script
// order; it follows the queued steps as their platforms become the swinging one, pauses the game
// (time scale 0) on the marked ones until the player has read the info panel or made the slide
// shown, and at the end shows the closing text, pays the tutorial prize on the first play-through
// and goes back to the menus.
//
// The run's slides come from the input control's OnSlide: a down slide stacks the swinging
// platform, an up slide performs the head action (taps never stack in the tutorial location).
class TutorialManager final : public Engine::Component, public Game::IGameManager, public Game::ITutorialScript {
public:
    struct SceneRefs {
        Engine::Weak<TutorialInfoUI> infoUI;
        Engine::Weak<TutorialControllUI> controllUI;
        Engine::WeakAs<Game::IPrizeWindow> prizeWindow;
        Pooling::PlatformContentPool* contentPool = nullptr;
    };
    // From the scene builder, before the run controller initialises.
    void SetSceneRefs(SceneRefs refs);

    std::vector<SpawnPlatformInfo> platformsInfos;         // the script
    Localization::LocaleString endTutorialText{"tutor_run_end"};
    float endDelay = 2.0f; // seconds of game time from the last up slide to the closing text

    // The tutorial generator's source: the next script step's platform, or a plain platform once
    // the script is used up. Null only when the pools are missing.
    Platforms::Platform* GetPlatform() override;

    // Takes the camera and subscribes to the input's slides, the info panel's OK and the
    // constructor's landings.
    void InitManager() override;
    // A resumed run starts with what the player held when the failed step came: the run's coins
    // and score as they stood just before that step's platform landed (or at the failure, when
    // it never did), the coins and boosts of the steps before it included.
    void StartManager() override;
    // At a run tear-down. A failed run resumes at the step the player failed at (a step laid by
    // the boost resumes at the boost): nothing queued, state Start, PhaseNumber and the script
    // position at that step; ResumeStep() says how many steps the next run's bridge lays as
    // stacked plain platforms in their place (the repair boost's own platforms among them). The
    // prize is paid only at the end, as before.
    void ResetManager() override;
    // Script steps (0-based count) that the next run starts past, laid as stacked platforms.
    int ResumeStep() const override { return resumeStep; }

    int PhaseNumber() const { return phaseNumber; }
    GameTutorState State() const { return state; }
    const std::deque<SpawnPlatformInfo>& QueueInfos() const { return queueInfos; }
    int InfoCounter() const { return infoCounter; }

    // The input's slide (isUp: an up slide).
    void InputSlide(bool isUp);
    // The info panel's OK.
    void InfoClosed();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Platforms::Platform* PlainPlatform() const;
    void Pause(bool pause);
    Engine::Routine EndTutor(float delay);
    void ShowPrize();
    void BackToMenu();

    // What a run holds at a moment: restored when a failed run resumes.
    struct RunTally {
        int coins = 0;
        int score = 0;
    };
    RunTally CurrentTally() const;
    void PlatformLanding(Platforms::Platform* platform);

    SceneRefs refs;
    int infoCounter = 0;
    std::vector<std::pair<int, Engine::Weak<Platforms::Platform>>> spawnedSteps; // step number, platform; this run's
    std::map<int, RunTally> landingTallies; // step number -> the run's tally just before its platform landed
    std::optional<RunTally> resumeTally;    // given to the next run at its start
    int resumeStep = 0;
    std::deque<SpawnPlatformInfo> queueInfos;
    GameTutorState state = GameTutorState::Start;
    int phaseNumber = 0;
    Engine::RoutineHandle endRoutine;
    Engine::Connection slide, infoClosed, prizeClosed, landing;
    int prizeCrystals = 0;
};

} // namespace Pellix::Tutor

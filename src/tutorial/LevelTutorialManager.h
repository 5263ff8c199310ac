#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "character/IGameManager.h"
#include "levels/IPlatformGenerator.h"
#include "tutorial/ITutorHandler.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Game {
class IActionButton; // run/RunScreens.h
}

namespace Pellix::Tutor {

class TutorialHintUI;
class TutorialInfoUI;

// The running step and its routine.
struct TutorData {
    std::unique_ptr<ITutorHandler> Handler;
    Engine::RoutineHandle Routine;
};

// Runs the in-level tutorial steps one at a time, first in first out: a step added while another
// runs waits in the queue; a step ends only through NextHandler (called by the step) or a run
// reset, and every step that ends is disposed once. The steps' routines run on this component.
class LevelTutorialManager final : public Engine::Component, public Game::IGameManager, public Game::ITutorSteps {
public:
    LevelTutorialManager();
    ~LevelTutorialManager() override;

    // Editor references (the panels come with the tutorial screens; any may be absent).
    void SetTutorialHint(Engine::Weak<TutorialHintUI> hint) { tutorHint = std::move(hint); }
    void SetTutorialInfo(Engine::Weak<TutorialInfoUI> info) { tutorInfo = std::move(info); }
    void SetActionButton(Engine::WeakAs<Game::IActionButton> button) { actionButton = std::move(button); }
    TutorialHintUI* TutorialHint() const { return tutorHint.Get(); }
    TutorialInfoUI* TutorialInfo() const { return tutorInfo.Get(); }
    Game::IActionButton* ActionButton() const { return actionButton.Get(); }

    // Runs the handler at once when idle, else appends it to the queue. A null handler is ignored.
    void AddTutorHandler(std::unique_ptr<ITutorHandler> handler);
    // The level generator's entry: the step of the named factory for a spawned platform. An empty
    // name adds nothing; an unknown name is logged and adds nothing.
    void AddTutorStep(const std::string& factoryName, Platforms::Platform& platform) override;
    // Ends the current step (routine stopped, Dispose) and runs the next queued one, if any.
    void NextHandler();
    // A one-off lesson's step is offered once a run: true (and remembered until the run resets)
    // the first time a name comes, false after.
    bool Offer(const std::string& lesson);

    // Nothing to set up or start.
    void InitManager() override {}
    void StartManager() override {}
    // Ends the current step and drops the queue and the offered lessons: a restarted run begins
    // without steps.
    void ResetManager() override;

    bool Idle() const { return !CurrentTutor.Handler; }
    size_t QueuedCount() const { return tutorHandlers.size(); }
    const ITutorHandler* CurrentHandler() const { return CurrentTutor.Handler.get(); }

protected:
    // Frees the handlers that ended this frame (a step may end from inside its own routine).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Execute(std::unique_ptr<ITutorHandler> handler);
    void StopCurrent();

    Engine::Weak<TutorialHintUI> tutorHint;
    Engine::Weak<TutorialInfoUI> tutorInfo;
    Engine::WeakAs<Game::IActionButton> actionButton;
    std::deque<std::unique_ptr<ITutorHandler>> tutorHandlers;
    TutorData CurrentTutor;
    std::vector<std::unique_ptr<ITutorHandler>> ended;
    std::vector<std::string> offered; // the lessons offered this run
};

} // namespace Pellix::Tutor

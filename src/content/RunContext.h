// Run content: coins, gems and the finish on platforms (PlatformContent), the run's counters, the
// boost activator, and the link through which they and the special platforms reach the run.
#pragma once

#include "character/CharacterAction.h"
#include "store/BoostType.h"
#include "store/RuneType.h"
#include "character/DeathType.h"

#include <functional>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Game {

class BoostActivator;
class InputControl;

// What the platform content, the special platforms, the boost platforms and the action button ask
// of the run: the counters, the action queue, the mode and runes, the boosts, the finish, the danger
// warning. The run installs the game's context, which answers from the live run controller
// (run/GameRunLinks.h); without it, and while there is no run controller, the context answers
// "nothing" (0, false, no-ops) and says so once in the log. A test or tool installs its own above
// it. Main thread only.
class IRunContext {
public:
    virtual ~IRunContext() = default;

    virtual void AddCoins(int count) = 0;
    virtual void AddGems(int count) = 0;
    // The run holds the spare life of the health boost.
    virtual bool HasLife() const = 0;
    virtual void ActivateBoost(Boosts::BOOST_TYPE type) = 0;

    // The input controller's action queue.
    virtual void AddAction(CharacterSystem::CharacterAction action, Engine::GameObject* origin) = 0;
    // Removes the first queued action of this origin wherever it stands (an obstacle leaving the
    // run undefeated); returns whether one was.
    virtual bool RemoveAction(const Engine::GameObject* origin) = 0;

    // A level (not an endless run) is being played: runes never act then.
    virtual bool IsPlayLevel() const = 0;
    // The player owns the rune (the game store's Runes).
    virtual bool HasRune(Runes::RUNE_TYPE rune) const = 0;

    // The character reached the finish: the run controller's OnFinish, then the character's
    // victory pose, in this order.
    virtual void OnFinish() = 0;
    virtual void CharacterVictory() = 0;
    // The character's scene object, or nullptr.
    virtual Engine::GameObject* CharacterObject() const = 0;

    // The interface's danger warning; `done` is called once when it has been shown.
    virtual void PrintDangerText(std::function<void()> done) = 0;
};

class RunContext {
public:
    // The installed context, else the game's, else one that answers "nothing".
    static IRunContext& Current();
    // Installs a context (nullptr: back to the game's). The caller keeps it alive.
    static void Set(IRunContext* context);
    // The game's context, from the run (nullptr: none). The caller keeps it alive.
    static void SetGame(IRunContext* context);
};

// In endless runs an owned rune acts on an IDEAL landing; never in level mode nor on NORMAL.
inline bool RuneActs(const IRunContext& run, Runes::RUNE_TYPE rune, bool ideal) {
    return ideal && !run.IsPlayLevel() && run.HasRune(rune);
}

} // namespace Pellix::Game

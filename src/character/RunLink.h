#pragma once

#include "character/DeathType.h"

namespace Pellix::Engine {
class GameObject;
}
namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::CharacterSystem {

class Character;

// What the character, the obstacles and the snags read from and tell the run: the bridge, the
// platform speed, the character, the death type, the action queue and the run's coins and gems.
// The run installs the game's link, which answers from the live run controller (run/GameRunLinks.h);
// without it, and while there is no run controller, the link answers "nothing" (null, 0, no-ops).
// Tests install their own above it. Main thread only.
class IRunLink {
public:
    // The recycling depth read while there is no bridge (the constructor's own default).
    static constexpr float NO_RUN_DESTROY_OFFSET = -4.0f;

    virtual ~IRunLink() = default;
    virtual Platforms::Platform* FirstPlatform() const = 0;    // oldest platform of the bridge
    virtual Platforms::Platform* SelectedPlatform() const = 0; // the one sliding in, not stacked
    virtual float MoveOffset() const = 0;    // half-width of the swing, world units
    virtual float DestroyOffset() const = 0; // z at or below which things are recycled
    virtual float Speed() const = 0;         // platform speed, units per second
    virtual Character* GetCharacter() const = 0;
    virtual void SetDeathType(Game::DeathType type) = 0; // overwrites
    // Removes the queued action of this origin, wherever it stands; returns whether there was one.
    virtual bool RemoveActionOf(const Engine::GameObject* origin) = 0;
    virtual void AddCoins(int count) = 0;
    virtual void AddGems(int count) = 0;
};

// Takes an obstacle's own action out of the queue, wherever it stands (never another obstacle's
// at the head): the entry of the obstacle's object, else of its nearest parent that has one (the
// platform that queued it). Nothing when none has.
void RemoveOwnAction(const Engine::GameObject& obstacle);

class RunLink {
public:
    // The installed link, else the game's, else one that answers "nothing".
    static IRunLink& Current();
    // Installs a link (nullptr: back to the game's). The caller keeps it alive.
    static void Set(IRunLink* link);
    // The game's link, from the run (nullptr: none). The caller keeps it alive.
    static void SetGame(IRunLink* link);
};

} // namespace Pellix::CharacterSystem

/*
 * Gives callers one place to reach the run, whichever link is in place. Current chooses anew on
 * each call, so a returned reference should not be kept across a Set or SetGame.
 */
#include "character/RunLink.h"

#include "platform/core/GameObject.h"

namespace Pellix::CharacterSystem {

namespace {

// What the character and the obstacles read while there is no run: nothing on the bridge, no speed.
class NoRunLink final : public IRunLink {
public:
    Platforms::Platform* FirstPlatform() const override { return nullptr; }
    Platforms::Platform* SelectedPlatform() const override { return nullptr; }
    float MoveOffset() const override { return 0.0f; }
    float DestroyOffset() const override { return NO_RUN_DESTROY_OFFSET; }
    float Speed() const override { return 0.0f; }
    Character* GetCharacter() const override { return nullptr; }
    void SetDeathType(Game::DeathType) override {}
    bool RemoveActionOf(const Engine::GameObject*) override { return false; }
    void AddCoins(int) override {}
    void AddGems(int) override {}
};

// Plain pointers, not owned: a link must be cleared here before it is destroyed, or Current would
// return a dangling reference.
IRunLink* installed = nullptr;
IRunLink* game = nullptr;

} // namespace

IRunLink& RunLink::Current() {
    if (installed) return *installed;
    if (game) return *game;
    static NoRunLink none;
    return none;
}

void RunLink::Set(IRunLink* link) { installed = link; }

void RunLink::SetGame(IRunLink* link) { game = link; }

void RemoveOwnAction(const Engine::GameObject& obstacle) {
    IRunLink& link = RunLink::Current();
    // Climbs from the obstacle itself toward the root and stops at the first object with a queued
    // action, so one further up stays queued.
    for (const Engine::Transform* t = &obstacle.GetTransform(); t; t = t->Parent())
        if (link.RemoveActionOf(&t->GetGameObject())) return;
}

} // namespace Pellix::CharacterSystem

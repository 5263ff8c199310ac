#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

#include <functional>

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Snages {

// A flying snag: placed beside a platform by the level generator, carried toward the character at
// the platform speed, returned to its pool at the recycling line. Pooled by the snag pool, which is
// also its parent while it flies.
class BaseSnage : public Engine::Component {
public:
    Engine::Vec3 spawnOffset{0, 1.2f, 0}; // editor: from the platform at placement

    // Placement: x := spawnOffset.x + MoveOffset x xFactor, y and z := the platform's + spawnOffset.
    virtual void Init(Platforms::Platform* platform, float xFactor);
    // Hides the snag (kinds add their own bookkeeping).
    virtual void ReturnToPool() = 0;

protected:
    // Travel: -Speed x dt along its own z; at or below the recycling line, ReturnToPool().
    void Update() override;
};

// What a picked-up snag's graphics do (the coin and gem graphics wire these in the templates):
// reset for reuse, the placement call, and the collect animation that calls back when done.
// Missing hooks: nothing happens, and a pick-up returns the snag at once.
struct SnageGraphics {
    std::function<void()> init;
    std::function<void()> reset;
    std::function<void(std::function<void()> done)> collect;
};

// Shared by the flying coin and gem: counted once on the first touch of the character.
class CollectableSnage : public BaseSnage {
public:
    SnageGraphics graphics;
    bool Collected() const { return collected; }
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    virtual void Count() = 0;
    void ResetCollectable();
    bool collected = false;
    unsigned use = 0; // counts returns, so a late collect callback of an earlier flight is ignored
};

class FlyCoin final : public CollectableSnage {
public:
    Engine::Event<FlyCoin*> OnReturn;
    // Also starts the coin graphics (Init).
    void Init(Platforms::Platform* platform, float xFactor) override;
    void ReturnToPool() override;

protected:
    void Count() override;
};

// Placing a flying gem leaves its graphics alone (its shadow keeps the state its last reset left).
class FlyGem final : public CollectableSnage {
public:
    Engine::Event<FlyGem*> OnReturn;
    void ReturnToPool() override;

protected:
    void Count() override;
};

// A ghost: only its collider (tagged "Obstacles", with no breakable and no death type) threatens
// the character, which passes through it unharmed while kicking or guarding.
class Ghost final : public BaseSnage {
public:
    Engine::Event<Ghost*> OnReturn;
    void ReturnToPool() override;
};

} // namespace Pellix::Snages

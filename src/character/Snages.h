#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

#include <functional>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::PlatformContent {
class CoinGraphics;
class GemGraphics;
} // namespace Pellix::PlatformContent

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

// What a picked-up snag's graphics do: reset for reuse, the placement call, and the collect
// animation that calls back when done. The flying coin and gem wire them at creation to their
// CoinGraphics / GemGraphics (one on the snag, or one made over the snag's model, the first child);
// a test may replace them. Missing hooks: nothing happens, and a pick-up returns the snag at once.
// The collect callback refers to the snag itself: hooks must not keep it past the snag's life.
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

// A pick-up plays the platform coin's collect animation (rise, faster spin, shrink) while the snag
// travels on; the snag's own idle animation pauses meanwhile so the two do not fight.
class FlyCoin final : public CollectableSnage {
public:
    Engine::Event<FlyCoin*> OnReturn;
    // Also starts the coin graphics (Init).
    void Init(Platforms::Platform* platform, float xFactor) override;
    void ReturnToPool() override;
    PlatformContent::CoinGraphics* Graphics() const { return coinGraphics.Get(); }

protected:
    void Awake() override;
    void Count() override;

private:
    Engine::Weak<PlatformContent::CoinGraphics> coinGraphics;
};

// Placing a flying gem leaves its graphics alone (its shadow keeps the state its last reset left).
// A pick-up plays the platform gem's collect animation (rise, faster spin, growth), the model being
// both the spinning part and the raised container.
class FlyGem final : public CollectableSnage {
public:
    Engine::Event<FlyGem*> OnReturn;
    void ReturnToPool() override;
    PlatformContent::GemGraphics* Graphics() const { return gemGraphics.Get(); }

protected:
    void Awake() override;
    void Count() override;

private:
    Engine::Weak<PlatformContent::GemGraphics> gemGraphics;
};

// A ghost: only its collider (tagged "Obstacles", with no breakable and no death type) threatens
// the character, which passes through it unharmed while kicking or guarding.
class Ghost final : public BaseSnage {
public:
    Engine::Event<Ghost*> OnReturn;
    void ReturnToPool() override;
};

} // namespace Pellix::Snages

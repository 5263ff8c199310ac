#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::Engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
} // namespace Pellix::Engine
namespace Pellix::Specials {
class Destroyer;
class ShadowCaster;
} // namespace Pellix::Specials

namespace Pellix::PlatformContent {

// The look of a coin (on a platform, and of the flying coins): an idle spin, the collect animation
// (rising, spinning faster, shrinking) and the break (pieces fly apart, the coin darkens for a
// second, then fades over a second). Each animation calls its callback once, at its end.
// The animations are stepped by Update like routines would be: the first step inside Collect or
// Break, then one step a frame from the next frame on; a coin that is hidden or reset mid-way
// drops its animation and the callback never comes. No allocation per animation.
class CoinGraphics final : public Engine::Component {
public:
    CoinGraphics();
    ~CoinGraphics() override;

    // Editor values and references (children of the coin object).
    Engine::Weak<Engine::GameObject> coin;          // the model, made of pieces that can fly apart
    Engine::Weak<Engine::GameObject> velocityPoint; // centre the pieces fly away from
    float rotationSpeed = 90;       // idle spin, degrees per second
    Engine::Weak<Engine::ParticleSystem> spikeParticle; // the sparkle above the coin
    float animationHeight = 1.5f;   // rise when collected, world units
    float animationSpeed = 3;       // rising speed, units per second
    std::string collectCoinAudio = "coin_collect";
    std::string destroyCoinAudio = "coin_break";
    std::vector<Engine::Weak<Engine::MeshRenderer>> renderers; // faded and tinted parts

    // Shows the shadow; remembers the model's and the sparkle's local positions.
    void Init();
    // Sound, then the collect animation; callback at its end. Raises Collected with the coin's
    // world position first.
    void Collect(std::function<void()> callback);
    // Every collected coin's world position as its collect animation starts (the HUD flies a coin
    // from there to its counter). Main thread only.
    static Engine::Event<Engine::Vec3>& Collected();
    // Sparkle hidden, sound, the hide animation, then the pieces fly apart at once.
    void Break(std::function<void()> callback);
    // Back to the intact, idle coin: shadow hidden, model and sparkle shown in place, pieces
    // repaired, animation stopped, materials restored.
    void ReSet();

    bool Animating() const { return animation != Animation::None; }
    bool IsBroken() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class Animation { None, Collect, Dark, Fade };

    void EnsureMade();
    void RestoreGraphics();
    void SetShadow(bool show);
    void StepCollect();
    void StepHide();
    void EndAnimation();

    std::unique_ptr<Specials::Destroyer> destroyer;
    Animation animation = Animation::None;
    std::function<void()> animationDone; // the running animation's callback
    uint64_t animationFrame = 0;          // the frame it started in: no second step then
    // Collect: the rise so far and what it started from. Hide: when the fade starts, its alpha.
    float rise = 0;
    Engine::Vec3 riseStartPos{};
    Engine::Vec3 riseStartScale{1, 1, 1};
    Engine::Vec3 riseSpikesPos{};
    double darkUntil = 0; // game time
    float alpha = 1;
    Engine::Vec3 coinScale{1, 1, 1}; // the model's own scale, remembered at creation
    Engine::Weak<Specials::ShadowCaster> shadowCaster;
    Engine::Vec3 coinStartPos{};
    Engine::Vec3 spikesStartPos{};
    bool made = false;
};

} // namespace Pellix::PlatformContent

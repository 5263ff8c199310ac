// The built-in player of --autoplay.
#pragma once

#include "platform/core/Object.h"
#include "platform/host/Host.h"

namespace Pellix::Engine {
class GameObject;
}
namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Scenes {

// Plays run after run: taps when the swinging platform will be within the ideal band at the next
// frame, and presses the offered action when its obstacle is near. With probability errorRate a
// platform is tapped sloppily (a normal stack), and with errorRate / 5 it is tapped where it falls,
// so the runs also end by failed stacks. Draws from the engine's random source.
class Autoplay final : public Engine::IAutoplay {
public:
    explicit Autoplay(float errorRate = 0.08f) : errorRate(errorRate) {}
    void BeforeFrame() override;

    float errorRate; // 0..1

private:
    enum class Intent { Ideal, Normal, Fail };
    void Tap();
    bool fingerDown = false;
    Engine::Weak<Platforms::Platform> planned; // the platform the intent was drawn for
    Intent intent = Intent::Ideal;
    Engine::Weak<Engine::GameObject> pressedOrigin; // the obstacle already answered
};

} // namespace Pellix::Scenes

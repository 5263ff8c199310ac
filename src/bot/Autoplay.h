// The built-in player of --autoplay.
#pragma once

#include "platform/core/Object.h"
#include "platform/host/Host.h"

#include <cstdint>
#include <vector>

namespace Pellix::Engine {
class GameObject;
class Collider;
}
namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Game {
class Constructor;
class GameHandler;
} // namespace Pellix::Game

namespace Pellix::Scenes {

// Plays run after run: taps when the swinging platform will be within the ideal band at the next
// frame, and presses the offered action when its obstacle is near. Mistakes, so that runs end in
// every way: of the platforms, errorRate are tapped sloppily (normal stacks, of which errorRate / 4
// where they fall and errorRate / 10 not at all, so the character walks off the bridge), and
// 3 errorRate / 4 of the obstacles are not answered. Draws from its own random source, never the
// game's, and acts only through the host's input (taps, clicks and actions), so that --record
// writes down all it did and a replay without the bot plays the same game. In the tutorial run,
// where taps never stack, it follows the slide hints and slides down where it would tap.
class Autoplay final : public Engine::IAutoplay {
public:
    static constexpr float DEFAULT_ERROR_RATE = 0.08f;
    explicit Autoplay(uint64_t seed = 0, float errorRate = DEFAULT_ERROR_RATE);
    void BeforeFrame() override;

    float errorRate; // 0..1

private:
    float Value(); // uniform in [0, 1)
    uint64_t state;
    enum class Intent { Ideal, Normal, Fail, Miss };
    void Tap();
    void AnswerScreens();
    // The scripted tutorial run, played by slides: true when it handled this frame.
    bool AnswerTutorialRun(Game::GameHandler& handler);
    // Whether the swinging platform will be in line (within half the ideal band) when the next
    // frame judges: at the frame's start, or after its swing step.
    static bool InLineNextFrame(const Game::Constructor& constructor, const Platforms::Platform& selected, bool afterSwing);
    float ThreatZ(const Engine::GameObject& origin);
    static constexpr int MENU_LOOK_FRAMES = 30; // frames a screen is looked at before pressing
    bool fingerDown = false;
    int shopLook = 0;
    int messageFrames = 0;
    int slideFrames = 0; // frames the slide hint has been looked at
    Engine::Weak<Platforms::Platform> planned; // the platform the intent was drawn for
    Intent intent = Intent::Ideal;
    Engine::Weak<Engine::GameObject> answeredOrigin; // the obstacle already answered
    Engine::Weak<Engine::GameObject> drawnOrigin;    // the obstacle skipAction was drawn for
    float answeredZ = 0; // where the answered origin was when answered
    float drawnZ = 0;    // where the drawn origin was last seen
    bool skipAction = false;
    std::vector<Engine::Collider*> colliders;        // scratch, kept to avoid allocations
};

} // namespace Pellix::Scenes

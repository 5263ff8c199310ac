// The run's vibration: a short light pulse on an ideal stack, a firmer one on a stack that does
// not hold, and a long one when the run is lost (not when a level is completed). Each pulse asks
// the player's setting at that moment, so switching it takes effect at once; a host that cannot
// vibrate drops them (Engine::Haptics).
#pragma once

#include "bridge/StackState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "run/RunControllerLink.h"

namespace Pellix::Game {

class RunHaptics final : public Engine::Component {
public:
    struct Pulse {
        int milliseconds;
        float strength;
    };
    static constexpr Pulse IDEAL{25, 0.45f};
    static constexpr Pulse MISS{70, 0.8f};
    static constexpr Pulse DEATH{220, 1.0f};

    // From the scene builder before the first frame (else the live controller is found).
    void SetRunController(GameHandler* handler) { link.Set(handler); }

    // The handlers (public for tests and bots).
    void Stacked(STACK_STATE state);
    void RunEnded(bool levelCompleted);

protected:
    void Start() override;
    void Update() override;

private:
    void Bind(GameHandler& handler);
    static void Play(const Pulse& pulse);

    RunControllerLink link;
    Engine::Connection stacked;
    Engine::Connection ended;
};

} // namespace Pellix::Game

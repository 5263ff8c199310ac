#pragma once

#include "app/RandomSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "run/RunControllerLink.h"
#include "bridge/StackState.h"

#include <memory>

namespace Pellix::Game {

// Stack sounds: one clip of the matching set for every stack result (at volume 0.8), the fall
// sound (0.25) when the character falls, and the lost-run sting STING_DELAY after a run is lost
// (the run controller's game end short of the finish).
// The ideal-stack chime rises a step of a major scale with each ideal stack in a row, and stays on
// the step of the location's combo cap while the streak goes on; any other stack starts it low
// again. Plays through the service root's audio manager. It listens to the constructor, the
// character and the run controller once the run controller has created them.
class ConstructorAudio final : public Engine::Component {
public:
    static constexpr const char* LOST_AUDIO = "run_lost";
    static constexpr float STING_DELAY = 0.35f; // host seconds after the loss, clear of the thud
    // The playback rate of the chime for the streak-th ideal stack in a row (1 = the first) under
    // a combo cap: the major scale from the chime's own pitch, one step a stack up to the cap's.
    static float ComboPitch(int streak, int cap);

    // From the scene builder before the first frame (else the live controller is found).
    void SetRunController(Game::GameHandler* handler) { link.Set(handler); }
    Utils::RandomSounds stackSounds;
    Utils::RandomSounds idealStackSounds;
    Utils::RandomSounds noneStackSounds;
    Utils::RandomSounds::Clip fallAudio;

    // Plays the set of that result (the stack handler; public for tests and bots).
    void PlayStack(STACK_STATE state);

protected:
    void Start() override;
    void Update() override;

private:
    void Bind(Game::GameHandler& handler);

    RunControllerLink link;
    Engine::Connection stackConnection;
    Engine::Connection fallConnection;
    Engine::Connection endConnection;
    int streak = 0;    // ideal stacks in a row
    int comboCap = 1;  // the location's combo cap (read when bound)
    bool runOver = false;  // the controller's game end, last frame
    float stingIn = 0.0f;  // host seconds until the lost-run sting (0: none due)
};

} // namespace Pellix::Game

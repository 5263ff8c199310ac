#pragma once

#include "app/RandomSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "run/RunControllerLink.h"
#include "run/StackState.h"

#include <memory>

namespace Pellix::Game {

// Stack sounds: one clip of the matching set for every stack result (at volume 0.8), and the fall
// sound (0.25) when the character falls. Plays through the service root's audio manager. It listens
// to the constructor and the character once the run controller has created them.
class ConstructorAudio final : public Engine::Component {
public:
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
};

} // namespace Pellix::Game

// Once a level's last platform is stacked there is nothing left to do but run to the finish: the
// bridge then comes on at the sprint speed instead of a long walk (see PlatformSpeedManager).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "bridge/StackState.h"

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class Constructor;

class FinishSprint final : public Engine::Component {
public:
    // Listens to the constructor's stacks from now on (the scene builder binds it before the first frame).
    void Bind(Constructor& constructor);
    // A stack result: the level's last platform landing starts the sprint (public for tests).
    void Stacked(STACK_STATE state, Platforms::Platform* platform);

private:
    Constructor* constructor = nullptr;
    Engine::Connection stacked;
};

} // namespace Pellix::Game

#pragma once

namespace Pellix::Game {

// The lifecycle every run manager follows. The run controller calls each manager by name, in the
// fixed orders it documents; not every manager is called in every phase.
class IGameManager {
public:
    virtual ~IGameManager() = default;
    // Once, when the game scene is created.
    virtual void InitManager() = 0;
    // At the start of every run.
    virtual void StartManager() = 0;
    // At the end of every run, before the next start.
    virtual void ResetManager() = 0;
};

} // namespace Pellix::Game

#pragma once

#include "character/DeathType.h"

namespace Pellix::Specials {

// What every obstacle (and the Destroyer that throws its pieces apart) offers the character's
// contact rule and its platform.
class IBreakeable {
public:
    virtual ~IBreakeable() = default;
    // Defeats the obstacle: it stops threatening, takes its pending action out of the queue.
    virtual void Break() = 0;
    // Restores it for the next use of its platform (an intact obstacle stays intact).
    virtual void Repair() = 0;
};

// The cause of death an obstacle writes into the run controller when it kills the character.
class IBlockTyper {
public:
    virtual ~IBlockTyper() = default;
    virtual Game::DeathType DeathType() const = 0;
};

} // namespace Pellix::Specials

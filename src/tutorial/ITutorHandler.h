// The in-level tutorial: steps attached to a level's wave platforms (a tap hint, an action hint, a
// message) run one at a time by the level tutorial manager, in the order their platforms spawn.
#pragma once

#include "platform/routines/Routine.h"

namespace Pellix::Tutor {

// One tutorial step. The manager runs Execute's routine on itself (once per frame, after the
// updates) and calls Dispose exactly once when the step ends: through the manager's NextHandler,
// which the step calls when it is done, or through a run reset.
class ITutorHandler {
public:
    virtual ~ITutorHandler() = default;
    // The step's routine. It may call the manager's NextHandler; after that call it must not touch
    // the handler again before its next wait (the handler is kept alive until the frame's end).
    virtual Engine::Routine Execute() = 0;
    // Undoes everything the step set up (subscriptions, highlight, pause) and lets its panel fade.
    virtual void Dispose() = 0;
};

} // namespace Pellix::Tutor

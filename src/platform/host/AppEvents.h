// Application lifecycle notifications from the window: the app going to the background (focus
// lost, minimised) and coming back. Raised on the main thread by the frontend while it pumps
// events, i.e. before the frame that sees them; headless runs never raise them.
#pragma once

#include "platform/core/Event.h"

namespace Pellix::Engine {

struct AppEvents {
    // The window lost focus or was minimised: a run should pause. Raised once per transition.
    static inline Event<> OnSuspend;
    // The window is shown and focused again after a suspend.
    static inline Event<> OnResume;
};

} // namespace Pellix::Engine

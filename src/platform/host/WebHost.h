// The host loop in a browser page: the same start-up as Host::Run (options, assets, device,
// random seed, the game module's start), then one frame per animation frame of the browser,
// stepping the host clock by the real time between frames. Returns at once; the page keeps the
// game running. Built for emscripten alone.
#pragma once

#include "platform/host/Host.h"

namespace Pellix::Engine {

// argv comes from the page (index.html turns the address's query into options, e.g.
// ?play=level:Forest:0&seed=3). Returns 0 when the game started, 1 on a bad option or when no
// WebGL 2 context can be made (the page shows the message).
int RunInBrowser(int argc, const char* const* argv, GameModule module);

} // namespace Pellix::Engine

#pragma once

#include <functional>

namespace Pellix::Engine {

// A queue of work for the main thread. Any thread may Post; the engine runs everything posted
// at the end of the frame (after end-of-frame routines, before deferred destruction), in order.
// Work posted while the queue drains runs at the end of the next frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call. Called by the engine's frame; tests may call it.
    static void Drain();
    // Number of posted, not yet run items.
    static size_t Pending();
    // Drops everything posted (engine shutdown).
    static void Clear();
};

} // namespace Pellix::Engine

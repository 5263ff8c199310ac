// Engine physics: box and sphere colliders, rigid bodies, ray queries and trigger contacts,
// stepped at a fixed 0.02 s of game time by the runtime.
#pragma once

namespace Pellix::Engine {

class Physics {
public:
    // One fixed step of `dt` game seconds: integrates bodies, then delivers new trigger overlaps.
    static void Simulate(float dt);
};

} // namespace Pellix::Engine

#include "platform/physics/Physics.h"

namespace Pellix::Engine {

// Replaced by the physics world (bodies, colliders, triggers).
void Physics::Simulate(float) {}

} // namespace Pellix::Engine

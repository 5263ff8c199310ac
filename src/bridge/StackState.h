#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <string_view>

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

// The result of one stacking request.
enum class STACK_STATE : int32_t {
    IDEAL = 0,  // holds and snaps exactly onto the line of its predecessor
    NORMAL = 1, // holds where it is
    NONE = 2,   // does not hold: it falls and the run ends
};

std::string_view ToString(STACK_STATE state);

// One accepted stack awaiting its landing animation.
struct StackingInfo {
    Engine::Weak<Platforms::Platform> platform;
    STACK_STATE state = STACK_STATE::NONE;
};

} // namespace Pellix::Game

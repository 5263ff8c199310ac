#include "content/CounterInfo.h"

#include "platform/core/Random.h"

namespace Pellix::Game {

void CounterInfo::Reset() {
    // Random::Range(int) excludes its upper end; a reversed pair draws minCount.
    currentMax = maxCount >= minCount ? Engine::Random::Range(minCount, maxCount + 1) : minCount;
    count = 0;
}

} // namespace Pellix::Game

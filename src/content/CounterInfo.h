#pragma once

namespace Pellix::Game {

// A counter with a random target: the endless generator spaces out location changes, boosts,
// specials and coins with it. minCount and maxCount are editor values (inclusive bounds).
class CounterInfo {
public:
    CounterInfo() = default;
    CounterInfo(int minCount, int maxCount) : minCount(minCount), maxCount(maxCount) {}

    int minCount = 0;
    int maxCount = 0;

    // currentMax := uniform integer in [minCount, maxCount] (both included); count := 0.
    void Reset();
    // count += 1.
    void Count() { ++count; }
    // count >= currentMax.
    bool Finished() const { return count >= currentMax; }

    int CurrentMax() const { return currentMax; }
    int CountValue() const { return count; }

private:
    int currentMax = 0;
    int count = 0;
};

} // namespace Pellix::Game

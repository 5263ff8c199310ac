// Arithmetic on saved amounts (currencies, counters, levels): a result beyond the 32-bit range
// stops at its end instead of wrapping round (which would turn a fortune into a debt).
#pragma once

#include <limits>

namespace Pellix::Store {

constexpr int SaturatedInt(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// a + b; b may lie beyond the 32-bit range (a negated minimum, say), the sum is exact before it stops.
constexpr int SaturatedAdd(int a, long long b) { return SaturatedInt(static_cast<long long>(a) + b); }

// a * b (the product of two 32-bit values fits a long long).
constexpr int SaturatedMultiply(int a, int b) { return SaturatedInt(static_cast<long long>(a) * b); }

// A counter one up; at the end of the range it stays there.
constexpr int SaturatedIncrement(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }

} // namespace Pellix::Store

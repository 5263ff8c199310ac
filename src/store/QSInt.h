#pragma once

#include <cstdint>

namespace Pellix::Store {

// A 32-bit integer kept masked in memory: the plain number never stands in a field. Every
// assignment draws a fresh mask from the engine's random source, uniformly in
// [-2^29, 2^29 - 1) (so the same number is stored differently each time). A default QSInt reads 0.
class QSInt {
public:
    static constexpr int32_t MIN_SAULT = -536870912; // -2^29, included
    static constexpr int32_t MAX_SAULT = 536870911;  // 2^29 - 1, excluded

    QSInt() = default;
    QSInt(int32_t n); // implicit on purpose: counters assign plain numbers
    QSInt& operator=(int32_t n) { return *this = QSInt(n); }

    operator int32_t() const { return sault ^ value; }

    // The raw fields, for tests of the masking.
    int32_t Sault() const { return sault; }
    int32_t MaskedValue() const { return value; }

private:
    int32_t sault = 0; // the random mask
    int32_t value = 0; // the number XOR sault
};

} // namespace Pellix::Store

#pragma once

// Heap allocations made by this benchmark binary, counted by its replaced operator new.

#include <cstdint>

namespace Bench {
uint64_t Allocations();
} // namespace Bench
